#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/model/AdditionalItems.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/ui/design/SelDopsLink.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QTableView;
class TRAL_REN_Fram;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TSelRALFrm;
class TGlassFrm;
namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// "Дополнительная комплектация": the additional items of the open order with the editor in which
// the user picks them, one page per kind, and the list of the order's lines grouped by kind. One
// instance lives while the designer runs; between opening and saving an order it holds the
// order's working copy of the items (its store). The design windows reach it as their
// additional-items link, the construction model as its additional items.
class TSelDopsFrm : public QDialog, public TSelDopsStore, public TSelDopsLink, public TAdditionalItems {
    Q_OBJECT
public:
    // The navigation groups in their order.
    enum class TNavGroup : int { DopProf, DopFur, Vodootliv, Podok, MaskNet, Gls, ngOtks };
    static constexpr int NavGroupCount = 7;

    TSelDopsFrm(TOVBase &base, TFurDM &fur, TOrderHost &host, QWidget *parent = nullptr);
    ~TSelDopsFrm() override;

    // Shows or hides the list of the order's lines: shown in mode 0 only.
    void SetMode(int mode);
    // Activates a navigation group, running its click handler when asked.
    void ActivateGroup(TNavGroup group, bool runHandler);
    TNavGroup ActiveGroup() const { return FActiveGroup; }
    bool GroupVisible(TNavGroup group) const;

    // TSelDopsLink
    bool DeleteItemByLocId(int32_t locId, bool force, bool trace) override;
    bool IsShown() const override;
    void ShowForPosition(int mode, int32_t posNumber, int32_t count, QListWidget *list, const QString &colors) override;
    void PlaceBottomRight(QPoint screen) override;
    QString GetItemsDigest() override { return TSelDopsStore::GetItemsDigest(); }
    void ShowModal() override;
    int32_t AddItem(int32_t articleId, int32_t posNumber, int32_t count, int32_t width, int32_t length,
                    const QString &purpose, const QString &colors, int32_t transom, int32_t trans, QListWidget *list,
                    bool hidden, int32_t valveProfId, int32_t valveFrom, int32_t valveTrns,
                    const QString &dripText) override;
    using TSelDopsStore::AddItem;
    QString GetGroupName(const QString &purpose) const override { return TSelDopsStore::GetGroupName(purpose); }
    // Also TAdditionalItems.
    QString GetItemText(int32_t locId) override { return TSelDopsStore::GetItemText(locId); }
    std::optional<int32_t> ItemTrans(int32_t locId) const override;
    // Loads the line for editing and shows the window without making it modal.
    void EditItem(int32_t locId) override;
    vh::db::DataSet *ItemRows() override { return &DopInf; }
    void SaveCurrentItem(int32_t posNumber, int32_t workshop, uint8_t valveSash, int32_t valveOffset,
                         int32_t valveProfId) override
    {
        TSelDopsStore::SaveCurrentItem(posNumber, workshop, valveSash, valveOffset, valveProfId);
    }
    // The profiles of joint blocks.
    int32_t AddArticleItem(int32_t articleId, const QString &purpose, int32_t length, int32_t count,
                           bool construct) override;
    bool CanReduceItems(int32_t articleId, int32_t length, int32_t count) override
    {
        return CanReduceItem(articleId, length, count);
    }
    bool ReduceItems(int32_t articleId, int32_t length, bool checkRight, bool record, int32_t count) override
    {
        return ReduceArticleWithLinks(articleId, length, checkRight, record, count);
    }
    void LoadAccessories(int32_t articleId, const QString &colors, bool applyRules) override
    {
        LoadArticleLinks(articleId, colors, applyRules);
    }
    void AppendAccessories(int32_t length, int32_t count, bool asComponents) override
    {
        AppendArticleLinks(length, count, asComponents);
    }
    void RepriceCurrentRow() override { RepriceCurrentItem(); }
    void RepriceAll() override { TSelDopsStore::RepriceAll(); }

