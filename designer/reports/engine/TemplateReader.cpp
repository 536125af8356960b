/*
 * Turns the UTF-8 XML of a report template into a TReportTemplate and rejects what it does not
 * know with a TTemplateError holding a line and a reason. ReadReportTemplate checks size and
 * nesting, parses with TinyXML and gives the root to a Reader that serves for one template. Reader
 * goes over the root's children three times (databases, queries, the rest), while readBand,
 * readSection and readObject descend into bands. Reader also passes itself to ParseExpression as
 * the source of names and the receiver of aggregates, so m_band and m_line must describe the
 * current place before an expression is parsed. Aggregates are checked last, when the bands are
 * known.
 */
#include "designer/reports/engine/TemplateReader.h"

#include "platform/text/XmlNesting.h"

#include <QSet>
#include <tinyxml.h>

namespace {

// Templates nest a few levels (report, group, data band, detail, child); this is far beyond any.
constexpr int MaxTemplateNesting = 64;
// In bytes, 16 MiB. ReadReportTemplate tests it before any parsing and divides it back to 16 for
// the message.
constexpr qsizetype MaxTemplateSize = 16 * 1024 * 1024;
// Largest length in millimetres: beyond any paper, and small enough for every sum of lengths.
constexpr double MaxLength = 10000;

// TinyXML condenses white space process-wide by default; a text object keeps its line breaks.
class KeepWhiteSpace {
public:
    // Remembers the old setting so that the destructor can put it back, also when parsing or
    // reading throws.
    KeepWhiteSpace() : m_previous(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(m_previous); }

private:
    bool m_previous;
};

// For an element, TinyXML's Value is the tag name. The callers compare it exactly, so «Report» is
// not «report».
QString elementName(const TiXmlElement &e) { return QString::fromUtf8(e.Value()); }

// Good for one read: the template, the used names and the aggregate lines pile up in the members,
// and read gives the template away at the end.
class Reader : public TExpressionNames {
public:
    explicit Reader(const TTemplateNames &names) : m_names(names) {}

    // Throws at the first problem, so a caller gets either a complete template or none.
    std::unique_ptr<TReportTemplate> read(const TiXmlElement &root)
    {
        // Must exist before any read method runs, since they and AddAggregate write straight into
        // it.
        m_template = std::make_unique<TReportTemplate>();
        if (elementName(root) != u"report")
            fail(root, QStringLiteral("корневой элемент должен быть «report»"));
        checkAttributes(root, {"name"});
        m_template->Name = text(root, "name");
        // Databases and queries first: bands anywhere may read the queries' aliases.
        for (const TiXmlElement *e = root.FirstChildElement(); e; e = e->NextSiblingElement())
            if (elementName(*e) == u"database")
                readDatabase(*e);
        // A pass of its own after the databases, because readQuery looks its database up among
        // those already stored. A query may therefore stand above its database in the file.
        for (const TiXmlElement *e = root.FirstChildElement(); e; e = e->NextSiblingElement())
            if (elementName(*e) == u"query")
                readQuery(*e);
        // The rest in document order: onstart expressions and body sections are appended as they
        // come, while titles, headers, footers and the summary go to their single slots.
        for (const TiXmlElement *e = root.FirstChildElement(); e; e = e->NextSiblingElement()) {
            const QString name = elementName(*e);
            if (name == u"database" || name == u"query")
                continue;
            if (name == u"onstart") {
                checkAttributes(*e, {});
                // Set before parsing, because AddAggregate has no element at hand and takes the
                // line from here.
                m_line = e->Row();
                m_template->OnStart.push_back(expression(*e, elementText(*e)));
            } else if (name == u"page")
                readPage(*e);
            else if (name == u"title")
                single(*e, m_template->Title, TBandKind::Title);
            else if (name == u"pageheader")
                single(*e, m_template->PageHeader, TBandKind::PageHeader);
            else if (name == u"columnheader")
                single(*e, m_template->ColumnHeader, TBandKind::ColumnHeader);
            else if (name == u"pagefooter")
                single(*e, m_template->PageFooter, TBandKind::PageFooter);
            else if (name == u"summary")
                single(*e, m_template->Summary, TBandKind::Summary);
            else if (name == u"masterdata" || name == u"group")
                m_template->Body.push_back(readSection(*e, nullptr));
            else
                unknown(*e);
        }
        // Has to wait until the whole tree is read: a SUM in the title may name a data band that
        // comes much later in the file.
        checkAggregates();
        // The explicit move is needed because m_template is a member, which a return statement
        // does not move by itself. The Reader holds no template afterwards.
        return std::move(m_template);
    }

