#pragma once
#include "platform/win/DynamicLibrary.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

// The designer's shape and decor plug-ins. The tables start empty; the main window fills them
// when it is created (the shapes again when the cache is cleared) and frees the modules and
// bitmaps.
// An entry without a file name is unused.

inline constexpr int MaxGmtPlugins = 25;
inline constexpr int MaxDekPlugins = 50;

struct TGmtPlugin {
    QString FileName;
    vh::win::DynamicLibrary Module;
    QImage Button; // 300 x 75, drawn by the plug-in
};

struct TDekPlugin {
    QString FileName;
    vh::win::DynamicLibrary Module;
    int32_t PlugType = 0;
    QImage Button; // 300 x 75, drawn by the plug-in
};

extern std::array<TGmtPlugin, MaxGmtPlugins> GmtPlugins;
extern std::array<TDekPlugin, MaxDekPlugins> DekPlugins;
