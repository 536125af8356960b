#pragma once
#include "designer/sketch/VHDrawing.h"
#include "designer/sketch/forms/DrawingForm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QTest>
#include <memory>

// A shown sketch window whose sketch has its base point at pixel (100, 100) of the area and the
// scale 1, so that a model point is its pixel less 100.
struct DrawingFormFixture {
    explicit DrawingFormFixture(const TSketchItemKinds &Kinds = SketchItemKinds())
        : Form(std::make_unique<TfmDrawing>(nullptr, Kinds))
    {
        Form->show();
        Form->activateWindow();
        (void)QTest::qWaitForWindowActive(Form.get());
        Form->AreaMouseDown(Qt::LeftButton, {}, 100, 100);
        Form->AreaMouseUp(Qt::LeftButton, {}, 100, 100);
    }

    TVHDrawing &Drawing() { return Form->Drawing(); }
    void Click(int x, int y)
    {
        Form->AreaMouseMove({}, x, y);
        Form->AreaMouseDown(Qt::LeftButton, {}, x, y);
        Form->AreaMouseUp(Qt::LeftButton, {}, x, y);
    }

    vh::ui::ScriptedUi Ui;
    std::unique_ptr<TfmDrawing> Form;
};
