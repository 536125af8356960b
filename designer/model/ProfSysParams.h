#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

// The named parameters of the profile systems, as the condition records read them: a parameter
// holds values 1..count for a profile system. Names are looked up exactly as given.
class TProfSysParams {
public:
    virtual ~TProfSysParams() = default;
    // How many values the parameter has for the profile system; 0 when it has none.
    virtual int32_t GetCount(int32_t profSys, const QString &name) = 0;
    // The value of that index with the parameter's message; a missing one is the integer 0 with an
    // empty message.
    virtual QVariant GetValue(int32_t profSys, const QString &name, int32_t index, QString &message) = 0;
};
