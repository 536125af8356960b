#pragma once
#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class THardwareLookup;
class TMainFrame;
class TPlane;
class TProfileLookup;
class TSetGlassFrm;
class TSelZapolnFram;
struct TGlassDescr;

// "Конструкция": a rectangular fixed opening turned into a lower filling and an upper glazing by a
// horizontal mullion at the filling's height. The window type of the variant chosen picks the
// mullion profile. Made for one use; Changed tells after OK whether the construction changed.
class TSetGluxFrm : public QDialog {
    Q_OBJECT
public:
    // The filling frame reads the reference and hardware modules; "Другое" runs glassDialog.
    TSetGluxFrm(TProfileLookup &lookup, THardwareLookup &hardware, TSetGlassFrm *glassDialog,
                QWidget *parent = nullptr);

    // The frame and its opening; false, the dialog unprepared, without them or for an opening
    // that has not four vertices.
    bool Prepare(TMainFrame *frame, TPlane *plane);
    // OK: with the filling on, splits the opening; a height outside the opening is refused with a
    // message and the dialog stays open.
    void Button1Click();
    // The window type of the chosen variant (1 window ... 4 entrance door).
    int32_t WindowType() const;

    TMainFrame *GluxFrame = nullptr;
    TPlane *GluxPlane = nullptr;
    TGlassDescr *GluxGlass = nullptr;
    bool Changed = false;

    TSelZapolnFram *FInf;
    QGroupBox *cxRadioGroup1; // Варианты
    QButtonGroup *Variants;
    QPushButton *cxButton1; // OK
    QPushButton *cxButton2; // Отмена
};
