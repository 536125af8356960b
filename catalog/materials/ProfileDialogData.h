#pragma once
#include "designer/core/IdTextList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The add-profile dialog's lists, as the profiles page fills them.
struct TAddProfRequest {
    TIdTextList CostGroups;       // ComboBox3, the first entry chosen
    TIdTextList SaleCoefficients; // cbKProd: "Нет" (0), then each sale coefficient; the first chosen
    QStringList Purposes;         // ComboBox4: the purposes' DESCR
    QStringList PurposeIds;       // the purposes' IDs in the same order
    bool Construct = false;       // CheckBox2 "Конструктив"
    bool PrintInInvoice = true;   // CheckBox5 "Печатать в накладной"
};

// What the add-profile dialog holds when it closes with OK (at least one colour ticked).
struct TAddProfResult {
    QString Art;        // LabeledEdit1
    QString Descr;      // LabeledEdit2
    QString Gabar;      // LabeledEdit3
    QString W1, W2, W3; // LabeledEdit4, Edit1, Edit2
    QString ZagLen;     // LabeledEdit5
    QString Burn;       // LabeledEdit6
    QString Techn;      // LabeledEdit7
    QString Norm;       // Edit3
    QString Dorm;       // Edit4
    int ZtIndex = 0;    // ComboBox1: "", "Z", "T", "L"
    QString ZtText;     //   and its text
    int UnitsIndex = 0; // ComboBox2: "м", "шт.", "кв.м."
    int CostGroupIndex = 0;
    int SaleCoefficientIndex = 0;
    int PurposeIndex = 0;
    bool BindToSystem = false;   // CheckBox1 "Привязать к текущей системе профилей"
    bool Construct = false;      // CheckBox2
    bool ManualOnly = false;     // CheckBox3 "Только ручное"
    bool AutoPossible = false;   // CheckBox4 "Возможно автомат."
    bool PrintInInvoice = false; // CheckBox5
    QList<int32_t> ColorIds;     // the objects of the ticked entries of SelColor
};

// The linked-element dialog's answer: the count (CSpinEdit1) and the variant text (Edit1).
struct TAddIrnResult {
    int Count = 1;
    QString Variant;
};

// The bead and gasket dialog's answer: the gasket (edUplt: its text and its PROFILE ID) and the
// bead name (edShtp); either text may be empty.
struct TShtapResult {
    QString GasketText;
    int32_t GasketId = 0;
    QString BeadName;
};