    // TAdditionalItems: the model removes a line of its frames at once, and keeps its nets,
    // sub-profiles and vent valves priced and counted.
    void DeleteItem(int32_t itemId) override { TSelDopsStore::DeleteItemByLocId(itemId, true, false); }
    void PriceNet(int32_t netType, int32_t quantity, int32_t height, int32_t width, double &sale,
                  double &purchase) override;
    void PriceSubProfile(int32_t subProfId, int32_t quantity, int32_t bottomLength, double &sale,
                         double &purchase) override;
    void UpdateItem(int32_t itemId, int32_t count, double sale, double purchase, int32_t length,
                    int32_t width) override;
    using TSelDopsStore::UpdateItem;
    void SetItemCount(int32_t itemId, int32_t count) override { UpdateValveCount(itemId, count); }
    void SetValveFrom(int32_t itemId, int32_t from) override { TSelDopsStore::SetValveFrom(itemId, from); }

    // ---- Components.
    QWidget *pnBar;
    QTreeWidget *NBar; // the navigation groups (top-level items) and their items
    QStackedWidget *PControl;
    QWidget *TS_Dop_All;
    QWidget *TS_Podok_All;
    QWidget *TS_Vod_Stnd;
    QWidget *TS_Vod_Zag;
    QWidget *TS_Maskit_All;
    QWidget *TS_Gls;
    QWidget *tbOtks;
    QSplitter *spDop;
    QWidget *pnDop;
    QTreeView *cxDopLst;
    QLabel *cxDopLstFooter;
    // The order's mark-up ("Наценка, %"), shown to a user who may give discounts while the
    // mark-up applies to the items.
    QLineEdit *edNacen;
    QLabel *lbNacen;
    // A changed mark-up: held within the user's limits, then the order's.
    void edNacenPropertiesChange();
    // Fills edNacen from the order (FLoading meanwhile).
    void ShowMarkup();
    QMenu *PopupMenu1;
    QAction *N1; // "Удалить"
    QAction *N3; // "Состав конструктива"
    QPushButton *btClose;
    // The colour dialog of the extra-profile page, the program's one instance.
    TSelRALFrm *SelRALFrm;

    // ---- The sill page: types and their colours, the "RAL" box with its picker, sizes, count,
    // price and the add button; the linked items panel below a page.
    QLineEdit *P_TypeText;
    QTableView *P_GrT;
    QLineEdit *P_ColorText;
    QTableView *P_GrC;
    QWidget *P_Pan;
    QCheckBox *P_ChCol;
    TRAL_REN_Fram *P_SelCol;
    QLineEdit *P_W, *P_L, *P_Num, *P_Cost;
    QPushButton *P_BAdd;
    QWidget *PanLink;
    QTableView *LinkGrid;
    QLabel *T_LinkCost;

    void PodokClick();
    void RefreshSillTab();
    void RefreshSillLinks();
    // The size check on leaving a sill edit; false when no sill fits (the edit keeps the focus).
    bool P_WExit(QLineEdit *edit);
    void P_NumEnter();
    void P_BAddClick();
    void P_ChColClick();
    void P_GrCDBFocusedRecordChanged();
    // A tick changed in the linked list: its prices again.
    void LinkTickChanged();

    // ---- The drip-blank page ("Вод заг") and the standard-drip page ("Вод стнд").
    QLineEdit *VZ_TypeText;
    QTableView *VZ_GrT;
    QLineEdit *VZ_ColorText;
    QTableView *VZ_GrC;
    QWidget *Panel10;
    QCheckBox *VZ_ChCol;
    TRAL_REN_Fram *VZ_SelCol;
    QLineEdit *VZ_W, *VZ_L, *VZ_Num, *VZ_Cost;
    QPushButton *VZ_BAdd;
    QTableView *VS_Gr;
    QLineEdit *VS_L, *VS_Num, *VS_Cost;
    QPushButton *VS_BAdd;

