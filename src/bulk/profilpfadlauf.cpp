#include "bulk/profilpfadlauf.h"

#include "app/profilverzeichnis.h"
#include "app/sammelfenster.h"
#include "bulk/homerechte.h"
#include "bulk/laufwerkspfad.h"
#include "bulk/ordnervergabe.h"
#include "bulk/pfadregel.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/eigenerordner.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/rechte.h"
#include "directory/rechtetabelle.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// How a refused path is named in its message.
const QString ProfilpfadWort = QStringLiteral("Der Pfad zum Profilverzeichnis");

// The right of an access-group word of the profile window: "Change" is no
// right word here and goes through as it stands.
QString profilRecht(const QString& wort)
{
    if (wort == QLatin1String("Full"))
        return QStringLiteral(" /full ");
    if (wort == QLatin1String("Read"))
        return QStringLiteral(" /read ");
    if (wort == QLatin1String("Write"))
        return QStringLiteral(" /change ");
    return wort;
}

// The rights table of the profile folders: the user, the group
// Administratoren when chosen, the access groups. A line without "\" ends
// the fill; "Change" is no right word here and goes through as it stands.
void tabelleFuellen(const QString& login, const ProfilpfadEinstellungen& e)
{
    Rechtetabelle t;
    t.login = login;
    t.userRecht = e.userRecht;
    t.administratoren = e.administratoren;
    t.administratorenRecht = e.administratorenRecht;
    t.gruppen = e.gruppen;
    Zugriffsgruppenregel r;
    r.ohneWort = OhneRechtswort::Abbrechen;
    r.meldung = QStringLiteral("Fehler Verzeichnisrechte setzen: Zugriffsgruppe ohne Recht: ");
    r.rechtDesWortes = profilRecht;
    RechtetabelleFuellen(t, r);
}

// The cancel check before a user: true when the run ends here (the window
// is being closed, or the cancel was confirmed).
bool abbrechen(SammelordnerAnzeige& a)
{
    return a.anhalten() || SammelAbbruchBestaetigt();
}

// The end of a run: the columns fitted, the status line, the closing message.
void laufBeenden(const HomepfadErgebnis& erg, int n, SammelordnerAnzeige& a)
{
    a.abschliessen(QString::number(erg.erfolg) + QStringLiteral(" von ") + QString::number(n) +
                   QStringLiteral(" Datensätzen geändert"));
    SammelordnerEnde(n, erg.fehler, erg.fehlertext);
}

// The user's account through the WinNT provider; invalid with the error text
// when it cannot be bound.
AdsObjekt kontoBinden(const QString& login, QString* fehler)
{
    const QString winnt = WinntUserPfad(Modul.Domaene, login);
    AdsObjekt user = winnt.isEmpty() ? AdsObjekt() : AdsBinden(winnt);
    if (!user.gueltig())
        *fehler = user.Fehlertext().isEmpty() ? UserNichtGefunden : user.Fehlertext();
    return user;
}

// Writes the user's profile path; a write reported failed counts as done
// when the account holds the path all the same (the reply was lost). The
// error text, empty when the path is written.
QString profilpfadSchreiben(const QString& login, const QString& pfad)
{
    QString fehler;
    AdsObjekt user = kontoBinden(login, &fehler);
    if (!user.gueltig())
        return fehler;
    user.setProfile(pfad);
    if (user.SetInfo())
        return {};
    fehler = user.Fehlertext();
    AdsFehlerLoeschen();
    QString lesefehler;
    AdsObjekt frisch = kontoBinden(login, &lesefehler);
    const bool steht = frisch.gueltig() && frisch.Profile().trimmed().compare(pfad, Qt::CaseInsensitive) == 0;
    AdsFehlerLoeschen();
    return steht ? QString() : (fehler.isEmpty() ? QStringLiteral("Profilpfad nicht gesetzt") : fehler);
}

