#include "MainWindow.h"

#include "AboutBox.h"
#include "Fonts.h"

#include <QKeyEvent>
#include <QPalette>
#include <QStatusBar>

namespace {

/// The stored value with all its digits, for copying.
QString fullText(const OrvaneEngine::BigComplex& value)
{
    OrvaneEngine::BigComplexFormat format;
    format.precision = OrvaneEngine::BigDecimal::workingPrecision;
    return QString::fromStdWString(value.toWideString(format));
}

/// Where the given number of characters (code points) ends in a QString's UTF-16 units.
int utf16Index(const QString& text, std::size_t characters)
{
    int index = 0;
    for (std::size_t counted = 0; counted < characters && index < text.size(); ++counted)
        index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return index;
}

} // namespace

MainWindow::MainWindow()
    : variablesDock(tr("Variables"), this)
    , functionsDock(tr("Functions"), this)
{
    initUi();
    initPanels();
    initMenu();
    initAccessibility();
    refreshFunctionsList();
    refreshVariablesList();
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
        { &inputBox, tr("Expression"), tr("Type an expression and press Return to evaluate it.") },
        { &calculateButton, tr("Evaluate"), tr("Evaluates the expression in the input line.") },
        { &historyBox, tr("History"),
            tr("Each expression evaluated, with its result or the reason it failed.") },
        { &liveResult, tr("Live result"), tr("What the expression being typed would give.") },
        { &reasonLabel, tr("Reason"), tr("Why the last expression failed.") },
        { &variablesDock, tr("Variables"), QString() },
        { &variablesList, tr("Variables"),
            tr("The constants, the last result and your variables, with their values. "
               "Activating one inserts its name.") },
        { &functionsDock, tr("Functions"), QString() },
        { &functionsList, tr("Functions"),
            tr("The built-in functions, then your own. Activating one inserts a call.") },
    };
    for (const Described& part : parts) {
        part.widget->setAccessibleName(part.name);
        part.widget->setAccessibleDescription(part.description);
    }
}

void MainWindow::initUi()
{
    // Names let tests and accessibility tools find the parts of the window.
    inputBox.setObjectName("inputBox");
    historyBox.setObjectName("historyBox");
    calculateButton.setObjectName("calculateButton");
    liveResult.setObjectName("liveResult");
    reasonLabel.setObjectName("reasonLabel");

    setWindowTitle(tr("Orvane"));
    setMinimumSize(500, 350);
    resize(750, 550);
    setCentralWidget(&centralWidget);
    inputBox.setFont(withPixelSize(inputBox.font(), 16));
    calculateButton.setFont(withPixelSize(calculateButton.font(), 14));
    calculateButton.setText(tr("OK"));
    calculateButton.setToolTip(tr("Evaluate the expression (Return)"));
    calculateButton.setFixedWidth(30);
    // What the line would give, in grey, while it is typed.
    QPalette grey = liveResult.palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    liveResult.setPalette(grey);
    liveResult.setTextInteractionFlags(Qt::TextSelectableByMouse);
    inputLayout.addWidget(&inputBox);
    inputLayout.addWidget(&calculateButton);
    // Tab passes through the history, which holds no text of the user's to indent.
    historyBox.setTabChangesFocus(true);
    mainLayout.addWidget(&historyBox);
    mainLayout.addLayout(&inputLayout);
    mainLayout.addWidget(&liveResult);
    centralWidget.setLayout(&mainLayout);
    // A widget of its own in the status bar, so that menus passing over it
    // with their status tips do not wipe the last reason.
    statusBar()->setObjectName("statusBar");
    statusBar()->addWidget(&reasonLabel, 1);

    connect(this, &MainWindow::expressionCalculated, &inputBox, &InputBox::addTextToHistory);
    connect(&calculateButton, &QPushButton::clicked, this, &MainWindow::onExpressionEntered);
    connect(&inputBox, &QLineEdit::returnPressed, this, &MainWindow::onExpressionEntered);
    connect(&inputBox, &InputBox::linesEntered, this, &MainWindow::onLinesEntered);
    connect(&inputBox, &InputBox::inputRefused, this, &MainWindow::showReason);
    connect(&inputBox, &QLineEdit::textChanged, this, &MainWindow::onInputChanged);
    connect(&historyBox, &HistoryView::expressionChosen, this, &MainWindow::onExpressionChosen);
    // The history's zoom keys work while typing, too.
    inputBox.installEventFilter(this);
    inputBox.setFocus();
}

/// Evaluates the input line and writes it and its outcome into the history.
void MainWindow::onExpressionEntered()
{
    const QString line = inputBox.text();
    if (line.trimmed().isEmpty())
        return;
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(line.toStdWString());
    if (!evaluation.succeeded()) {
        showFailure(evaluation);
        return;
    }
    emit expressionCalculated();
    const QString result = QString::fromStdWString(evaluation.result);
    historyBox.appendResult(
        line, result, evaluation.defined ? result : fullText(parser.context().getResult()));
    showReason(QString());
    inputBox.clear();
    inputBox.setFocus();
    if (evaluation.defined)
        refreshFunctionsList();
    refreshVariablesList();
}

/// Evaluates pasted lines one after another, each as if typed and entered.
void MainWindow::onLinesEntered(const QStringList& lines)
{
    for (const QString& line : lines) {
        inputBox.setText(line);
        onExpressionEntered();
    }
}

/// Shows the reason on the failing line and selects the text where it
/// failed, with the cursor at its start, ready to be corrected.
void MainWindow::showFailure(const OrvaneEngine::Evaluation& failure)
{
    const QString reason = tr("Error") + ": " + QString::fromStdWString(failure.failureText());
    historyBox.appendFailure(inputBox.text(), reason);
    showReason(reason);
    const QString text = inputBox.text();
    const int start = utf16Index(text, failure.column - 1);
    const int end = utf16Index(text, failure.column - 1 + failure.length);
    inputBox.setSelection(end, start - end);
    inputBox.setFocus();
}

/// Keeps the reason in the status bar until the line is edited or evaluated.
void MainWindow::showReason(const QString& reason)
{
    reasonLabel.setText(reason);
}

/// Shows what the line would give, evaluated on a copy of the variables so
/// that an assignment in it changes nothing; nothing when it fails.
void MainWindow::onInputChanged(const QString& text)
{
    // The reason was about the line as it stood; the history keeps it.
    showReason(QString());
    if (text.trimmed().isEmpty() || text.size() > longestPreviewedLine) {
        liveResult.clear();
        return;
    }
    const OrvaneEngine::Evaluation preview = parser.preview(text.toStdWString());
    liveResult.setText(
        preview.succeeded() ? "= " + QString::fromStdWString(preview.result) : QString());
}

/// Replaces the line through its undo stack, so that Ctrl+Z brings back
/// what was being typed.
void MainWindow::onExpressionChosen(const QString& expression)
{
    inputBox.selectAll();
    inputBox.insert(expression);
    inputBox.setFocus();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &inputBox && event->type() == QEvent::ShortcutOverride
        && HistoryView::isZoomKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (watched == &inputBox && event->type() == QEvent::KeyPress)
        return historyBox.zoomBy(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onHelpAbout()
{
    AboutBox aboutBox(this);
    aboutBox.exec();
}

void MainWindow::onUnitConversion(const QString& conversion)
{
    inputBox.insert(conversion);
    // Back to typing, so that Return evaluates the line.
    inputBox.setFocus();
}
