#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <string>

namespace vh::test {

// One test case of this test program run in a second process, with these environment variables
// added: for what a process fixes at its start (the engine's lock folder) or a fault that ends it.
struct SecondRun {
    bool passed = false; // it ended by itself and the case passed
    std::string output;  // what it printed, for the failure message
};

SecondRun runInSecondProcess(const QString &testCase, const QList<QPair<QString, QString>> &variables);

} // namespace vh::test
