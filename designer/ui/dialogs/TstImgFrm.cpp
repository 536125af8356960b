#include "designer/ui/dialogs/TstImgFrm.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TTstImgFrm *TstImgFrm = nullptr;

TTstImgFrm::TTstImgFrm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TstImgFrm"));
    setWindowTitle(QStringLiteral("TstImgFrm"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture must not size the window: a larger one is clipped, not a reason to grow.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    resize(400, 300);
}

void TTstImgFrm::SetImage(const QImage &bitmap) { Image1->setPixmap(QPixmap::fromImage(bitmap)); }