    // TExpressionNames
    bool HasDataSet(const QString &alias) const override
    {
        // Query aliases are kept in capitals, so «orders» finds a query declared as «Orders». The
        // report's own datasets are matched by whatever rule m_names applies.
        return m_names.HasDataSet(alias) || m_queryAliases.contains(alias.toUpper());
    }
    bool FunctionArity(const QString &name, int &minArgs, int &maxArgs) const override
    {
        return m_names.FunctionArity(name, minArgs, maxArgs);
    }
    // The expression parser's way to register a SUM or COUNT. The node is held by a plain pointer
    // and stays owned by its expression tree, so that tree must live as long as the entry. The
    // band where the expression stands is stored too, null outside bands. The result is the
    // entry's index, hence entries must not be removed or reordered.
    int AddAggregate(bool isSum, const TExprNode *expression, const QString &bandName) override
    {
        m_template->Aggregates.push_back({isSum, expression, bandName, m_band});
        // Kept in step with Aggregates, one line per entry, so that checkAggregates can report
        // entry i with m_aggregateLines[i].
        m_aggregateLines.push_back(m_line);
        return static_cast<int>(m_template->Aggregates.size()) - 1;
    }

private:
    // Being noreturn lets flag, expression and readObject end in a failure without a return value.
    [[noreturn]] static void fail(const TiXmlElement &e, const QString &why) { throw TTemplateError(e.Row(), why); }

    [[noreturn]] static void unknown(const TiXmlElement &e)
    {
        fail(e, QStringLiteral("неизвестный элемент «%1»").arg(elementName(e)));
    }

    // Makes a misspelt attribute an error instead of a silently used default. The comparison is
    // case-sensitive.
    static void checkAttributes(const TiXmlElement &e, std::initializer_list<const char *> allowed)
    {
        for (const TiXmlAttribute *a = e.FirstAttribute(); a; a = a->Next()) {
            bool known = false;
            for (const char *name : allowed)
                known = known || qstrcmp(a->Name(), name) == 0;
            if (!known)
                fail(e, QStringLiteral("неизвестный атрибут «%1» элемента «%2»")
                            .arg(QString::fromUtf8(a->Name()), elementName(e)));
        }
    }

    // Tells a missing attribute from an empty one: the readers of values below use the fallback
    // for a missing one, while height="" goes on to number and fails there.
    static bool has(const TiXmlElement &e, const char *name) { return e.Attribute(name) != nullptr; }

    // An attribute that is present but empty gives an empty string, not the fallback.
    static QString text(const TiXmlElement &e, const char *name, const QString &fallback = {})
    {
        const char *value = e.Attribute(name);
        return value ? QString::fromUtf8(value) : fallback;
    }

    static double number(const TiXmlElement &e, const char *name, double fallback, double low = 0,
                         double high = MaxLength)
    {
        if (!has(e, name))
            return fallback;
        bool ok = false;
        const double value = text(e, name).trimmed().toDouble(&ok);
        if (!ok || value < low || value > high)
            fail(e, QStringLiteral("неверное значение атрибута «%1»: «%2»").arg(QLatin1String(name), text(e, name)));
        return value;
    }

    // Case and outer spaces do not matter: « Yes » is true. Any other word, or an empty value, is
    // an error rather than the fallback.
    static bool flag(const TiXmlElement &e, const char *name, bool fallback)
    {
        if (!has(e, name))
            return fallback;
        const QString value = text(e, name).trimmed().toLower();
        if (value == u"yes" || value == u"true" || value == u"1")
            return true;
        if (value == u"no" || value == u"false" || value == u"0")
            return false;
        fail(e, QStringLiteral("атрибут «%1» ждет yes или no").arg(QLatin1String(name)));
    }

