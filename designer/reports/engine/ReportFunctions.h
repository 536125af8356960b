#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

// A function the report's templates may call, registered by its declaration in the manner of
// "function RubStr(money: Extended): String" under a category (the designer's are "Varnholt").
// The handler gets the name in capitals and the arguments, missing ones taken from the
// declaration's defaults.
using TReportFunctionHandler = std::function<QVariant(const QString &upperName, const QVariantList &params)>;

struct TReportFunctionParam {
    QString Name;
    QString Type;
    std::optional<QVariant> Default;
};

struct TReportFunction {
    QString Name;
    QString Declaration;
    QString Category;
    QString Description;
    std::vector<TReportFunctionParam> Params;
    QString ResultType;
    TReportFunctionHandler Handler;

    int MinArgs() const;
    int MaxArgs() const { return static_cast<int>(Params.size()); }
    // Calls the handler with the defaults filled in; an exception, or no handler, gives false for
    // a Boolean function and 0 otherwise.
    QVariant Call(const QVariantList &args) const;
};

// Reads "function Name(a: T; b, c: T = default): Result"; none when it is no such declaration.
std::optional<TReportFunction> ParseFunctionDeclaration(const QString &declaration);
