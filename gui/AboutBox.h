#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QTextBrowser>

/// The about dialog: name, version, milestone, build date, copyright, licence and project link.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent);

private:
    QGridLayout layout;
    QTextBrowser textBrowser;
    QPushButton closeButton;
};
