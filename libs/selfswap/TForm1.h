#pragma once
#include <QWidget>

class QLabel;

// The small borderless note that stays on top while the updater is swapped.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    QLabel *Panel1;
};
