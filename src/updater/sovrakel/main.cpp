/*
 * Starts Qt, takes the program path from the executable's folder, prepares the dialogs, then shows
 * the one window and runs the event loop.
 */
#include "core/gui/dialoge.h"
#include "core/state.h"
#include "updater/frmOnlineupdate.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sovrakel"));
    ProgrammpfadSetzen(QCoreApplication::applicationDirPath());
    DialogtexteDeutschLaden();
    DialogeInstallieren();
    frmOnlineupdate fenster;
    fenster.show();
    return QApplication::exec();
}
