/*
 * Shows the progress of scripts as coloured lines in a read-only window. Start empties it for a
 * new run; Statement, Error and Done then append through add.
 */
#include "dealersync/ScriptLog.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace vh::dealersync {

TScriptLog::TScriptLog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScriptLog"));
    setWindowTitle(QStringLiteral("Обновление метаданных"));
    resize(640, 400);
    edLog = new QTextEdit(this);
    edLog->setReadOnly(true);
    edLog->setStyleSheet(QStringLiteral("background: black"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edLog);
}

void TScriptLog::Start()
{
    ++Runs;
    edLog->clear();
    show();
}

void TScriptLog::add(const QString &text, const char *colour)
{
    // Escaping keeps "a < b" from being read as a tag, and pre-wrap keeps indentation. Both
    // arguments are filled in one pass, so a "%1" inside the text survives.
    edLog->append(QStringLiteral("<span style=\"color:%1; white-space:pre-wrap\">%2</span>")
                      .arg(QLatin1String(colour), text.toHtmlEscaped()));
}

void TScriptLog::Statement(const QString &text)
{
    add(text, "silver");
}

void TScriptLog::Error(const QString &text)
{
    add(text, "red");
}

void TScriptLog::Done()
{
    add(QStringLiteral("OK!"), "lime");
    // The empty line sets off the next script.
    add(QString(), "lime");
}

QString TScriptLog::Text() const
{
    return edLog->toPlainText();
}

} // namespace vh::dealersync
