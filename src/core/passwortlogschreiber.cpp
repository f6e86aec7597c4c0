#include "core/passwortlogschreiber.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/logdatei.h"
#include "core/meldung.h"
#include "core/passwortlog.h"
#include "core/state.h"
#include "core/sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

QString zeitstempelJetzt()
{
    return LogZeitstempel(uhr() ? uhr()() : QDateTime::currentDateTime());
}

} // namespace

void PasswortlogUhrSetzen(std::function<QDateTime()> neu)
{
    uhr() = std::move(neu);
}

QString PasswortlogPfad()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Passwort/Passwoerter.txt"));
}

PasswortlogSchreiber::PasswortlogSchreiber(bool ordnerAnlegen) : m_pfad(PasswortlogPfad())
{
    // Created when missing, else opened for appending; nothing is written yet.
    // The log holds passwords: it is appended to only as the program's own
    // file (0600, never through a link) in a folder of the user's alone
    // (0700), reached from the program folder through folders nobody else
    // may write.
    QString grund;
    if (!ordnerAnlegen && !QFileInfo(QFileInfo(m_pfad).absolutePath()).isDir())
        grund = QStringLiteral("Ordner fehlt");
    else
        grund = EigeneDateiAnhaengen(m_pfad, {});
    if (!grund.isEmpty()) {
        DebuglogStill(QStringLiteral("Passwortlog nicht geöffnet: ") + grund);
        Meldung(QStringLiteral("Pfad zum Logfile überprüfen!\r\n") + QDir::toNativeSeparators(m_pfad),
                MB::Information, QStringLiteral("Kann Logfile nicht schreiben"));
        return;
    }
    m_offen = true;
}

PasswortlogSchreiber::~PasswortlogSchreiber()
{
    schliessen();
}

void PasswortlogSchreiber::schreiben(const QString& login, const QString& passwort, const QString& status,
                                     bool verschluesseln)
{
    PasswortlogEintrag e;
    e.zeitstempel = zeitstempelJetzt();
    e.login = login;
    e.passwort = verschluesseln ? PasswortVerschluesseln(passwort, PasswortlogSchluesselAktuell()) : passwort;
    e.status = status;
    e.bediener = AngemeldeterUser() + QStringLiteral(" auf ") + Rechnername();
    e.produkt = QStringLiteral("Kavrilon");
    anhaengen(PasswortlogZeile(e));
}

void PasswortlogSchreiber::schreibenVierFelder(const QString& login, const QString& passwort,
                                               const QString& status)
{
    PasswortlogEintrag e;
    e.zeitstempel = zeitstempelJetzt();
    e.login = login;
    e.passwort = passwort;
    e.status = status;
    e.vierFelder = true;
    anhaengen(PasswortlogZeile(e));
}

void PasswortlogSchreiber::schliessen()
{
    m_offen = false;
}

void PasswortlogSchreiber::anhaengen(const QString& zeile)
{
    if (!m_offen)
        return;
    // Each line again by the same rules: a link or another's file planted
    // since the opening gets no password.
    if (const QString grund = EigeneTextzeileAnhaengen(m_pfad, zeile); !grund.isEmpty())
        DebuglogStill(QStringLiteral("Passwortlog nicht geschrieben: ") + grund);
}
