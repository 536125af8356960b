#pragma once
// The false-bar dialog as decor editing of an opening opens and closes it. The dialog lives in a
// widget library above the model, which installs its factory; without one decor editing shows
// no dialog.
#include <QList>

#include <functional>
#include <memory>

class TImpost;
class TDImpost;

class TDecorDialog {
public:
    virtual ~TDecorDialog() = default;
    // Fills the dialog from the bar; bars is the opening's list of decorative bars (not owned).
    virtual void Init(TDImpost *bar, QList<TImpost *> *bars) = 0;
    virtual void Show() = 0;
    // The opening's list of decorative bars the dialog works on; another opening's list when
    // decor editing moved to the opening that replaced it; none once that list is gone.
    virtual QList<TImpost *> *BarList() const = 0;
    virtual void SetBarList(QList<TImpost *> *bars) = 0;
};

using TDecorDialogFactory = std::function<std::unique_ptr<TDecorDialog>()>;

// Installs the factory (none removes it); the dialog already open stays.
void SetDecorDialogFactory(TDecorDialogFactory factory);
// The one dialog while decor editing is open; none otherwise.
TDecorDialog *CurrentDecorDialog();
