/*
 * Shortens a number's text by binary search for the largest count of fraction digits that still
 * fits the width, measured by the caller's function or by the font metrics alone.
 */
#include "NumberElision.h"

#include <QRegularExpression>

namespace {

const QString ellipsis = QStringLiteral("\u2026");

/// The text with each run of digits after a decimal point cut to at most
/// `kept` digits, an ellipsis marking each run that was cut.
QString withFractionsCut(const QString& text, qsizetype kept)
{
    static const QRegularExpression fraction(QStringLiteral("\\.(\\d+)"));
    QString cut;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : fraction.globalMatch(text)) {
        if (match.capturedLength(1) <= kept)
            continue;
        // With kept = 2, "1.4142+1.73" becomes "1.41…+1.73": the second run is short enough, so it
        // comes along with the tail appended after the loop.
        const qsizetype end = match.capturedStart(1) + kept;
        cut += QStringView(text).sliced(copied, end - copied);
        cut += ellipsis;
        copied = match.capturedEnd(1);
    }
    cut += QStringView(text).sliced(copied);
    return cut;
}

} // namespace

QString elidedNumber(const QString& text, const QFontMetrics& metrics, int width)
{
    return elidedNumber(text, metrics, width,
        [&metrics](const QString& shown) { return metrics.horizontalAdvance(shown); });
}

QString elidedNumber(
    const QString& text, const QFontMetrics& metrics, int width, const ShownWidth& widthOf)
{
    if (widthOf(text) <= width)
        return text;
    qsizetype fewest = 1;
    qsizetype most = text.size();
    if (widthOf(withFractionsCut(text, fewest)) > width)
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    while (fewest < most) {
        // Rounded up so that the range shrinks: with fewest 1 and most 2, rounding down would try
        // 1 again and never end.
        const qsizetype kept = (fewest + most + 1) / 2;
        if (widthOf(withFractionsCut(text, kept)) <= width)
            fewest = kept;
        else
            most = kept - 1;
    }
    return withFractionsCut(text, fewest);
}