struct Verschiebung {
    QString endung, quelle, ziel;
    QString ergebnis; // the move text of this folder
    bool verschieben = false;
};

} // namespace

QStringList ProfilpfadSpalten()
{
    return {QStringLiteral("Loginname"), QStringLiteral("Profildirectory"), QStringLiteral("Datenübernahme"),
            QStringLiteral("Meldung")};
}

QStringList ProfilEndungen(const ProfilpfadEinstellungen& e)
{
    QStringList aus;
    if (e.xp)
        aus << QString();
    const std::pair<bool, const char*> versionen[] = {
        {e.v2, ".V2"}, {e.v4, ".V4"}, {e.v5, ".V5"}, {e.v6, ".V6"}};
    for (const auto& [an, endung] : versionen)
        if (an)
            aus << QLatin1String(endung);
    return aus;
}

HomepfadErgebnis ProfileAnlegenUndEintragen(const QStringList& logins, const ProfilpfadEinstellungen& e,
                                            SammelordnerAnzeige& a)
{
    HomepfadErgebnis erg;
    QString muster = e.muster.trimmed();
    if (muster.isEmpty()) {
        Meldung(QStringLiteral("Bitte tragen Sie einen gültigen Pfad zum Profilverzeichnis ein"),
                MB::Information, QStringLiteral("Fehlender Pfad"));
        erg.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return erg;
    }
    if (LaufwerkspfadAbgelehnt(ProfilpfadWort, muster, QStringLiteral("Profilverzeichnis anlegen"))) {
        erg.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return erg;
    }
    if (!muster.endsWith(QLatin1Char('\\')))
        muster += QLatin1Char('\\');
    const QString server = muster.mid(2).section(QLatin1Char('\\'), 0, 0);
    DomaeneFuellen();
    a.vorbereiten(ProfilpfadSpalten(), int(logins.size()));
    a.info(QStringLiteral("Ändere Profileinstellungen der ausgewählten User ..."));
    QSet<QString> befuellt;
    // A folder is one user's profile: never a second one's.
    Ordnervergabe vergabe(QStringLiteral("profilePath"), QStringLiteral("Profil von "));
    const QStringList endungen = ProfilEndungen(e);
    const QString basis = MusterBasis(muster);

    for (int i = 0; i < logins.size(); ++i) {
        // Closing the window, or a confirmed cancel, stops the run before the next user is shown.
        if (abbrechen(a)) {
            erg.ende = HomepfadErgebnis::Ende::Abgebrochen;
            return erg;
        }
        a.userWaehlen(i);
        AdsFehlerLoeschen();
        const QString login = logins.at(i);
        tabelleFuellen(login, e);
        const Userpfad p = UserpfadBilden(muster, login);
        QString neu = p.pfad;
        while (neu.endsWith(QLatin1Char('\\')))
            neu.chop(1);
        QString texte;
        const auto fehlerzeile = [&](const QString& text) {
            ++erg.fehler;
            erg.fehlertext += text + CrLf;
            a.zeile(login, 4, {neu, texte, QStringLiteral("Fehler! ") + text});
        };
        if (!p.ok()) {
            Debuglog(QStringLiteral("%Klasse% bzw. %OU% nicht aufgelöst: ") + login + QStringLiteral(" - ") +
                     p.fehler);
            fehlerzeile(p.fehler);
            continue;
        }
        a.info(QStringLiteral("Verbinde mich mit User ") + login + QStringLiteral(" ..."));
        QString bindefehler;
        AdsObjekt user = kontoBinden(login, &bindefehler);
        if (!user.gueltig()) {
            fehlerzeile(bindefehler);
            continue;
        }
        const QString alt = user.Profile().trimmed();
        if (user.Fehlernummer() != 0) {
            fehlerzeile(user.Fehlertext());
            continue;
        }
        if (neu.isEmpty()) {
            user.setProfile(QString());
            if (!user.SetInfo()) {
                fehlerzeile(user.Fehlertext());
                continue;
            }
            a.info(QStringLiteral("Profil-Einträge geändert für User ") + login);
            ++erg.erfolg;
            a.zeile(login, 3, {neu, texte, QStringLiteral("erfolgreich")});
            continue;
        }
        if (const QString schutz = OrdnerGeschuetzt(neu, login); !schutz.isEmpty()) {
            fehlerzeile(QStringLiteral("Ordner ") + neu + QStringLiteral(" wird nicht verwendet (") + schutz +
                        QStringLiteral(")"));
            continue;
        }
        // A pattern without the login gives several users one folder: it
        // stays the profile of the user who has it.
        if (const QString grund = vergabe.pruefen(neu, login); !grund.isEmpty()) {
            fehlerzeile(QStringLiteral("Ordner ") + neu + QStringLiteral(" wird nicht verwendet (") + grund +
                        QStringLiteral(")"));
            continue;
        }
        vergabe.vergeben(neu, login);

        // A link on the way to one of the user's folders would carry the
        // profile out of the base: refused like a folder of someone else.
        Verknuepfungsbefund weg;
        for (const QString& n : QStringList{QString()} + ProfilVersionen())
            if (weg.frei())
                weg = VerknuepfungAufPfad(neu + n, basis);
        if (!weg.frei()) {
            fehlerzeile(QStringLiteral("Ordner ") + neu + QStringLiteral(" wird nicht verwendet (") + weg.text() +
                        QStringLiteral(")"));
            continue;
        }

        // The old folders with data to move, seen before anything is made: one
        // the server does not answer for is neither missing nor movable, and
        // the path stays on the data.
        QHash<QString, bool> quelleDa;
        if (e.datenuebernahme && !alt.isEmpty()) {
            QString nichtPruefbar;
            for (const QString& n : QStringList{QString()} + ProfilVersionen()) {
                const Ordnersicht s = OrdnerSehen(alt + n, {}, false);
                if (s.unbekannt()) {
                    nichtPruefbar = s.text(alt + n);
                    break;
                }
                quelleDa.insert(n, s.da());
            }
            if (!nichtPruefbar.isEmpty()) {
                fehlerzeile(QStringLiteral("Daten nicht übernommen, ") + nichtPruefbar +
                            QStringLiteral(" - Profilpfad bleibt ") + alt);
                continue;
            }
        }

        // The user's folders at the new place, seen before anything is made:
        // one the server does not answer for may be someone else's.
        QString zielNichtPruefbar;
        for (const QString& n : QStringList{QString()} + ProfilVersionen())
            if (const Ordnersicht s = OrdnerSehen(neu + n, {}, false); s.unbekannt()) {
                zielNichtPruefbar = s.text(neu + n);
                break;
            }
        if (!zielNichtPruefbar.isEmpty()) {
            fehlerzeile(zielNichtPruefbar +
                        (alt.isEmpty() ? QString() : QStringLiteral(" - Profilpfad bleibt ") + alt));
            continue;
        }

        a.info(QStringLiteral("Lege Profilverzeichnis an ...") + neu + QStringLiteral(" auf ") + server);
        for (const QString& n : endungen) {
            QString grund;
            if (!ProfilverzeichnisAnlegen(neu + n, ProfilverzeichnisOptionen::Sammelaenderung(), &grund)) {
                // The run halts at this user; its row says why.
                fehlerzeile(SammelordnerNichtErstellt(neu + n, grund) +
                            (alt.isEmpty() ? QString() : QStringLiteral(" - Profilpfad bleibt ") + alt));
                erg.ende = HomepfadErgebnis::Ende::Angehalten;
                return erg;
            }
        }

        // A failure after the data reached the new folders: the row's error.
        QString nachher;
        // The moves: the folder itself, the versions asked for and every
        // version folder the user has; all of them or none.
        QList<Verschiebung> moves;
        Ordnerumzug umzug;
        umzug.basis = basis;
        if (e.datenuebernahme && !alt.isEmpty()) {
            for (const QString& n : QStringList{QString()} + ProfilVersionen()) {
                Verschiebung v{n, alt + n, neu + n, {}, false};
                const bool da = quelleDa.value(n);
                if (!n.isEmpty() && !endungen.contains(n) && !da)
                    continue;
                if (v.quelle == v.ziel) {
                    Debuglog(QStringLiteral("Keine Datenübernahme, da Profilquelle gleich Profilziel: ") +
                             v.quelle);
                } else if (!da) {
                    // Nothing to move.
                } else if (!OrdnerGehoertUser(v.quelle, login)) {
                    v.ergebnis = QStringLiteral("nicht übernommen (möglicherweise gemeinsames Profil)");
                    Debuglog(QStringLiteral("Keine Datenübernahme, möglicherweise gemeinsames Profil: ") +
                             v.quelle);
                } else if (const QString schutz = OrdnerGeschuetzt(v.quelle, login); !schutz.isEmpty()) {
                    v.ergebnis = QStringLiteral("nicht übernommen (") + schutz + QStringLiteral(")");
                    Debuglog(QStringLiteral("Keine Datenübernahme, geschützter Ordner: ") + v.quelle);
                } else if (befuellt.contains(v.ziel.toCaseFolded())) {
                    v.ergebnis = QStringLiteral("nicht übernommen (Ziel bereits befüllt)");
                    Debuglog(QStringLiteral(
                                 "Keine Datenübernahme, Ziel bereits von einem anderen User befüllt: ") +
                             v.ziel);
                } else {
                    v.verschieben = true;
                    umzug.teile.append(Ordnerumzug::Teil{v.quelle, v.ziel});
                }
                moves.append(v);
            }
        }
        const QString umzugFehler = umzug.ausfuehren();
        for (Verschiebung& v : moves)
            if (v.verschieben)
                v.ergebnis = umzugFehler.isEmpty() ? QStringLiteral("OK") : QStringLiteral("Fehler!");
        for (const Verschiebung& v : std::as_const(moves))
            texte += v.endung.isEmpty() ? v.ergebnis
                                        : QStringLiteral(" ") + v.endung.mid(1) + QStringLiteral(": ") + v.ergebnis;
        if (!umzugFehler.isEmpty()) {
            fehlerzeile(QStringLiteral("Daten nicht übernommen, alte Profilordner und Profilpfad ") + alt +
                        QStringLiteral(" bleiben erhalten (") + umzugFehler + QStringLiteral(")"));
            continue;
        }
        // A folder without its rights is no finished profile: the row says
        // so (the path still follows the moved data).
        if (e.rechteSetzen) {
            // The folders made or moved here, and every other of the user's
            // folders at the new place (a run that stopped left them without
            // rights); a version the user has not is none of them. One the
            // server no longer answers for is named in the row.
            QStringList mitRechten = endungen;
            for (const QString& n : QStringList{QString()} + ProfilVersionen()) {
                if (mitRechten.contains(n))
                    continue;
                if (const Ordnersicht s = OrdnerSehen(neu + n, {}, false); s.da())
                    mitRechten << n;
                else if (s.unbekannt() && nachher.isEmpty())
                    nachher = s.text(neu + n) + QStringLiteral(" - keine Rechte gesetzt");
            }
            for (const QString& n : std::as_const(mitRechten)) {
                a.info(QStringLiteral("Setze Rechte auf Profilverzeichnis ... ") + neu + n +
                       QStringLiteral(" auf ") + server);
                Modul.ACLEintraege[1].Trustee = login;
                const QStringList f = RechteOrdnerStandardSetzen(neu + n);
                if (!f.isEmpty() && nachher.isEmpty())
                    nachher = QStringLiteral("Rechte auf ") + neu + n + QStringLiteral(" nicht gesetzt - ") +
                              f.join(QStringLiteral("; "));
            }
        }
        // The path follows the data; one the directory refuses sends the
        // data back to the path the account keeps.
        if (const QString f = profilpfadSchreiben(login, BackslashEntfernen(neu)); !f.isEmpty()) {
            const QString rest = umzug.zurueck();
            fehlerzeile(f + QStringLiteral(" - Profilpfad bleibt ") + alt +
                        (rest.isEmpty() ? QString() : QStringLiteral(" - ") + rest));
            continue;
        }
        for (const Verschiebung& v : std::as_const(moves))
            if (v.verschieben)
                befuellt.insert(v.ziel.toCaseFolded());
        if (!nachher.isEmpty()) {
            fehlerzeile(nachher);
            continue;
        }
        a.info(QStringLiteral("Profil-Einträge geändert für User ") + login);
        ++erg.erfolg;
        a.zeile(login, 3, {neu, texte, QStringLiteral("erfolgreich")});
        QCoreApplication::processEvents();
    }
    laufBeenden(erg, int(logins.size()), a);
    return erg;
}