    void VodootlivClick();
    void Vod_FabClick();
    void RefreshDripTab();
    void VZ_ChColClick();
    // The size checks on leaving a drip edit; false when no drip fits (the edit keeps the focus).
    bool VZ_WExit(QLineEdit *edit);
    bool VS_LExit();
    void VZ_NumEnter();
    void VS_NumEnter();
    void VZ_BAddClick();
    void VS_BAddClick();

    // ---- The net page ("Москит").
    QLineEdit *MN_TypeText;
    QTableView *MN_GrT;
    QLineEdit *MN_ColorText;
    QTableView *MN_GrC;
    QWidget *Panel23;
    QCheckBox *MN_ChCol;
    TRAL_REN_Fram *MN_SelCol;
    QLineEdit *MN_W, *MN_H, *MN_Num, *MN_Cost;
    QPushButton *MN_BAdd;

    void MaskNet_AllClick();
    void MN_NumEnter();
    void MN_BAddClick();

    // ---- The extra-profile page ("Доп проф"): articles and their colours, the box "изменить на"
    // with the chosen colour's label (the colour dialog), length, count, price and the add button.
    QLineEdit *D_TypeText;
    QTableView *D_GrT;
    QLineEdit *D_ColorText;
    QTableView *D_GrC;
    QWidget *D_Pan;
    QCheckBox *D_ChCol;
    QLabel *D_L_RAL;
    QLineEdit *D_L, *D_Num, *D_Cost;
    QPushButton *D_BAdd;

    // A purpose item of the navigation: the articles of that purpose.
    void PurposeItemClick(const QString &code);
    void RefreshProfileTab();
    void RefreshProfileLinks();
    void D_ChColClick();
    // A click on the colour label: the box ticked and the dialog opened.
    void D_L_RALClick();
    // The price on leaving D_L or D_Num, with the linked items of a composite profile.
    void D_LExit();
    void D_BAddClick();

    // ---- The glass page ("Стекло"): a glass unit or sandwich set up in the embedded frame, or
    // pasted from an opening copied in a design window together with its drawing.
    TGlassFrm *IGls;
    QLineEdit *G_W, *G_H, *G_Num, *G_Cost;
    QPushButton *G_BAdd;
    QLabel *Image1; // the pasted unit's drawing
    QMenu *PopupMenu2;
    QAction *N2; // "Вставить"
    QAction *N4; // "Удалить"

    void GlsClick();
    TGlassDescr GetGlassTabDescr() const;
    // The page's unit priced for its sizes and count; the first size or count edit that reads 0
    // instead, pricing nothing.
    QLineEdit *PriceGlassTab(double &purchase, double &sale);
    void G_NumEnter();
    void G_BAddClick();
    // Pastes a copied glass unit; anything else on the clipboard leaves the page as it was.
    void N2Click();
    void N4Click();
    // The check of G_W and G_H on leaving them: a whole number, and while a pasted drawing is
    // held, the pasted size. False when the edit went back to its last size.
    bool GlassSizeValidate(QLineEdit *edit);

    // ---- The slope page ("Откосы").
    QTableView *gdOtks;
    QLineEdit *edOtksW, *edOtksH, *edOtksC, *edOtksPrice;
    QPushButton *btOtksAdd;
    struct TSlopeInput {
        int32_t Id = 0;
        int32_t Width = 0;
        int32_t Count = 0;
        int32_t Length = 0;
        double Sale = 0;
        double Purchase = 0;
    };
    // Checks the page's sizes and count, finds the slope profile (asking once about a configured
    // width that differs) and shows its price; false when something is missing.
    bool PriceSlopeTab(TSlopeInput &slope);
    void btOtksAddClick();
    void niOtksAllClick();

    // ---- Opening a line in its page.
    // The current line loaded into the page of its purpose, whose add button then replaces it.
    void LoadItemIntoTab(const QString &code);
    // Makes current the first row of the grid's dataset whose field holds the value; false when
    // the grid has no such field or no row matches (the grid keeps its row).
    static bool FocusGridRow(QTableView *grid, const QString &field, const vh::db::Value &value);
    // A double click on a line of the order (not transferred, of no position) opens it.
    void cxDopLstDBTableView1DblClick();

