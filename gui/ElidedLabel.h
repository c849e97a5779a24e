#pragma once

#include <QLabel>

#include <optional>

/// A one-line label that never asks for more width than it is given, so that
/// no text can push the window's layout about. A text too wide for it is
/// elided with "…"; the tooltip always gives it whole.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    enum class Elision {
        /// Cut at the end.
        Text,
        /// Cut in the digits after each decimal point, so that every part of
        /// a complex value keeps its sign, its exponent and its final i:
        /// "1.414…+1.732…i". A number ending the text, as in "= 1.414…", has
        /// its digits in groups, as the history shows them.
        Number,
    };

    explicit ElidedLabel(Elision elision, QWidget* parent = nullptr);

    /// Shows the text, which ends in a value written in the given base when
    /// one is given, as "= 1.414…" does: only such a value has its digits in groups.
    void setFullText(const QString& text, std::optional<int> valueRadix = std::nullopt);
    const QString& fullText() const { return full; }
    /// The text as shown, cut to fit: what selecting all of it would copy.
    const QString& shownText() const { return shown; }
    /// Whether a number's digits are set in groups; they are from the start.
    void setGroupsDigits(bool groups);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    QString markedUp(const QList<qsizetype>& gapsAfter) const;
    QList<qsizetype> gapsOfValue(const QString& text) const;

    Elision elision;
    QString full;
    std::optional<int> valueRadix;
    QString shown;
    bool groupingDigits = true;
};
