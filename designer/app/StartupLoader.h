#pragma once
#include <QStringList>

class TForm1;

// The loader's steps in order: the title shown after "Загрузка: " while the step runs.
QStringList StartupStepTitles();

// Creates the data modules and dialogs one step after another behind the splash window, whose
// gauge advances by 4 per step (92 after the 23 steps), then loads the dealer identity. A step
// whose module is not part of the program yet shows its title and advances all the same. A
// termination request stops the loader before its next step. Without a dealer identity it
// shows "Отсутствуют настройки конструктора." and requests termination. The splash window is
// gone when it returns.
void StartupLoader(TForm1 &form, const QStringList &args);
