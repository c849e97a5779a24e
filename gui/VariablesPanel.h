#pragma once

#include "NameCompleter.h"

#include <QListWidget>

namespace OrvaneEngine {
class ParserContext;
}

/// The list of the constants, the last result and the user's variables, each
/// as "name = value", the variables in natural order (v2 before v10). Each
/// row holds its name and value as item data, for activation, copying and
/// completion. A value too long for the row keeps its head and its tail:
/// the digits after each point are cut, never the sign, the exponent or the i.
class VariablesPanel : public QListWidget {
    Q_OBJECT

public:
    static constexpr int nameRole = Qt::UserRole;
    static constexpr int valueRole = Qt::UserRole + 1;

    explicit VariablesPanel(QWidget* parent = nullptr);

    /// Rewrites the rows from the context: rows whose text is unchanged cost
    /// nothing, so a list of a thousand variables still refreshes within a frame.
    void refresh(const OrvaneEngine::ParserContext& context);
    /// The name of every row the context gives, with its row as the tooltip,
    /// for the input line to offer.
    static QList<Completion> completions(const OrvaneEngine::ParserContext& context);
    /// How wide the widest constant's row is in full, such as pi's 50 digits.
    int widestConstantWidth() const;
    /// The row's text as it fits the list's width: "res = 4.0238726…E+2567".
    QString shownText(int row) const;

signals:
    /// A row was activated: its name is to be typed.
    void nameChosen(const QString& name);

private slots:
    void onMenuRequested(const QPoint& position);
};
