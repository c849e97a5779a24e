#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace OrvaneEngine {
struct BuiltinFunction;
}

/// The guide to the language, a window beside the calculator's: the topics
/// of the syntax, then every built-in function from the engine's table, each
/// with what it gives, its other spellings and the numbers it takes. Typing
/// in the search field keeps only the entries that contain every word typed.
/// Activating an entry asks for its example, or a call of its function, to
/// be typed into the calculator's line.
class LanguageGuide : public QDialog {
    Q_OBJECT

public:
    /// The role of an entry's data that holds what activating it types.
    static constexpr int insertedRole = Qt::UserRole;
    /// The role that is true for a function's entry, whose text is its name.
    static constexpr int isFunctionRole = Qt::UserRole + 1;

    explicit LanguageGuide(QWidget* parent = nullptr);

public slots:
    /// Shows the guide in front, wherever it was left, with the search
    /// field's text selected to be typed over.
    void showForSearch();

signals:
    /// A topic was activated: its example is to be typed.
    void exampleChosen(const QString& example);
    /// A function was activated: a call of it is to be typed.
    void functionChosen(const QString& name);

private slots:
    void filter(const QString& search);
    void choose(const QListWidgetItem* item);
    void chooseFirstShown();

private:
    void addTopic(const QString& title, const QString& example, const QString& text);
    void addFunction(const OrvaneEngine::BuiltinFunction& function);
    void initAccessibility();

    QLineEdit* searchField;
    QLabel* hint;
    QListWidget* entryList;
};
