#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QTabWidget;
class QToolButton;
struct TDekPlugin;

// The template buttons: on "Стандарт" the 25 numbered templates of <ConstrPath>/Buttons, on
// "Не стандарт" the loaded shape plug-ins or the decor plug-ins of one type. Flat 75 x 75 buttons
// of which at most one is down; a click on the down one raises it again.
class TGmtrFrame : public QWidget {
    Q_OBJECT
public:
    // The owner's click handler, given the clicked button.
    using THandler = std::function<void(QToolButton *sender)>;

    static constexpr int TemplateCount = 25;
    static constexpr int PlugInCount = 25;

    explicit TGmtrFrame(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1; // "Стандарт"
    QWidget *TabSheet2; // "Не стандарт"
    // SpeedButton1 ... SpeedButton50: the numbered templates, then the plug-ins.
    std::array<QToolButton *, TemplateCount + PlugInCount> SpeedButtons{};

    // Numbered buttons without files stay clickable (the button-number dialog).
    bool AllClickable = false;
    // The last choice: a template's data file, or a shape's name.
    QString Selected;
    bool SelectedIsShape = false;

    // The numbered buttons from the files of their slots and the shape buttons from the loaded
    // shape plug-ins; clicks reach the handler through ButtonClick.
    void LoadButtons(THandler handler);
    // The plug-in page shows the loaded decor plug-ins of the type, at most 25 in table order;
    // their clicks go to the handler directly.
    void LoadDecorButtons(THandler handler, int32_t type);
    void UnpressAll();
    // Every numbered button shows, also those of slots without files.
    void ShowAllTemplateButtons();
    // The frame's button of that object name; none.
    QToolButton *FindSpeedButton(const QString &name) const;
    // The click of the numbered and shape buttons: the choice is kept, then the owner hears it.
    void ButtonClick(QToolButton *sender);

    // The slot number of a numbered button (1 ... 25); 0 for a plug-in button.
    static int SlotOf(const QToolButton *button);
    // The decor plug-in a decor button stands for; none for any other button.
    const TDekPlugin *DecorOf(const QToolButton *button) const;

private:
    enum class TClick : uint8_t { None, Frame, Owner };
    void SetupTemplateButton(int index);
    void Clicked(int index);

    THandler FHandler;
    std::array<TClick, TemplateCount + PlugInCount> FClicks{};
    std::array<const TDekPlugin *, PlugInCount> FDecors{};
};