    // Takes what QColor::fromString knows, such as «#ff0000» or «red». The fallback may itself be
    // invalid: the callers pass QColor() for fill, so an invalid fill means that none was given.
    static QColor color(const TiXmlElement &e, const char *name, const QColor &fallback)
    {
        if (!has(e, name))
            return fallback;
        const QColor value = QColor::fromString(text(e, name).trimmed());
        if (!value.isValid())
            fail(e, QStringLiteral("неверный цвет «%1»").arg(text(e, name)));
        return value;
    }

    // Combines a comma-separated list into BorderSide bits: «left, top» gives Left | Top. «none»
    // adds no bits, so «none,left» is the same as «left», and a missing or empty attribute gives
    // 0.
    static int border(const TiXmlElement &e)
    {
        if (!has(e, "border"))
            return 0;
        int sides = 0;
        for (const QString &part : text(e, "border").split(u',', Qt::SkipEmptyParts)) {
            const QString side = part.trimmed().toLower();
            if (side == u"all")
                sides |= BorderSide::All;
            else if (side == u"left")
                sides |= BorderSide::Left;
            else if (side == u"top")
                sides |= BorderSide::Top;
            else if (side == u"right")
                sides |= BorderSide::Right;
            else if (side == u"bottom")
                sides |= BorderSide::Bottom;
            else if (side != u"none")
                fail(e, QStringLiteral("неверная граница «%1»").arg(side));
        }
        return sides;
    }

    // The element's text, trimmed at both ends; no elements inside.
    static QString elementText(const TiXmlElement &e)
    {
        // Reports the inner element's line rather than the outer one's, as a long text may start
        // far above it.
        if (e.FirstChildElement())
            fail(*e.FirstChildElement(), QStringLiteral("в тексте не бывает элементов; скобка < пишется &lt;"));
        // A comment inside the text splits it into several text nodes. They are joined here and
        // the comment is left out.
        QString source;
        for (const TiXmlNode *n = e.FirstChild(); n; n = n->NextSibling())
            if (const TiXmlText *t = n->ToText())
                source += QString::fromUtf8(t->Value());
        return source.trimmed();
    }

    void readDatabase(const TiXmlElement &e)
    {
        checkAttributes(e, {"name"});
        const QString name = text(e, "name");
        if (name.isEmpty())
            fail(e, QStringLiteral("у базы данных нет имени"));
        // Database names share one set with query aliases, bands and objects, so a band cannot be
        // called like a database.
        claimName(e, name);
        m_template->Databases.push_back({name});
    }

    void readQuery(const TiXmlElement &e)
    {
        checkAttributes(e, {"alias", "database"});
        const QString alias = text(e, "alias");
        const QString database = text(e, "database");
        if (alias.isEmpty())
            fail(e, QStringLiteral("у запроса нет псевдонима (alias)"));
        // m_usedNames knows just the names from the template, so a clash with a dataset of the
        // report needs its own test. Two queries with one alias are caught by claimName below.
        if (m_names.HasDataSet(alias))
            fail(e, QStringLiteral("псевдоним «%1» уже занят набором данных отчета").arg(alias));
        claimName(e, alias);
        // Case is ignored. A missing database attribute fails here as well, since readDatabase
        // lets no empty name through.
        const bool known =
            std::any_of(m_template->Databases.begin(), m_template->Databases.end(), [&](const TReportDatabaseDef &d) {
                return d.Name.compare(database, Qt::CaseInsensitive) == 0;
            });
        if (!known)
            fail(e, QStringLiteral("неизвестная база данных «%1»").arg(database));
        const QString sql = elementText(e);
        if (sql.isEmpty())
            fail(e, QStringLiteral("у запроса «%1» нет текста").arg(alias));
        m_template->Queries.push_back({alias, database, sql});
        // The stored query keeps the alias as written; this copy in capitals serves HasDataSet.
        // Bands are read later, so they see each alias.
        m_queryAliases.insert(alias.toUpper());
    }

    // Parses with this Reader as the source of names, so a SUM in the source ends up in
    // AddAggregate during the call. Set m_line first. A parse error is thrown again with the
    // element's line, keeping the parser's message.
    std::unique_ptr<TExprNode> expression(const TiXmlElement &e, const QString &source)
    {
        try {
            return ParseExpression(source, *this);
        } catch (const TTemplateError &error) {
            fail(e, error.Message);
        }
    }

