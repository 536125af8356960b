#pragma once
#include <QObject>
#include <QPoint>

class QCheckBox;
class QMenu;
class QTableView;
class QToolButton;
class QTreeView;
class QWidget;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// The page "Профили" (tbProf) of the main window: the materials of the current profile system
// grouped by purpose and description, their linked elements, the profile parameters frame, and
// the commands to add profiles in several colours, import, export supplier XML, edit and set the
// welding allowances, compute sale prices and open the sills editor.
class TProfilesPage : public QObject {
    Q_OBJECT
public:
    explicit TProfilesPage(TForm1 &form);

    // The grids over the module's datasets; the profile parameters frame placed when registered.
    void Bind(TDM &dm);

    // Commands.
    void btProfAddClick();
    void btProfExClick();
    void btExpVBHXMLClick();
    void btDeltaWeldClick();
    void cbShowAllClick();
    // "Расчет продажной цены".
    void N33Click();
    // An item of "Припуски на сварку": the allowance group of its tag (0: none) for every
    // selected profile.
    void miDWNullClick(int tag);
    // The context menu of the grid pops up at a point of its viewport: "Доп. параметры" is shown
    // only for a sill in use on a data cell while the sills editor is enabled.
    void PopupMenu7Popup(const QPoint &at);
    void miProfDopPrmsClick();
    // "Добавить" and "Удалить" of the linked elements.
    void N8Click();
    void miIrnDeleteClick();

    QWidget *pnProfTools;
    QToolButton *btProfAdd;
    QToolButton *btProfEx;
    QToolButton *btExpVBHXML;
    QToolButton *btDeltaWeld;
    QCheckBox *cbShowAll;
    QTreeView *tvProf;
    QTableView *tvProfLink;
    QWidget *pnProfPrms; // the place of frmProfPrms1
    QMenu *PopupMenu7;
    QMenu *PopupMenu3;
    vh::ui::Command *miProfAdd;
    vh::ui::Command *miProfEx;
    vh::ui::Command *miExpVBHXML;
    vh::ui::Command *miDeltaWeld;
    vh::ui::Command *N33;
    vh::ui::Command *miProfDopPrms;
    vh::ui::Command *N8;
    vh::ui::Command *miIrnDelete;

private:
    void CreateWidgets();
    void CreateMenus();
    void SetUpProfilesGrid(TDM &dm);
    void SetUpLinksGrid(TDM &dm);
    int32_t FocusedProfileId() const;

    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FProfs = nullptr;
    vh::ui::DataSetGroupModel *FProfGroups = nullptr;
    vh::ui::DataSetModel *FLinks = nullptr;
    QPoint FPopupPoint;
    bool FPopupOnCell = false;
};
