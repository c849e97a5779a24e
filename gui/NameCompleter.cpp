#include "NameCompleter.h"

#include "CharacterClasses.h"
#include "ReservedNames.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>

namespace {

enum Role {
    /// The name as matched: the language lower-cases A to Z and nothing else.
    KeyRole = Qt::UserRole,
    NameRole,
    FunctionRole,
};

/// The language's case fold of one UTF-16 unit; it changes only A to Z.
QChar folded(QChar c)
{
    return QChar(static_cast<char16_t>(OrvaneEngine::foldCase(c.unicode())));
}

QString matchKey(QStringView name)
{
    QString key = name.toString();
    for (QChar& c : key)
        c = folded(c);
    return key;
}

bool isDigit(QChar c)
{
    return OrvaneEngine::isDigit(c.unicode());
}

/// The characters of names, as the engine's lexer reads them. A letter
/// outside the Basic Multilingual Plane is two units here and counts as none.
bool isNameCharacter(QChar c)
{
    return OrvaneEngine::isNameCharacter(c.unicode());
}

/// Where the name that ends at `cursor` starts, or `cursor` when none ends
/// there. Only the run of name characters before the cursor is read; digits
/// leading that run are a number's, as in "2sin".
qsizetype nameStart(QStringView text, qsizetype cursor)
{
    if (cursor < text.size() && isNameCharacter(text[cursor]))
        return cursor;
    qsizetype start = cursor;
    for (qsizetype i = cursor; i > 0 && isNameCharacter(text[i - 1]); --i)
        if (!isDigit(text[i - 1]))
            start = i - 1;
    return start;
}

} // namespace

NameCompleter::NameCompleter(QLineEdit* line)
    : QCompleter(line)
    , line(line)
    , model(new QStandardItemModel(this))
{
    setModel(model);
    // Set on the widget rather than through QLineEdit::setCompleter(), which
    // would complete the whole line instead of the name at the cursor.
    setWidget(line);
    setCompletionMode(QCompleter::PopupCompletion);
    setCompletionRole(KeyRole);
    setCaseSensitivity(Qt::CaseSensitive); // the keys are folded already
    connect(
        this, qOverload<const QModelIndex&>(&QCompleter::activated), this, &NameCompleter::choose);
}

void NameCompleter::setCompletions(const QList<Completion>& completions)
{
    QList<std::pair<QString, const Completion*>> keyed;
    keyed.reserve(completions.size());
    for (const Completion& completion : completions)
        keyed.append({ matchKey(completion.name), &completion });
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    model->clear();
    for (const auto& [key, completion] : keyed) {
        auto* item = new QStandardItem(completion->shown);
        item->setEditable(false);
        item->setToolTip(completion->toolTip);
        item->setData(key, KeyRole);
        item->setData(completion->name, NameRole);
        item->setData(completion->isFunction, FunctionRole);
        model->appendRow(item);
    }
    if (isOffering())
        offerNames();
}

void NameCompleter::offerNames()
{
    const QString text = line->text();
    const qsizetype cursor = line->cursorPosition();
    const qsizetype start = nameStart(text, cursor);
    if (start < cursor && line->isVisible()) {
        const QStringView typed = QStringView(text).sliced(start, cursor - start);
        setCompletionPrefix(matchKey(typed));
        if (completionCount() > 0 && !namesAValue(completionPrefix())) {
            QRect under = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            under.moveLeft(under.left() - line->fontMetrics().horizontalAdvance(typed.toString()));
            // As wide as the widest offer, so that no signature is cut.
            under.setWidth(popup()->sizeHintForColumn(0) + 2 * popup()->frameWidth()
                + popup()->verticalScrollBar()->sizeHint().width());
            // No offer is current until the user moves to one, so that
            // Return still evaluates what was typed.
            complete(under);
            popup()->setCurrentIndex(QModelIndex());
            placeAboveLine(under.left());
            return;
        }
    }
    popup()->hide();
}

/// Whether the name typed is already a whole value: a constant, the last
/// result, the imaginary unit or a variable. After an operator, i in 2*i is
/// finished; offering idiv and im would only get in the way, and taking the
/// name itself would cost a Return that changes nothing.
bool NameCompleter::namesAValue(const QString& key) const
{
    const OrvaneEngine::ReservedName* reserved = OrvaneEngine::findReservedName(key.toStdWString());
    if (reserved != nullptr && reserved->kind != OrvaneEngine::ReservedKind::Command)
        return true;
    for (int row = 0; row < completionCount(); ++row) {
        const QModelIndex offer = completionModel()->index(row, 0);
        if (!offer.data(FunctionRole).toBool() && offer.data(KeyRole).toString() == key)
            return true;
    }
    return false;
}

/// Above the line rather than under it, where the value of the line shows as it is typed.
void NameCompleter::placeAboveLine(int left)
{
    const QPoint lineTop = line->mapToGlobal(QPoint(left, 0));
    popup()->move(lineTop.x(), lineTop.y() - popup()->height());
}

bool NameCompleter::isOffering() const
{
    return popup()->isVisible();
}

bool NameCompleter::hasCurrent() const
{
    return popup()->currentIndex().isValid();
}

void NameCompleter::chooseCurrent()
{
    const QModelIndex current = popup()->currentIndex();
    popup()->hide();
    if (current.isValid())
        choose(current);
}

void NameCompleter::completeOnTab()
{
    if (completionCount() == 1 && !hasCurrent())
        popup()->setCurrentIndex(completionModel()->index(0, 0));
    if (hasCurrent())
        return chooseCurrent();
    const QString shared = sharedStart();
    if (shared.size() > completionPrefix().size()) {
        // Not a whole name yet: no brackets, and the narrower offers stay open.
        emit chosen(shared, false, completionPrefix().size());
        offerNames();
    }
}

/// The longest start that every name on offer shares.
QString NameCompleter::sharedStart() const
{
    QString shared = completionModel()->index(0, 0).data(NameRole).toString();
    for (int row = 1; row < completionCount(); ++row) {
        const QString name = completionModel()->index(row, 0).data(NameRole).toString();
        qsizetype length = 0;
        while (length < shared.size() && length < name.size()
            && folded(shared.at(length)) == folded(name.at(length)))
            ++length;
        shared.truncate(length);
    }
    return shared;
}

/// Tab completes as completeOnTab() says; QCompleter itself would only close
/// the popup and let Tab move the focus on.
bool NameCompleter::eventFilter(QObject* watched, QEvent* event)
{
    // The completer watches its widget and its popup; asking for the popup
    // here before it exists would create it inside this very call.
    if (event->type() == QEvent::KeyPress && watched != widget()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && isOffering()) {
        completeOnTab();
        return true;
    }
    return QCompleter::eventFilter(watched, event);
}

void NameCompleter::choose(const QModelIndex& index)
{
    emit chosen(index.data(NameRole).toString(), index.data(FunctionRole).toBool(),
        completionPrefix().size());
}
