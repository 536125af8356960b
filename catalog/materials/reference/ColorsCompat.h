#pragma once
#include "catalog/editing/SimpleEditor.h"

#include <QComboBox>

// A choice box of one of the editor's lists: the value of the chosen row (an ID, a paint's PROF or
// a standard colour's code) beside the texts of one or more columns; Ctrl+Z empties it.
class TCompatChoiceBox : public QComboBox {
    Q_OBJECT
public:
    TCompatChoiceBox(const char *name, QWidget *parent);

    // The rows of ds: the value of field key, the text of each field of columns (with its
    // caption and width when there are several); nothing stays chosen.
    void Fill(const vh::db::DataSet &ds, const char *key, const std::vector<vh::ui::DataSetColumn> &columns,
              const std::vector<int> &widths = {});
    // Chooses the row of value; 0, an empty code or a value no row has leaves the box empty.
    void Choose(const vh::db::Value &value);
    // The chosen row's value; null when none is.
    vh::db::Value Chosen() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "Совместимость цветов": which colour, wood paint or standard colour of a kind of colour goes with
// a given colour, paint or standard colour (COLORS_COMPAT). Each side needs at least one of the
// three.
class TfrColorsCompat : public TSimpleEditor {
    Q_OBJECT
public:
    explicit TfrColorsCompat(TDM &dm, QWidget *parent = nullptr);

    // Wood paints, colours, standard colours, kinds and the list, in this order; the list comes
    // back sorted by kind, on its first row.
    void RefreshData() override;
    void ClearCompatEdit();

    vh::db::QueryDataSet WdColors, Colors, StdColors, Sides;
    TCompatChoiceBox *cbSides, *cbColor, *cbWdColor, *cbKras, *cbCColor, *cbCWdColor, *cbCKras;

protected:
    void ClearEdit() override { ClearCompatEdit(); }
    void LoadCurrent() override;
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;

private:
    // The seven columns from the boxes; none, after the refusal's message, when a side is missing.
    std::optional<TSimpleWrite> FromPanel(const QString &sql);
};
