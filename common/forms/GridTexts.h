#pragma once

// The Russian captions of the grids, editors and standard dialogs: Qt's own Russian translation,
// installed once for the application. False when the translation is not installed (the texts
// then stay English).
bool SetGridTexts();
