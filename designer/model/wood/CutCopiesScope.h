#pragma once

class TMainFrame;
class TWFrame;

// Holds the cut copies of a wooden outer frame that has split imposts while it lives, so that bar
// numbers, detail reference points and the cutting records run over them; nothing for any other
// frame, or when the copies are already there (the scope that made them frees them).
class TCutCopiesScope {
public:
    explicit TCutCopiesScope(TMainFrame &root);
    ~TCutCopiesScope();
    TCutCopiesScope(const TCutCopiesScope &) = delete;
    TCutCopiesScope &operator=(const TCutCopiesScope &) = delete;

private:
    TWFrame *Made = nullptr;
};
