#pragma once

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextEdit>

class QColor;
class QKeyEvent;
class QMenu;
class QTextBlock;

/// One evaluation as the history keeps it, whole, for copying and typing again.
struct HistoryEntry {
    QString expression;
    /// The result as shown (50 digits), or the reason the evaluation failed.
    QString outcome;
    /// The result with all its digits; empty for a failure.
    QString fullResult;
    bool succeeded = false;
    /// The line defined a function: the outcome is its definition, words rather than a value.
    bool defined = false;
    /// The base the value is written in, as its evaluation said.
    int radix = 10;
};

/// The scrolling record of evaluations: each entry is the line as typed, in
/// blue, over its indented result in dark green or its failure in red. A
/// value's digits are set in groups, and its lines break between them. Each
/// paragraph carries its entry, so that its parts can be copied or typed again.
class HistoryView : public QTextEdit {
    Q_OBJECT

public:
    static constexpr int basePixelSize = 12;
    static constexpr int minimumPixelSize = 6;
    static constexpr int maximumPixelSize = 72;
    /// How much one zoom key or one wheel notch changes the size, in pixels.
    static constexpr int zoomStep = 1;
    /// Longer lines are shown by their two ends: laying out a paragraph of
    /// 100,000 characters would freeze the window for a second. The entry
    /// keeps the whole line for copying.
    static constexpr int longestShownLine = 2000;

    explicit HistoryView(QWidget* parent = nullptr);

    /// Appends the entries in one edit, so that the view is laid out and
    /// scrolled once for all of them.
    void appendEntries(const QList<HistoryEntry>& entries);
    void clearHistory();
    /// Every entry, oldest first: what Clear history would take.
    QList<HistoryEntry> entries() const;
    /// Puts entries taken by clearing back before those added since.
    void restoreEntries(const QList<HistoryEntry>& earlier);
    /// The history as plain text for saving: each expression on a line of
    /// its own, then, indented, its result with every digit it holds or the
    /// reason it failed.
    QString savedText() const;

    /// The size of the history text, changed by zooming.
    int pixelSize() const { return font().pixelSize(); }
    /// Whether the key is one of the zoom keys: Ctrl with plus, equals, minus or 0.
    static bool isZoomKey(const QKeyEvent* event);
    /// Zooms as a zoom key asks; false, doing nothing, for any other key. The
    /// window sends the keys typed in the input line here too.
    bool zoomBy(QKeyEvent* event);

    /// Whether values show their digits in groups; they do from the start.
    void setGroupsDigits(bool groups);
    bool groupsDigits() const { return groupingDigits; }

    /// Builds the context menu for a point of the viewport: the copy actions
    /// for the entry there (disabled where there is none), then the standard
    /// Copy and Select All. The caller owns the menu.
    QMenu* createEntryMenu(const QPoint& viewportPosition);

signals:
    /// Emitted when the user double-clicks either line of an entry.
    void expressionChosen(const QString& expression);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    struct EntryLook;
    EntryLook currentLook() const;
    void writeEntry(QTextCursor& cursor, const HistoryEntry& entry, const EntryLook& look);
    void drawFocusFrame();
    void drawContinuationMarks();
    void announce(int position, const QString& text);
    const HistoryEntry* entryAt(const QPoint& viewportPosition) const;
    QPointF toDocument(const QPoint& viewportPosition) const;
    void zoomTo(int pixels);
    void applyHangingIndents();
    void remeasureValues();
    void fitImaginaryLines(const QTextBlock& from);
    QTextBlockFormat outcomeParagraph() const;
    QTextBlockFormat imaginaryParagraph() const;
    qreal indentWidth() const;

    /// Wheel rotation not yet turned into zoom steps: high-resolution wheels
    /// send fractions of a notch.
    int pendingWheelDelta = 0;
    bool groupingDigits = true;
};
