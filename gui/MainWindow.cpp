#include "MainWindow.h"

#include "AboutBox.h"
#include "Colours.h"
#include "ElidedLabel.h"
#include "Fonts.h"
#include "FunctionsPanel.h"
#include "InputBox.h"
#include "KeyboardShortcuts.h"
#include "LanguageGuide.h"
#include "LivePreview.h"
#include "ScriptRunner.h"
#include "UnitConversionMenu.h"
#include "VariablesPanel.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

#include <algorithm>

namespace {

QString failureReason(const EvaluatedLine& failure)
{
    return MainWindow::tr("Error") + ": " + failure.failure;
}

HistoryEntry historyEntry(const EvaluatedLine& evaluated)
{
    if (!evaluated.succeeded)
        return { evaluated.line, failureReason(evaluated), QString(), false };
    return { evaluated.line, evaluated.result, evaluated.fullResult, true, evaluated.defined,
        evaluated.radix };
}

/// Where the given number of characters (code points) ends in a QString's UTF-16 units.
int utf16Index(const QString& text, std::size_t characters)
{
    int index = 0;
    for (std::size_t counted = 0; counted < characters && index < text.size(); ++counted)
        index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return index;
}

/// The dock's own checked entry, which also follows the dock's close button.
void addPanelToggle(QMenu* menu, const QString& text, QDockWidget* dock)
{
    QAction* toggle = dock->toggleViewAction();
    toggle->setText(text);
    menu->addAction(toggle);
}

} // namespace

MainWindow::MainWindow()
{
    initUi();
    initEvaluation();
    initPanels();
    initGuide();
    initMenu();
    initAccessibility();
    refreshPanels(OrvaneEngine::ParserContext());
    fitToScreen();
}

