/*
 * Reads version and checksum files, appends log lines, names backups and closes the windows for
 * the updater. The only state kept here is a replaceable clock, which stamps the log lines; the
 * backup name takes its moment from the caller. Failures come back as false, an empty string or
 * unchanged fields.
 */
#include "updater/modMain.h"

#include "core/ansi.h"
#include "core/state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>

namespace {

std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

} // namespace

QString VersionsdateiLesen(const QString& pfad, Versionsdaten& daten)
{
    QFile f(pfad);
    if (f.open(QIODevice::ReadOnly)) {
        // Reads at most 64 KiB. "A\r\nB\r\n" splits into three pieces; the empty last one is
        // dropped, so versionsdatum keeps its old value.
        QStringList zeilen = AnsiDekodieren(f.read(64 * 1024)).split(u'\n');
        QString* ziele[] = {&daten.versionstext, &daten.serverversion, &daten.versionsdatum};
        // The last piece after a final line break is no line.
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        for (int i = 0; i < 3 && i < zeilen.size(); ++i) {
            QString z = zeilen.at(i);
            if (z.endsWith(u'\r'))
                z.chop(1);
            *ziele[i] = z;
        }
    }
    return daten.versionstext + QStringLiteral("\r\n") + daten.serverversion + QStringLiteral("\r\n") +
           daten.versionsdatum;
}

bool UpdateLogZeile(qint16 stufe, const QString& text)
{
    const QString ordner = ProgrammUnterpfad(QStringLiteral("Logs/Debug"));
    // mkdir creates one level only, so a missing Logs folder makes this return false.
    if (!QDir(ordner).exists() && !QDir().mkdir(ordner))
        return false;
    const QDateTime jetzt = UpdaterJetzt();
    const QString zeile = jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(": ") +
                          text + QStringLiteral(" (") + QString::number(stufe) + QStringLiteral(")");
    return AnsiZeileAnhaengen(ordner + QStringLiteral("/Kavrilon_Debuglog.txt"), zeile);
}

void AlleFensterSchliessen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
}

void UpdaterUhrSetzen(std::function<QDateTime()> u)
{
    uhr() = std::move(u);
}

QDateTime UpdaterJetzt()
{
    // An empty function counts as unset; calling it would throw.
    return uhr() ? uhr()() : QDateTime::currentDateTime();
}

QString Sicherungskopie(const QDateTime& zeit)
{
    return kProgrammdatei + u'_' + zeit.toString(QStringLiteral("dd_MM_yyyy_HH_mm_ss")) +
           QStringLiteral(".sik");
}

QString PruefsummeLesen(const QByteArray& inhalt, const QString& dateiname)
{
    // Group 2 stays empty for a bare digest, which then matches whatever dateiname is. The first
    // fitting line wins, and names compare case-sensitively.
    static const QRegularExpression zeile(QStringLiteral(R"(^([0-9A-Fa-f]{64})(?:[ \t]+\*?(.*))?$)"));
    for (QString z : QString::fromLatin1(inhalt).split(u'\n')) {
        // Trimming also removes the \r of CRLF files, which would stop a bare digest from
        // matching.
        z = z.trimmed();
        const auto m = zeile.match(z);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(2).trimmed();
        if (name.isEmpty() || name == dateiname)
            return m.captured(1).toLower();
    }
    return {};
}
