// orvane: the desktop calculator.

#include "MainWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // The application object must exist before any widget, so it comes ahead of the window.
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/icons/orvane.svg"));
    MainWindow window;
    window.show();
    return QApplication::exec();
}
