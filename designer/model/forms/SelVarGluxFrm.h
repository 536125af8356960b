#pragma once
#include "platform/gdi/Types.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

class QToolButton;
class TDesignWindow;
class TMainFrame;
class TPlane;
struct TDekPlugin;

// The glazing-variant strip of a design window: a borderless stay-on-top row of five buttons
// that dress the current frame's selected opening with a false-bar grid, a muntin grid, a filling
// or a template of a decor plug-in. It closes with OK once a handler has run (a template handler
// that stops early leaves it open) and with cancel on Escape.
class TSelVarGluxFrm : public QDialog {
public:
    // The dialogs the strip opens, installed by the windows that own them; without one the
    // strip takes its dialog as cancelled. Each opens with its top-left corner at the point
    // (screen coordinates), just below the clicked button.
    struct TGridSize {
        int32_t Cols = 1;
        int32_t Rows = 1;
    };
    // The grid-size picker: columns and rows, none when cancelled.
    using TGridPicker = std::function<std::optional<TGridSize>(vh::gdi::TPoint topLeft)>;
    // The fixed-glazing dialog prepared for the frame and its opening: true when it changed the
    // construction.
    using TFixedGlazingDialog = std::function<bool(TMainFrame *frame, TPlane *plane, vh::gdi::TPoint topLeft)>;
    // The template dialog of a kind (1 decor, 2 muntins): one button per plug-in, at most 25, each
    // running apply; it closes with OK once apply answers true. True when it closed with OK.
    using TTemplateDialog =
        std::function<bool(int32_t kind, const QList<const TDekPlugin *> &plugins,
                           const std::function<bool(const TDekPlugin &)> &apply, vh::gdi::TPoint topLeft)>;
    static void SetGridPicker(TGridPicker picker);
    static void SetFixedGlazingDialog(TFixedGlazingDialog dialog);
    static void SetTemplateDialog(TTemplateDialog dialog);

    // The strip of the window (none: no design window is active).
    explicit TSelVarGluxFrm(TDesignWindow *window, QWidget *parent = nullptr);

    // The published handlers.
    void FormCreate();
    void FormKeyPress(QChar key);
    void B_GluxFalshClick();
    void btShprosClick();
    void B_GluxSendvichClick();
    void btTemplateFalshClick();
    void btTemplateShprosClick();
    // A template button of the template dialog: runs the plug-in's template; true when applied.
    bool TemplateButtonClick(const TDekPlugin &plugin);

    TDesignWindow *Window;
    QToolButton *B_GluxFalsh, *btShpros, *B_GluxSendvich, *btTemplateFalsh, *btTemplateShpros;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The current frame and its selected opening; false when either is missing.
    bool CurrentOpening(TMainFrame *&frame, TPlane *&plane) const;
    // The opening under decor editing in the decor layout mode, else the current one.
    bool DecorOpening(TMainFrame *&frame, TPlane *&plane) const;
    void TemplateChoice(int32_t kind, QToolButton *button);
    static vh::gdi::TPoint Below(const QToolButton *button);
};
