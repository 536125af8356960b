/*
 * Holds the text, place and state of a value edit and turns typed text into a number. Setting a
 * value formats it, has the window measure it and reports the change, after which a live edit
 * takes the focus. Keys come from the window: KeyPress only judges a character, and the changed
 * text arrives afterwards through SetText. Without a window the edit still keeps its state but
 * reports nothing.
 */
#include "designer/sketch/DrwEdit.h"

#include "designer/sketch/DrawingWindow.h"
#include "platform/text/Numbers.h"

#include <Qt>
#include <charconv>
#include <string>

using namespace vh::gdi;

// The accepted characters are copied with a point as separator, since from_chars ignores the
// locale. "12,5 mm" gives 12.5 and "1,2,3" gives 1.2; a lone sign or a number out of range gives
// 0.
double ReadDecimalText(const QString &Text)
{
    std::string number;
    bool separator = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            number += char(c.unicode());
        else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator)
            separator = true, number += '.';
        else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0)
            number += char(c.unicode());
        else
            break;
    }
    double value = 0;
    // from_chars takes a leading minus but no plus, so the plus is skipped.
    const char *begin = number.data() + (number.starts_with('+') ? 1 : 0);
    if (std::from_chars(begin, number.data() + number.size(), value).ec != std::errc())
        return 0;
    return value;
}

TDrwEdit::TDrwEdit(TDrawingWindow *Form, TDrwEditKind Kind) : FKind(Kind), FForm(Form)
{
    FFont.name = QStringLiteral("Tahoma");
    FFont.height = -11; // 8 points
}

void TDrwEdit::SetPos(int Y, int X)
{
    TPoint topLeft, bottomRight;
    if (FForm)
        FForm->GetDrawArea(topLeft, bottomRight);
    // Only Y is shifted to client coordinates. With the drawing area starting at 40, Y 100 is
    // stored as 140, and PaintTo takes the 40 off again.
    FTop = Y + topLeft.Y;
    FLeft = X;
    Changed();
}

void TDrwEdit::SetLength(double Value) { ShowValue(vh::text::formatFloat(QStringLiteral("###0.00"), Value)); }

void TDrwEdit::SetAngle(double Value) { ShowValue(vh::text::formatFloat(QStringLiteral("###0"), Value)); }

void TDrwEdit::ShowValue(const QString &Text)
{
    FText = Text;
    if (FForm) {
        const TSize size = FForm->MeasureText(FText, FFont);
        FWidth = size.cx;
        FHeight = size.cy;
    }
    Changed();
    // Focus comes after the change is reported, so the window has the new text before it selects
    // it.
    if (FActive && FForm)
        FForm->FocusEdit(*this);
}

void TDrwEdit::SetActive(bool On)
{
    FActive = On;
    FVisible = On;
    Changed();
}

void TDrwEdit::SetShowable(bool On)
{
    FShowable = On;
    // Allowing the edit again reveals it only when it is active.
    FVisible = On && FActive;
    Changed();
}

void TDrwEdit::PaintTo(DeviceContext &DC) const
{
    if (!FShowable)
        return;
    TPoint topLeft, bottomRight;
    if (FForm)
        FForm->GetDrawArea(topLeft, bottomRight);
    const int t = topLeft.Y;
    // An angle gets a wider right margin for the degree sign: with left 10 and width 20 the text
    // ends at 30 and the circle spans 31 to 35.
    const int m = FKind == TDrwEditKind::dekAngle ? 7 : 2;
    const TRect box{FLeft - 2, FTop - t - 2, FLeft + FWidth + m, FTop + FHeight + 2 - t};
    if (!FActive) {
        DC.FillRect(box, Brush::solid(RGB(166, 202, 240)));
        DC.SaveDC();
        DC.SelectFont(FFont);
        DC.SetBkMode(BkMode::Transparent);
        DC.TextOut(box.Left + 2, box.Top + 2, FText);
        if (FKind == TDrwEditKind::dekAngle)
            DC.Ellipse(box.Right - 6, box.Top + 4, box.Right - 2, box.Top + 8); // the degree sign
        DC.RestoreDC();
    }
    DC.FrameRect(box, Brush::solid(RGB(0, 0, 0)));
}

bool TDrwEdit::KeyDown(int Key)
{
    if (Key == Qt::Key_Tab) {
        if (FOnTab)
            FOnTab(*this);
        return true;
    }
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        if (FOnEnter)
            FOnEnter(*this);
        // The key counts as handled even when no closure is set.
        return true;
    }
    return false;
}

bool TDrwEdit::KeyPress(QChar &Key)
{
    const bool digit = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
    const bool comma = Key == QLatin1Char(',') && !FText.contains(QLatin1Char(','));
    if (digit || comma || Key == QChar(8)) {
        // Only an accepted key marks the edit as modified; values set by the program do not, and
        // nothing in the class clears the mark.
        FModified = true;
        return true;
    }
    Key = QChar(0);
    return false;
}

void TDrwEdit::SetText(const QString &Text)
{
    FText = Text;
    Changed();
}

void TDrwEdit::Changed()
{
    if (FForm)
        FForm->EditChanged(*this);
}
