/*
 * Wraps string-based connects so that a failed one names its place in the source. connect() passes
 * Qt's result back as a bool and, on failure, has failureMessage() build the text, which shortens
 * the compiler's signature through qualifiedFunctionName().
 */
#include "TestedConnect.h"

#include "ShareTools.h"

namespace TestedConnect {

QString qualifiedFunctionName(const char *prettyFunction)
{
    const QString pretty = QString::fromLatin1(prettyFunction ? prettyFunction : "");
    // The parameter list starts at the first '(' that is not part of an
    // "operator()" name.
    int paren = pretty.indexOf(QLatin1String("operator()"));
    // "operator()" is 10 characters long, so the search resumes behind its own parentheses.
    paren = paren >= 0 ? pretty.indexOf(QLatin1Char('('), paren + 10)
                       : pretty.indexOf(QLatin1Char('('));
    const QString head = paren >= 0 ? pretty.left(paren) : pretty;
    // The return type ends at the last space outside template brackets.
    int depth = 0;
    // Read from the right, '>' opens a bracket pair and '<' closes it: "QMap<int, int> A::f" stops
    // at the space before A and gives "A::f".
    for (int i = head.size() - 1; i >= 0; --i) {
        const QChar c = head.at(i);
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0)
            return head.mid(i + 1);
    }
    // A constructor's signature has no return type, so the whole head is the name.
    return head;
}

QString failureMessage(const char *file, int line, const char *prettyFunction)
{
    return QStringLiteral("connect failure! ") + QString::fromLocal8Bit(file) + QLatin1Char(':')
           + QString::number(line) + QStringLiteral(" in ") + qualifiedFunctionName(prettyFunction);
}

bool connect(const QObject *sender, const char *signal, const QObject *receiver,
             const char *method, Qt::ConnectionType type, const char *file, int line,
             const char *prettyFunction)
{
    const bool ok = static_cast<bool>(QObject::connect(sender, signal, receiver, method, type));
    if (!ok) {
        Q_ASSERT_X(ok, "TestedConnect::connect", qPrintable(failureMessage(file, line, prettyFunction)));
        ShareTools::debugMessage(failureMessage(file, line, prettyFunction));
    }
    return ok;
}

} // namespace TestedConnect