void MainWindow::initUi()
{
    setWindowTitle(tr("Orvane"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    historyBox = new HistoryView(central);
    inputBox = new InputBox(central);
    calculateButton = new QPushButton(tr("OK"), central);
    liveResult = new ElidedLabel(ElidedLabel::Elision::Number, central);
    reasonLabel = new ElidedLabel(ElidedLabel::Elision::Text, this);
    angleUnitLabel = new QLabel(this);
    // Names let tests and accessibility tools find the parts of the window.
    inputBox->setObjectName("inputBox");
    historyBox->setObjectName("historyBox");
    calculateButton->setObjectName("calculateButton");
    liveResult->setObjectName("liveResult");
    reasonLabel->setObjectName("reasonLabel");
    angleUnitLabel->setObjectName("angleUnitLabel");

    inputBox->setFont(withPixelSize(inputBox->font(), 16));
    inputBox->setPlaceholderText(tr("Type an expression, e.g. sqrt(2)*pi, and press Return"));
    calculateButton->setFont(withPixelSize(calculateButton->font(), 14));
    calculateButton->setToolTip(tr("Evaluate the expression (Return)"));
    calculateButton->setFixedWidth(30);
    subdueLiveResult();
    liveResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* inputLayout = new QHBoxLayout;
    inputLayout->addWidget(inputBox);
    inputLayout->addWidget(calculateButton);
    // Tab passes through the history, which holds no text of the user's to indent.
    historyBox->setTabChangesFocus(true);
    auto* mainLayout = new QVBoxLayout(central);
    mainLayout->addWidget(historyBox);
    mainLayout->addLayout(inputLayout);
    mainLayout->addWidget(liveResult);
    // A widget of its own in the status bar, so that menus passing over it
    // with their status tips do not wipe the last reason.
    statusBar()->setObjectName("statusBar");
    statusBar()->addWidget(reasonLabel, 1);
    statusBar()->addPermanentWidget(angleUnitLabel);

    connect(calculateButton, &QPushButton::clicked, inputBox, &InputBox::enterLine);
    connect(inputBox, &InputBox::linesEntered, this, &MainWindow::onLinesEntered);
    connect(inputBox, &InputBox::inputRefused, this, &MainWindow::showReason);
    connect(inputBox, &QLineEdit::textChanged, this, &MainWindow::onInputChanged);
    connect(historyBox, &HistoryView::expressionChosen, this, &MainWindow::onExpressionChosen);
    // The history's zoom keys work while typing, too.
    inputBox->installEventFilter(this);
    inputBox->setFocus();
}

/// What the line would give shows in a quieter shade than the text, yet
/// readable on the palette of the moment, light or dark.
void MainWindow::subdueLiveResult()
{
    QPalette quiet = liveResult->palette();
    quiet.setColor(QPalette::WindowText,
        subdued(palette().color(QPalette::WindowText), palette().color(QPalette::Window)));
    liveResult->setPalette(quiet);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        subdueLiveResult();
}

/// The engine's thread, and the window's sides of its lines and of its live
/// result. Escape stops a run; otherwise it is the input line's to clear the line.
void MainWindow::initEvaluation()
{
    evaluator = new Evaluator(this);
    script = new ScriptRunner(evaluator, this);
    preview = new LivePreview(evaluator, this);
    stopScript = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopScript->setEnabled(false);
    connect(stopScript, &QShortcut::activated, script, &ScriptRunner::stop);
    connect(script, &ScriptRunner::sliceDone, this, &MainWindow::onLinesEvaluated);
    connect(script, &ScriptRunner::progressed, this, &MainWindow::onScriptProgressed);
    connect(script, &ScriptRunner::finished, this, &MainWindow::onScriptFinished);
    connect(preview, &LivePreview::shown, liveResult, &ElidedLabel::setFullText);
    connect(
        evaluator, &Evaluator::contextChanged, this,
        [this](const ContextSnapshot& context) { refreshPanels(*context); }, Qt::QueuedConnection);
}

void MainWindow::initPanels()
{
    variablesDock = new QDockWidget(tr("Variables"), this);
    functionsDock = new QDockWidget(tr("Functions"), this);
    variablesList = new VariablesPanel(variablesDock);
    functionsList = new FunctionsPanel(functionsDock);
    variablesList->setObjectName("variablesList");
    functionsList->setObjectName("functionsList");
    variablesDock->setObjectName("variablesDock");
    functionsDock->setObjectName("functionsDock");
    variablesDock->setWidget(variablesList);
    functionsDock->setWidget(functionsList);
    // A panel behind the other's tab keeps its widgets "visible" to Qt's
    // focus chain; only the panel in front may take the focus.
    for (auto [dock, list] :
        { std::pair<QDockWidget*, QListWidget*> { variablesDock, variablesList },
            std::pair<QDockWidget*, QListWidget*> { functionsDock, functionsList } })
        connect(dock, &QDockWidget::visibilityChanged, list, [list = list](bool visible) {
            list->setFocusPolicy(visible ? Qt::StrongFocus : Qt::NoFocus);
        });
    addDockWidget(Qt::RightDockWidgetArea, variablesDock);
    tabifyDockWidget(variablesDock, functionsDock);
    variablesDock->raise();
    setTabOrder(inputBox, calculateButton);
    setTabOrder(calculateButton, historyBox);
    setTabOrder(historyBox, variablesList);
    setTabOrder(variablesList, functionsList);

    connect(variablesList, &VariablesPanel::nameChosen, this, &MainWindow::typeIntoInput);
    connect(functionsList, &FunctionsPanel::functionChosen, this, &MainWindow::onFunctionChosen);
}

/// The guide stays open beside the window, which takes the focus back from
/// it so that the line can be finished and entered.
void MainWindow::initGuide()
{
    guide = new LanguageGuide(this);
    guide->setObjectName("languageGuide");
    connect(guide, &LanguageGuide::exampleChosen, this, [this](const QString& example) {
        activateWindow();
        typeIntoInput(example);
    });
    connect(guide, &LanguageGuide::functionChosen, this, [this](const QString& name) {
        activateWindow();
        onFunctionChosen(name);
    });
}

void MainWindow::initMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* save = file->addAction(tr("&Save history as…"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &MainWindow::onSaveHistory);
    file->addSeparator();
    connect(file->addAction(tr("&Exit")), &QAction::triggered, this, &QWidget::close);

    QMenu* commands = menuBar()->addMenu(tr("&Commands"));
    undoAction = commands->addAction(tr("&Undo"));
    undoAction->setObjectName("undoAction");
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(false);
    connect(undoAction, &QAction::triggered, this, &MainWindow::undo);
    commands->addSeparator();
    connect(commands->addAction(tr("&Clear history")), &QAction::triggered, this,
        &MainWindow::onClearHistory);
    connect(commands->addAction(tr("&Delete all variables")), &QAction::triggered, this,
        &MainWindow::onDeleteAllVariables);
    connect(commands->addAction(tr("Delete all &functions")), &QAction::triggered, this,
        &MainWindow::onDeleteAllFunctions);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    addPanelToggle(view, tr("&Variables"), variablesDock);
    addPanelToggle(view, tr("&Functions"), functionsDock);
    view->addSeparator();
    // Not remembered: a calculator that starts in degrees surprises more
    // than one that has to be told again.
    QAction* degrees = view->addAction(tr("Angles in &degrees"));
    degrees->setObjectName("anglesInDegreesAction");
    degrees->setCheckable(true);
    connect(degrees, &QAction::toggled, this, &MainWindow::onAnglesInDegrees);
    // Not remembered either: groups are how long numbers read best.
    QAction* groups = view->addAction(tr("&Group digits"));
    groups->setObjectName("groupDigitsAction");
    groups->setCheckable(true);
    groups->setChecked(true);
    connect(groups, &QAction::toggled, historyBox, &HistoryView::setGroupsDigits);
    connect(groups, &QAction::toggled, liveResult, &ElidedLabel::setGroupsDigits);

    auto* units = new UnitConversionMenu(menuBar());
    menuBar()->addMenu(units);
    connect(units, &UnitConversionMenu::conversionChosen, this, &MainWindow::typeIntoInput);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* languageGuide = help->addAction(tr("&Language guide"));
    languageGuide->setShortcut(QKeySequence::HelpContents);
    connect(languageGuide, &QAction::triggered, guide, &LanguageGuide::showForSearch);
    connect(help->addAction(tr("&Keyboard shortcuts")), &QAction::triggered, this,
        &MainWindow::onHelpKeyboardShortcuts);
    connect(help->addAction(tr("&About")), &QAction::triggered, this, &MainWindow::onHelpAbout);
}

/// What screen readers say of each part of the window.
void MainWindow::initAccessibility()
{
    struct Described {
        QWidget* widget;
        QString name;
        QString description;
    };
    // Qt's docks pass on only their names; their lists carry the description.
    const Described parts[] = {
        { inputBox, tr("Expression"), tr("Type an expression and press Return to evaluate it.") },
        { calculateButton, tr("Evaluate"), tr("Evaluates the expression in the input line.") },
        { historyBox, tr("History"),
            tr("Each expression evaluated, with its result or the reason it failed.") },
        { liveResult, tr("Live result"), tr("What the expression being typed would give.") },
        { reasonLabel, tr("Reason"), tr("Why the last expression failed.") },
        { angleUnitLabel, tr("Angle unit"), tr("DEG while angles are in degrees.") },
        { variablesDock, tr("Variables"), QString() },
        { variablesList, tr("Variables"),
            tr("The constants, the last result and your variables, with their values. "
               "Activating one inserts its name.") },
        { functionsDock, tr("Functions"), QString() },
        { functionsList, tr("Functions"),
            tr("The built-in functions, then your own. Activating one inserts a call.") },
    };
    for (const Described& part : parts) {
        part.widget->setAccessibleName(part.name);
        part.widget->setAccessibleDescription(part.description);
    }
}

/// The start size and the smallest size, each cut to the screen's free area,
/// whatever the scale factor makes of it.
void MainWindow::fitToScreen()
{
    const QSize available = screen()->availableGeometry().size();
    // Room for the window's frame, which is not known before it is shown.
    const QSize frame(16, 48);
    const QSize room = (available - frame).expandedTo(QSize(1, 1));
    setMinimumSize(smallestSize.boundedTo(room));
    resize(startSize.boundedTo(room));
}

/// On the first showing, before which the dock layout has no sizes to share:
/// the panels get a width at which their tabs read in full, and start wide
/// enough for a 50-digit value such as pi's, as far as the history stays the
/// wider part.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (panelsSized)
        return;
    panelsSized = true;
    sizePanels();
}

void MainWindow::sizePanels()
{
    int tabsWidth = 0;
    for (const QTabBar* tabs : findChildren<QTabBar*>())
        if (tabs->parentWidget() == this)
            tabsWidth = std::max(tabsWidth, tabs->sizeHint().width());
    for (QDockWidget* dock : { variablesDock, functionsDock })
        dock->setMinimumWidth(std::max(tabsWidth, dock->minimumSizeHint().width()));
    const int valueWidth = variablesList->widestConstantWidth();
    const int margins = 2 * variablesList->frameWidth() + 2 * variablesList->spacing() + 12;
    // The history is the main area: a value the panel cannot show whole
    // keeps its head and tail there, and its tooltip holds it all.
    resizeDocks({ variablesDock },
        { std::min({ valueWidth + margins, width() / 3, variablesDock->maximumWidth() }) },
        Qt::Horizontal);
}

/// The panels may take no more width than the history gets: it is the main area.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QMargins around = centralWidget()->layout()->contentsMargins();
    const int historyOrPanels = (width() - separator - around.left() - around.right()) / 2;
    for (QDockWidget* dock : { variablesDock, functionsDock })
        dock->setMaximumWidth(std::max(historyOrPanels, dock->minimumWidth()));
    QMainWindow::resizeEvent(event);
}

