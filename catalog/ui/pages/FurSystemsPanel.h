#pragma once
#include <QObject>

class QMenu;
class QTableView;
class QToolButton;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The second hardware page's hardware systems (default handles, material, icon) and the hardware
// groups of the current system with their condition hints, the condition filter and the group
// editor.
class TFurSystemsPanel : public QObject {
    Q_OBJECT
public:
    explicit TFurSystemsPanel(TForm1 &form);
    // Places the panel on the page's left side.
    QWidget *Widget() const { return FWidget; }
    void Bind(TDM &dm);

    QTableView *tvFurSys;
    QMenu *PopupMenu8;
    vh::ui::Command *miLoadIcon;   // "Загрузить иконку"
    vh::ui::Command *miDeleteIcon; // "Удалить иконку"
    vh::ui::Command *miSaveIcon;   // "Сохранить иконку"
    QTableView *tvFurGroups;
    QMenu *FurGrpPopup;
    vh::ui::Command *miCondition; // "Условие"
    QToolButton *SpeedButton1;    // "Фильтр по условиям"

    // Shows the icon items for a point of the systems grid's viewport, as the menu does when it
    // pops up.
    void UpdateIconMenu(const QPoint &at);
    void LoadIconClick();
    void DeleteIconClick();
    void SaveIconClick();
    // The hint of the groups grid at a point of its viewport.
    QString GroupHintAt(const QPoint &at) const;
    void FilterClick();
    void ConditionClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm1 &Form;
    TDM *DM = nullptr;
    QWidget *FWidget;
    vh::ui::DataSetModel *FSystems = nullptr;
    vh::ui::DataSetModel *FGroups = nullptr;
};
