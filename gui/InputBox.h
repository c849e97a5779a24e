#pragma once

#include <QLineEdit>
#include <QStringList>

/// The expression line. It keeps the lines that were evaluated successfully,
/// newest first, and walks through them with Up and Down; Escape clears it.
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent = nullptr);

public slots:
    /// Stores the line as the newest entry and opens a new, empty editing slot.
    void addTextToHistory();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void onTextEdited(const QString& text);

private:
    void showEntry(qsizetype index);

    /// Entry 0 is the editing slot: what the user typed before walking into older entries.
    QStringList history;
    qsizetype current = 0;
};
