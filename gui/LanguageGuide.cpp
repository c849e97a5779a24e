#include "LanguageGuide.h"

#include "BuiltinFunctions.h"
#include "GuideTopics.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

/// The domain in words: what every argument must be.
QString numbersTaken(OrvaneEngine::Domain domain)
{
    switch (domain) {
    case OrvaneEngine::Domain::Complex:
        return LanguageGuide::tr("Takes complex numbers.");
    case OrvaneEngine::Domain::Real:
        return LanguageGuide::tr("Takes real numbers.");
    case OrvaneEngine::Domain::ExactReal:
        return LanguageGuide::tr("Takes real numbers held exactly.");
    case OrvaneEngine::Domain::Integer:
        return LanguageGuide::tr("Takes integers.");
    }
    return QString();
}

/// "Also arctan, atg, arctg. ", or nothing for a function of one spelling.
QString otherSpellings(const OrvaneEngine::BuiltinFunction& function)
{
    QStringList others;
    for (std::wstring_view spelling : function.spellings().subspan(1))
        others.append(QString::fromStdWString(std::wstring(spelling)));
    return others.isEmpty() ? QString() : LanguageGuide::tr("Also %1. ").arg(others.join(", "));
}

} // namespace

LanguageGuide::LanguageGuide(QWidget* parent)
    : QDialog(parent)
    , searchField(new QLineEdit(this))
    , hint(new QLabel(this))
    , entryList(new QListWidget(this))
{
    setWindowTitle(tr("Orvane language guide"));
    searchField->setObjectName("guideSearch");
    entryList->setObjectName("guideEntries");
    searchField->setPlaceholderText(tr("Search, e.g. hyperbolic, subscript or unit"));
    searchField->setClearButtonEnabled(true);
    hint->setText(tr("Double-click an entry, or press Return, to type its example or a call."));
    hint->setWordWrap(true);
    // Entries of two or three lines, told apart by their background.
    entryList->setWordWrap(true);
    entryList->setAlternatingRowColors(true);
    entryList->setSpacing(2);

    for (const OrvaneEngine::GuideTopic& topic : OrvaneEngine::guideTopics())
        addTopic(QString::fromUtf8(topic.title), QString::fromUtf8(topic.example),
            QString::fromUtf8(topic.text));
    // This program's own way to degrees, after the language's angles.
    addTopic(tr("Degree mode"), "sin(30)",
        tr("View \u2192 Angles in degrees: sin, cos, tan and cot take degrees, asin, acos, atan, "
           "acot and arg give them, and the status bar shows DEG"));
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions())
        addFunction(function);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchField);
    layout->addWidget(hint);
    layout->addWidget(entryList);
    resize(560, 600);
    initAccessibility();

    connect(searchField, &QLineEdit::textChanged, this, &LanguageGuide::filter);
    connect(searchField, &QLineEdit::returnPressed, this, &LanguageGuide::chooseFirstShown);
    connect(entryList, &QListWidget::itemActivated, this, &LanguageGuide::choose);
}

/// "Operators: (1+2)^3/4" over the rules: the example first, since it is
/// what activating the entry types.
void LanguageGuide::addTopic(const QString& title, const QString& example, const QString& text)
{
    auto* item = new QListWidgetItem(title + ": " + example + "\n" + text + ".", entryList);
    item->setData(insertedRole, example);
    item->setData(isFunctionRole, false);
}

/// "atan(x)" over what it gives, its other spellings and the numbers it takes.
void LanguageGuide::addFunction(const OrvaneEngine::BuiltinFunction& function)
{
    auto* item = new QListWidgetItem(QString::fromStdWString(function.signature()) + "\n"
            + QString::fromUtf8(function.meaning) + ".\n" + otherSpellings(function)
            + numbersTaken(function.domain),
        entryList);
    item->setData(insertedRole, QString::fromStdWString(std::wstring(function.name())));
    item->setData(isFunctionRole, true);
}

void LanguageGuide::initAccessibility()
{
    searchField->setAccessibleName(tr("Search the guide"));
    searchField->setAccessibleDescription(
        tr("Typing keeps only the entries that contain every word typed; Return types the "
           "example or call of the first."));
    hint->setAccessibleName(tr("How to use an entry"));
    hint->setAccessibleDescription(tr("What activating an entry of the guide does."));
    entryList->setAccessibleName(tr("Language guide"));
    entryList->setAccessibleDescription(
        tr("The syntax of the language, then every built-in function. Activating an entry types "
           "its example or a call of the function into the input line."));
}

void LanguageGuide::showForSearch()
{
    show();
    raise();
    activateWindow();
    searchField->setFocus();
    searchField->selectAll();
}

/// Every word must occur, in any case and in any order: "subscript base"
/// finds the numbers written in a base.
void LanguageGuide::filter(const QString& search)
{
    const QStringList words = search.split(' ', Qt::SkipEmptyParts);
    for (int row = 0; row < entryList->count(); ++row) {
        QListWidgetItem* item = entryList->item(row);
        item->setHidden(!std::all_of(words.cbegin(), words.cend(), [item](const QString& word) {
            return item->text().contains(word, Qt::CaseInsensitive);
        }));
    }
}

void LanguageGuide::choose(const QListWidgetItem* item)
{
    const QString inserted = item->data(insertedRole).toString();
    if (item->data(isFunctionRole).toBool())
        emit functionChosen(inserted);
    else
        emit exampleChosen(inserted);
}

/// Return in the search field takes the entry the search came down to.
void LanguageGuide::chooseFirstShown()
{
    for (int row = 0; row < entryList->count(); ++row)
        if (!entryList->item(row)->isHidden()) {
            choose(entryList->item(row));
            return;
        }
}
