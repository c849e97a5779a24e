#pragma once

#include "NameCompleter.h"

#include <QListWidget>

namespace OrvaneEngine {
class ParserContext;
}

/// The list of the built-in functions by their first names, then the user's
/// functions with their definitions as tooltips.
class FunctionsPanel : public QListWidget {
    Q_OBJECT

public:
    /// The item data role that holds each row's function name.
    static constexpr int nameRole = Qt::UserRole;

    explicit FunctionsPanel(QWidget* parent = nullptr);

    /// Lists the built-in functions and those the context defines now.
    void refresh(const OrvaneEngine::ParserContext& context);
    /// Every spelling of every built-in function with its signature, and the
    /// user's functions, for the input line to offer.
    QList<Completion> completions(const OrvaneEngine::ParserContext& context) const;

signals:
    /// A row was activated: a call of the function is to be typed.
    void functionChosen(const QString& name);

private:
    void addFunction(const QString& name, const QString& toolTip);
};
