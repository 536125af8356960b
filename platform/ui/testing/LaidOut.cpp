/*
 * Measures a shown window's widgets and collects a line of text for each fault. CrampedControls
 * starts Walk at the root, and Walk goes down the widget tree depth first, checking each child's
 * size, its place in the parent and its text before its own children. Headers of scroll areas go
 * to CutSections instead, which compares captions with section widths. All of them append to one
 * fault list, and the sizes are read as they stand, so the window must be laid out before the
 * call.
 */
#include "platform/ui/testing/LaidOut.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <algorithm>

namespace vh::test {

namespace {

// The width a text takes in a font, its widest line, without mnemonic marks.
int TextWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    // The mark is removed first because "&" takes no room on screen; lines are measured apart
    // since only the widest decides.
    for (const QString &line : StripMnemonic(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A label's text as it shows: rich text as its plain words.
QString ShownText(const QLabel &label)
{
    // AutoText labels choose by the same Qt test, so markup is not measured as if its tags were
    // visible.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

// Width and height a control's text needs beyond what it has; empty when it fits.
QString CutText(const QWidget &widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    int needed = 0;
    int has = widget.width();
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        text = ShownText(*label);
        // Wrapped text adapts to the width, and a label with a picture shows no text.
        if (text.isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return {};
        // The indent is -1 when unset, which must not make the need smaller.
        const int margin = label->margin() * 2 + std::max(label->indent(), 0) + label->frameWidth() * 2;
        needed = TextWidth(metrics, text) + margin;
        const int lines = int(text.count(u'\n')) + 1;
        // One leading is allowed to be missing, as no line follows the last. With a font height of
        // 16, a leading of 1 and two lines, 31 px pass, while 30 px are reported as needing 32.
        if (label->height() < metrics.height() * lines - metrics.leading())
            return QStringLiteral("text \"%1\" needs %2 px height, has %3")
                .arg(text)
                .arg(metrics.height() * lines)
                .arg(label->height());
    } else if (const auto *group = qobject_cast<const QGroupBox *>(&widget)) {
        text = group->title();
        needed = TextWidth(metrics, text) + (group->isCheckable() ? widget.style()->pixelMetric(QStyle::PM_IndicatorWidth) : 0);
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        text = button->text();
        if (text.isEmpty())
            return {};
        // Such a button has a text but never draws it.
        if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        needed = TextWidth(metrics, text);
        // The indicator and the gap after it stand beside the text; other buttons give room to an
        // icon if they have one.
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
            needed += widget.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                      widget.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else if (!button->icon().isNull())
            needed += button->iconSize().width();
        // The frame takes room on both sides: at a frame width of 2, a button 80 px wide has 76 px
        // for its text.
        if (qobject_cast<const QPushButton *>(button))
            has -= 2 * widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    } else {
        return {};
    }
    if (text.isEmpty() || needed <= has)
        return {};
    return QStringLiteral("text \"%1\" needs %2 px, has %3").arg(StripMnemonic(text)).arg(needed).arg(has);
}

// Content that scrolls may reach beyond what shows of it.
bool Scrolls(const QWidget &widget)
{
    // A scrolled widget is a child of the viewport, which is itself a child of the area, hence two
    // steps up. The last test makes sure the parent is that viewport and not another child of the
    // area.
    const QWidget *parent = widget.parentWidget();
    const QWidget *area = parent ? parent->parentWidget() : nullptr;
    const auto *scroll = qobject_cast<const QAbstractScrollArea *>(area);
    return scroll && scroll->viewport() == parent;
}

// The parts a scroll area lays out itself: a table's row header has no width while the table shows
// no row numbers.
bool ScrollAreaPart(const QWidget &widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget.parentWidget());
    // The corner button's class is private to Qt, so it can only be recognised by its class name.
    return area && (qobject_cast<const QHeaderView *>(&widget) ||
                    QLatin1String(widget.metaObject()->className()) == QLatin1String("QTableCornerButton"));
}

// The column headers of a grid whose section is narrower than its caption, by the header's font
// and the style's margins.
void CutSections(const QWidget &window, const QHeaderView &header, QStringList &faults)
{
    // Row headers are left out, and a header without a model has no captions to ask for.
    const QAbstractItemModel *model = header.model();
    if (header.orientation() != Qt::Horizontal || !model)
        return;
    const QFontMetrics metrics = header.fontMetrics();
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        // A hidden section has size 0 and would be reported as too narrow.
        if (header.isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        // The margin counts left and right: a caption of 60 px with a margin of 4 needs 68, so a
        // section of 67 is a fault.
        const int needed = TextWidth(metrics, text) + margins;
        if (!text.isEmpty() && header.sectionSize(section) < needed)
            faults << Describe(window) + " > " + Describe(*header.parentWidget()) +
                          QStringLiteral(": column \"%1\" needs %2 px, has %3")
                              .arg(text)
                              .arg(needed)
                              .arg(header.sectionSize(section));
    }
}

void Walk(const QWidget &window, const QWidget &parent, QStringList &faults)
{
    for (QObject *object : parent.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // A child window has its own place on the screen, not one inside its parent. Skipping a
        // hidden child skips everything below it too.
        if (!child || child->isWindow() || child->isHidden())
            continue;
        if (ScrollAreaPart(*child)) {
            if (const auto *header = qobject_cast<const QHeaderView *>(child))
                CutSections(window, *header, faults);
            continue;
        }
        const QString where = Describe(window) + " > " + Describe(*child);
        if (child->width() <= 0 || child->height() <= 0) {
            faults << where + QStringLiteral(": no size (%1 x %2)").arg(child->width()).arg(child->height());
            // Its children are not visited, since their faults would only follow from this one.
            continue;
        }
        // Both rectangles are in the parent's coordinates: a child at x 90 and 20 wide ends at 110
        // and reaches out of a parent 100 wide.
        if (!Scrolls(*child) && !parent.rect().contains(child->geometry()))
            faults << where + QStringLiteral(": reaches out of its parent (%1,%2 %3 x %4 in %5 x %6)")
                                  .arg(child->x())
                                  .arg(child->y())
                                  .arg(child->width())
                                  .arg(child->height())
                                  .arg(parent.width())
                                  .arg(parent.height());
        if (const QString cut = CutText(*child); !cut.isEmpty())
            faults << where + ": " + cut;
        // Runs even after a fault above, so one control may give several lines and its children
        // theirs.
        Walk(window, *child, faults);
    }
}

} // namespace

QString StripMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps the character after it, whatever it is: "A && B" becomes "A &
        // B". A mark at the very end has nothing to underline and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

QString Caption(const QWidget &widget)
{
    QString text;
    if (widget.isWindow())
        text = widget.windowTitle();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        text = StripMnemonic(button->text());
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        text = StripMnemonic(label->text());
    else if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        text = StripMnemonic(group->title());
    text = text.trimmed();
    return text.isEmpty() ? widget.toolTip().trimmed() : text;
}

QString Describe(const QWidget &widget)
{
    // The meta-object knows only classes declared with Q_OBJECT; others show the name of their
    // nearest such base.
    QString text = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        text += u' ' + widget.objectName();
    if (const QString caption = Caption(widget); !caption.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(caption);
    return text;
}

QStringList CrampedControls(const QWidget *root)
{
    // The root must not be null; it is not measured itself, only what lies below it.
    QStringList faults;
    Walk(*root, *root, faults);
    return faults;
}

} // namespace vh::test
