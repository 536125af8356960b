#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QTableView;
class TDM;

// "Ценовые периоды": the price periods (each a database of frozen prices made by the dealer
// tool), their flags and description edited in the grid and written at once, their attached
// files, and the dealer tool started on its price-history page to make a new one.
class TfrCostHist : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrCostHist(TDM &dm, QWidget *parent = nullptr);
    ~TfrCostHist() override;

    void RefreshData() override;
    // "Создать": the dealer tool installed beside the catalog, on its price-history page, not waited
    // for; a tool that is missing or does not start is told.
    void ToolButton1Click();
    // Before the files menu shows: its item follows CAN_EDIT of the focused period.
    void cxGridPopupMenu1Popup();
    // "Файлы": the focused period's attachments in the file container.
    void miFilesClick();

    vh::db::QueryDataSet qrCostHist;
    TvhIBUpdateSQL qrCostHistU;
    QTableView *tvCostHist;
    QMenu *pmFiles;
    QAction *miFiles;
    // Starts a program without waiting; false when it cannot start. Tests replace it.
    std::function<bool(const QString &program, const QStringList &args)> StartDetached;
    // The dealer tool: "dealersync" in the catalog's own folder.
    QString DealerTool;
    // "Импорт в базу" of the files: hands the extracted workbook to the price import; without it
    // the command stays disabled.
    std::function<void(const QString &path)> ImportToBase;

private:
    void showFilesMenu(const QPoint &globalPos);
    void afterPost();

    TDM &FDM;
};
