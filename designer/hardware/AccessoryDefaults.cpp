/*
 * Moves the hardware module's net, drip cap and sill lists to the user's stored defaults and
 * writes the current choice back. Selecting reads a section of the local settings, places the
 * article and colour cursors on the stored rows and builds a label from them; storing reads the
 * rows the cursors are on. Those cursors are the state both directions share, so the article has
 * to be placed before its colour is looked up. A label keeps the placeholder text unless both rows
 * are found.
 */
#include "designer/hardware/AccessoryDefaults.h"

#include "designer/core/LocalSettings.h"
#include "designer/hardware/FurDM.h"

namespace {

const QString Undefined = QStringLiteral("не определено");

QString Label(vh::db::DataSet &article, vh::db::DataSet &colour)
{
    return article.fieldByName(QStringLiteral("DESCR")).asString() + QLatin1Char('(') +
           colour.fieldByName(QStringLiteral("COLOR")).asString() + QLatin1Char(')');
}

// Nets are stored by the net type's id, which is a row of a name's colour list: the names are
// walked until one lists it.
QString SelectNet(const TLocalSettings &settings, TFurDM &fur)
{
    int32_t id = 0;
    QString descr;
    // The id is looked up among the colours of the current name, so a hit leaves both cursors on
    // the stored net and the label is read from there.
    if (settings.GetAccessoryDefault("mnets", id, descr))
        for (fur.MosTypes.first(); !fur.MosTypes.eof(); fur.MosTypes.next())
            if (fur.MosColors.locate(QStringLiteral("ID"), id))
                return Label(fur.MosTypes, fur.MosColors);
    // Reached with nothing stored or with an id no name lists; a full walk ends past the last row,
    // so the cursor has to be put back.
    fur.MosTypes.first();
    return Undefined;
}

// Drip caps and sills are stored by their description and colour id.
QString SelectByDescr(const TLocalSettings &settings, const char *section, vh::db::DataSet &articles,
                      vh::db::DataSet &colours)
{
    int32_t id = 0;
    QString descr;
    if (settings.GetAccessoryDefault(section, id, descr) && articles.locate(QStringLiteral("DESCR"), descr)) {
        if (colours.locate(QStringLiteral("COLOR_ID"), id))
            return Label(articles, colours);
        // The article was found but its colour was not: the article stays selected, and only the
        // colour list goes back to its first row.
        colours.first();
        return Undefined;
    }
    articles.first();
    return Undefined;
}

} // namespace

TAccessoryLabels SelectAccessoryDefaults(const TLocalSettings &settings, TFurDM &fur)
{
    TAccessoryLabels labels{Undefined, Undefined, Undefined};
    // A closed list cannot be positioned, so it is skipped and its label stays the placeholder.
    if (fur.MosTypes.active())
        labels.Net = SelectNet(settings, fur);
    if (fur.Otliv.active())
        labels.Drip = SelectByDescr(settings, "otlv", fur.Otliv, fur.OtlivColors);
    if (fur.Podok.active())
        labels.Sill = SelectByDescr(settings, "pod", fur.Podok, fur.PodokColors);
    return labels;
}

namespace {

bool HasRow(const vh::db::DataSet &dataSet) { return dataSet.active() && !dataSet.isEmpty(); }

// The article and colour rows the lists are on, as a section's "id" and "descr".
QString StoreByDescr(TLocalSettings &settings, const char *section, vh::db::DataSet &articles, vh::db::DataSet &colours)
{
    // The colour id and the label need both rows, the description only the article: an article
    // without colours is stored by name with id 0.
    const bool listed = HasRow(articles) && HasRow(colours);
    const QString descr = HasRow(articles) ? articles.fieldByName(QStringLiteral("DESCR")).asString() : QString();
    settings.SetAccessoryDefault(section, listed ? colours.fieldByName(QStringLiteral("COLOR_ID")).asInteger() : 0,
                                 &descr);
    return listed ? Label(articles, colours) : Undefined;
}

} // namespace

TAccessoryLabels StoreAccessoryDefaults(TLocalSettings &settings, TFurDM &fur)
{
    TAccessoryLabels labels{Undefined, Undefined, Undefined};
    const bool net = HasRow(fur.MosTypes) && HasRow(fur.MosColors);
    const int32_t netId = net ? fur.MosColors.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    // No description is passed for the net, because SelectNet finds it by id alone.
    settings.SetAccessoryDefault("mnets", netId, nullptr);
    settings.SetDefsInt(QStringLiteral("mnet_id"), netId);
    if (net)
        labels.Net = Label(fur.MosTypes, fur.MosColors);
    labels.Drip = StoreByDescr(settings, "otlv", fur.Otliv, fur.OtlivColors);
    labels.Sill = StoreByDescr(settings, "pod", fur.Podok, fur.PodokColors);
    return labels;
}
