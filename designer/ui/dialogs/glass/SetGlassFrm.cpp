/*
 * Wraps the glass unit frame in a modal dialog and checks the supplier before accepting the
 * choice. The dialog copies nothing out: the caller loads GlassFrm1 before showing it and reads it
 * again after OK.
 */
#include "designer/ui/dialogs/glass/SetGlassFrm.h"

#include "designer/model/frame/ConstructionCheck.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QGridLayout>
#include <QPushButton>

// Null until a dialog is assigned, so test it before use.
TSetGlassFrm *SetGlassFrm = nullptr;

TSetGlassFrm::TSetGlassFrm(const TGlassFrmLinks &links, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetGlassFrm"));
    setWindowTitle(QStringLiteral("Выбор конструкции стеклопакета"));
    GlassFrm1 = new TGlassFrm(links, this);
    GlassFrm1->setObjectName(QStringLiteral("GlassFrm1"));
    Button1 = new QPushButton(QStringLiteral("Выбрать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    auto *grid = new QGridLayout(this);
    grid->addWidget(GlassFrm1, 0, 0, 1, 3);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(Button2, 1, 2);
    grid->setColumnStretch(0, 1);
}

// Closes with OK unless the profile system restricts suppliers and the chosen one is not among
// them. Sandwiches skip the check, as does everything when ChkConds is null.
void TSetGlassFrm::Button1Click()
{
    if (!GlassFrm1->ShowsSandwich() && ChkConds) {
        const QVector<int32_t> allowed =
            ChkConds->Get(GlassFrm1->GetProfSys()).GetParamValues(QStringLiteral("PACK_PROV_ENABLE"));
        // An empty list means no restriction. With 3 and 7 allowed, supplier 5 is refused and 7
        // passes.
        if (!allowed.isEmpty() && !allowed.contains(GlassFrm1->Provider)) {
            vh::ui::messageBox(QStringLiteral("Выбранный стеклопакет не совместим с выбранной системой профиля! "
                                              "Выберите другие параметры стеклопакета"),
                               vh::ui::applicationTitle(), vh::ui::MbOk);
            // Returning without done keeps the dialog open with the user's entries, ready for
            // another choice.
            return;
        }
    }
    // A unit without chambers cannot carry glazing bars; the glass command that gives it to an
    // opening removes the opening's layout.
    done(vh::ui::mrOk);
}
