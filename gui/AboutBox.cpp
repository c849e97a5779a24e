/*
 * Builds one HTML text from compile-time constants and shows it in a dialog fixed to the size of
 * that text. The constructor does all the work, and its order matters: the text is set and
 * measured first, the browser is pinned to the result, and the dialog takes its own size from the
 * filled layout.
 */
#include "AboutBox.h"
#include "Version.h"

#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QSpacerItem>

#include <cmath>
#include <string>

namespace {

// The empty wide literal joins the macro into one wide string, so the macro must expand to a
// string literal.
const std::wstring version = L"" ORVANE_VERSION;
const std::wstring releaseDate = L"" ORVANE_RELEASE_DATE;
const std::wstring milestone = L"Milestone 3";
const std::wstring copyright = L"Copyright \u00a9 2026 the Orvane developers";
// As LICENSE and the package's copyright file give it.
const std::wstring licence = L"Licensed under the GNU General Public License, version 3 or later";
const std::wstring projectPage = L"https://orvane.org";

// The parts go into the HTML unescaped, so none may hold a bare < or &.
std::wstring aboutText()
{
    std::wstring text = L"Orvane v" + version + L" (";
    // An empty milestone takes its comma with it, leaving "(released …)".
    if (!milestone.empty())
        text += milestone + L", ";
    text += L"released " + releaseDate + L")<br>";
    text += copyright + L"<br>" + licence;
    text += L"<br><a href='" + projectPage + L"'>" + projectPage + L"</a>";
    return text;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Orvane"));
    textBrowser.setHtml(QString::fromStdWString(aboutText()));
    // Without this a click would make the browser try to load the page in itself.
    textBrowser.setOpenExternalLinks(true);
    textBrowser.setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    // The text lies on the dialog's own background rather than a white field.
    QPalette palette;
    palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Window));
    textBrowser.setPalette(palette);
    textBrowser.setLineWrapMode(QTextEdit::NoWrap);
    textBrowser.document()->adjustSize();
    const QSizeF documentSize = textBrowser.document()->documentLayout()->documentSize();
    // The browser takes exactly the size of its text; scroll bars would only
    // eat into that space and hide the last line.
    const QSize textSize(static_cast<int>(std::lround(documentSize.width())),
        static_cast<int>(std::lround(documentSize.height())));
    textBrowser.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBrowser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBrowser.setMaximumSize(textSize);
    textBrowser.setMinimumSize(textSize);
    closeButton.setText(tr("&Close"));
    textBrowser.setAccessibleName(tr("About Orvane"));
    textBrowser.setAccessibleDescription(tr("The program's version, licence and home."));
    closeButton.setAccessibleName(tr("Close"));
    closeButton.setAccessibleDescription(tr("Closes this window."));

    layout.addWidget(&textBrowser, 1, 0, 1, -1);
    layout.addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 1);
    // This spacer and its twin in column 2 stretch equally and keep the button centred.
    layout.addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
    layout.addWidget(&closeButton, 3, 1);
    layout.addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
    setLayout(&layout);
    // The hint counts only what the layout already holds, so this follows the last item added.
    setMaximumSize(sizeHint());
    setMinimumSize(sizeHint());
    connect(&closeButton, &QPushButton::clicked, this, &QDialog::close);
}
