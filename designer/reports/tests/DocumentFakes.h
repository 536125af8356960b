/*
 * Stands in for the main window, its reference data and the report output, so that a document run
 * can be driven in memory. A test fills the public fields of a source and its positions, runs, and
 * then reads back the results; the overrides mostly hand those fields out unchanged or count their
 * calls. The source owns its positions and a default lookup, while constructions, the mounting
 * module and a replacement lookup stay owned by the test. At preview or print the output copies
 * the report's datasets into maps keyed by alias and field name, where tests look for rows.
 */
#pragma once
#include "designer/reports/documents/DocumentSource.h"
#include "designer/reports/engine/Report.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QColor>
#include <map>
#include <memory>
#include <vector>

// The doubles of a document run: a position as a design window shows it, the main window's state,
// reference data answering recognisable texts, and an output that keeps every row it was given.

struct FakePosition final : TDocumentPosition {
    int32_t NumberValue = 1;
    int32_t CopiesValue = 1;
    double PriceValue = 0;
    QString NoteValue;
    bool UnprojectedValue = false;
    double H = 0, W = 0;
    TMainFrame *Frame = nullptr;
    std::vector<TMainFrame *> MoreFrames; // the block's constructions after Frame
    QString Profile = QStringLiteral("Система 70"), Fur = QStringLiteral("Фурнитура А"),
            Color = QStringLiteral("Белый");
    QString Gasket = QStringLiteral("Черный уплотнитель");
    QString BeadStyle = QStringLiteral("Округлый");
    int32_t DripRail = 0;
    std::optional<TDocThreshold> Threshold;
    // Released and Refreshed count calls and change nothing else, so a test can tell whether and
    // how often a run asked.
    int Released = 0;
    int Refreshed = 0;
    QColor BlockColor = Qt::blue;

    int32_t Number() const override { return NumberValue; }
    int32_t Copies() const override { return CopiesValue; }
    double Price() const override { return PriceValue; }
    QString Note() const override { return NoteValue; }
    bool Unprojected() const override { return UnprojectedValue; }
    double TypedHeight() const override { return H; }
    double TypedWidth() const override { return W; }
    TMainFrame *FirstConstruction() const override { return Frame; }
    // Frame comes first, then MoreFrames in their order. A null Frame is skipped, so a position
    // without constructions gives an empty list; MoreFrames is copied unchecked and must hold no
    // null.
    std::vector<TMainFrame *> Constructions() const override
    {
        std::vector<TMainFrame *> frames;
        if (Frame)
            frames.push_back(Frame);
        frames.insert(frames.end(), MoreFrames.begin(), MoreFrames.end());
        return frames;
    }
    QString ProfileCaption() const override { return Profile; }
    QString FurCaption() const override { return Fur; }
    QString ColorCaption() const override { return Color; }
    void RefreshColorCaptions() override { ++Refreshed; }
    QString GasketColorCaption() const override { return Gasket; }
    QString BeadStyleText() const override { return BeadStyle; }
    int32_t DripRailColorId() const override { return DripRail; }
    std::optional<TDocThreshold> DoorThreshold() const override { return Threshold; }
    void ReleaseMoveAndRotate() override { ++Released; }
    // One colour over the whole image lets a test recognise the block from any pixel, whatever the
    // size asked for.
    void DrawBlock(QImage &bitmap) override { bitmap.fill(BlockColor); }
    QString ButtonCaption() const override { return QStringLiteral("Б") + QString::number(NumberValue); }
};

struct FakeMounting final : TDocumentMounting {
    QString House = QStringLiteral("Панельный");
    std::vector<TDocMountingPosition> Rows;
    QString HouseType() override { return House; }
    std::vector<TDocMountingPosition> Positions() override { return Rows; }
    QString ServiceDescr(int32_t id) override { return QStringLiteral("Услуга %1").arg(id); }
    QString UnitDescr(int32_t id) override { return QStringLiteral("Единица %1").arg(id); }
};

