#include "app/programmordner.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "directory/rechte.h"
#include "platform/fileserver/trustee.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct RechteEintragText {
    QString trustee;
    QString recht;
    QString aktion;
};

// Administrator, Administrators group, local system account. Authenticated
// users get no right of their own: only administrators run the program, and
// a configuration every account could change would steer what the program
// later does with administrator rights.
const QList<RechteEintragText>& eintraege()
{
    static const QList<RechteEintragText> e = {
        {QStringLiteral("Administrator"), QStringLiteral(" /full"), QStringLiteral(" /dir /grant")},
        {Sid::Administratoren, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set")},
        {Sid::System, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set")},
    };
    return e;
}

QString ohneTrenner(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(u'/'))
        pfad.chop(1);
    return pfad;
}

// The rights entries on one folder, through the rights routine when the
// domain's file servers hold the folder; otherwise the folder lies on this
// machine's own disk: no other local account may write into it.
void rechteSetzen(const QString& ordner)
{
    if (OrdnerErreichbar(ordner)) {
        for (const RechteEintragText& e : eintraege()) {
            const QString r = VerzeichnisrechteSetzen(ordner, e.trustee, e.recht, e.aktion, false);
            if (r != QLatin1String("OK"))
                Debuglog(QStringLiteral("!!!FEHLER!!! ") + ordner + QStringLiteral(": ") + r);
        }
        return;
    }
    QFile f(ordner);
    if (!QFileInfo(ordner).isDir()) {
        Debuglog(QStringLiteral("!!!FEHLER!!! Fehler beim Setzen der Verzeichnisrechte: Verzeichnis: ") + ordner +
                 QStringLiteral(" nicht gefunden. -> Abbruch"));
        return;
    }
    const QFileDevice::Permissions ohneFremde =
        f.permissions() & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (f.setPermissions(ohneFremde))
        Debuglog(QStringLiteral("OK! Setzen der Verzeichnisrechte auf -> ") + ordner +
                 QStringLiteral(" (lokaler Ordner: Schreiben nur für den Eigentümer)"));
    else
        Debuglog(QStringLiteral("!!!FEHLER!!! Setzen der Verzeichnisrechte auf ") + ordner +
                 QStringLiteral(" -> wahrscheinlich keine Rechte gesetzt!"));
}

} // namespace

QStringList Programmordner()
{
    return {QStringLiteral("Logs"),        QStringLiteral("Logs/Import"),
            QStringLiteral("Logs/Abgleich"), QStringLiteral("Logs/Versetzung"),
            QStringLiteral("Logs/Fehler"), QStringLiteral("Logs/Debug"),
            QStringLiteral("Logs/Passwort"), QStringLiteral("Config"),
            QStringLiteral("Import"),      QStringLiteral("Export"),
            QStringLiteral("Protokoll"),   QStringLiteral("Vorlagen"),
            QStringLiteral("Config/Forms"), QStringLiteral("Config/Versetzungsplanung")};
}

void ProgrammordnerAnlegen()
{
    const QDir programm(Modul.Programmpfad);
    for (const QString& ordner : Programmordner()) {
        if (!QFileInfo(programm.filePath(ordner)).isDir())
            programm.mkdir(ordner); // one level; a failure is passed over
    }
    // The password log's folder is the operator's alone.
    QFile::setPermissions(programm.filePath(QStringLiteral("Logs/Passwort")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void ProgrammordnerEinrichten()
{
    rechteSetzen(ohneTrenner(Modul.Programmpfad));
    ProgrammordnerAnlegen();
    for (const char* ordner : {"Config", "Config/Forms", "Config/Versetzungsplanung", "Logs", "Vorlagen"})
        rechteSetzen(Modul.Programmpfad + QLatin1String(ordner));
}
