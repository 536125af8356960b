#pragma once
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/tests/ReportFixture.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QFileDialog>

namespace reports_test {

// A preview window over the demo order, long enough for three pages.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.bind(report);
        templatePath = dir.filePath("order.vhrep");
        ASSERT_TRUE(QFile::copy(sourceFile("data/demo.vhrep"), templatePath));
        form.LoadTemplate(&report, "Демо", templatePath);
    }

    // A file dialog's answer: that file chosen.
    static vh::ui::ScriptedUi::FormFill choose(const QString &path)
    {
        return [path](QObject *dialog) { static_cast<QFileDialog *>(dialog)->selectFile(path); };
    }

    vh::ui::ScriptedUi ui;
    QTemporaryDir dir;
    DemoData data{80};
    TReport report;
    TfrPrevFrm form;
    QString templatePath;
};

} // namespace reports_test
