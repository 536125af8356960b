#pragma once
#include <QList>
#include <QString>
#include <cstdint>

// An entry of the lists that fill choice boxes: the text shown and the id it stands for.
struct TIdText {
    QString Text;
    int32_t Id = 0;

    bool operator==(const TIdText &) const = default;
};

using TIdTextList = QList<TIdText>;
