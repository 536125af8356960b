// Every staged shape plug-in through dlopen, with all five exports called as the designer's
// header declares them. No shape code is linked in: the dialogs are reached by their names.
#include "designer/util/ShapePlugIn.h"
#include "libs/buttonpicture/ButtonImage.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/DynamicLibrary.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace vh::ui;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;

// An entry of the answer: a corner (x, y), or an arc with its centre, middle point and radius.
struct Entry {
    bool arc;
    double x, y;
    // Used by arcs only; a corner leaves them at zero and the comparison skips them.
    double middleX = 0, middleY = 0, radius = 0;
};

struct Staged {
    const char *file;
    const char *name;
    // What the plug-in's count export answers, which need not equal the number of entries: the
    // lunette says 4 but answers three entries with one segment and five with two.
    int numPnt;
    // Pairs of a widget's object name and the text typed into it, in typing order.
    Texts sizes;
    std::vector<Entry> entries;
    const char *tick = nullptr; // a check box ticked before the sizes are typed
};

// Height of an equilateral triangle with side 1000, about 866.03.
const double Rise = 1000 * 0.86602540378443864676;
// About 146.45. On the circle around (500, 500) with radius 500 this is both x and y of the point
// halfway between (0, 500) and (500, 0), so it serves as the middle of the first quarter arc.
const double Half = 500 - 500 * 0.70710678118654752440; // 45 degrees round from the left
// Half the height of a regular hexagon with side 100; its full height is twice this and its width
// is 200.
const double Hex = 86.60254037844386;

// Entries follow the contour in order. For the first row the slope starts at x = 1000 - 300 = 700
// and ends on the right side at y = 400. The circle ends with an arc, which leads from its last
// corner back to the first.
const Staged StagedShapes[] = {
    {"leftslope", "Трапеция", 5, {{"W", "1000"}, {"W2", "300"}, {"H", "1500"}, {"H1", "400"}},
     {{false, 0, 0}, {false, 700, 0}, {false, 1000, 400}, {false, 1000, 1500}, {false, 0, 1500}}},
    {"rightslope", "Трапеция", 5, {{"W", "1000"}, {"W1", "300"}, {"H", "1500"}, {"H1", "400"}},
     {{false, 0, 400}, {false, 300, 0}, {false, 1000, 0}, {false, 1000, 1500}, {false, 0, 1500}}},
    {"trap", "Равнобедренная Трапеция", 6, {{"W", "1200"}, {"W1", "200"}, {"H", "900"}, {"H1", "300"}},
     {{false, 0, 300}, {false, 200, 0}, {false, 700, 0}, {false, 1200, 300}, {false, 1200, 900}, {false, 0, 900}}},
    {"eightfold", "Октаедр", 8, {{"W", "900"}, {"H", "900"}},
     {{false, 0, 300}, {false, 300, 0}, {false, 600, 0}, {false, 900, 300}, {false, 900, 600}, {false, 600, 900},
      {false, 300, 900}, {false, 0, 600}}},
    {"rightslope4", "Трапеция", 4, {{"W", "800"}, {"H", "1000"}, {"H1", "250"}},
     {{false, 0, 250}, {false, 800, 0}, {false, 800, 1000}, {false, 0, 1000}}},
    {"leftslope4", "Трапеция", 4, {{"W", "800"}, {"H", "1000"}, {"H1", "250"}},
     {{false, 0, 0}, {false, 800, 250}, {false, 800, 1000}, {false, 0, 1000}}},
    {"leftslope3", "Треугольник", 3, {{"W", "800"}, {"H", "600"}}, {{false, 0, 0}, {false, 800, 600}, {false, 0, 600}}},
    {"leftslope3", "Треугольник", 3, {{"LenRB", "1000"}}, {{false, 0, Rise}, {false, 500, 0}, {false, 1000, Rise}}, "IsRB"},
    {"rightslope3", "Треугольник", 3, {{"W", "800"}, {"H", "600"}},
     {{false, 0, 600}, {false, 800, 0}, {false, 800, 600}}},
    {"lunette", "Полукруг", 4, {{"H", "500"}, {"W", "1000"}},
     {{false, 0, 500}, {true, 500, 500, 500, 0, 500}, {false, 1000, 500}}},
    {"lunette", "Полукруг", 4, {{"H", "500"}, {"W", "1000"}, {"NumSeg", "2"}},
     {{false, 0, 500}, {true, 500, 500, Half, Half, 500}, {false, 500, 0}, {true, 500, 500, 1000 - Half, Half, 500},
      {false, 1000, 500}}},
    {"round", "Круг", 4, {{"R", "500"}},
     {{false, 0, 500}, {true, 500, 500, 500, 0, 500}, {false, 1000, 500}, {true, 500, 500, 500, 1000, 500}}},
    {"honeycomb", "Шестигранник", 6, {{"SideLen", "100"}},
     {{false, 0, Hex}, {false, 50, 0}, {false, 150, 0}, {false, 200, Hex}, {false, 150, 2 * Hex}, {false, 50, 2 * Hex}},
     "cxCheckBox2"},
    {"honeycomb", "Шестигранник", 6, {{"W", "780"}, {"W1", "200"}, {"W3", "200"}, {"H", "600"}, {"H1", "300"}},
     {{false, 0, 300}, {false, 200, 0}, {false, 580, 0}, {false, 780, 300}, {false, 580, 600}, {false, 200, 600}}},
};