    void readPage(const TiXmlElement &e)
    {
        checkAttributes(e, {"width", "height", "orientation", "left", "top", "right", "bottom"});
        TReportPageSetup &page = m_template->Page;
        // Values not given keep the defaults of TReportPageSetup. Paper below 10 mm is refused.
        page.Width = number(e, "width", page.Width, 10);
        page.Height = number(e, "height", page.Height, 10);
        const QString orientation = text(e, "orientation", QStringLiteral("portrait"));
        if (orientation != u"portrait" && orientation != u"landscape")
            fail(e, QStringLiteral("ориентация бывает portrait или landscape"));
        page.Landscape = orientation == u"landscape";
        page.LeftMargin = number(e, "left", page.LeftMargin);
        page.TopMargin = number(e, "top", page.TopMargin);
        page.RightMargin = number(e, "right", page.RightMargin);
        page.BottomMargin = number(e, "bottom", page.BottomMargin);
        // Stands last because it needs the size, the orientation and the margins together. Some
        // room must remain: with a paper width of 210, margins of 100 and 110 add up to 210 and
        // are refused.
        if (page.LeftMargin + page.RightMargin >= page.PaperWidth() ||
            page.TopMargin + page.BottomMargin >= page.PaperHeight())
            fail(e, QStringLiteral("поля не оставляют места на странице"));
    }

    // For bands that a report has at most once. The slot is filled after the test, so a second
    // «title» is an error and does not replace the first.
    void single(const TiXmlElement &e, std::unique_ptr<TReportBand> &slot, TBandKind kind)
    {
        if (slot)
            fail(e, QStringLiteral("бэнд «%1» уже есть").arg(elementName(e)));
        slot = readBand(e, kind, nullptr);
    }

    // Names are unique over the whole template without regard to case: «Total» and «total» clash.
    // Bands and objects may go unnamed, so an empty name is accepted and not stored.
    void claimName(const TiXmlElement &e, const QString &name)
    {
        if (name.isEmpty())
            return;
        if (m_usedNames.contains(name.toLower()))
            fail(e, QStringLiteral("имя «%1» уже занято").arg(name));
        m_usedNames.insert(name.toLower());
    }

    // A master (no enclosing band) or detail data band, or a group around one.
    TReportSection readSection(const TiXmlElement &e, const TReportBand *master)
    {
        TReportSection section;
        const QString name = elementName(e);
        // Decides what may stand here: at the top of the report a detaildata is an unknown
        // element, and inside a data band a masterdata is.
        const QString dataElement = master ? QStringLiteral("detaildata") : QStringLiteral("masterdata");
        if (name == dataElement) {
            section.Data = readBand(e, master ? TBandKind::DetailData : TBandKind::MasterData, master);
            return section;
        }
        if (name != u"group")
            unknown(e);
        checkAttributes(e, {"condition"});
        if (!has(e, "condition"))
            fail(e, QStringLiteral("у группы нет условия (condition)"));
        auto group = std::make_unique<TReportGroup>();
        m_line = e.Row();
        group->Condition = expression(e, text(e, "condition"));
        // The fields filled so far serve as the state that enforces the order. A header is
        // accepted while there is no header and no content, content once, and a footer once after
        // the content. So groupheader, masterdata, groupfooter passes, while a groupheader after
        // masterdata falls through to the error.
        for (const TiXmlElement *c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
            const QString child = elementName(*c);
            if (child == u"groupheader" && !group->Header && !group->Inner.Data && !group->Inner.Group)
                group->Header = readBand(*c, TBandKind::GroupHeader, master);
            else if (child == u"groupfooter" && !group->Footer && (group->Inner.Data || group->Inner.Group))
                group->Footer = readBand(*c, TBandKind::GroupFooter, master);
            else if ((child == dataElement || child == u"group") && !group->Inner.Data && !group->Inner.Group)
                group->Inner = readSection(*c, master);
            else
                fail(*c,
                     QStringLiteral("в группе по порядку: groupheader, %1 или group, groupfooter").arg(dataElement));
        }
        // Header and footer are optional, the content is not. An empty group gets here without
        // having met an error in the loop.
        if (!group->Inner.Data && !group->Inner.Group)
            fail(e, QStringLiteral("группа без бэнда данных"));
        section.Group = std::move(group);
        return section;
    }