// Reference data: each text names what was asked ("Профиль 7"), the order's data as set.
struct FakeDocLookup final : TDocumentLookup {
    TDocCustomer Stage;
    QDateTime OfferCreated;
    std::map<int32_t, TDocDealer> Dealers;
    TDocOrderDetails Details;
    std::map<QString, QChar> Units;
    bool GlassItems = false;
    bool Drips = false;
    std::map<int32_t, TDocPicture> DripGroups, DripPictureRows;
    int ShprosReopened = 0;

    // The id is ignored here and in OfferCreateTime and OrderDetails: one record answers for every
    // order. Dealers are keyed by id, which lets a test hold two side by side.
    TDocCustomer StageCustomer(int32_t) override { return Stage; }
    QDateTime OfferCreateTime(int32_t) override { return OfferCreated; }
    // The count check comes first because operator[] would insert an entry for an unknown id; such
    // an id gets an empty dealer instead.
    TDocDealer Dealer(int32_t id) override { return Dealers.count(id) ? Dealers[id] : TDocDealer{}; }
    TDocOrderDetails OrderDetails(int32_t) override { return Details; }
    // Pane, spacer, pane: sizes 4, 16 and 4 read "4-16-4", and the full text "4-16-4 полн.", so a
    // test sees which of the two forms was asked for.
    QString GlassText(const TGlassDescr &glass, bool full) override
    {
        return QStringLiteral("%1-%2-%3%4")
            .arg(glass.GlsSz[0])
            .arg(glass.FlrSz[0])
            .arg(glass.GlsSz[1])
            .arg(full ? QStringLiteral(" полн.") : QString());
    }
    // The parts are optional: a null pointer skips them and the returned text is the same either
    // way.
    QString SandwichText(const TGlassDescr &glass, std::array<QString, 4> *parts) override
    {
        if (parts)
            *parts = {QStringLiteral("Панель"), QStringLiteral("Белая"), QStringLiteral("Снаружи"),
                      QStringLiteral("Внутри")};
        return QStringLiteral("Сэндвич %1").arg(glass.GlsSz[0]);
    }
    // Id 0 means no bead colour and gives an empty string, unlike ColorName, which answers "Цвет
    // 0".
    QString BeadColorName(int32_t id) override { return id ? QStringLiteral("Штапик %1").arg(id) : QString(); }
    QString ColorName(int32_t id) override { return QStringLiteral("Цвет %1").arg(id); }
    QString DopKitName(const QString &id) override { return QStringLiteral("Комплект ") + id; }
    QString FurSystemDescr(int32_t id) override { return QStringLiteral("Система %1").arg(id); }
    QString FurDescr(int32_t id) override { return QStringLiteral("Элемент %1").arg(id); }
    QString FurArt(int32_t id) override { return QStringLiteral("Ф-%1").arg(id); }
    QString ProfDescr(int32_t id) override { return QStringLiteral("Профиль %1").arg(id); }
    QString ProfArticle(int32_t id) override { return QStringLiteral("П-%1").arg(id); }
    QString ProfColorName(int32_t id) override { return QStringLiteral("Цвет профиля %1").arg(id); }
    // A purpose missing from Units gives a null QChar, the case of an element without a unit.
    QChar PurposeUnit(const QString &purpose) override { return Units.count(purpose) ? Units[purpose] : QChar(); }
    QString PurposeDescr(const QString &purpose) override { return QStringLiteral("Назначение ") + purpose; }
    bool ShprosNames(int32_t id, QString &name, QString &system) override
    {
        name = QStringLiteral("Шпрос %1").arg(id);
        system = QStringLiteral("Шпросы");
        return true;
    }
    void ReopenShprosQueries() override { ++ShprosReopened; }
    // A missing id gives nullopt, which stays distinct from a stored but empty picture.
    // DripPicture follows the same rule over its own map.
    std::optional<TDocPicture> DripGroupPicture(int32_t id) override
    {
        return DripGroups.count(id) ? std::optional(DripGroups[id]) : std::nullopt;
    }
    std::optional<TDocPicture> DripPicture(int32_t id) override
    {
        return DripPictureRows.count(id) ? std::optional(DripPictureRows[id]) : std::nullopt;
    }
    QString WoodColorDescr(int32_t id) override { return QStringLiteral("Дерево %1").arg(id); }
    QString PaintComponentName(int32_t id) override { return QStringLiteral("Компонент %1").arg(id); }
    bool PrintGlassItems() const override { return GlassItems; }
    bool DripPictures() const override { return Drips; }
};