QString pathOf(const char *file)
{
    return QStringLiteral(SHAPE_PLUGIN_DIR "/%1.gmt").arg(QLatin1String(file));
}

// Types the sizes as the user would and presses OK.
ScriptedUi::FormFill typeAndConfirm(const Staged &shape)
{
    // The shape is captured by reference, so it must outlive the modal run; the rows of
    // StagedShapes do. Only direct children are searched for line edits, because a spin box holds
    // a line edit of its own that is not one of the dialog's fields.
    return [&shape](QObject *form) {
        // A fresh dialog starts from its defaults: empty sizes, the angle 0, the fewest segments.
        for (QLineEdit *edit : form->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_EQ(edit->text(), edit->objectName() == "StartAngle" ? "0" : "") << edit->objectName().toStdString();
        for (QSpinBox *spin : form->findChildren<QSpinBox *>())
            EXPECT_EQ(spin->value(), spin->minimum());
        // click() acts like the user's mouse, so the dialog's own handlers run before any size is
        // typed.
        if (shape.tick)
            form->findChild<QCheckBox *>(shape.tick)->click();
        // The spin box is tried first, since a name in the table can belong to either kind of
        // widget.
        for (const auto &[field, text] : shape.sizes) {
            if (auto *spin = form->findChild<QSpinBox *>(field))
                spin->setValue(QString(text).toInt());
            else
                form->findChild<QLineEdit *>(field)->setText(text);
        }
        // Pressing the real button runs the dialog's own check, which a bare modal result would
        // skip.
        form->findChild<QPushButton *>("cxButton1")->click();
    };
}

class ShapeExports : public ::testing::Test {
protected:
    void load(const char *file)
    {
        ASSERT_TRUE(m_module.load(pathOf(file))) << m_module.errorString().toStdString();
        // The exports are looked up again after each load, because these pointers belong to one
        // particular plug-in.
        getName = m_module.function<ShapeGetNameFunction>(SHAPE_GET_NAME_EXPORT);
        getNumPnt = m_module.function<ShapeGetNumPntFunction>(SHAPE_GET_NUM_PNT_EXPORT);
        getGmtr = m_module.function<ShapeGetGmtrFunction>(SHAPE_GET_GMTR_EXPORT);
        getPictButt = m_module.function<ShapeGetPictButtFunction>(SHAPE_GET_PICT_BUTT_EXPORT);
        // This export is a variable, not a function, so the symbol is the address of the pointer
        // and *gmtFrm is its value.
        gmtFrm = static_cast<void **>(m_module.symbol(SHAPE_GMT_FRM_EXPORT));
        ASSERT_TRUE(getName && getNumPnt && getGmtr && getPictButt && gmtFrm) << file;
    }

    vh::win::DynamicLibrary m_module;
    ShapeGetNameFunction getName = nullptr;
    ShapeGetNumPntFunction getNumPnt = nullptr;
    ShapeGetGmtrFunction getGmtr = nullptr;
    ShapeGetPictButtFunction getPictButt = nullptr;
    void **gmtFrm = nullptr;
    ScriptedUi ui;
};

} // namespace