    // Reads a band with its attributes, child band, nested sections and objects. The master is the
    // enclosing data band, or null; it matters for the keys of a detail band and is handed on to
    // child bands.
    std::unique_ptr<TReportBand> readBand(const TiXmlElement &e, TBandKind kind, const TReportBand *master)
    {
        auto band = std::make_unique<TReportBand>(kind);
        band->SourceLine = e.Row();
        const bool pageBand = kind == TBandKind::PageHeader || kind == TBandKind::PageFooter;
        const bool data = band->IsData();
        // The allowed names depend on the kind of band, so they are collected here instead of
        // going through checkAttributes with a fixed list.
        std::vector<const char *> allowed = {"name", "height", "visible", "startnewpage", "onbeforeprint"};
        if (pageBand)
            allowed.insert(allowed.end(), {"firstpage", "lastpage"});
        if (data)
            allowed.insert(allowed.end(), {"dataset", "rows", "keys"});
        for (const TiXmlAttribute *a = e.FirstAttribute(); a; a = a->Next())
            if (std::find_if(allowed.begin(), allowed.end(),
                             [&](const char *n) { return qstrcmp(n, a->Name()) == 0; }) == allowed.end())
                fail(e, QStringLiteral("неизвестный атрибут «%1» элемента «%2»")
                            .arg(QString::fromUtf8(a->Name()), elementName(e)));
        band->Name = text(e, "name");
        claimName(e, band->Name);
        // A height must be written out, though 0 is a valid one.
        if (!has(e, "height"))
            fail(e, QStringLiteral("у бэнда нет высоты (height)"));
        band->Height = number(e, "height", 0);
        band->Visible = flag(e, "visible", true);
        band->StartNewPage = flag(e, "startnewpage", false);
        if (has(e, "onbeforeprint")) {
            // The expression is parsed before any object of the band, so m_line has to be moved
            // from the previous element to this one.
            m_line = e.Row();
            band->OnBeforePrint = expression(e, text(e, "onbeforeprint"));
        }
        // On bands other than page headers and footers these two attributes were refused above, so
        // both flags stay true there.
        band->OnFirstPage = flag(e, "firstpage", true);
        band->OnLastPage = flag(e, "lastpage", true);
        // Must come before the children: a nested detaildata with keys reads this band's DataSet
        // through its master pointer.
        if (data)
            readDataAttributes(e, *band, master);

        // Reading a nested band changes m_band, so it is put back at the end. Without that, a SUM
        // in a text placed after a detaildata would be recorded as standing in the detail band and
        // not in the master.
        TReportBand *outer = m_band;
        m_band = band.get();
        for (const TiXmlElement *c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
            const QString name = elementName(*c);
            if (name == u"child") {
                if (band->Child)
                    fail(*c, QStringLiteral("у бэнда уже есть дочерний"));
                band->Child = readBand(*c, TBandKind::Child, master);
            } else if (data && (name == u"detaildata" || name == u"group")) {
                // The nested bands get this band as their master. The pointer stays good when the
                // band is returned, as moving a unique_ptr does not move the object.
                band->Sections.push_back(readSection(*c, band.get()));
            } else {
                // Whatever is not a band goes to readObject, which rejects unknown names. A
                // detaildata inside a title, for instance, ends as an unknown element there.
                band->Objects.push_back(readObject(*c));
            }
        }
        m_band = outer;
        return band;
    }

