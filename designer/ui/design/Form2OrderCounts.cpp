// The order's planned and designed window counts on the design window's general page.
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"

#include <QFormLayout>
#include <QLabel>

// Adds two caption-and-number rows to the form layout of the general page and later writes their
// numbers. BuildOrderCountLabels has to run first, because it creates the labels that
// ShowOrderCounts writes to, and the page must already hold a QFormLayout. Until the first
// ShowOrderCounts both rows read 0.
void TForm2::BuildOrderCountLabels()
{
    QWidget *general = nbAll->Body();
    auto *form = general->findChild<QFormLayout *>();
    const auto row = [&](const char *caption, const char *captionName, const char *countName) {
        auto *label = new QLabel(QString::fromUtf8(caption), general);
        label->setObjectName(QLatin1String(captionName));
        auto *count = new QLabel(QStringLiteral("0"), general);
        count->setObjectName(QLatin1String(countName));
        form->addRow(label, count);
        return count;
    };
    // The planned count stands above the designed one, while ShowOrderCounts takes the designed
    // count first.
    Label14 = row("По заказу", "Label13", "Label14");
    Label12 = row("из них спроектировано", "Label10", "Label12");
}

void TForm2::ShowOrderCounts(int32_t designed, int32_t planned)
{
    Label12->setText(QString::number(designed));
    Label14->setText(QString::number(planned));
}