TEST_F(ShapeExports, NamesCountsAndTheUnusedFormPointer)
{
    for (const Staged &shape : StagedShapes) {
        SCOPED_TRACE(shape.file);
        load(shape.file);
        // The plug-ins give names in Windows-1251, one byte a letter: "Круг" has length 4, not the
        // 8 bytes of its UTF-8 form.
        const QByteArray name = vh::text::toCp1251(QString::fromUtf8(shape.name));
        char buffer[64];
        // The filler shows exactly which bytes the call wrote.
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_EQ(getName(buffer, sizeof buffer), name.size());
        EXPECT_EQ(QByteArray(buffer, name.size()), name);
        // No terminating zero is written, so a caller must use the returned length.
        EXPECT_EQ(buffer[name.size()], 'x');
        // A short buffer takes what fits; the length still tells the whole.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(getName(buffer, 3), name.size());
        // With room for 3 bytes, the fourth must still be the filler.
        EXPECT_EQ(QByteArray(buffer, 4), name.left(3) + 'x');
        // A null buffer only asks for the length, whatever size is passed with it.
        EXPECT_EQ(getName(nullptr, 100), name.size());
        EXPECT_EQ(getNumPnt(), shape.numPnt);
        EXPECT_EQ(*gmtFrm, nullptr);
    }
}

TEST_F(ShapeExports, ConfirmedDialogsAnswerTheirCorners)
{
    for (const Staged &shape : StagedShapes) {
        SCOPED_TRACE(shape.file);
        load(shape.file);
        // Twice in a row: the second dialog starts empty again.
        for (int run = 0; run < 2; ++run) {
            // Queued before the call, because getGmtr opens the dialog and returns only after it
            // closes.
            ui.answerModal(mrOk, typeAndConfirm(shape));
            // A new host for each run, so the block count below covers this one call.
            TShapeHost host;
            std::int32_t *flags = nullptr;
            std::uint8_t *points = nullptr;
            // Starts as the plug-in's announced count and is overwritten with the real number of
            // entries, as the lunette rows show.
            std::int32_t count = getNumPnt();
            ASSERT_EQ(getGmtr(&flags, &points, &count, host.Host()), 1);
            ASSERT_EQ(count, static_cast<int>(shape.entries.size()));
            // One block for the flags and one for the points, both taken from the host.
            EXPECT_EQ(host.BlockCount(), 2);
            // Looking up the returned pointers through the host proves that they are blocks it
            // handed out, and gives their sizes.
            const std::optional<QByteArray> flagBytes = host.Block(flags);
            const std::optional<QByteArray> pointBytes = host.Block(points);
            ASSERT_TRUE(flagBytes && pointBytes);
            // Each flag takes four bytes.
            ASSERT_EQ(flagBytes->size(), 4 * count);
            // Arcs and corners differ in length, so the expected size is summed entry by entry;
            // the circle needs two of each.
            int bytes = 0;
            for (const Entry &e : shape.entries)
                bytes += e.arc ? SHAPE_ARC_BYTES : SHAPE_CORNER_BYTES;
            ASSERT_EQ(pointBytes->size(), bytes);
            // The two streams are read side by side: one flag, then the point data that flag calls
            // for.
            vh::bin::BinaryReader flagIn(*flagBytes), pointIn(*pointBytes);
            for (int i = 0; i < count; ++i) {
                const Entry &e = shape.entries[i];
                EXPECT_EQ(flagIn.i32(), e.arc ? SHAPE_ARC_FLAG : SHAPE_CORNER_FLAG) << i;
                // The tolerance allows for rounding in sizes such as the triangle's height.
                EXPECT_NEAR(static_cast<double>(pointIn.extended()), e.x, 1e-9) << i;
                EXPECT_NEAR(static_cast<double>(pointIn.extended()), e.y, 1e-9) << i;
                // A corner ends after x and y; reading on would eat into the next entry.
                if (!e.arc)
                    continue;
                EXPECT_NEAR(static_cast<double>(pointIn.extended()), e.middleX, 1e-9) << i;
                EXPECT_NEAR(static_cast<double>(pointIn.extended()), e.middleY, 1e-9) << i;
                EXPECT_NEAR(pointIn.f64(), e.radius, 1e-9) << i;
                // The arc data closes with an integer that is 1 for each arc in the table.
                EXPECT_EQ(pointIn.i32(), 1) << i;
            }
        }
    }
}

