#pragma once
#include "platform/gdi/DeviceContext.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

class TDrawingWindow;

enum class TDrwEditKind : std::uint8_t { dekLength = 0, dekAngle = 1 };

// A decimal number typed with a comma or a point as the separator: the number the text begins
// with, reading up to the first character that cannot continue it; 0 when it begins with none.
double ReadDecimalText(const QString &Text);

// The small value edit that a sketch item shows beside its rubber band while it is built. The
// state and the rules live here; the sketch window shows the live edit as an edit box of its own
// and hands it the keys. Positions are client coordinates of the window.
class TDrwEdit {
public:
    using TEditEvent = std::function<void(TDrwEdit &)>;

    TDrwEdit(TDrawingWindow *Form, TDrwEditKind Kind);
    TDrwEdit(const TDrwEdit &) = delete;
    TDrwEdit &operator=(const TDrwEdit &) = delete;

    // Top becomes Y plus the top of the drawing area, Left becomes X.
    void SetPos(int Y, int X);
    // The value as "###0.00" (a length) or "###0" (an angle); the edit takes the size of the
    // text, and a live edit becomes the window's active control with its text selected.
    void SetLength(double Value);
    void SetAngle(double Value);
    void SetActive(bool On);
    void SetShowable(bool On);
    // The edit drawn onto the drawing surface (an active one only as its frame, the window's
    // own edit box shows it); nothing while it may not be shown.
    void PaintTo(vh::gdi::DeviceContext &DC) const;

    // Tab and Enter call their closures; true when the key was one of them.
    bool KeyDown(int Key);
    // Digits, one comma and Backspace pass; any other character is refused and cleared.
    bool KeyPress(QChar &Key);
    // The window's edit box changed the text after an accepted key.
    void SetText(const QString &Text);

    double Value() const { return ReadDecimalText(FText); }
    const QString &Text() const { return FText; }
    TDrwEditKind Kind() const { return FKind; }
    bool Active() const { return FActive; }
    bool Showable() const { return FShowable; }
    bool Visible() const { return FVisible; }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool On) { FFixed = On; }
    bool Modified() const { return FModified; }
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const vh::gdi::Font &Font() const { return FFont; }
    void SetOnEnter(TEditEvent Event) { FOnEnter = std::move(Event); }
    void SetOnTab(TEditEvent Event) { FOnTab = std::move(Event); }

private:
    void ShowValue(const QString &Text);
    void Changed();

    bool FActive = false;
    bool FShowable = true;
    TDrwEditKind FKind;
    TEditEvent FOnEnter;
    TEditEvent FOnTab;
    TDrawingWindow *FForm;
    bool FFixed = false;
    bool FModified = false;
    bool FVisible = true;
    QString FText;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 45;
    int FHeight = 15;
    vh::gdi::Font FFont;
};
