#pragma once
class QDialog;
class QHBoxLayout;
class QPushButton;

// The row of "OK" (result mrOk) and "Отмена" (result mrCancel) at the right of a dialog's foot.
QHBoxLayout *OkCancelRow(QDialog &dialog, QPushButton *&ok, QPushButton *&cancel);