TEST_F(ShapeExports, ACancelledOrUncheckedDialogLeavesTheCallersValues)
{
    for (const Staged &shape : StagedShapes) {
        SCOPED_TRACE(shape.file);
        load(shape.file);
        // Cancelled, and an OK from the modal run that the dialog's own check never saw.
        ui.answerModal(mrCancel, [&shape](QObject *form) {
            // Typed sizes must not leak out of a cancelled dialog. Spin boxes are not found as
            // line edits, so the lunette's segment count is passed over.
            for (const auto &[field, text] : shape.sizes)
                if (auto *edit = form->findChild<QLineEdit *>(field))
                    edit->setText(text);
        });
        // No fill function is given, so the sizes stay empty and the OK button is never pressed.
        ui.answerModal(mrOk);
        // The first run meets the cancelled dialog, the second the bare OK.
        for (int run = 0; run < 2; ++run) {
            TShapeHost host;
            std::int32_t flagMark = 0;
            std::uint8_t pointMark = 0;
            // Addresses of local marks rather than null, so that even a reset to null would be
            // noticed.
            std::int32_t *flags = &flagMark;
            std::uint8_t *points = &pointMark;
            std::int32_t count = 77;
            EXPECT_EQ(getGmtr(&flags, &points, &count, host.Host()), 0);
            EXPECT_EQ(count, 77);
            EXPECT_EQ(flags, &flagMark);
            EXPECT_EQ(points, &pointMark);
            // A refused answer must leave no block behind in the host.
            EXPECT_EQ(host.BlockCount(), 0);
        }
    }
}

TEST_F(ShapeExports, TheButtonPictureTouchesOnlyTheTopLeft300By75)
{
    // Partly transparent, so a pixel drawn in an opaque colour cannot be mistaken for an untouched
    // one.
    const QRgb mark = qRgba(0x12, 0x34, 0x56, 0x78);
    for (const Staged &shape : StagedShapes) {
        SCOPED_TRACE(shape.file);
        load(shape.file);
        // Leaves 20 columns to the right and 25 rows below the picture, where stray drawing would
        // show. The format stores alpha unmultiplied, so the mark reads back exactly.
        QImage image(320, 100, QImage::Format_ARGB32);
        image.fill(mark);
        // The bitmap describes the image's own pixels, so what the plug-in draws can be read from
        // the image afterwards.
        const TButtonBitmap bitmap = vh::plugin::buttonBitmapOf(image);
        getPictButt(&bitmap);
        int changed = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x < BUTTON_PICTURE_WIDTH && y < BUTTON_PICTURE_HEIGHT;
                if (!inside)
                    ASSERT_EQ(image.pixel(x, y), mark) << x << "," << y;
                else if (image.pixel(x, y) != mark)
                    ++changed;
            }
        // All 300 * 75 = 22500 pixels must be drawn, with no gap left for the caller to fill.
        EXPECT_EQ(changed, BUTTON_PICTURE_WIDTH * BUTTON_PICTURE_HEIGHT);
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
        // The last pixel inside the area; with (0, 0) it shows red at two opposite corners.
        EXPECT_EQ(image.pixel(299, 74), qRgb(255, 0, 0));
    }
}

TEST_F(ShapeExports, NothingWithoutAHostOrOutputs)
{
    // One plug-in stands for the rest here. Each getGmtr call lacks one thing, in turn the host,
    // the flags output and the count output, and must answer 0.
    load("leftslope");
    std::int32_t *flags = nullptr;
    std::uint8_t *points = nullptr;
    std::int32_t count = 5;
    EXPECT_EQ(getGmtr(&flags, &points, &count, nullptr), 0);
    TShapeHost host;
    EXPECT_EQ(getGmtr(nullptr, &points, &count, host.Host()), 0);
    EXPECT_EQ(getGmtr(&flags, &points, nullptr, host.Host()), 0);
    // The picture export returns nothing, so this call and the one with the bad bitmap pass simply
    // by coming back.
    getPictButt(nullptr);
    const TButtonBitmap bad{300, 75, 100, nullptr};
    getPictButt(&bad);
    // The refused calls that were given the count must have left it alone.
    EXPECT_EQ(count, 5);
}
