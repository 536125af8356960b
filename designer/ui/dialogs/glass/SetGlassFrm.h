#pragma once
#include <QDialog>

class QPushButton;
class TGlassFrm;
struct TGlassFrmLinks;

// "Выбор конструкции стеклопакета": one glass unit frame with "Выбрать" and "Отмена". Callers fill
// GlassFrm1, run it and on OK read GlassFrm1 back. "Выбрать" refuses a supplier the profile
// system does not allow (a sandwich has none). One for the program.
class TSetGlassFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetGlassFrm(const TGlassFrmLinks &links, QWidget *parent = nullptr);

    // "Выбрать": closes with OK unless the supplier is refused, with a message.
    void Button1Click();

    TGlassFrm *GlassFrm1;
    QPushButton *Button1; // Выбрать
    QPushButton *Button2; // Отмена
};

// The program's glass dialog, made by the start-up loader; none before.
extern TSetGlassFrm *SetGlassFrm;