    vh::ui::DataSetModel *DopRows;
    vh::ui::DataSetGroupModel *DopGroups;

    int FListWidth = 0;
    int FPageWidth = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void BuildNavigation();
    void BuildPages();
    void BuildList();
    void BuildSillPage();
    void BuildLinkPanel();
    // The sill article of the selected type and colour for the page's sizes; 0 when none fits.
    int32_t FindSillArticle();
    // The sill page's input for pricing: the article found, the type's purpose, the sizes and the
    // picker's colour while "RAL" is ticked.
    TTabInput SillTabInput();
    void ShowLinkCost(double total);
    // Resets the sill page as showing the window for a position does.
    void ResetSillPage();
    void BuildDripPages();
    void ResetDripPages();
    void BuildNetPage();
    void ResetNetPage();
    // The net page's input: the selected colour row's net type, its first supplier and the sizes.
    TTabInput NetTabInput();
    // The drip-blank page's input: the article found for its sizes, the sizes and the picker's
    // colour while "RAL" is ticked.
    TTabInput DripBlankTabInput();
    TTabInput StdDripTabInput();
    void BuildProfilePage();
    void ResetProfilePage();
    void BuildGlassPage();
    void ResetGlassPage();
    void ShowGlassPicture();
    void BuildSlopePage();
    void ResetSlopePage();
    // The line's KRAS into a page's "RAL" box and picker, the box's handler kept quiet when ticked.
    void LoadLineColour(QCheckBox *box, TRAL_REN_Fram *picker);
    // The article of the extra-profile page: the selected colour row's, else the selected profile's.
    int32_t ProfileArticle();
    bool ProfileIsComposite();
    TTabInput ProfileTabInput();
    // Reopens the article list of every purpose of the interface ('P' profiles, 'F' hardware).
    void OpenProfileList(const QString &interface);
    // The extra-profile page shown with the linked items panel in its colour panel.
    void ShowProfilePage();
    // The colour rules on the linked items; those left uncoloured go to "Спецификация".
    void ApplyLinkedColorRules();
    // Appends the page's line, or replaces the line being edited; true when it replaced.
    bool AppendOrEditLine();
    // Completes the page's line (group, characteristic with the drawn size text when there is one;
    // a new one untransferred), posts it and echoes it into the position's list.
    void PostLine(bool replace, const QString &purp, const QString &drawn = QString());
    // Selects the store's current line in the list and scrolls to it: an added line is seen.
    void ShowCurrentLine();
    // With drip pictures switched on and a drawing group for the drip: "Параметры водоотлива" with
    // the group's pictures. False when cancelled; otherwise the drawn size text and IS_SIZE_OTLV.
    bool DrawDrip(int32_t dripId, const QLineEdit *length, const QPushButton *add, QString &drawn,
                  int32_t &pictureMark);
    QTreeWidgetItem *AddNavItem(QTreeWidgetItem *group, const QString &caption, QWidget *page);
    void NavItemClicked(QTreeWidgetItem *item);
    QTreeWidgetItem *GroupItem(TNavGroup group) const;
    // The group's click handler: its page.
    void RunGroupHandler(TNavGroup group);
    // The next visible group after the active one, group 0 after the last.
    void NextGroup();
    // The navigation of groups 0 and 1.
    void Dop_AllClick();
    void Fur_AllClick();
    // The list's menu: "Удалить" and "Состав конструктива".
    void PopupMenu1Popup();
    void N1Click();
    void N3Click();

    TNavGroup FActiveGroup = TNavGroup::DopProf;
    std::array<QWidget *, NavGroupCount> FGroupPages{};
    std::unique_ptr<TPositionList> FPosListLink;
    bool FKbdHook = false;
};

// The program's instance, created by the start-up loader.
extern TSelDopsFrm *SelDopsWindow;