/// Evaluates typed or pasted lines one after another, each after the work
/// entered before it; the input line stays free for the next.
void MainWindow::onLinesEntered(const QStringList& lines)
{
    // The hint would hide the reason should a line fail; the undo stays in the menu.
    statusBar()->clearMessage();
    script->run(lines);
    stopScript->setEnabled(true);
}

/// Writes the lines that came back into the history and refreshes the panels
/// and the offered names, once for however many lines. The panels change
/// with successful lines only: what a failing line assigned before it failed
/// shows with the next refresh.
void MainWindow::onLinesEvaluated(const QList<EvaluatedLine>& lines, const ContextSnapshot& context)
{
    QList<HistoryEntry> entries;
    bool variablesChanged = false;
    bool functionsChanged = false;
    for (const EvaluatedLine& evaluated : lines) {
        entries.append(historyEntry(evaluated));
        if (evaluated.succeeded) {
            inputBox->addToHistory(evaluated.line);
            lastScriptFailure.reset();
            variablesChanged = true;
            functionsChanged = functionsChanged || evaluated.defined;
        } else {
            lastScriptFailure = evaluated;
        }
    }
    historyBox->appendEntries(entries);
    if (functionsChanged)
        refreshFunctionsList(*context);
    if (variablesChanged || functionsChanged)
        refreshVariablesList(*context);
}

