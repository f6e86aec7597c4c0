#include "core/einstellungen.h"

#include "core/ansi.h"
#include "core/domaenenquelle.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <functional>

namespace {

// Value converters: each leaves the variable as it is when the text does not convert.
void textSetzen(QString& ziel, const QString& wert)
{
    ziel = wert;
}

void flagSetzen(bool& ziel, const QString& wert)
{
    if (const auto w = WahrheitswertLesen(wert))
        ziel = *w;
}

void kurzSetzen(qint16& ziel, const QString& wert)
{
    bool ok = false;
    const short z = wert.trimmed().toShort(&ok);
    if (ok)
        ziel = z;
}

void langSetzen(qint32& ziel, const QString& wert)
{
    bool ok = false;
    const int z = wert.trimmed().toInt(&ok);
    if (ok)
        ziel = z;
}

QString flagZahl(bool wert)
{
    return wert ? QStringLiteral("1") : QStringLiteral("0");
}

struct Paar {
    QString schluessel;
    std::function<void(const QString&)> lesen; // empty: pair passed over when read
    std::function<QString()> schreiben;
    bool nurFenster = false; // written only by the settings window
};

// The pairs in the order both writers write them.
QList<Paar> paare(bool tsAlsZahl = false)
{
    auto& m = Modul;
    auto text = [](QString& v) {
        return std::pair{std::function<void(const QString&)>([&v](const QString& w) { textSetzen(v, w); }),
                         std::function<QString()>([&v] { return v; })};
    };
    auto zahl = [](qint32& v) {
        return std::pair{std::function<void(const QString&)>([&v](const QString& w) { langSetzen(v, w); }),
                         std::function<QString()>([&v] { return QString::number(v); })};
    };
    QList<Paar> p;
    auto add = [&p](const char* s, auto lesenSchreiben) {
        p.append({QString::fromUtf8(s), lesenSchreiben.first, lesenSchreiben.second});
    };
    p.append({QStringLiteral("[Auto]"), [&m](const QString& w) { flagSetzen(m.AutoErkennung, w); },
              [&m] { return flagZahl(m.AutoErkennung); }});
    add("[Domaene]", text(m.Domaene));
    add("[Domaenencontroller]", text(m.Domaenencontroller));
    add("[PfadHomes]", text(m.PfadHomes));
    add("[PfadProfile]", text(m.PfadProfile));
    add("[Standard-User-OU]", text(m.StandardUserOU));
    add("[Loginskript]", text(m.StandardLoginskript));
    add("[Exchangeserver]", text(m.Exchangeserver));
    // Both writers leave this older key empty; "[Exchange Version]" below holds the value.
    p.append({QStringLiteral("[Exchangeserver-Version]"), [&m](const QString& w) { m.ExchangeVersion = w; },
              [] { return QString(); }});
    add("[ExchangeOrganisation]", text(m.ExchangeOrganisation));
    p.append({QStringLiteral("[ExchangeDefaultSpeicherwerte]"),
              [&m](const QString& w) { kurzSetzen(m.ExchangeDefaultSpeicherwerte, w); },
              [&m] { return QString::number(m.ExchangeDefaultSpeicherwerte); }});
    add("[ExchangeSpeichergruppe]", text(m.ExchangeSpeichergruppe));
    add("[ExchangeMailboxstore]", text(m.ExchangeMailboxstore));
    add("[ExchangeOutGoingLimit]", zahl(m.ExchangeOutGoingLimit));
    add("[ExchangeIncomingLimit]", zahl(m.ExchangeIncomingLimit));
    add("[ExchangeStoreQuota]", zahl(m.ExchangeStoreQuota));
    add("[ExchangeOverQuotaLimit]", zahl(m.ExchangeOverQuotaLimit));
    add("[ExchangeHardLimit]", zahl(m.ExchangeHardLimit));
    add("[ExchangeSMTP]", text(m.ExchangeSMTP));
    add("[Exchange Version]", text(m.ExchangeVersion));
    add("[Exchange aktiv]", text(m.ExchangeAktiv));
    add("[Terminalserver]", text(m.Terminalserver));
    add("[TerminalserverPfadHomes]", text(m.TerminalserverPfadHomes));
    add("[TerminalserverPfadProfile]", text(m.TerminalserverPfadProfile));
    // Readers treat "1" as on; off is written as the false flag text.
    p.append({QStringLiteral("[Terminalserver aktiv]"),
              [&m](const QString& w) { m.TerminalserverAktiv = w.trimmed() == QLatin1String("1"); },
              [&m, tsAlsZahl] {
                  return m.TerminalserverAktiv ? QStringLiteral("1")
                                               : (tsAlsZahl ? QStringLiteral("0") : FlagText(false));
              }});
    p.append({QStringLiteral("[Diskquota aktiviert]"),
              [&m](const QString& w) { flagSetzen(m.DiskquotaAktiviert, w); },
              [&m] { return flagZahl(m.DiskquotaAktiviert); }});
    add("[Diskquota Kontingent MB]", zahl(m.DiskquotaKontingentMB));
    add("[Diskquota Warnschwelle MB]", zahl(m.DiskquotaWarnschwelleMB));
    p.append({QStringLiteral("[Programmverzeichnis > Rechte setzen]"), {}, [] { return QString(); }, true});
    p.append({QStringLiteral("[Passwörter verschlüsselt speichern]"),
              {},
              [&m] { return FlagText(m.PasswoerterVerschluesseln); },
              true});
    add("[GruppenContainer]", text(m.GruppenContainer));
    return p;
}

QString& geheimnisPfad()
{
    static QString p;
    return p;
}

} // namespace

