#pragma once
#include "designer/ui/design/DesignDialogs.h"

#include <memory>

struct TProfFrameLinks;

// The general settings dialog of a position over the profile-system dialog "Настройка профиля",
// for the main window's TDesignDialogs to hand out.
std::unique_ptr<TGeneralSettingsDialog> CreateSetProfSettings(const TProfFrameLinks &links, QWidget *owner);