/// A run that goes on: the status bar says how far it has got and how to stop it.
void MainWindow::onScriptProgressed(qsizetype done, qsizetype total)
{
    showReason(tr("Evaluating line %1 of %2; Escape stops.")
                   .arg(locale().toString(done + 1), locale().toString(total)));
}

/// The run's last line, when it failed, gives the reason in the status bar;
/// the live result, held back while lines ran, is asked for again.
void MainWindow::onScriptFinished(qsizetype notReached)
{
    stopScript->setEnabled(false);
    if (notReached > 0)
        showReason(notReached == 1
                ? tr("Stopped: 1 line was not evaluated.")
                : tr("Stopped: %1 lines were not evaluated.").arg(locale().toString(notReached)));
    else if (lastScriptFailure)
        showFailure(*lastScriptFailure);
    else
        showReason(QString());
    askPreview();
    inputBox->setFocus();
}

/// The failed line comes back into the input with the failing part selected,
/// ready to be corrected, unless the next line is being typed there already:
/// that is not to be lost.
void MainWindow::showFailure(const EvaluatedLine& failure)
{
    if (!inputBox->text().isEmpty()) {
        showReason(failureReason(failure));
        return;
    }
    inputBox->insert(failure.line);
    selectFailure(failure);
}

/// Shows the reason and selects the text of the line where it failed, with
/// the cursor at its start, ready to be corrected.
void MainWindow::selectFailure(const EvaluatedLine& failure)
{
    showReason(failureReason(failure));
    const int start = utf16Index(failure.line, failure.column - 1);
    const int end = utf16Index(failure.line, failure.column - 1 + failure.length);
    inputBox->setSelection(end, start - end);
    inputBox->setFocus();
}

/// Keeps the reason in the status bar until the line is edited or evaluated.
void MainWindow::showReason(const QString& reason)
{
    reasonLabel->setFullText(reason);
}

void MainWindow::onInputChanged()
{
    // The reason was about the line as it stood; the history keeps it.
    if (!script->isRunning())
        showReason(QString());
    askPreview();
}

/// Shows what the line would give, evaluated on a copy of the variables so
/// that an assignment in it changes nothing; nothing when it fails. While
/// entered lines run, the value could come from the context before them, so
/// none shows until they have all come back.
void MainWindow::askPreview()
{
    if (script->isRunning())
        preview->clear();
    else
        preview->ask(inputBox->text());
}

/// Replaces the line through its undo stack, so that Ctrl+Z brings back
/// what was being typed.
void MainWindow::onExpressionChosen(const QString& expression)
{
    inputBox->selectAll();
    inputBox->insert(expression);
    inputBox->setFocus();
}

/// Types a name, a conversion or an example at the cursor, and goes back to
/// the line, so that Return evaluates it.
void MainWindow::typeIntoInput(const QString& text)
{
    inputBox->insert(text);
    inputBox->setFocus();
}