    void readDataAttributes(const TiXmlElement &e, TReportBand &band, const TReportBand *master)
    {
        band.DataSet = text(e, "dataset");
        // The dataset may be left out. If named, it must be one of the report's datasets or a
        // query of this template.
        if (!band.DataSet.isEmpty() && !HasDataSet(band.DataSet))
            fail(e, QStringLiteral("неизвестный набор данных «%1»").arg(band.DataSet));
        // Read as a number from 0 to 100000 and cut to a whole one: «2.7» becomes 2. Without the
        // attribute it is 1.
        band.Rows = static_cast<int>(number(e, "rows", 1, 0, 100000));
        if (!has(e, "keys"))
            return;
        // Keys pair a field of this band's dataset with one of the master's, so a band at the top
        // level, or one where either side has no dataset, cannot have them.
        if (!master || master->DataSet.isEmpty() || band.DataSet.isEmpty())
            fail(e, QStringLiteral("ключи (keys) связывают набор данных детали с набором данных мастера"));
        band.MasterDataSet = master->DataSet;
        // The detail field stands first: «ORDER_ID=ID;LINE=NO» gives the pairs (ORDER_ID, ID) and
        // (LINE, NO). A trailing semicolon is ignored, but «A=B=C» splits into three parts and is
        // refused, as is a pair with a blank side.
        for (const QString &pair : text(e, "keys").split(u';', Qt::SkipEmptyParts)) {
            const QStringList sides = pair.split(u'=');
            if (sides.size() != 2 || sides[0].trimmed().isEmpty() || sides[1].trimmed().isEmpty())
                fail(e, QStringLiteral("ключ «%1» не в виде ПОЛЕ_ДЕТАЛИ=ПОЛЕ_МАСТЕРА").arg(pair));
            band.KeyFields.emplace_back(sides[0].trimmed(), sides[1].trimmed());
        }
    }

    // Shared by texts, pictures and frames. Omitted coordinates and sizes are 0. Lines do not use
    // it, because they are given by two end points.
    void readGeometry(const TiXmlElement &e, TReportObject &object)
    {
        object.Name = text(e, "name");
        claimName(e, object.Name);
        object.SourceLine = e.Row();
        object.Rect = QRectF(number(e, "left", 0), number(e, "top", 0), number(e, "width", 0), number(e, "height", 0));
        object.Visible = flag(e, "visible", true);
    }

    std::unique_ptr<TReportObject> readObject(const TiXmlElement &e)
    {
        // Covers the picture's source and the expressions in a text, which are parsed further down
        // without setting the line again.
        m_line = e.Row();
        const QString name = elementName(e);
        if (name == u"text")
            return readText(e);
        if (name == u"picture") {
            checkAttributes(e, {"name", "left", "top", "width", "height", "visible", "source", "keepaspect", "center",
                                "border", "borderwidth", "bordercolor"});
            auto picture = std::make_unique<TReportPicture>();
            readGeometry(e, *picture);
            // Without a source attribute the picture's Source is left as constructed; an empty
            // attribute is still handed to the parser.
            if (has(e, "source"))
                picture->Source = expression(e, text(e, "source"));
            picture->KeepAspect = flag(e, "keepaspect", true);
            picture->Center = flag(e, "center", true);
            picture->Border = border(e);
            picture->BorderWidth = number(e, "borderwidth", picture->BorderWidth);
            picture->BorderColor = color(e, "bordercolor", picture->BorderColor);
            return picture;
        }
        if (name == u"line") {
            checkAttributes(e, {"name", "x1", "y1", "x2", "y2", "visible", "linewidth", "color"});
            auto line = std::make_unique<TReportLine>();
            line->Name = text(e, "name");
            claimName(e, line->Name);
            line->SourceLine = e.Row();
            line->Visible = flag(e, "visible", true);
            line->Line = QLineF(number(e, "x1", 0), number(e, "y1", 0), number(e, "x2", 0), number(e, "y2", 0));
            // The ends may be given in any order, so the rectangle is normalized: from (50, 10) to
            // (20, 10) it starts at (20, 10) with width 30 and height 0. Line itself keeps the
            // ends as written.
            line->Rect = QRectF(line->Line.p1(), line->Line.p2()).normalized();
            line->Width = number(e, "linewidth", line->Width);
            line->Color = color(e, "color", line->Color);
            return line;
        }
        if (name == u"frame") {
            checkAttributes(e, {"name", "left", "top", "width", "height", "visible", "linewidth", "color", "fill"});
            auto frame = std::make_unique<TReportFrame>();
            readGeometry(e, *frame);
            frame->Width = number(e, "linewidth", frame->Width);
            frame->Color = color(e, "color", frame->Color);
            frame->Fill = color(e, "fill", QColor());
            return frame;
        }
        unknown(e);
    }