bool GrundeinstellungenEinlesen(const QString& pfad)
{
    if (QFileInfo::exists(pfad)) {
        const QStringList zeilen = AnsiDateiLesen(pfad);
        const QList<Paar> liste = paare();
        // Key line, value line; a key without its value line is left alone.
        for (qsizetype i = 0; i + 1 < zeilen.size(); i += 2) {
            for (const Paar& paar : liste) {
                if (paar.schluessel == zeilen.at(i) && paar.lesen) {
                    paar.lesen(zeilen.at(i + 1));
                    break;
                }
            }
        }
        return false;
    }

    // First start: an empty file marks that the start has been handled.
    {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    const DomaenenQuelle& quelle = DomaenenQuelleAktuell();
    const QString dn = quelle.defaultNamingContext();
    Modul.Domaene = quelle.netbiosDomaene();
    Modul.Domaenencontroller = quelle.domaenencontroller();
    Modul.PfadHomes = QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\HOMES\\");
    Modul.PfadProfile = QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\PROFILE\\");
    Modul.StandardUserOU = QStringLiteral("LDAP://CN=Users,") + dn;
    Modul.GruppenContainer = QStringLiteral("LDAP://OU=Gruppen,") + dn;
    Modul.StandardLoginskript.clear();
    Modul.Exchangeserver.clear();
    Modul.ExchangeVersion.clear();
    Modul.ExchangeOrganisation.clear();
    Modul.ExchangeSMTP.clear();
    Modul.Terminalserver.clear();
    Modul.TerminalserverPfadHomes.clear();
    Modul.TerminalserverPfadProfile.clear();
    Modul.ExchangeAktiv = FlagText(false);
    Modul.TerminalserverAktiv = false;
    if (QFileInfo::exists(pfad))
        GrundeinstellungenSchreiben(pfad, false);
    Meldung(QStringLiteral("Grundeinstellungen bitte überprüfen!\r\nStandardeinstellungen vorgenommen..."),
            MB::Information, QStringLiteral("Erster Start von Kavrilon 2023 - Grundeinstellungen"));
    return true;
}

bool GrundeinstellungenSchreiben(const QString& pfad, bool mitFensterpaaren)
{
    QStringList zeilen;
    for (const Paar& paar : paare()) {
        if (paar.nurFenster && !mitFensterpaaren)
            continue;
        zeilen << paar.schluessel << paar.schreiben();
    }
    return AnsiDateiSchreiben(pfad, zeilen);
}

bool GrundeinstellungenSpeichern(const QString& pfad)
{
    QStringList zeilen;
    for (const Paar& paar : paare(true)) {
        if (!paar.nurFenster)
            zeilen << paar.schluessel << paar.schreiben();
    }
    return AnsiDateiSchreiben(pfad, zeilen);
}

QString GeheimnisDateiPfad()
{
    if (!geheimnisPfad().isEmpty())
        return geheimnisPfad();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kavrilon/geheim/Kavrilon-Geheimnisse.ini");
}

void GeheimnisDateiSetzen(const QString& pfad)
{
    geheimnisPfad() = pfad;
}

QString GeheimnisLesen(const QString& schluessel, bool* vorhanden)
{
    const QString pfad = GeheimnisDateiPfad();
    if (!QFileInfo::exists(pfad)) {
        if (vorhanden)
            *vorhanden = false;
        return QString();
    }
    QSettings s(pfad, QSettings::IniFormat);
    if (vorhanden)
        *vorhanden = s.contains(schluessel);
    return s.value(schluessel).toString();
}

bool GeheimnisSpeichern(const QString& schluessel, const QString& wert)
{
    const QString pfad = GeheimnisDateiPfad();
    const QString ordner = QFileInfo(pfad).path();
    // The folder is the owner's alone, so the file is never readable by others,
    // not even while it is being replaced.
    if (!QDir().mkpath(ordner))
        return false;
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QSettings s(pfad, QSettings::IniFormat);
        if (wert.isEmpty())
            s.remove(schluessel);
        else
            s.setValue(schluessel, wert);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    if (QFileInfo::exists(pfad))
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
