// The texts of a bar's row in the design window's element list: caption, length, and the
// radius and height of an arc.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "platform/text/Numbers.h"

void TImpost::RefreshListItem()
{
    RemoveListItem();
    if (AddListItem())
        FormatSizeTexts();
}

void TImpost::FormatSizeTexts()
{
    if (!ListItem)
        return;
    ListItem->SetCaption(GetCaption());
    QStringList subItems = ListItem->SubItems();
    // A row short of the index gets the text appended: the texts keep their order.
    const auto put = [&subItems](int index, const QString &text) {
        if (subItems.size() <= index)
            subItems.append(text);
        else
            subItems[index] = text;
    };
    const QString whole = QStringLiteral("####0");
    put(1, LengthText());
    if (be) {
        double radius = 0;
        double height = 0;
        double chord = 0;
        GetArcParams(radius, height, chord);
        put(2, vh::text::formatFloat(whole, vh::text::roundTo(radius, 0)));
        put(3, vh::text::formatFloat(whole, vh::text::roundTo(height, 0)));
    } else {
        put(2, QStringLiteral("-"));
        put(3, QStringLiteral("-"));
    }
    ListItem->SetSubItems(subItems);
}

void TImpost::SetListProfileText(const QString &text)
{
    if (!ListItem)
        return;
    QStringList subItems = ListItem->SubItems();
    if (subItems.isEmpty())
        subItems.append(text);
    else
        subItems[0] = text;
    ListItem->SetSubItems(subItems);
}

QString TImpost::LengthText() const { return vh::text::formatFloat(QStringLiteral("####0"), StoredLength); }
