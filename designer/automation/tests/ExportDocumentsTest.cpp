/*
 * Checks the XML texts exported for a frame's openings and sashes, for a layout of bars and for
 * the blanks of a divided arc. A test sets up a model, exports it and lets Parse read the text
 * back into a flat list of elements in document order. Walk, Names and Attr reduce that list to
 * strings, so order and numbering are compared along with values. Parsing loses line breaks and
 * indentation, so where these matter the raw bytes are checked.
 */
#include "designer/automation/ExportDocuments.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/GlazedRectangle.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/wood/WImpost.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QXmlStreamReader>

namespace {

// One element as an independent reader sees it: its depth below the root, name and attributes
// as "name=value" in document order.
struct Element {
    // 0 is the root, 1 its children, 2 the Angle elements inside a Junc.
    int Depth = 0;
    QString Name;
    QStringList Attributes;
    // The '=' belongs to the prefix, so a longer name that begins the same way does not match.
    // Only the first '=' separates, so a hardware string containing "WD=" comes back whole. A
    // missing attribute and an empty value both give an empty string.
    QString Attr(const QString &name) const
    {
        for (const QString &a : Attributes)
            if (a.startsWith(name + QLatin1Char('=')))
                return a.mid(name.size() + 1);
        return {};
    }
};

struct Parsed {
    QString Version, Encoding;
    std::vector<Element> Elements; // the root first
};

// The depth starts at -1 and is raised before use, so the root gets 0. A malformed text is
// reported by a non-fatal check, and the elements read before the error are still returned.
Parsed Parse(const QByteArray &text)
{
    Parsed parsed;
    QXmlStreamReader reader(text);
    int depth = -1;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            parsed.Version = reader.documentVersion().toString();
            parsed.Encoding = reader.documentEncoding().toString();
            break;
        case QXmlStreamReader::StartElement: {
            Element e{++depth, reader.name().toString(), {}};
            for (const QXmlStreamAttribute &a : reader.attributes())
                e.Attributes << a.name().toString() + QLatin1Char('=') + a.value().toString();
            parsed.Elements.push_back(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << text.toStdString();
    return parsed;
}

// "Plane <number>/<sash>" or "Transom <number>" per element below the root.
QStringList Walk(const Parsed &parsed)
{
    QStringList walk;
    for (size_t i = 1; i < parsed.Elements.size(); ++i) {
        const Element &e = parsed.Elements[i];
        walk << (e.Name == QLatin1String("Plane")
                     ? QStringLiteral("Plane %1/%2").arg(e.Attr("Number"), e.Attr("Transom"))
                     : e.Name + QLatin1Char(' ') + e.Attr("Number"));
    }
    return walk;
}

// Cuts at the first '=' and keeps the order, so a comparison also fails when attributes are merely
// rearranged.
QStringList Names(const QStringList &attributes)
{
    QStringList names;
    for (const QString &a : attributes)
        names << a.section(QLatin1Char('='), 0, 0);
    return names;
}

} // namespace

// With inner sashes, the first outer sash is 1 and its inner one 2, so the next pair is 3 and 4.
// Sashes 1 and 3 have no Plane because an inner sash fills their opening. Planes have their own
// count: "Plane 2/4" is the second plane and lies in sash 4. A sash's Plane comes before its
// Transom.
TEST(PlanesAndTransoms, SashesAreNumberedDepthFirstAndFilledOpeningsLeftOut)
{
    struct Case {
        const char *Name;
        bool InnerSashes;
        QStringList Walk;
    } cases[] = {
        {"sashes with sashes", true, {"Transom 1", "Plane 1/2", "Transom 2", "Transom 3", "Plane 2/4", "Transom 4"}},
        {"sashes alone", false, {"Plane 1/1", "Transom 1", "Plane 2/2", "Transom 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ReferenceConstruction construction(1200, 1400, {600}, c.InnerSashes);
        // Starts false, so the exporter itself has to report success.
        bool ok = false;
        const QByteArray text = PlanesAndTransomsDocument(*construction.Frame, ok);
        ASSERT_TRUE(ok);
        const Parsed parsed = Parse(text);
        EXPECT_EQ(Walk(parsed), c.Walk);
        EXPECT_TRUE(
            text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Varnholt.OVDesigner COMExport=\"PTK\">\n"
                            "  <"))
            << text.toStdString();
        EXPECT_EQ(parsed.Elements[0].Attributes, QStringList{"COMExport=PTK"});
        for (size_t i = 1; i < parsed.Elements.size(); ++i)
            EXPECT_EQ(parsed.Elements[i].Depth, 1) << "sashes are not nested";
    }
}

TEST(PlanesAndTransoms, TransomCarriesTheSashsHardware)
{
    ReferenceConstruction construction(1200, 1400, {600}, false);
    construction.Hardware.Height = 1049.9;
    // The handle's name is found by id: the sash gets HandleId 7 below, and the name stored under
    // 7 must turn up in the hardware string.
    construction.Hardware.HandleTypes[7] = QStringLiteral("Ручка");
    TMainFrame *sash = construction.Frame->Sashes[0];
    sash->HandleId = 7;
    sash->KitName = QStringLiteral("K1");
    sash->KitText = QStringLiteral("12 34 ");
    sash->FurSysId = 55;
    sash->OverlayColorId = 66;
    sash->HandleMode = 0;
    bool ok = false;
    const Parsed parsed = Parse(PlanesAndTransomsDocument(*construction.Frame, ok));
    ASSERT_TRUE(ok);
    // Without inner sashes the list begins with the root, Plane 1/1 and Transom 1, so index 2 is
    // the first sash.
    const Element &transom = parsed.Elements[2];
    ASSERT_EQ(transom.Name, "Transom");
    EXPECT_EQ(Names(transom.Attributes), (QStringList{"Number", "FurStr", "Furnitura.String", "Furnitura.System",
                                                      "Handle.Type", "Handle.Height", "Naklad.Color"}));
    const QString furString = transom.Attr("FurStr");
    // KitText ends in a blank and a separator follows it, hence the two blanks before the handle
    // name.
    EXPECT_TRUE(furString.contains(QStringLiteral(" K1 12 34  Ручка WD="))) << furString.toStdString();
    EXPECT_TRUE(furString.startsWith(QStringLiteral("WIN "))) << furString.toStdString();
    EXPECT_EQ(transom.Attr("Furnitura.String"), furString);
    EXPECT_EQ(transom.Attr("Furnitura.System"), "55");
    EXPECT_EQ(transom.Attr("Handle.Type"), "0");
    EXPECT_EQ(transom.Attr("Handle.Height"), "1049") << "truncated toward zero";
    EXPECT_EQ(transom.Attr("Naklad.Color"), "66");
}

TEST(PlanesAndTransoms, OpeningsOfAFrameWithoutSashesWithRoundedBoxes)
{
    GlazedRectangle glazed;
    glazed.R.Frame.SetGlassForAll([] {
        TGlassDescr glass = GlazedRectangle::Unit(4);
        glass.GlsTp[0] = 321;
        return glass;
    }());
    // Returns the corners by value, so a box taken before the move keeps the old position.
    const auto boxOf = [](const TPlane *plane) {
        TGeoPoint min, max;
        ContourSegmentsBounds(plane->OffsetContour(0), min, max);
        return std::pair{min, max};
    };
    const auto [leftMin, leftMax] = boxOf(glazed.LeftPlane);
    // Moved by half a unit every corner lies halfway: halves go to the even neighbour.
    glazed.R.Frame.Move({0.5, 0.5});
    // Picks the even neighbour of a value ending in .5: 70.5 gives 70, 71.5 gives 72. It rounds
    // correctly only for such halves, so the corners must be whole numbers before the move.
    const auto even = [](Extended v) {
        const long long below = static_cast<long long>(std::floor(v));
        return QString::number(below % 2 == 0 ? below : below + 1);
    };
    bool ok = false;
    const Parsed parsed = Parse(PlanesAndTransomsDocument(glazed.R.Frame, ok));
    ASSERT_TRUE(ok);
    ASSERT_EQ(Walk(parsed), (QStringList{"Plane 1/0", "Plane 2/0"}));
    // The left opening is found by its position, so the test does not depend on which opening is
    // numbered first.
    const Element *left = nullptr;
    for (const Element &e : parsed.Elements)
        if (e.Name == "Plane" && e.Attr("Point1.x").toInt() < 400)
            left = &e;
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(Names(left->Attributes), (QStringList{"Number", "Transom", "Glasses.ID", "Point1.x", "Point1.y",
                                                    "Point2.x", "Point2.y", "Formula"}));
    EXPECT_EQ(left->Attr("Glasses.ID"), "321");
    EXPECT_EQ(left->Attr("Point1.x"), even(leftMin.X + 0.5));
    EXPECT_EQ(left->Attr("Point1.y"), even(leftMin.Y + 0.5));
    EXPECT_EQ(left->Attr("Point2.x"), even(leftMax.X + 0.5));
    EXPECT_EQ(left->Attr("Point2.y"), even(leftMax.Y + 0.5));
}

TEST(PlanesAndTransoms, OpeningWithoutGlassDescriptorFailsTheDocument)
{
    GlazedRectangle glazed;
    TGeoPoint stray{-5000, -5000};
    // The vertex refers to its corner by pointer, so this drags the opening's contour far away
    // without changing the corner it pointed to before.
    glazed.RightPlane->Vertices[0].Corner = &stray;
    // Starts true, so the exporter has to clear it, and the text must be empty, not partly
    // written.
    bool ok = true;
    EXPECT_TRUE(PlanesAndTransomsDocument(glazed.R.Frame, ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(ShprosDocument, JunctionsWithTheirAnglesThenSegments)
{
    // With scale 1 and a glass box of height 1000 at the origin, positions go out unscaled and y
    // is turned over: 999.7 becomes 0.3.
    TShpros layout;
    layout.Scale = 1;
    layout.GlassMin = {0, 0};
    layout.GlassHeight = 1000;
    layout.SystemId = 9;
    layout.Chamber = 2;
    // Bars meeting: 1, 2, 3, 4 and 9 (more than the record's seven angles).
    const int32_t counts[] = {1, 2, 3, 4, 9};
    for (int32_t i = 0; i < 5; ++i) {
        TShJunction j;
        j.ConnectorId = 100 + i;
        j.ConnColorId = 200 + i;
        // The fractions tell truncation from rounding: x = 10.7 must go out as 10, not 11.
        j.Pos = {10.7 + 100 * i, 999.7 - 100 * i}; // y upward from the glass box: 0.3 + 100 i
        j.BarCount = counts[i];
        layout.Juncs->Items.push_back(j);
    }
    // BeginJunc and EndJunc are zero-based indices in the order added above, while the document
    // uses the numbers after sorting. Profile and colour are 0 here, yet the root must show 41 and
    // 42 from the second segment.
    layout.Segms->Items.push_back({.ProfileId = 0, .ColorId = 0, .BeginJunc = 1, .EndJunc = 3});
    layout.Segms->Items.push_back({.ProfileId = 41, .ColorId = 42, .BeginJunc = 0, .EndJunc = 4});
    const QByteArray text = ShprosDocument(layout);
    EXPECT_FALSE(text.contains('\n')) << "one line";
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" ?><Varnholt.OVDesigner ")) << text.toStdString();
    const Parsed parsed = Parse(text);
    EXPECT_EQ(parsed.Elements[0].Attributes,
              (QStringList{"COMExport=Shpros", "ShprosSystem=9", "Camera=2", "Profile=41", "Color=42"}));

    // Sorted by rounded position, lowest y first: the last junction comes first.
    struct Junc {
        QString Attributes;
        QStringList Angles;
    };
    // A junction of n bars has n angles: 90 for all but the last, which is 360 - 90 * (n - 1).
    // Three bars give 90, 90, 180; nine give eight times 90 and then 360 - 720 = -360. A single
    // bar gives 0, not 360.
    const Junc expected[] = {
        {"Number=1 ID=104 ColorID=204 Count=9 X=410 Y=400", {"90", "90", "90", "90", "90", "90", "90", "90", "-360"}},
        {"Number=2 ID=103 ColorID=203 Count=4 X=310 Y=300", {"90", "90", "90", "90"}},
        {"Number=3 ID=102 ColorID=202 Count=3 X=210 Y=200", {"90", "90", "180"}},
        {"Number=4 ID=101 ColorID=201 Count=2 X=110 Y=100", {"90", "270"}},
        {"Number=5 ID=100 ColorID=200 Count=1 X=10 Y=0", {"0"}},
    };
    size_t at = 1;
    for (const Junc &j : expected) {
        ASSERT_LT(at, parsed.Elements.size());
        EXPECT_EQ(parsed.Elements[at].Name, "Junc");
        EXPECT_EQ(parsed.Elements[at].Attributes.join(' '), j.Attributes);
        QStringList angles;
        // The first ++at steps past the Junc itself. The loop then takes its angles and stops at
        // the next Junc or the first Segm, where the following junction or the segment loop
        // carries on.
        for (++at; at < parsed.Elements.size() && parsed.Elements[at].Name == "Angle"; ++at) {
            EXPECT_EQ(parsed.Elements[at].Depth, 2);
            angles << parsed.Elements[at].Attributes.join(' ');
        }
        QStringList values;
        for (const QString &a : j.Angles)
            values << "Value=" + a;
        EXPECT_EQ(angles, values) << j.Attributes.toStdString();
    }
    QStringList segments;
    for (; at < parsed.Elements.size(); ++at)
        segments << parsed.Elements[at].Name + ' ' + parsed.Elements[at].Attributes.join(' ');
    // Junction 1 (sorted 4) to 3 (sorted 2); 0 (sorted 5) to 4 (sorted 1).
    EXPECT_EQ(segments,
              (QStringList{"Segm Number=1 ID=0 ColorID=0 B=4 E=2", "Segm Number=2 ID=41 ColorID=42 B=5 E=1"}));
}

// The five root attributes are written even when there is nothing to describe; just the child
// elements are missing.
TEST(ShprosDocument, EmptyLayoutGivesTheRootAlone)
{
    TShpros layout;
    layout.Scale = 1;
    const Parsed parsed = Parse(ShprosDocument(layout));
    ASSERT_EQ(parsed.Elements.size(), 1u);
    EXPECT_EQ(Names(parsed.Elements[0].Attributes),
              (QStringList{"COMExport", "ShprosSystem", "Camera", "Profile", "Color"}));
}

TEST(ArcBlankDocument, ParametersOfTheDivision)
{
    // JointAngle goes out as segAngle, while EndAngle is not written. The width 57.8 is cut to 57,
    // but length and angle keep their fractions. Without a division segCount is left out, whereas
    // the other three stay as 0.
    struct Case {
        const char *Name;
        TArcSegments Segments;
        QStringList Attributes;
    } cases[] = {
        {"blanks",
         {.SegCount = 4, .EndAngle = 11.25, .JointAngle = 22.5, .BlankWidth = 57.8, .CutLength = 310.25, .Chords = {}},
         {"segCount=4", "segLen=310,25", "segAngle=22,5", "arcWidth=57"}},
        {"no division", {}, {"segLen=0", "segAngle=0", "arcWidth=0"}},
    };
    // The user's regional settings give the decimal separator.
    const QChar separator = vh::text::decimalSeparator();
    // The expected "310,25" and "22,5" need a comma, whatever separator was in force before.
    vh::text::setDecimalSeparator(QLatin1Char(','));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // ArcBlankParams picks the values from the division, and WriteArcParamsXml turns them into
        // text; the rows test both together.
        const QByteArray text = WriteArcParamsXml(ArcBlankParams(c.Segments));
        const Parsed parsed = Parse(text);
        EXPECT_EQ(parsed.Version, "1.0");
        EXPECT_EQ(parsed.Encoding, "Windows-1251");
        ASSERT_EQ(parsed.Elements.size(), 2u);
        EXPECT_EQ(parsed.Elements[0].Name, "Varnholt.OVDesigner");
        EXPECT_TRUE(parsed.Elements[0].Attributes.isEmpty());
        EXPECT_EQ(parsed.Elements[1].Name, "COMArcParams");
        EXPECT_EQ(parsed.Elements[1].Attributes, c.Attributes);
    }
    // The separator is a setting shared with other code, so the value read before the rows is put
    // back.
    vh::text::setDecimalSeparator(separator);
}
