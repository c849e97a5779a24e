#pragma once

// Functions of the user's whose calls take known amounts of work, for the
// tests of what goes on while lines are evaluated.

#include <QString>
#include <QStringList>

/// g(x), a sum of ten error functions, and h(x), of ten calls of g: a line
/// calling h once takes milliseconds, even on a fast machine.
inline QStringList errorFunctionSums()
{
    return { "g(x) = erf(x)+erf(x/2)+erf(x/3)+erf(x/4)+erf(x/5)+erf(x/6)+erf(x/7)+erf(x/8)"
             "+erf(x/9)+erf(x/10)",
        "h(x) = g(x)+g(x+1)+g(x+2)+g(x+3)+g(x+4)+g(x+5)+g(x+6)+g(x+7)+g(x+8)+g(x+9)" };
}

/// g0 to g15, each gn calling g(n-1) twice: g15 makes 32,768 calls of g0 and
/// so some 100,000 gamma functions.
inline QStringList doublingGammaFunctions()
{
    QStringList definitions { "g0(x) = gamma(x + 0.3) + gamma(x + 0.7) + gamma(x + 0.9)" };
    for (int n = 1; n <= 15; ++n)
        definitions.append(QString("g%1(x) = g%2(x) + g%2(x + 1)").arg(n).arg(n - 1));
    return definitions;
}

/// A call of the last of doublingGammaFunctions(): seconds of work.
inline const QString slowLine = "g15(0.5)";

/// Half as long again, and as long as a line can be: 98,302 calls of the
/// user's functions, just under the limit, some 150,000 gamma functions.
inline const QString slowerLine = slowLine + "+g14(0.5)";