// The defaults describe an open order, number 5, with no offer and no positions, which is already
// enough for a run to succeed. Tests change just the fields they are about.
struct FakeDocSource final : TDocumentSource {
    int32_t Order = 5;
    bool Offer = false;
    int32_t OfferNumber = -1;
    std::map<QString, QString> Settings;
    // Held by pointer so that a reference from AddPosition stays valid when later additions make
    // the vector grow.
    std::vector<std::unique_ptr<FakePosition>> PositionList, BlockList;
    int Returned = 0;
    bool RecalcResult = true;
    std::vector<bool> RecalcCalls; // the ask flag of each
    int PriceCalcs = 0;
    bool Purchase = false;
    std::vector<bool> PurchaseHistory;
    TDocPrices PriceRecord;
    double Factor = 1;
    QString Currency = QStringLiteral("руб.");
    double DiscountValue = 5;
    double Lamination = 0;
    int32_t FloorValue = 3;
    QString Number = QStringLiteral("1001/1");
    int32_t ButtonCopies = 0;
    TDocExtrasCounts Extras;
    TDocUser UserRow{QStringLiteral("Продажи"), QStringLiteral("Менеджер"), QStringLiteral("Иван"),
                     QStringLiteral("Петрович"), QStringLiteral("Соколов")};
    TDocCustomer OfferTexts;
    int32_t Dealer = 11;
    std::vector<TDocAdditionalItem> Items;
    FakeMounting *MountingModule = nullptr;
    FakeDocLookup LookupData;
    // Not owned. While it is null, Lookup answers from LookupData; once set, whatever a test puts
    // into LookupData is no longer consulted through Lookup.
    TDocumentLookup *DataLookup = nullptr; // reference data of a database instead of LookupData

    // The frame is borrowed and must outlive the run. The returned reference is for setting the
    // remaining fields, such as copies or typed sizes.
    FakePosition &AddPosition(int32_t number, TMainFrame *frame = nullptr)
    {
        PositionList.push_back(std::make_unique<FakePosition>());
        PositionList.back()->NumberValue = number;
        PositionList.back()->Frame = frame;
        return *PositionList.back();
    }

