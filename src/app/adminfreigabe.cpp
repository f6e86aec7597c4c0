#include "app/adminfreigabe.h"

#include "core/debuglog.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/rechte.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QFile>

namespace {

const QString Freigabename = QStringLiteral("Kavrilon$");

struct Eintrag {
    QString trustee, recht, aktion;
    bool schuetzen;
    QString debugname;
};

// The protected administrator entry first: the folder stops taking over what
// its parent grants, so only the entries below count.
QList<Eintrag> adminEintraege()
{
    return {
        {QStringLiteral("Administrator"), QStringLiteral(" /full"), QStringLiteral(" /dir /grant"), true,
         QStringLiteral("Administrator")},
        {Sid::System, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set"), false,
         QStringLiteral("Lokales System")},
        {Sid::Administratoren, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set"), false,
         QStringLiteral("Administratoren")},
    };
}

void rechteSetzen(const QString& ordner, const QList<Eintrag>& liste)
{
    for (const Eintrag& e : liste) {
        const QString ergebnis = VerzeichnisrechteSetzen(ordner, e.trustee, e.recht, e.aktion, e.schuetzen);
        Debuglog(ergebnis + QStringLiteral(" -> Grundeinstellungen - Verzeichnisrechte setzen auf: ") + ordner +
                 QStringLiteral(" - für: ") + e.debugname);
    }
}

// The share itself: full access for the Administrators group, change for
// authenticated users (who reach only Logs through the folder rights); the
// entry for Everyone that a new share gets is removed.
void freigaberechteEinschraenken(const QString& server)
{
    const QString pfad = QStringLiteral("\\\\") + server + u'\\' + Freigabename;
    RechteAuftrag admins;
    admins.aktion = RechteAktion::Setzen;
    admins.trustee = Sid::Administratoren;
    admins.recht = Recht::Vollzugriff;
    admins.schutz = Schutz::GeschuetztOhneKopie;
    RechteAuftrag benutzer;
    benutzer.aktion = RechteAktion::Setzen;
    benutzer.trustee = Sid::AuthentifizierteBenutzer;
    benutzer.recht = Recht::Aendern;
    Dateiserver& ds = DateiserverAktiv();
    const RechteErgebnis a = ds.freigaberechteSetzen(server, Freigabename, admins);
    const RechteErgebnis b = a.ok() ? ds.freigaberechteSetzen(server, Freigabename, benutzer) : a;
    if (b.ok())
        Debuglog(QStringLiteral("Setzen der Freigaberechte auf ") + pfad +
                 QStringLiteral(" -> OK! (Administratoren: Vollzugriff, Authentifizierte Benutzer: Ändern)"));
    else
        Debuglog(QStringLiteral("!!!FEHLER!!! Nr:") + QString::number(b.code) +
                 QStringLiteral(" beim Setzen der Freigaberechte auf ") + pfad +
                 QStringLiteral(" -> wahrscheinlich keine Rechte gesetzt!"));
}

// Creates one folder of the administrative share; an existing one is fine,
// another refusal goes into the debug log (the share's steps after it then
// report their own failure).
void ordnerBereitstellen(Dateiserver& ds, const QString& ordner)
{
    const DateiErgebnis f = ds.ordnerErstellen(ordner);
    if (!f.ok() && f.nummer != VBFehler::DateiExistiert)
        Debuglog(QStringLiteral("!!!FEHLER!!! Ordner ") + ordner + QStringLiteral(" nicht angelegt: ") +
                 f.text);
}

} // namespace

QString SchemaMasterSuchen()
{
    const QString schema =
        AdsBinden(QStringLiteral("LDAP://rootDSE")).Get(QStringLiteral("schemaNamingContext")).toString();
    QString server;
    if (!schema.isEmpty()) {
        const QString ntds =
            AdsBinden(QStringLiteral("LDAP://") + schema).Get(QStringLiteral("fSMORoleOwner")).toString();
        if (!ntds.isEmpty()) {
            AdsObjekt einstellungen = AdsBinden(QStringLiteral("LDAP://") + ntds);
            if (einstellungen.gueltig()) {
                AdsObjekt serverObjekt = AdsBinden(einstellungen.Parent());
                if (serverObjekt.gueltig())
                    server = serverObjekt.Name().toUpper().remove(QStringLiteral("CN="));
            }
        }
    }
    AdsFehlerLoeschen();
    return server;
}