/// Types a call with the cursor between its brackets.
void MainWindow::onFunctionChosen(const QString& name)
{
    if (inputBox->isReadOnly())
        return;
    inputBox->insert(name + "()");
    inputBox->setCursorPosition(std::max(0, inputBox->cursorPosition() - 1));
    inputBox->setFocus();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == inputBox && event->type() == QEvent::ShortcutOverride
        && HistoryView::isZoomKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (watched == inputBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Z on a line with nothing to undo undoes the last destructive command.
        if (key->matches(QKeySequence::Undo) && inputBox->text().isEmpty()
            && pendingUndo != Undoable::Nothing) {
            undo();
            return true;
        }
        return historyBox->zoomBy(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onHelpKeyboardShortcuts()
{
    KeyboardShortcuts shortcuts(this);
    shortcuts.exec();
}

void MainWindow::onHelpAbout()
{
    AboutBox aboutBox(this);
    aboutBox.exec();
}

void MainWindow::refreshPanels(const OrvaneEngine::ParserContext& context)
{
    refreshFunctionsList(context);
    refreshVariablesList(context);
}

void MainWindow::refreshVariablesList(const OrvaneEngine::ParserContext& context)
{
    variablesList->refresh(context);
    inputBox->setCompletions(
        functionsList->completions(context) + VariablesPanel::completions(context));
}

void MainWindow::refreshFunctionsList(const OrvaneEngine::ParserContext& context)
{
    functionsList->refresh(context);
}

/// The panels follow once the evaluator has come to it, after the lines
/// before; the live result is asked for again, to come after it too.
void MainWindow::onDeleteAllVariables()
{
    evaluator->deleteAllVariables();
    askPreview();
    offerUndo(Undoable::DeletedVariables, tr("&Undo Delete all variables"),
        tr("Variables deleted: Ctrl+Z on the empty input line, or Commands → Undo, "
           "brings them back."));
}

void MainWindow::onDeleteAllFunctions()
{
    evaluator->deleteAllFunctions();
    askPreview();
    offerUndo(Undoable::DeletedFunctions, tr("&Undo Delete all functions"),
        tr("Functions deleted: Ctrl+Z on the empty input line, or Commands → Undo, "
           "brings them back."));
}

void MainWindow::onClearHistory()
{
    clearedHistory = historyBox->entries();
    historyBox->clearHistory();
    offerUndo(Undoable::ClearedHistory, tr("&Undo Clear history"),
        tr("History cleared: Ctrl+Z on the empty input line, or Commands → Undo, brings it "
           "back."));
}

/// Nothing is saved unless asked for: the history lives as long as the window.
void MainWindow::onSaveHistory()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save history"),
        QDir::home().filePath("orvane-history.txt"), tr("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!saveHistory(path, reason))
        QMessageBox::warning(this, tr("Save history"),
            tr("The history could not be saved to %1: %2")
                .arg(QDir::toNativeSeparators(path), reason));
}

bool MainWindow::saveHistory(const QString& path, QString& reason) const
{
    // Written aside and renamed over the file at the end, so that a failure
    // leaves no half-written history in the place of an earlier one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)
        && file.write(historyBox->savedText().toUtf8()) >= 0 && file.commit())
        return true;
    reason = file.errorString();
    return false;
}

/// Only the last destructive command can be undone: each takes the place of the one before.
void MainWindow::offerUndo(Undoable what, const QString& undoText, const QString& done)
{
    if (pendingUndo == Undoable::ClearedHistory && what != Undoable::ClearedHistory)
        clearedHistory.clear();
    pendingUndo = what;
    undoAction->setText(undoText);
    undoAction->setEnabled(true);
    statusBar()->showMessage(done, undoHintTime);
}

/// What was deleted comes back after the lines entered before; a variable
/// or function defined again since keeps its new value.
void MainWindow::undo()
{
    switch (pendingUndo) {
    case Undoable::ClearedHistory:
        historyBox->restoreEntries(std::exchange(clearedHistory, {}));
        break;
    case Undoable::DeletedVariables:
        evaluator->restoreDeletedVariables();
        askPreview();
        break;
    case Undoable::DeletedFunctions:
        evaluator->restoreDeletedFunctions();
        askPreview();
        break;
    case Undoable::Nothing:
        return;
    }
    pendingUndo = Undoable::Nothing;
    undoAction->setText(tr("&Undo"));
    undoAction->setEnabled(false);
    statusBar()->clearMessage();
}

/// Lines entered before the change keep the unit they were entered with.
void MainWindow::onAnglesInDegrees(bool inDegrees)
{
    evaluator->setAnglesInDegrees(inDegrees);
    angleUnitLabel->setText(inDegrees ? tr("DEG") : QString());
    askPreview();
}