// ---------------------------------------------------------------- the shared profile

namespace {

// The rights table of the shared profile: entry 1 the Administrator with the
// user's right (it takes the first place only), the Administrator with his
// right when chosen, the access groups ("Change" is no right word here).
void gemeinsameTabelleFuellen(const ProfilpfadEinstellungen& e)
{
    Rechtetabelle t;
    t.login = QStringLiteral("Administrator");
    t.userRecht = e.userRecht;
    t.administrator = e.administrator;
    t.administratorRecht = e.administratorRecht;
    t.gruppen = e.gruppen;
    Zugriffsgruppenregel r;
    r.ohneWort = OhneRechtswort::Auslassen;
    r.meldung = QStringLiteral("Sammeländerung - Zugriffsgruppe ohne Recht übergangen: ");
    r.rechtDesWortes = profilRecht;
    RechtetabelleFuellen(t, r);
}

// The shared folder made: the notes of an existing folder or of made
// parents appended. False when it does not exist afterwards.
bool gemeinsamenOrdnerAnlegen(const QString& pfad, const QString& vorhanden, QString& notizen)
{
    Dateiserver& ds = DateiserverAktiv();
    const DateiErgebnis r = ds.ordnerErstellen(pfad);
    if (r.nummer == VBFehler::DateiExistiert)
        notizen += vorhanden + pfad + QStringLiteral(") verwendet! ");
    else if (r.nummer == VBFehler::PfadNichtGefunden)
        notizen += QStringLiteral("Unterverzeichnisse ergänzt: ") + OrdnerAnlegen(pfad);
    return ds.ordnerExistiert(pfad);
}

// The rights of a shared profile folder, each grant with its debug line. Every
// user may read it; only the administrators may change it or its rights. The
// first failure; empty when every grant went through.
QString gemeinsameRechteSetzen(const QString& ordner)
{
    QString erster;
    const auto merken = [&](const QString& ergebnis, const QString& fuer) {
        SammelrechtMerken(ordner, ergebnis, fuer);
        if (erster.isEmpty() && ergebnis != QLatin1String("OK"))
            erster = fuer + QStringLiteral(": ") + ergebnis;
    };
    erster = DcAdministratorBerechtigen(ordner);
    merken(VerzeichnisrechteSetzen(ordner, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                   QStringLiteral(" /dir /grant"), true),
           QStringLiteral("Administrator"));
    merken(VerzeichnisrechteSetzen(ordner, QStringLiteral("S-1-5-18"), QStringLiteral(" /full /sid"),
                                   QStringLiteral(" /dir /set"), false),
           QStringLiteral("Lokales System"));
    // Read only: with full control any pupil could change the rights of the
    // shared profile or take it over.
    merken(VerzeichnisrechteSetzen(ordner, QStringLiteral("S-1-5-11"), QStringLiteral(" /read /sid"),
                                   QStringLiteral(" /dir /set"), false),
           QStringLiteral("Authentifizierte User"));
    TabellenrechteSetzen(ordner, 2, merken);
    return erster;
}

} // namespace

