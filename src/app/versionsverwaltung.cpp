#include "app/versionsverwaltung.h"

#include "app/version.h"
#include "core/debuglog.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The versions whose settings files this version can take over.
const QStringList AlteVersionen = {QStringLiteral("2004"), QStringLiteral("2005"), QStringLiteral("2007"),
                                   QStringLiteral("2009"), QStringLiteral("2015"), QStringLiteral("2018"),
                                   QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2021")};

QString ordnerOhneTrenner(QString ordner)
{
    while (ordner.size() > 1 && (ordner.endsWith(u'/') || ordner.endsWith(u'\\')))
        ordner.chop(1);
    return ordner;
}

// The file of that name in the folder, whatever the letter case of its name
// (the older version's files come from a system that ignores it).
QString dateiImOrdner(const QString& ordner, const QString& name)
{
    const QDir dir(ordner);
    const QString genau = dir.filePath(name);
    if (QFileInfo(genau).isFile())
        return genau;
    const QStringList treffer = dir.entryList({name}, QDir::Files | QDir::Hidden);
    return treffer.isEmpty() ? QString() : dir.filePath(treffer.first());
}

// Copies the file, replacing the target; the error's description when it fails.
QString kopieren(const QString& quelle, const QString& ziel)
{
    if (!QFileInfo(QFileInfo(ziel).path()).isDir())
        return VBFehlertext(VBFehler::PfadNichtGefunden);
    if (QFileInfo::exists(ziel) && !QFile::remove(ziel))
        return VBFehlertext(VBFehler::ZugriffVerweigert);
    QFile f(quelle);
    if (!f.copy(ziel))
        return VBFehlertext(f.error() == QFileDevice::OpenError ? VBFehler::DateiNichtGefunden
                                                                : VBFehler::ZugriffVerweigert);
    return {};
}

void fehlendMelden(const QString& datei, const QString& ordner)
{
    const QString text =
        QStringLiteral("Konnte die Datei <") + datei + QStringLiteral("> nicht im Pfad ") + ordner +
        QStringLiteral(" finden!");
    Meldung(text, MB::Critical, QStringLiteral("Fehler bei Übernahme"));
    Debuglog(text);
}

VersionsErgebnis uebernehmen(const QString& alteVersion, const QString& alterOrdner)
{
    VersionsErgebnis ergebnis;
    Meldung(QStringLiteral("Übernahme Einstellungen wird gestartet!"), MB::OK);
    Debuglog(QStringLiteral("Übernahme Einstellungen aus Version ") + alteVersion +
             QStringLiteral(" wird gestartet!"));
    QString fehler;
    // The legacy settings file into the program folder.
    if (const QString ini = dateiImOrdner(alterOrdner, QStringLiteral("Kavrilon.ini")); !ini.isEmpty())
        fehler = kopieren(ini, Modul.Programmpfad + QStringLiteral("Kavrilon.ini"));
    else
        fehlendMelden(QStringLiteral("Kavrilon.ini"), alterOrdner);
    // The configuration file into the Config folder.
    const QString cfg = dateiImOrdner(QDir(alterOrdner).filePath(QStringLiteral("Config")),
                                      QStringLiteral("Default.cfg"));
    if (!cfg.isEmpty()) {
        const QString f = kopieren(cfg, DefaultKonfigurationPfad());
        if (fehler.isEmpty())
            fehler = f;
    } else {
        fehlendMelden(QStringLiteral("default.cfg"), alterOrdner);
    }
    if (fehler.isEmpty()) {
        ergebnis.uebernommen = true;
        ergebnis.alteVersion = alteVersion;
        Debuglog(QStringLiteral("Übernahme Einstellungen aus Version ") + alteVersion +
                 QStringLiteral(" erfolgreich!"));
    } else {
        Meldung(fehler, MB::Critical, QStringLiteral("Fehler beim kopieren"));
        Debuglog(QStringLiteral("FEHLER bei der Übernahme Einstellungen aus Version ") + alteVersion +
                 QStringLiteral(" !"));
    }
    return ergebnis;
}

} // namespace

QString ProgrammeinstellungLesen(const QString& abschnitt, const QString& schluessel)
{
    QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
    return s.value(abschnitt + u'/' + schluessel).toString();
}

bool ProgrammeinstellungSchreiben(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
    s.setValue(abschnitt + u'/' + schluessel, wert);
    s.sync();
    return s.status() == QSettings::NoError;
}

QString Versionsnummer()
{
    const QString text = Versionstext();
    return text.isEmpty() ? QStringLiteral("0.0.0") : text.mid(QStringLiteral("Version ").size());
}

VersionsErgebnis VersionsverwaltungAusfuehren(const QString& erstelldatum)
{
    const QString version = ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Version"));
    const QString alterOrdner =
        ProgrammeinstellungLesen(QStringLiteral("Pfade"), QStringLiteral("Programmverzeichnis"));
    if (version.isEmpty() &&
        ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Erstelldatum")).isEmpty())
        Meldung(QStringLiteral("Neu-Installation\r\nGrundeinstellungen werden vorgenommen"), MB::OK);

    VersionsErgebnis ergebnis;
    if (AlteVersionen.contains(version)) {
        const int antwort = Meldung(
            QStringLiteral("Sie haben ein Update auf die Version 2023 des Kavrilon vorgenommen. \r\n\r\n"
                           "Soll ich die Grundeinstellungen (Pfade, etc.) aus der Vorgängerversion ") +
                version + QStringLiteral(" übernehmen?"),
            MB::YesNo | MB::Question, QStringLiteral("Erster Start nach Update von ") + version);
        if (antwort == MB::AntwortYes)
            ergebnis = uebernehmen(version, alterOrdner);
    }

    // Failures to write are passed over like every failing step of the start.
    ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("2023"));
    ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Erstelldatum"), erstelldatum);
    ProgrammeinstellungSchreiben(QStringLiteral("Version"), QStringLiteral("Versionsnummer"), Versionsnummer());
    ProgrammeinstellungSchreiben(QStringLiteral("Pfade"), QStringLiteral("Programmverzeichnis"),
                                 QDir::toNativeSeparators(ordnerOhneTrenner(Modul.Programmpfad)));
    return ergebnis;
}
