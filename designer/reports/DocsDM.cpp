/*
 * Feeds the report DocsRep with datasets, parameter values and three script functions.
 * Construction runs DataModuleCreate, which defines the datasets first, then sets the parameter
 * hook, registers the functions and installs a band event. A script call enters through
 * DoUserFunction, which picks the method by name and turns an exception into 0. Parameter values
 * come through OnReportParam, so whoever replaces that hook changes both GetReportParam and
 * InitDatabase. GetPictureEx keeps the job of a drawn picture in PictureJobs until
 * DataModuleDestroy.
 */
#include "designer/reports/DocsDM.h"

#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "platform/dataset/Field.h"
#include "platform/db/Database.h"
#include "platform/ui/UiHandler.h"
#include "platform/zip/Archive.h"

namespace {

// Waiting for the second designer process: at most this long, in steps of this.
constexpr int PictureTimeoutMs = 20000;
// With 20000 ms in steps of 20 ms a picture waits through at most 1000 sleeps.
constexpr int PictureStepMs = 20;
// Pictures asked for by a template are held to this size a side.
constexpr int MaxPictureSide = 8192;

// A function-local static is built on first use, so the source may be set before any module
// exists. It is shared by the modules of the process.
std::function<int32_t()> &OrderSource()
{
    static std::function<int32_t()> source;
    return source;
}

struct TFunctionDef {
    const char *Declaration;
    const char *Description;
};
// A function added here also needs a branch in DoUserFunction under its name in capitals, or its
// call gives 0. The declared defaults, 0 and '', match what DoUserFunction reads for an absent
// argument.
const TFunctionDef Functions[] = {
    {"function InitDatabase(Database: TfrxIBXDatabase): Boolean", "Инициализирует компонент TfrxIBXDatabase"},
    {"function GetReportParam(ParamName: String): Variant",
     "Возвращает разделенные запятыми список значений параметра c заданным именем"},
    {"function GetPictureEx(Query: TfrxCustomDataset; FieldName: String; Picture: TfrxPictureView; Width, Height: "
     "Integer; Mode: Integer = 0; Element: Integer = 0; ElemID: Integer = 0; Param: Integer = 0; Options: String = "
     "''; OrdId: Integer = 0; OrdPos: Integer = 0): Boolean",
     "Заполняет объект Picture изображением окна или части, полученным из поля FieldName запроса Query (Wins.Graph)"},
};

// Compares the text before the first '=' without blanks or case: " Password = x" matches
// "password", "password_x=1" does not. A line with no '=' is compared whole.
bool IsParam(const QString &line, const char *name)
{
    return line.section(u'=', 0, 0).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void SetDocsOrderSource(std::function<int32_t()> source) { OrderSource() = std::move(source); }

TDocsDM::TDocsDM(QObject *owner) : QObject(owner) { DataModuleCreate(); }

TDocsDM::~TDocsDM() { DataModuleDestroy(); }

void TDocsDM::DataModuleCreate()
{
    DefineDataSets();
    // Borrowed, not owned, and taken once: an OVBase created after this module is not picked up.
    DesignerConnection = OVBase ? &OVBase->IBDatabase1 : nullptr;
    OnReportParam = [this](const QString &name, QVariant &value) { DefaultReportParam(name, value); };
    // Goes through GetReportParam rather than DefaultReportParam, so a hook replaced later also
    // answers the queries.
    DocsRep.OnQueryParam = [this](const QString &name) { return GetReportParam(name); };
    for (const TFunctionDef &function : Functions)
        DocsRep.AddFunction(
            QString::fromUtf8(function.Declaration), QStringLiteral("Varnholt"),
            QString::fromUtf8(function.Description),
            [this](const QString &name, const QVariantList &params) { return DoUserFunction(name, params); });
    // Until a template says otherwise: the glass list's picture only where the row has one.
    DocsRep.BandEvents(QStringLiteral("MasterData4")).BeforePrint = [this](TReportBand &) {
        // Looked up each time the band is about to print, since a loaded template may have no such
        // picture.
        TReportPicture *picture = DocsRep.FindObject<TReportPicture>(QStringLiteral("Picture1"));
        if (!picture)
            return;
        const vh::db::Field *pict = LstPckCDS.findField(QStringLiteral("PICT"));
        picture->Visible = pict && !LstPckCDS.isEmpty() && !pict->asBytes().isEmpty();
    };
}

// Frees the jobs, after which the tags left on pictures no longer name anything.
void TDocsDM::DataModuleDestroy() { PictureJobs.clear(); }

QVariant TDocsDM::DoUserFunction(const QString &name, const QVariantList &params)
{
    // An argument beyond the end of the list reads as an invalid variant and so becomes 0.
    const auto integer = [&](int i) { return params.value(i).toInt(); };
    try {
        if (name == u"INITDATABASE")
            return InitDatabase(DocsRep.DatabaseOf(params.value(0)));
        if (name == u"GETREPORTPARAM")
            return GetReportParam(params.value(0).toString());
        // An object that is not a picture becomes null in the cast, which GetPictureEx answers
        // with false.
        if (name == u"GETPICTUREEX")
            return GetPictureEx(DocsRep.DataSetOf(params.value(0)), params.value(1).toString(),
                                dynamic_cast<TReportPicture *>(DocsRep.ObjectOf(params.value(2))), integer(3),
                                integer(4), integer(5), integer(6), integer(7), integer(8), params.value(9).toString(),
                                integer(10), integer(11));
    } catch (...) {
        return 0;
    }
    return 0;
}

QVariant TDocsDM::GetReportParam(const QString &name)
{
    // The hook has the first word, and the user is asked only when it is unset. A hook that leaves
    // the value untouched yields an invalid variant; a cancelled dialog yields an empty text.
    if (OnReportParam) {
        QVariant value;
        OnReportParam(name, value);
        return value;
    }
    QString value;
    if (!vh::ui::inputQuery(QStringLiteral("Запрос параметров"), name, value))
        return QString();
    return value;
}

void TDocsDM::DefaultReportParam(const QString &name, QVariant &value)
{
    const QString upper = name.toUpper();
    if (upper == u"DATABASE") {
        value = DesignerConnection ? DesignerConnection->databaseName() : QString();
    } else if (upper == u"DBPARAMS") {
        // The user's password stays with the program: templates get the other lines.
        QStringList lines;
        if (DesignerConnection)
            for (const QString &line : DesignerConnection->params())
                if (!IsParam(line, "password"))
                    lines << line;
        value = lines.join(u'\n');
    } else if (upper == u"ORD_ID") {
        // The first call fetches the stored function, the second runs it. An unset source gives
        // the text "-1".
        value = QString::number(OrderSource() ? OrderSource()() : -1);
    } else {
        value = QString();
    }
}

bool TDocsDM::InitDatabase(TReportDatabase *database)
{
    // Without a hook there is no connection of the designer's to follow.
    if (!database || !OnReportParam)
        return false;
    try {
        // Calls the hook directly instead of GetReportParam, so this path does not open the input
        // dialog.
        QVariant name;
        QVariant params;
        OnReportParam(QStringLiteral("DATABASE"), name);
        OnReportParam(QStringLiteral("DBPARAMS"), params);
        QStringList lines;
        for (const QString &line : params.toString().split(u'\n', Qt::SkipEmptyParts))
            if (!IsParam(line, "user_name") && !IsParam(line, "password"))
                lines << line.trimmed();
        // Credentials from the hook were filtered out above, so these two lines are the single
        // source of them: "user_name=A" and "lc_ctype=B" become "lc_ctype=B" followed by the
        // current user's name and password.
        lines << QStringLiteral("user_name=") + ServerLogin(CurrentLogin) << QStringLiteral("password=") + CurrentPassword;
        // The order matters: an active transaction is rolled back before its connection closes,
        // and the name and parameters are set while it is closed, to apply at open.
        database->Transaction.rollbackIfActive();
        database->Database.close();
        database->Database.setDatabaseName(name.toString());
        database->Database.setParams(lines);
        database->Database.open();
        return true;
    } catch (...) {
        return false;
    }
}

bool TDocsDM::GetPictureEx(vh::db::DataSet *query, const QString &fieldName, TReportPicture *picture, int width,
                           int height, int mode, int element, int elemId, int param, const QString &options, int ordId,
                           int ordPos)
{
    if (!picture)
        return false;
    width = std::clamp(width, 0, MaxPictureSide);
    height = std::clamp(height, 0, MaxPictureSide);
    // The white image is put in place before the checks, so a later failure leaves a blank of the
    // requested size rather than an old picture. A side of -5 is held to 0 and one of 10000 to
    // 8192.
    picture->Picture = QImage(width, height, QImage::Format_RGB32);
    picture->Picture.fill(Qt::white);
    // Tag 0 means no job; a successful draw sets it from 1 upward.
    picture->Tag = 0;
    try {
        if (!query || !query->active())
            return false;
        const vh::db::Field *field = query->findField(fieldName);
        if (!field ||
            (field->dataType() != vh::db::FieldType::Blob && field->dataType() != vh::db::FieldType::TextBlob))
            return false;
        // A query without rows is treated like an empty blob.
        const QByteArray blob = query->isEmpty() ? QByteArray() : field->asBytes();
        if (blob.isEmpty())
            return false;
        QByteArray design;
        {
            // The archive is opened from the blob and closed however this ends.
            const vh::zip::Archive archive(blob, vh::zip::NameCodePage::Cp1251);
            if (!archive.contains(QStringLiteral("WINDATA")))
                return false;
            design = archive.extract(QStringLiteral("WINDATA"));
        }
        auto job = std::make_unique<WIN_DATA>();
        // Must come before the mode bits, because a stored record overwrites Flags. If the read
        // fails, the fields keep their defaults and drawing goes on.
        job->ReadPrintOptions(options);
        job->DataStream = design;
        job->Mode = mode;
        if (mode == 1 || mode == 2)
            job->Flags |= 0x80;
        if (mode == 3) {
            job->Flags |= 0x700;
            job->ElemID = elemId;
        }
        if (mode == 7) {
            job->Flags |= 0x10 | 0x10000;
            job->OrderID = ordId;
            job->OrderPos = ordPos;
        }
        job->Num = element;
        // The caller's bits are added to those of the registry and the mode: mode 7 with param 1
        // and no stored flags gives 0x10011, mode 3 with param 4 gives 0x704.
        job->Flags |= param;
        job->Width = width;
        job->Height = height;
        // The picture is replaced only when the designer reports success, so a refused draw keeps
        // the white image.
        if (!job->Draw(picture->Picture, CurrentLogin, CurrentPassword, PictureTimeoutMs, PictureStepMs))
            return false;
        PictureJobs.push_back(std::move(job));
        // Taken after the push, so the first job has tag 1 and lies at index 0. Jobs are appended
        // and not removed singly, which keeps earlier tags valid.
        picture->Tag = static_cast<int>(PictureJobs.size());
        return true;
    } catch (...) {
        return false;
    }
}