QStringList GemeinsamesProfilSpalten()
{
    return {QStringLiteral("Loginname"), QStringLiteral("Gemeinsames Profildirectory"),
            QStringLiteral("Meldung")};
}

HomepfadErgebnis ProfilGemeinsamEintragen(const QStringList& logins, const ProfilpfadEinstellungen& e,
                                          SammelordnerAnzeige& a)
{
    HomepfadErgebnis erg;
    const QString pfad = e.muster.trimmed();
    const QString server = pfad.mid(2).section(QLatin1Char('\\'), 0, 0);
    const QString v2 = pfad + QStringLiteral(".V2");
    if (LaufwerkspfadAbgelehnt(ProfilpfadWort, pfad, QStringLiteral("Pfad gemeinsames Profil..."))) {
        erg.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return erg;
    }
    // The grants below reach everything in the folder: a base, a drive or a
    // common share's folder would hand every user's profile to everyone.
    QString schutz = pfad.isEmpty() ? QStringLiteral("kein Pfad angegeben") : OrdnerGeschuetzt(pfad);
    if (schutz.isEmpty() && e.v2)
        schutz = OrdnerGeschuetzt(v2);
    if (!schutz.isEmpty()) {
        Meldung(QStringLiteral("Der Pfad ") + pfad +
                    QStringLiteral(" kann nicht als gemeinsames Profil eingetragen werden (") + schutz +
                    QStringLiteral(")."),
                MB::Critical, QStringLiteral("Pfad gemeinsames Profil..."));
        erg.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return erg;
    }
    DomaeneFuellen();
    a.vorbereiten(GemeinsamesProfilSpalten(), int(logins.size()));
    a.info(QStringLiteral("Ändere Rechte am Verzeichnis ..."));
    gemeinsameTabelleFuellen(e);

    QString notizen;
    a.info(QStringLiteral("Lege Profilverzeichnis an ...") + pfad + QStringLiteral(" auf ") + server);
    // A shared folder that cannot be made, or without its rights (read only
    // for the users), is not handed to anyone: the run stops with the reason.
    const auto angehalten = [](const QString& fehler, const QString& titel, const QString& hinweis) {
        Meldung(QStringLiteral("Fehler!") + CrLf + fehler, MB::Critical, titel);
        Meldung(QStringLiteral("Abbruch der Sammeländerung") + CrLf + hinweis, MB::Critical,
                QStringLiteral("Abbruch"));
        return false;
    };
    const auto ordner = [&](const QString& o, const QString& vorhanden) {
        return gemeinsamenOrdnerAnlegen(o, vorhanden, notizen) ||
               angehalten(QStringLiteral("Verzeichnis ") + o +
                              QStringLiteral(" konnte nicht erstellt werden. "),
                          QStringLiteral("User: "), QStringLiteral("Bitte den Pfad überprüfen!"));
    };
    const auto rechte = [&](const QString& o) {
        if (!e.rechteSetzen) {
            Debuglog(QStringLiteral("Sammeländerung - Verzeichnisrechte auf gemeinsames Verzeichnis: ") + o +
                     QStringLiteral(" beibehalten"));
            return true;
        }
        a.info(QStringLiteral("Setze Rechte auf Profilverzeichnis ... ") + o + QStringLiteral(" auf ") +
               server);
        const QString f = gemeinsameRechteSetzen(o);
        return f.isEmpty() ||
               angehalten(QStringLiteral("Rechte auf Verzeichnis ") + o +
                              QStringLiteral(" konnten nicht gesetzt werden: ") + f,
                          QStringLiteral("Rechte"), QStringLiteral("Bitte die Rechte überprüfen!"));
    };
    const bool weiter =
        ordner(pfad, QStringLiteral("Vorhandenes Verzeichnis (")) && rechte(pfad) &&
        (!e.v2 || (ordner(v2, QStringLiteral("Vorhandenes V2-Profil-Verzeichnis (")) && rechte(v2)));
    if (!weiter) {
        erg.ende = HomepfadErgebnis::Ende::Angehalten;
        return erg;
    }

    a.info(QStringLiteral("Ändere Profileinstellungen der ausgewählten User ..."));
    for (int i = 0; i < logins.size(); ++i) {
        if (abbrechen(a)) {
            erg.ende = HomepfadErgebnis::Ende::Abgebrochen;
            return erg;
        }
        a.userWaehlen(i);
        const QString login = logins.at(i);
        a.info(QStringLiteral("Verbinde mich mit User ") + login + QStringLiteral(" ..."));
        QString fehler;
        AdsObjekt user = kontoBinden(login, &fehler);
        if (user.gueltig()) {
            user.setProfile(pfad);
            if (user.SetInfo())
                a.info(QStringLiteral("Profil-Einträge geändert für User ") + login);
            else
                fehler = user.Fehlertext();
        }
        if (fehler.isEmpty()) {
            ++erg.erfolg;
            a.zeile(login, 3,
                    {pfad, notizen.isEmpty() ? QStringLiteral("erfolgreich eingetragen!") : notizen});
        } else {
            ++erg.fehler;
            erg.fehlertext += fehler + CrLf;
            a.zeile(login, 4, {pfad, QStringLiteral("Fehler! ") + fehler});
        }
        notizen.clear();
        AdsFehlerLoeschen();
    }
    laufBeenden(erg, int(logins.size()), a);
    return erg;
}

