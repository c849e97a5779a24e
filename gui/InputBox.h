#pragma once

#include "NameCompleter.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QValidator>

#include <functional>
#include <optional>

class QCompleter;

/// The expression line. Return enters it, and it keeps the lines that were
/// evaluated successfully, newest first, and walks through them with Up and
/// Down; Escape clears it. It holds at most maximumLength characters and never
/// a line break: an edit that would overfill it is refused whole, and one that
/// would break it enters the lines it makes. Every change is checked so,
/// however it comes: typed, pasted, dropped, from an input method, or through
/// QLineEdit's own insert() and paste(). While a name is typed, it offers
/// the names that start so.
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int maximumLength = 1'000'000;

    explicit InputBox(QWidget* parent = nullptr);

    /// Sets the names offered while a name is typed; matching ignores the case of A to Z.
    void setCompletions(const QList<Completion>& completions);
    /// The completer whose popup and completionModel() show what is offered.
    QCompleter* nameCompleter() const;

public slots:
    /// Enters the line as Return does, unless it is blank or read-only: the
    /// line and its editing slot are emptied for the next one, and the text
    /// goes on to be evaluated.
    void enterLine();
    /// Stores a line evaluated successfully as the newest entry. The editing
    /// slot keeps what is being typed meanwhile, and an entry being shown stays.
    void addToHistory(const QString& line);

signals:
    /// An edit would have made the line longer than it may be; the line is as it was.
    void inputRefused(const QString& reason);
    /// Return, or an edit that brought line breaks: these are the lines it
    /// made, blank ones left out, to be evaluated in turn. The line itself is
    /// empty now.
    void linesEntered(const QStringList& lines);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void onTextEdited(const QString& text);
    void onTextChanged();
    void insertChosenName(const QString& name, bool isFunction, qsizetype typedLength);

private:
    class EditCheck;

    QValidator::State checkChange(QString& text, int& position);
    void dropInsertedByteOrderMark(QString& text, int& position) const;
    QValidator::State takeLines(QString& text, int& position);
    QValidator::State refuseChange();
    void changeItself(const std::function<void()>& change);
    void showEntry(qsizetype index);
    void emptyForNextLine();
    bool takeOfferKey(QKeyEvent* event);

    /// Entry 0 is the editing slot: what the user typed before walking into older entries.
    QStringList history;
    qsizetype current = 0;
    NameCompleter* names;
    /// The text as the last change that stood left it.
    QString accepted;
    /// The lines a change with line breaks made, until the line is empty.
    std::optional<QStringList> enteredLines;
    /// Whether the last change stood as it was made: not refused, not made into lines.
    bool changeKept = true;
    /// Set while the line's own keys change it, which a read-only line allows.
    bool ownChange = false;
};