    int32_t OrderId() const override { return Order; }
    bool OfferOpen() const override { return Offer; }
    int32_t OfferId() const override { return OfferNumber; }
    // A name that was never set gives nullopt, not an empty string, so the code under test falls
    // back to its own default.
    std::optional<QString> UserSetting(const QString &name) const override
    {
        const auto found = Settings.find(name);
        return found == Settings.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<TDocumentPosition *> Positions() override
    {
        std::vector<TDocumentPosition *> list;
        for (auto &p : PositionList)
            list.push_back(p.get());
        return list;
    }
    std::vector<TDocumentPosition *> BlockWindows() override
    {
        std::vector<TDocumentPosition *> list;
        for (auto &p : BlockList)
            list.push_back(p.get());
        return list;
    }
    void ReturnToActivePosition() override { ++Returned; }
    // Nothing is recalculated: the ask flag is kept and the same RecalcResult answers each call,
    // so a refusal cannot be limited to a later call.
    bool RecalcAll(bool ask) override
    {
        RecalcCalls.push_back(ask);
        return RecalcResult;
    }
    void CalcOrderPrice() override { ++PriceCalcs; }
    bool PurchasePrices() const override { return Purchase; }
    // Updates the state as well as the history, so PurchasePrices answers the new mode for the
    // rest of the run.
    void SetPurchasePrices(bool on) override
    {
        Purchase = on;
        PurchaseHistory.push_back(on);
    }
    TDocPrices Prices() const override { return PriceRecord; }
    double PriceFactor() const override { return Factor; }
    QString CurrencyName() const override { return Currency; }
    double Discount() const override { return DiscountValue; }
    double LaminationRemainder() const override { return Lamination; }
    int32_t FloorNumber() const override { return FloorValue; }
    QString OrderNumber() const override { return Number; }
    int32_t PositionButtonCopies() const override { return ButtonCopies; }
    TDocExtrasCounts CountOrderExtras() const override { return Extras; }
    TDocUser User() const override { return UserRow; }
    TDocCustomer OfferCustomer() const override { return OfferTexts; }
    int32_t DealerId() const override { return Dealer; }
    std::vector<TDocAdditionalItem> AdditionalItems() override { return Items; }
    TDocumentMounting *Mounting() override { return MountingModule; }
    TDocumentLookup &Lookup() override { return DataLookup ? *DataLookup : static_cast<TDocumentLookup &>(LookupData); }
};

// The rows of every dataset as the output received them, detail rows of all positions together.
using DocRow = std::map<QString, vh::db::Value>;
struct FakeDocOutput final : TDocumentOutput {
    // Sizes of the template's picture objects. Unset means the template has no such object, and
    // the size query then returns false.
    std::optional<QSize> Picture, BlockPicture;
    std::map<QString, std::vector<DocRow>> Rows; // by alias
    bool Shown = false;
    bool Previewed = false;
    QString Loaded;

    // Keeps the caption and reads no file, so the path need not exist. An empty Loaded after a run
    // shows that it stopped before this call.
    void LoadTemplate(TReport &, const QString &caption, const QString &) override { Loaded = caption; }
    bool PictureSize(TReport &, const QString &, int &height, int &width) override
    {
        return Size(Picture, height, width);
    }
    bool BlockPictureSize(TReport &, const QString &, int &height, int &width) override
    {
        return Size(BlockPicture, height, width);
    }
    void ShowPreview(TReport &report, const QString &, const QString &) override { Keep(report, true); }
    void PrintDirect(TReport &report, const QString &, const QString &) override { Keep(report, false); }

    // An unknown alias is inserted with no rows, so a misspelt one looks like an empty dataset.
    const std::vector<DocRow> &operator[](const char *alias) { return Rows[QLatin1String(alias)]; }
    // The field of the only row of the alias.
    vh::db::Value One(const char *alias, const char *field)
    {
        // With no row or several the result is a null value, not a failure; a field name the row
        // lacks makes at() throw.
        const std::vector<DocRow> &rows = (*this)[alias];
        return rows.size() == 1 ? rows[0].at(QLatin1String(field)) : vh::db::Value();
    }

private:
    // QSize takes width first while the parameters put height first. Without a size both outputs
    // are left untouched.
    static bool Size(const std::optional<QSize> &size, int &height, int &width)
    {
        if (!size)
            return false;
        height = size->height();
        width = size->width();
        return true;
    }
    void Keep(TReport &report, bool preview)
    {
        Shown = true;
        Previewed = preview;
        for (const QString &alias : report.DataSetAliases()) {
            vh::db::DataSet *rows = report.DataSet(alias);
            // With the master link in place a detail dataset would show just the rows of the
            // master's current record; cutting it lets the loop reach the details of all
            // positions.
            rows->setMasterSource(nullptr);
            std::vector<DocRow> &kept = Rows[alias];
            for (rows->first(); !rows->eof(); rows->next()) {
                DocRow row;
                for (int i = 0; i < rows->fieldCount(); ++i)
                    row[rows->field(i).fieldName()] = rows->field(i).value();
                // Rows are appended, so a second run into the same output would add to those of
                // the first. Tests make a new output for each case.
                kept.push_back(row);
            }
        }
    }
};