// ---------------------------------------------------------------- removing the entries

QStringList ProfileintragSpalten()
{
    return {QStringLiteral("Loginname"), QStringLiteral("Profildirectory"), QStringLiteral("Meldung")};
}

HomepfadErgebnis ProfilEintraegeEntfernen(const QStringList& logins, SammelordnerAnzeige& a)
{
    HomepfadErgebnis erg;
    a.zeigen(int(logins.size()));
    if (Meldung(QStringLiteral("Wollen Sie alle Profileinträge bei den Usern entfernen?"),
                MB::YesNo + MB::Question,
                QStringLiteral("Ohne servergestützte Profile?")) != MB::AntwortYes) {
        Meldung(QStringLiteral("Bitte tragen Sie einen gültigen Pfad zum Profilverzeichnis ein"),
                MB::Information, QStringLiteral("Fehlender Pfad"));
        erg.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return erg;
    }
    a.vorbereiten(ProfileintragSpalten(), int(logins.size()));
    a.info(QStringLiteral("Ändere Profileinstellungen der ausgewählten User ..."));
    for (int i = 0; i < logins.size(); ++i) {
        if (abbrechen(a)) {
            erg.ende = HomepfadErgebnis::Ende::Abgebrochen;
            return erg;
        }
        a.fortschritt(i + 1);
        const QString login = logins.at(i);
        a.info(QStringLiteral("Verbinde mich mit User ") + login + QStringLiteral(" ..."));
        QString fehler;
        AdsObjekt user = kontoBinden(login, &fehler);
        if (user.gueltig()) {
            user.setProfile(QString());
            if (user.SetInfo())
                a.info(QStringLiteral("Profil-Einträge geändert für User ") + login);
            else
                fehler = user.Fehlertext();
        }
        if (fehler.isEmpty()) {
            ++erg.erfolg;
            a.zeile(login, 3, {QStringLiteral(" --- (ohne)"), QStringLiteral("Eintrag entfernt - o.k.")});
        } else {
            ++erg.fehler;
            erg.fehlertext += fehler + CrLf;
            a.zeile(login, 4, {QString(), QStringLiteral("Fehler! ") + fehler});
        }
        AdsFehlerLoeschen();
    }
    laufBeenden(erg, int(logins.size()), a);
    return erg;
}
