/*
 * Gives a home folder its access rights and reports the outcome as text, where an empty string
 * means no error was recorded. The per-user entries come from the table in Modul, which is shared
 * state, so the home path run calls the filling function for a login before it sets rights on that
 * login's folder. The fixed trustees are written first, then the table's entries, and each step
 * logs its result.
 */
#include "bulk/homerechte.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/rechte.h"
#include "directory/rechtetabelle.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"

void HomeRechtetabelleFuellen(const HomeRechtetabelle& t)
{
    Rechtetabelle r;
    r.login = t.login;
    r.userRecht = t.userRecht;
    r.administrator = t.administrator;
    r.administratorRecht = t.administratorRecht;
    r.gruppen = t.gruppen;
    // A group line that carries no right word is left out of the table and logged with this
    // prefix, so no right is guessed for it.
    Zugriffsgruppenregel regel;
    regel.ohneWort = OhneRechtswort::Auslassen;
    regel.meldung = QStringLiteral("Sammeländerung - Zugriffsgruppe ohne Recht übergangen: ");
    RechtetabelleFuellen(r, regel);
}

void SammelrechtMerken(const QString& ordner, const QString& ergebnis, const QString& fuer)
{
    Debuglog(ergebnis + QStringLiteral(" -> Sammeländerung - Verzeichnisrechte setzen auf: ") + ordner +
             QStringLiteral(" - für: ") + fuer);
}

QString DcAdministratorBerechtigen(const QString& ordner)
{
    const QString dcAdmin = Modul.Domaenencontroller + QStringLiteral("\\Administrator");
    Debuglog(QStringLiteral("acl.exe \"") + ordner + QStringLiteral("\" /dir /grant ") + dcAdmin +
             QStringLiteral(" /full /p:no_dont_copy"));
    // A domain controller keeps no accounts of its own: its Administrator is
    // the domain's, known by its RID 500 whatever it is called and whatever
    // name the controller has.
    const QString sid = AdsBekannteSid(QStringLiteral("Administrator"), AdsSystemInformation().DomainSid);
    // Clears any error the SID lookup left behind, so that a later check does not take it for its
    // own; an empty SID falls back to the name below.
    AdsFehlerLoeschen();
    RechteAuftrag dc;
    dc.aktion = RechteAktion::Hinzufuegen;
    dc.trustee = sid.isEmpty() ? dcAdmin : sid;
    dc.recht = Recht::Vollzugriff;
    dc.schutz = Schutz::GeschuetztOhneKopie;
    const RechteErgebnis r = DateiserverAktiv().rechteSetzen(ordner, dc);
    if (r.ok())
        return {};
    // Every failure logged here is one of the user's row as well.
    Debuglog(QStringLiteral("!!!FEHLER!!! ") + QString::number(r.code) +
             QStringLiteral(" beim Setzen der Verzeichnisrechte auf ") + ordner + QStringLiteral(" für ") +
             dcAdmin + QStringLiteral(": ") + r.text);
    return dcAdmin + QStringLiteral(": ") + r.text;
}

// Entries count from 1 and the last is included: with ab = 1 and three entries, 1, 2 and 3 are
// set; an ab above the count sets nothing.
void TabellenrechteSetzen(const QString& ordner, int ab,
                          const std::function<void(const QString&, const QString&)>& merken)
{
    for (int i = ab; i <= Modul.ACLEintraegeAnzahl; ++i) {
        const ACLEintrag e = Modul.ACLEintraege[size_t(i)];
        // The built-in Administrators group is named differently per Windows language, so its
        // fixed SID is passed, with /sid marking the trustee as one.
        if (IstAdministratorenTrustee(e.Trustee))
            merken(VerzeichnisrechteSetzen(ordner, QStringLiteral("S-1-5-32-544"),
                                           e.Recht + QStringLiteral(" /sid"), QStringLiteral(" /dir /set"),
                                           false),
                   e.Trustee);
        else
            merken(VerzeichnisrechteSetzen(ordner, e.Trustee, e.Recht, QStringLiteral(" /dir /set"), false),
                   e.Trustee);
    }
}

// A failed step does not stop the later ones; the caller gets the first error text, the log holds
// the rest.
QString HomeordnerRechteSetzen(const QString& ordner)
{
    QString erster;
    const auto merken = [&](const QString& ergebnis, const QString& fuer) {
        SammelrechtMerken(ordner, ergebnis, fuer);
        if (erster.isEmpty() && ergebnis != QLatin1String("OK"))
            erster = ergebnis;
    };
    merken(VerzeichnisrechteSetzen(ordner, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                   QStringLiteral(" /dir /grant"), true),
           QStringLiteral("Administrator"));
    if (const QString dc = DcAdministratorBerechtigen(ordner); !dc.isEmpty() && erster.isEmpty())
        erster = dc;
    // Local System is likewise addressed by its well-known SID, independent of the system's
    // language.
    merken(VerzeichnisrechteSetzen(ordner, QStringLiteral("S-1-5-18"), QStringLiteral(" /full /sid"),
                                   QStringLiteral(" /dir /set"), false),
           QStringLiteral("Lokales System"));
    TabellenrechteSetzen(ordner, 1, merken);
    return erster;
}
