#include "designer/model/tests/WindowFakes.h"

#include "designer/model/SizeLine.h"

QAction *FakePopupMenu::Add(const QString &name, const QString &caption, const QString &parent)
{
    auto *action = new QAction(caption, &owner_);
    action->setObjectName(name);
    action->setSeparator(caption == QStringLiteral("-"));
    entries_.push_back({parent, action});
    return action;
}

QList<QAction *> FakePopupMenu::SubItems(const QString &name) const
{
    QList<QAction *> items;
    for (const Entry &entry : entries_)
        if (entry.Parent == name)
            items.append(entry.Action);
    return items;
}

QAction *FakePopupMenu::Item(const QString &name) const
{
    for (const Entry &entry : entries_)
        if (entry.Action->objectName() == name)
            return entry.Action;
    return nullptr;
}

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
    for (QAction *item : Menu.SubItems(position))
        item->setCheckable(!item->isSeparator());
}

std::unique_ptr<TSizeEdit> FakeWindowBase::CreateSizeEdit(TSizeLine *line)
{
    auto edit = std::make_unique<FakeSizeEdit>(line);
    Edits.push_back(edit.get());
    return edit;
}

FakeSizeEdit *FakeWindowBase::EditOf(const TSizeLine *line) const
{
    for (FakeSizeEdit *edit : Edits)
        if (edit->Line == line)
            return edit;
    return nullptr;
}