    std::unique_ptr<TReportObject> readText(const TiXmlElement &e)
    {
        checkAttributes(e, {"name",     "left",    "top",    "width",     "height",      "visible",     "font",
                            "size",     "bold",    "italic", "underline", "color",       "align",       "valign",
                            "wordwrap", "stretch", "format", "border",    "borderwidth", "bordercolor", "fill"});
        auto object = std::make_unique<TReportText>();
        readGeometry(e, *object);
        TReportFont &font = object->Font;
        font.Family = text(e, "font", font.Family);
        // The limits are its own, 1 to 500, so a size of 0 is an error here, unlike for lengths.
        font.Size = number(e, "size", font.Size, 1, 500);
        font.Bold = flag(e, "bold", false);
        font.Italic = flag(e, "italic", false);
        font.Underline = flag(e, "underline", false);
        font.Color = color(e, "color", font.Color);
        // Unlike the yes/no flags, the alignment words must be in lower case and without spaces
        // around them.
        const QString align = text(e, "align", QStringLiteral("left"));
        const QString valign = text(e, "valign", QStringLiteral("top"));
        Qt::Alignment h = Qt::AlignLeft;
        if (align == u"center")
            h = Qt::AlignHCenter;
        else if (align == u"right")
            h = Qt::AlignRight;
        else if (align != u"left")
            fail(e, QStringLiteral("выравнивание бывает left, center или right"));
        Qt::Alignment v = Qt::AlignTop;
        if (valign == u"center")
            v = Qt::AlignVCenter;
        else if (valign == u"bottom")
            v = Qt::AlignBottom;
        else if (valign != u"top")
            fail(e, QStringLiteral("вертикальное выравнивание бывает top, center или bottom"));
        // The two halves are separate Qt flags: right with center gives AlignRight | AlignVCenter.
        object->Align = h | v;
        object->WordWrap = flag(e, "wordwrap", true);
        object->Stretch = flag(e, "stretch", false);
        object->Format = text(e, "format");
        object->Border = border(e);
        object->BorderWidth = number(e, "borderwidth", object->BorderWidth);
        object->BorderColor = color(e, "bordercolor", object->BorderColor);
        object->Fill = color(e, "fill", QColor());
        // The object gets both the whole source and its segments. The source is already trimmed,
        // but line breaks within it remain.
        const QString source = elementText(e);
        object->SetSegments(source, segments(e, source));
        return object;
    }

    // Literal text and [expressions]; "[[" is a literal "[".
    std::vector<TTextSegment> segments(const TiXmlElement &e, const QString &source)
    {
        // Collects plain characters in literal and flushes them when an expression starts, so the
        // segments keep the order of the text. «Sum [[A] [X]» gives the literal «Sum [A] » and
        // then the expression X; a «]» outside brackets is an ordinary character.
        std::vector<TTextSegment> result;
        QString literal;
        const int n = static_cast<int>(source.size());
        int i = 0;
        while (i < n) {
            const QChar c = source[i];
            if (c != u'[') {
                literal += c;
                ++i;
                continue;
            }
            // Tested before looking for an expression, otherwise the second bracket would be taken
            // as the start of the expression's source. Both characters are skipped and one is
            // kept.
            if (i + 1 < n && source[i + 1] == u'[') {
                literal += c;
                i += 2;
                continue;
            }
            // Looks for the closing bracket but passes over those inside quotes, so in [IF(A, "]",
            // B)] the first «]» does not end the expression. A quote is closed by the same
            // character that opened it, so an apostrophe within double quotes has no effect.
            int end = i + 1;
            QChar quote;
            while (end < n && (!quote.isNull() || source[end] != u']')) {
                if (quote.isNull() && (source[end] == u'\'' || source[end] == u'"'))
                    quote = source[end];
                else if (source[end] == quote)
                    quote = QChar();
                ++end;
            }
            // An unclosed quote ends here too, since it hides the bracket after it.
            if (end >= n)
                fail(e, QStringLiteral("незакрытая скобка [ в тексте «%1»").arg(source));
            if (!literal.isEmpty())
                result.push_back({literal, nullptr});
            literal.clear();
            // Expression segments carry an empty literal. For «[Page]» i is 0 and end is 5, so
            // mid(1, 4) cuts out «Page».
            result.push_back({QString(), expression(e, source.mid(i + 1, end - i - 1))});
            i = end + 1;
        }
        if (!literal.isEmpty())
            result.push_back({literal, nullptr});
        // Sets one flag for the whole template; a later text without TotalPages leaves it set.
        for (const TTextSegment &segment : result)
            if (segment.Expression && ExpressionUsesVariable(*segment.Expression, QStringLiteral("TotalPages")))
                m_template->UsesTotalPages = true;
        return result;
    }

