/*
 * Replaces the popup menu and the size editors of a design window with objects a test can inspect.
 * The menu is a flat list in which each entry names its parent, and the base window fills it when
 * constructed. Editors are created on request for a dimension line and found again by that line.
 */
#include "designer/model/tests/WindowFakes.h"

#include "designer/model/dimension/SizeLine.h"

// The action becomes a child of owner_, which deletes it, so entries_ holds plain pointers. A
// caption of "-" makes a separator.
QAction *FakePopupMenu::Add(const QString &name, const QString &caption, const QString &parent)
{
    auto *action = new QAction(caption, &owner_);
    action->setObjectName(name);
    action->setSeparator(caption == QStringLiteral("-"));
    entries_.push_back({parent, action});
    return action;
}

// Returns direct children only, in the order they were added; an unknown name gives an empty list.
QList<QAction *> FakePopupMenu::SubItems(const QString &name) const
{
    QList<QAction *> items;
    for (const Entry &entry : entries_)
        if (entry.Parent == name)
            items.append(entry.Action);
    return items;
}

// The first entry with the name wins, so names should be unique; null if there is none.
QAction *FakePopupMenu::Item(const QString &name) const
{
    for (const Entry &entry : entries_)
        if (entry.Action->objectName() == name)
            return entry.Action;
    return nullptr;
}

// Returns the key as it stands after the line's handler has had it. With no handlers attached it
// comes back unchanged.
QChar FakeSizeEdit::Type(QChar key)
{
    if (HandlersAttached)
        Line->EditKeyPress(key);
    return key;
}

FakeWindowBase::FakeWindowBase()
{
    Menu.Add(QStringLiteral("N3"), QStringLiteral("Удалить"));
    Menu.Add(QStringLiteral("N9"), QStringLiteral("-"));
    Menu.Add(QStringLiteral("N4"), QStringLiteral("Положение"));
    const QString position = QStringLiteral("N4");
    Menu.Add(QStringLiteral("N5"), QStringLiteral("Среднее"), position);
    Menu.Add(QStringLiteral("N6"), QStringLiteral("Постоянное"), position);
    Menu.Add(QStringLiteral("N33"), QStringLiteral("Произвольное"), position);
    Menu.Add(QStringLiteral("N44"), QStringLiteral("-"), position);
    Menu.Add(QStringLiteral("N43"), QStringLiteral("Балконая ручка"), position);
    // Runs while the menu holds just the first items: four of the five entries under N4 become
    // checkable, and the separator N44 does not.
    for (QAction *item : Menu.SubItems(position))
        item->setCheckable(!item->isSeparator());

    // The bar items.
    const char *const barItems[][2] = {
        {"N1", "Замена профиля на совместимый"}, {"N2", "Разделить по импосту"}, {"N21", "Выровнять"},
        {"N22", "Объединить импосты"}, {"N46", "Конструкция"}, {"N50", "Параметры арки"},
        {"N52", "Установка угла"}, {"N53", "Разделить пополам"}, {"N54", "Объединить"},
        {"N56", "Установка импоста в углы"}, {"N70", "Убрать разделение"}, {"miGoToPos", "Перейти к позиции"},
        {"miNotWrk", "Исключить из работы"}, {"miInWrk", "Включить в работу"},
        {"VentValveMI", "Вентиляционный клапан"}, {"DeleteVentValveMI", "Удалить вентиляционный клапан"},
        {"miSetOperation", "Установить дюбеля"}, {"miSetHandle", "Установить ручку"},
        {"miSetHinge", "Установить петли"}};
    // The captions are Cyrillic and need UTF-8 decoding; the names are plain ASCII.
    for (const auto &[name, caption] : barItems)
        Menu.Add(QString::fromLatin1(name), QString::fromUtf8(caption));
    // The parent entry was added by the loop above; the link is by name alone, so this text must
    // match its name there.
    const QString align = QStringLiteral("N21");
    Menu.Add(QStringLiteral("N23"), QStringLiteral("по оси"), align);
    Menu.Add(QStringLiteral("N24"), QStringLiteral("по левой стороне"), align);
    Menu.Add(QStringLiteral("N25"), QStringLiteral("по правой стороне"), align);
    Menu.Add(QStringLiteral("N31"), QStringLiteral("по верхней стороне"), align);
    Menu.Add(QStringLiteral("N32"), QStringLiteral("по нижней стороне"), align);
}

std::unique_ptr<TSizeEdit> FakeWindowBase::CreateSizeEdit(TSizeLine *line)
{
    // The caller receives ownership, while Edits keeps a plain pointer so that EditOf can find the
    // editor.
    auto edit = std::make_unique<FakeSizeEdit>(line);
    Edits.push_back(edit.get());
    return edit;
}

// Null when no editor was created for the line. SizeEntryFixture::EditOf dereferences the result,
// so its lines must have one.
FakeSizeEdit *FakeWindowBase::EditOf(const TSizeLine *line) const
{
    for (FakeSizeEdit *edit : Edits)
        if (edit->Line == line)
            return edit;
    return nullptr;
}
