/*
 * Reads and replaces the records of accounts left by cut-off import runs. Reading checks the
 * folder, then gathers the accounts of the files in name order, and a single refused file empties
 * the whole result. Replacing writes the new records completely before it removes the old ones, so
 * a failure on the way leaves the old ones in place. Both directions share the line prefixes and
 * the rule that the first ";" ends the login.
 */
#include "import/abbruchvermerk.h"

#include "core/eigenedatei.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <unistd.h>

namespace {

const QString Kopf = QStringLiteral("Importdatei=");
const QString LogKopf = QStringLiteral("Importlog=");

// A relative path is made absolute, so the record does not depend on the working directory of a
// later run.
QString dateischluessel(const QString& importdatei)
{
    return importdatei.trimmed().isEmpty() ? QString() : QFileInfo(importdatei).absoluteFilePath();
}

// A value that would break its line is not written.
bool zeilentauglich(const QString& wert)
{
    return !wert.contains(QLatin1Char('\n')) && !wert.contains(QLatin1Char('\r'));
}

} // namespace

QString AbbruchvermerkOrdner()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Import/Abgebrochen/"));
}

Abbruchvermerke AbbruchvermerkeLesen()
{
    Abbruchvermerke v;
    const QString ordner = AbbruchvermerkOrdner();
    // The folder itself first: one that is not the program's own is not read.
    if (const QString grund = EigenenOrdnerPruefen(ordner); !grund.isEmpty()) {
        v.verweigert = EigeneDateiVerweigert(ordner, grund);
        return v;
    }
    QSet<QString> gesehen;
    const QDir dir(ordner);
    // Names begin with the time stamp, so name order is oldest first. QDir::System also lists
    // broken links and special files, which then reach the check instead of being passed over.
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::System, QDir::Name)) {
        const EigeneDateiGelesen g = EigeneDateiLesen(info.absoluteFilePath());
        if (g.stand == EigeneDateiGelesen::Fehlt)
            continue;
        if (!g.gelesen()) {
            // Drops the accounts gathered so far: the caller gets either everything or only the
            // reason.
            v = {};
            v.verweigert = g.meldung(info.absoluteFilePath());
            return v;
        }
        const QStringList zeilen = QString::fromUtf8(g.inhalt).split(QLatin1Char('\n'));
        if (zeilen.isEmpty() || !zeilen.first().startsWith(Kopf))
            continue;
        v.dateien << info.absoluteFilePath();
        QString importlog;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QString z = zeilen.at(i).trimmed();
            // Only the second line can name the log; without it the accounts carry an empty
            // importlog.
            if (i == 1 && z.startsWith(LogKopf)) {
                importlog = z.mid(LogKopf.size()).trimmed();
                continue;
            }
            const qsizetype teil = z.indexOf(QLatin1Char(';'));
            // Skips lines without both parts. In "anna1;CN=Anna;x" the first ";" is at 5, so the
            // login is "anna1" and the rest, further ";" included, is the distinguished name.
            if (teil <= 0 || teil == z.size() - 1)
                continue;
            AbgebrochenesKonto k{z.left(teil), z.mid(teil + 1), importlog};
            const QString dnSchluessel = AdsDnSchluessel(k.dn);
            // Duplicates are judged by the key of the distinguished name, not by login; the oldest
            // record's entry stays.
            if (gesehen.contains(dnSchluessel))
                continue;
            gesehen.insert(dnSchluessel);
            v.konten << k;
        }
    }
    return v;
}

bool AbbruchvermerkeErsetzen(const QString& importdatei, const QStringList& alte,
                             const QList<AbgebrochenesKonto>& konten)
{
    // One record per import log, in the order the accounts come.
    QStringList logs;
    for (const AbgebrochenesKonto& k : konten)
        if (!logs.contains(k.importlog))
            logs << k.importlog;
    const QString ordner = AbbruchvermerkOrdner();
    const QString stamm = ordner + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QStringList neu;
    // Removes the records begun in this call; its false is passed straight on as the result.
    const auto verwerfen = [&neu] {
        for (const QString& n : std::as_const(neu))
            QFile::remove(n);
        return false;
    };
    int n = 0;
    for (const QString& log : std::as_const(logs)) {
        QByteArray text = (Kopf + dateischluessel(importdatei)).toUtf8() + "\r\n";
        if (!log.isEmpty() && zeilentauglich(log))
            text += (LogKopf + log).toUtf8() + "\r\n";
        for (const AbgebrochenesKonto& k : konten) {
            // A ";" in the login or a line break in either value would be split differently on
            // reading back.
            if (k.importlog != log || k.login.contains(QLatin1Char(';')) || !zeilentauglich(k.login) ||
                !zeilentauglich(k.dn) || k.login.isEmpty() || k.dn.isEmpty())
                continue;
            text += (k.login + u';' + k.dn).toUtf8() + "\r\n";
        }
        int fd = -1;
        QString pfad;
        // The counter runs on across the logs: the first file has the bare time stamp, the next
        // ends in _1, up to _999. Paths in `alte` are skipped because they are deleted at the end,
        // which would take a new record with them.
        for (; n < 1000 && fd < 0; ++n) {
            pfad = stamm + (n == 0 ? QString() : u'_' + QString::number(n)) + QStringLiteral(".txt");
            if (alte.contains(pfad))
                continue;
            fd = EigeneDateiNeuOeffnen(pfad);
        }
        if (fd < 0)
            return verwerfen();
        QFile f;
        // Once open, the QFile closes the descriptor; when opening fails it must be closed here.
        if (!f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return verwerfen();
        }
        neu << pfad;
        // The flush brings out write errors, such as a full disk, while the old records still
        // exist.
        if (f.write(text) != text.size() || !f.flush())
            return verwerfen();
    }
    // With no accounts the loop above does not run, and the call just clears the old records.
    for (const QString& alt : alte)
        QFile::remove(alt);
    return true;
}