    // Throws for the first SUM or COUNT whose name belongs to no band or to a band without data,
    // such as a title.
    void checkAggregates() const
    {
        for (size_t i = 0; i < m_template->Aggregates.size(); ++i) {
            const TReportBand *band = m_template->FindBand(m_template->Aggregates[i].BandName);
            if (!band || !band->IsData())
                throw TTemplateError(
                    m_aggregateLines[i],
                    QStringLiteral("SUM/COUNT: нет бэнда данных «%1»").arg(m_template->Aggregates[i].BandName));
        }
    }

    // A reference, so the caller's object must outlive the Reader.
    const TTemplateNames &m_names;
    std::unique_ptr<TReportTemplate> m_template;
    // The band whose contents are being read, null outside bands. Not owned.
    TReportBand *m_band = nullptr;
    // Line of the element whose expressions are being parsed.
    int m_line = 0;
    std::vector<int> m_aggregateLines;
    // In lower case.
    QSet<QString> m_usedNames;
    QSet<QString> m_queryAliases; // in capitals
};

} // namespace

std::unique_ptr<TReportTemplate> ReadReportTemplate(const QByteArray &text, const TTemplateNames &names)
{
    if (text.size() > MaxTemplateSize)
        throw TTemplateError(0, QStringLiteral("шаблон больше %1 МБ").arg(MaxTemplateSize / (1024 * 1024)));
    if (!utf8XmlNestingWithin(text, MaxTemplateNesting))
        throw TTemplateError(
            0, QStringLiteral("шаблон не читается как XML или вложен глубже %1 уровней").arg(MaxTemplateNesting));
    // Has to precede Parse, which is where white space is condensed, and must keep its name: an
    // unnamed temporary would restore the setting at once.
    KeepWhiteSpace keep;
    TiXmlDocument document;
    document.Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
        throw TTemplateError(document.ErrorRow(),
                             QStringLiteral("ошибка XML: %1").arg(QString::fromUtf8(document.ErrorDesc())));
    const TiXmlElement *root = document.RootElement();
    if (!root)
        throw TTemplateError(0, QStringLiteral("шаблон пуст"));
    // The strings are copied into QString while reading, so the template does not depend on the
    // document, which is destroyed on return.
    return Reader(names).read(*root);
}

// The result is meant for ReadReportTemplate. The title text is 190 wide: the 210 of the page less
// two margins of 10.
QString ReportTemplateSkeleton(const QString &name)
{
    // The name goes into an attribute and into element text, so markup characters and double
    // quotes are escaped: «A & B» becomes «A &amp; B». One arg call fills both places, as it
    // replaces each %1.
    const QString title = name.toHtmlEscaped();
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<report name=\"%1\">\n"
               "  <page width=\"210\" height=\"297\" orientation=\"portrait\" left=\"10\" top=\"10\" "
               "right=\"10\" bottom=\"10\"/>\n"
               "  <title height=\"12\">\n"
               "    <text left=\"0\" top=\"0\" width=\"190\" height=\"10\" size=\"14\" bold=\"yes\" "
               "align=\"center\">%1</text>\n"
               "  </title>\n"
               "  <pagefooter height=\"8\">\n"
               "    <text left=\"0\" top=\"0\" width=\"190\" height=\"6\" align=\"right\">Страница [Page] из "
               "[TotalPages]</text>\n"
               "  </pagefooter>\n"
               "</report>\n")
        .arg(title);
}
