#pragma once

#include <QCompleter>
#include <QList>
#include <QString>

class QLineEdit;
class QStandardItemModel;

/// A name offered to complete while it is typed.
struct Completion {
    /// What goes into the line.
    QString name;
    /// What the list of offers shows: a function with its signature, e.g. "sin(x)".
    QString shown;
    /// What the offer explains on hovering: what a function does, a variable's value.
    QString toolTip;
    /// A function gets its brackets, with the cursor between them.
    bool isFunction = false;
};

/// Offers, in a popup over a line edit, the names that start like the name
/// that ends at its cursor, unless that name is a whole value already. It only offers and reports
/// what was chosen; the line edit decides the keys and puts the name in.
class NameCompleter : public QCompleter {
    Q_OBJECT

public:
    explicit NameCompleter(QLineEdit* line);

    /// Replaces the names on offer; they are offered in the order of their names.
    void setCompletions(const QList<Completion>& completions);
    /// Opens, narrows or closes the offers for the name that ends at the line's cursor.
    void offerNames();
    /// Whether the popup of offers is open.
    bool isOffering() const;
    /// Whether the user has moved to an offer.
    bool hasCurrent() const;
    /// Closes the offers, choosing the current one if there is one.
    void chooseCurrent();
    /// Tab's part: takes the current offer, or the only one; with several,
    /// completes the start they all share and keeps them open, or leaves the
    /// line and the open list as they are when they share no more than was typed.
    void completeOnTab();

signals:
    /// A name was chosen to replace the `typedLength` characters before the cursor.
    void chosen(const QString& name, bool isFunction, qsizetype typedLength);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& index);
    bool namesAValue(const QString& key) const;
    void placeAboveLine(int left);
    QString sharedStart() const;

    QLineEdit* line;
    QStandardItemModel* model;
};