QString StartordnerWurzel()
{
    return QStringLiteral("C:\\");
}

void AdminFreigabeAnlegen()
{
    Modul.Domaenencontroller.clear();
    Modul.Domaenencontroller = SchemaMasterSuchen();
    const QString server = Modul.Domaenencontroller;
    Dateiserver& ds = DateiserverAktiv();
    if (!server.isEmpty() && ds.ordnerExistiert(QStringLiteral("\\\\") + server + u'\\' + Freigabename)) {
        Debuglog(QStringLiteral("OK - Freigabe Kavrilon$ vorhanden!"));
        return;
    }
    Debuglog(QStringLiteral("Freigabe Kavrilon$ nicht vorhanden! - Versuche sie anzulegen..."));
    const QString wurzel = StartordnerWurzel();
    const QString ordner = wurzel + Freigabename;
    Debuglog(QStringLiteral("Freigabe Kavrilon$ wird im Verzeichnis: ") + ordner + QStringLiteral(" auf dem Server ") +
             server + QStringLiteral(" angelegt..."));
    ordnerBereitstellen(ds, ordner);
    std::optional<int> maxBenutzer;
    const QString angelegt = FreigabeAnlegen(server, ordner, Freigabename, std::nullopt,
                                             QStringLiteral("Administrative Freigabe Kavrilon"), maxBenutzer);
    if (angelegt == QLatin1String("OK") || FreigabeOhneRecht(angelegt)) {
        freigaberechteEinschraenken(server);
        // The shared folder itself: administrators and the system only.
        rechteSetzen(ordner, adminEintraege());
    }

    const QString logs = ordner + QStringLiteral("\\Logs");
    ordnerBereitstellen(ds, logs);
    QList<Eintrag> logRechte = adminEintraege();
    // The logon scripts of every user append to the logon log here.
    logRechte.append({Sid::AuthentifizierteBenutzer, QStringLiteral(" /change /sid"), QStringLiteral(" /dir /set"),
                      false, QStringLiteral("Authentifizierte Benutzer")});
    rechteSetzen(logs, logRechte);

    const QString passwort = logs + QStringLiteral("\\Passwort");
    ordnerBereitstellen(ds, passwort);
    rechteSetzen(passwort, adminEintraege());
}

void AktionsdatenbankBereitstellen()
{
    const QString unc = QStringLiteral("\\\\") + Modul.Domaenencontroller + u'\\' + Freigabename +
                        QStringLiteral("\\Kavrilon.mdb");
    Modul.AktionsdatenbankPfad = unc;
    Dateiserver& ds = DateiserverAktiv();
    if (ds.dateiExistiert(unc)) {
        Debuglog(QStringLiteral("OK - Datenbank Kavrilon.mdb gefunden!"));
    } else {
        Debuglog(QStringLiteral(
            "Datenbank Kavrilon.mdb nicht in Freigabe Kavrilon$ vorhanden! - Sicherungskopie wird kopiert..."));
        QFile ersatz(Modul.Programmpfad + QStringLiteral("Datenbank/Kavrilon.mdb"));
        if (!Modul.Domaenencontroller.isEmpty() && ersatz.open(QIODevice::ReadOnly))
            if (const DateiErgebnis f = ds.dateiSchreiben(unc, ersatz.readAll()); !f.ok())
                Debuglog(QStringLiteral("FEHLER! ") + unc + QStringLiteral(": ") + f.text);
        if (!Modul.Domaenencontroller.isEmpty() && ds.dateiExistiert(unc))
            Debuglog(QStringLiteral("OK - Sicherungskopie der Datenbank Kavrilon.mdb erfolgreich kopiert!"));
        else
            Debuglog(QStringLiteral("FEHLER! Sicherungskopie der Datenbank konnte nicht kopiert werden..."));
    }
    // The database is opened as a plain file: the one behind the share.
    if (const QString platte = PfadAufPlatte(unc); !platte.isEmpty())
        Modul.AktionsdatenbankPfad = platte;
}
