#include "app/dateizeigen.h"

#include "core/meldung.h"
#include "core/state.h"
#include "platform/tabelle/tabelle.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

Desktop& desktop()
{
    static Desktop d;
    return d;
}

// The desktop's default program for the kind, as xdg-mime reports it.
bool xdgProgrammVorhanden(const QString& pfad)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    const QString art = QFileInfo(pfad).isDir() ? QStringLiteral("inode/directory")
                                                : QMimeDatabase().mimeTypeForFile(pfad).name();
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), art});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitCode() == 0 && !p.readAllStandardOutput().trimmed().isEmpty();
}

bool desktopOeffnen(const QString& pfad)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

bool programmVorhanden(const QString& pfad)
{
    return desktop().programmVorhanden ? desktop().programmVorhanden(pfad) : xdgProgrammVorhanden(pfad);
}

bool oeffnen(const QString& pfad)
{
    return desktop().oeffnen ? desktop().oeffnen(pfad) : desktopOeffnen(pfad);
}

class Tabellen : public TabellenAnwendung {
public:
    bool oeffnen(const QString& pfad, QString* fehler) override
    {
        const bool da = DateiZeigen(pfad, QStringLiteral("Die Tabelle"));
        if (!da && fehler)
            *fehler = QStringLiteral("Datei nicht gefunden: ") + QDir::toNativeSeparators(pfad);
        return da;
    }
};

} // namespace

void DesktopSetzen(Desktop d)
{
    desktop() = std::move(d);
}

bool DateiZeigen(const QString& datei, const QString& was)
{
    const QFileInfo info(datei);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.isFile()) {
        Meldung(was + QStringLiteral(" wurde nicht gefunden:\r\n") + name, MB::Exclamation, was);
        return false;
    }
    if (programmVorhanden(datei) && oeffnen(datei))
        return true;
    const QString ordner = info.absolutePath();
    QString text = was + QStringLiteral(" ist gespeichert unter:\r\n") + name +
                   QStringLiteral("\r\n\r\nAuf diesem Rechner ist kein Programm eingerichtet, das sie öffnet.");
    if (!programmVorhanden(ordner)) {
        Meldung(text, MB::Information, was);
        return true;
    }
    text += QStringLiteral("\r\nSoll der Ordner geöffnet werden?");
    if (Meldung(text, MB::YesNo | MB::Information, was) == MB::AntwortYes)
        oeffnen(ordner);
    return true;
}

TabellenAnwendung& DesktopTabellen()
{
    static Tabellen t;
    return t;
}

void DesktopTabellenInstallieren()
{
    TabellenAnwendungSetzen(&DesktopTabellen());
    TabellenOrdnerSetzen(ProgrammUnterpfad(QStringLiteral("Export")));
}
