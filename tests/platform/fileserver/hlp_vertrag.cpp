#include "hlp_vertrag.h"

#include "platform/adsi/ads.h"
#include "platform/fileserver/trustee.h"

#include <QDateTime>
#include <QTest>

namespace {

QString unter(const VertragsUmgebung& u, const QString& rel)
{
    return u.basis() + QLatin1Char('\\') + rel;
}

QString lokal(const VertragsUmgebung& u, const QString& rel)
{
    return u.basisLokal() + QLatin1Char('\\') + rel;
}

RechteAuftrag auftrag(RechteAktion aktion, const QString& trustee, Recht recht,
                      Schutz schutz = Schutz::Unveraendert, bool rekursiv = true)
{
    RechteAuftrag a;
    a.aktion = aktion;
    a.trustee = trustee;
    a.recht = recht;
    a.schutz = schutz;
    a.rekursiv = rekursiv;
    return a;
}

// Folders: creation one level at a time with the error numbers 58 and 76,
// reachable through the share and through the local path alike.
void ordnerAnlegen(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "7a")).ok());
    QVERIFY(fs.ordnerExistiert(unter(u, "7a")));
    QVERIFY(fs.ordnerExistiert(lokal(u, "7a"), u.server()));
    QVERIFY(fs.ordnerExistiert(lokal(u, "7A"), u.server()));

    const DateiErgebnis doppelt = fs.ordnerErstellen(unter(u, "7a"));
    QCOMPARE(doppelt.nummer, VBFehler::DateiExistiert);
    QCOMPARE(doppelt.text, QStringLiteral("Datei existiert bereits"));

    const DateiErgebnis tief = fs.ordnerErstellen(unter(u, "8b\\ab12"));
    QCOMPARE(tief.nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(tief.text, QStringLiteral("Pfad nicht gefunden"));
    QVERIFY(!fs.ordnerExistiert(unter(u, "8b")));

    QVERIFY(fs.ordnerErstellen(lokal(u, "8b"), u.server()).ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "8b\\ab12")).ok());
    QVERIFY(fs.ordnerExistiert(unter(u, "8b\\ab12\\")));

    // A share that does not exist, a server that does not answer.
    QCOMPARE(fs.ordnerErstellen(u.basis() + QStringLiteral("Fehlt\\x")).nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(fs.ordnerErstellen("\\\\" + u.unbekannterServer() + "\\Daten\\x").nummer,
             VBFehler::PfadNichtGefunden);
    QVERIFY(!fs.ordnerExistiert("\\\\" + u.unbekannterServer() + "\\Daten"));
}

// A file where a folder is asked for: creating a folder at its place is 58,
// below it 76; listing it is 76, as is moving a folder below it; nothing of
// the file changes. The backends tell these by the server's own answer.
void ordnerStattDatei(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.dateiSchreiben(unter(u, "datei"), "x").ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "q")).ok());
    QCOMPARE(fs.ordnerErstellen(unter(u, "datei")).nummer, VBFehler::DateiExistiert);
    QCOMPARE(fs.ordnerErstellen(lokal(u, "DATEI"), u.server()).nummer, VBFehler::DateiExistiert);
    QCOMPARE(fs.ordnerErstellen(unter(u, "datei\\x")).nummer, VBFehler::PfadNichtGefunden);
    DateiErgebnis f;
    QVERIFY(fs.auflisten(unter(u, "datei"), {}, &f).isEmpty());
    QCOMPARE(f.nummer, VBFehler::PfadNichtGefunden);
    QVERIFY(fs.auflisten(unter(u, "fehlt\\x"), {}, &f).isEmpty());
    QCOMPARE(f.nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(fs.ordnerVerschieben(unter(u, "q"), unter(u, "datei\\q")).nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(fs.ordnerVerschieben(unter(u, "q"), unter(u, "datei")).nummer, VBFehler::DateiExistiert);
    QVERIFY(fs.ordnerExistiert(unter(u, "q")));
    QByteArray inhalt;
    QVERIFY(fs.dateiLesen(unter(u, "datei"), &inhalt).ok());
    QCOMPARE(inhalt, QByteArray("x"));
    // A folder made after the refusals is there and empty.
    QVERIFY(fs.ordnerErstellen(unter(u, "q\\neu")).ok());
    QVERIFY(fs.auflisten(unter(u, "q\\neu"), {}, &f).isEmpty());
    QVERIFY(f.ok());
}

// Whether a folder is there, told apart from a server that does not answer:
// there, not there (nothing or a file at its place), and no answer, which is
// never "not there".
void ordnerPruefen(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "7a")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "datei"), "x").ok());
    QVERIFY(fs.ordnerPruefen(unter(u, "7a")).ok());
    QVERIFY(fs.ordnerPruefen(lokal(u, "7A"), u.server()).ok());
    for (const QString& fehlt : {unter(u, "7b"), unter(u, "datei"), unter(u, "7b\\x")})
        QCOMPARE(fs.ordnerPruefen(fehlt).nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(fs.ordnerPruefen(lokal(u, "7b"), u.server()).nummer, VBFehler::PfadNichtGefunden);
    for (const DateiErgebnis& weg : {fs.ordnerPruefen("\\\\" + u.unbekannterServer() + "\\Daten\\7a"),
                                     fs.ordnerPruefen(lokal(u, "7a"), u.unbekannterServer())}) {
        QVERIFY(!weg.ok());
        QVERIFY(weg.nummer != VBFehler::PfadNichtGefunden);
        QVERIFY(!weg.text.isEmpty());
    }
}

// Files: write, append, read, size, listing, attributes, times.
void dateien(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "x")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "x\\b.txt"), "12345").ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "x\\b.txt"), "678", {}, true).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "a.txt"), "abc").ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "x\\Unter")).ok());
    QVERIFY(fs.dateiExistiert(unter(u, "x\\B.TXT")));
    QVERIFY(!fs.ordnerExistiert(unter(u, "x\\b.txt")));

    QByteArray inhalt;
    QVERIFY(fs.dateiLesen(unter(u, "x\\b.txt"), &inhalt).ok());
    QCOMPARE(inhalt, QByteArray("12345678"));
    QCOMPARE(fs.dateiLesen(unter(u, "x\\fehlt.txt"), &inhalt).nummer, VBFehler::DateiNichtGefunden);
    QCOMPARE(fs.dateiSchreiben(unter(u, "fehlt\\c.txt"), "x").nummer, VBFehler::PfadNichtGefunden);

    QCOMPARE(fs.groesse(unter(u, "x\\b.txt")), qint64(8));
    QCOMPARE(fs.groesse(u.basis()), qint64(11));
    QCOMPARE(fs.groesse(unter(u, "fehlt")), qint64(-1));

    DateiErgebnis f;
    const QList<DateiEintrag> liste = fs.auflisten(unter(u, "x"), {}, &f);
    QVERIFY(f.ok());
    QCOMPARE(liste.size(), 2);
    QCOMPARE(liste[0].name, QStringLiteral("Unter"));
    QVERIFY(liste[0].ordner);
    QCOMPARE(liste[1].name, QStringLiteral("b.txt"));
    QCOMPARE(liste[1].groesse, qint64(8));
    fs.auflisten(unter(u, "fehlt"), {}, &f);
    QCOMPARE(f.nummer, VBFehler::PfadNichtGefunden);

    QVERIFY(fs.attributeLesen(unter(u, "x")) & Attribut::Ordner);
    QVERIFY(fs.attributeSetzen(unter(u, "x\\b.txt"), Attribut::Schreibgeschuetzt | Attribut::Versteckt).ok());
    QCOMPARE(fs.attributeLesen(unter(u, "x\\b.txt")), Attribut::Schreibgeschuetzt | Attribut::Versteckt);
    fs.attributeLesen(unter(u, "x\\fehlt.txt"), {}, &f);
    QCOMPARE(f.nummer, VBFehler::DateiNichtGefunden);

    const QDateTime alt(QDate(2020, 3, 1), QTime(8, 0));
    QVERIFY(fs.geaendertSetzen(unter(u, "a.txt"), alt).ok());
    QCOMPARE(fs.auflisten(u.basis()).last().geaendert, alt);
}

// Deleting: trees, missing folders, read-only files with and without force.
void loeschen(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "t")).ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "t\\u")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "t\\u\\d.txt"), "x").ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "t\\r.txt"), "x").ok());
    QVERIFY(fs.attributeSetzen(unter(u, "t\\r.txt"), Attribut::Schreibgeschuetzt).ok());

    QCOMPARE(fs.ordnerLoeschen(unter(u, "t")).nummer, VBFehler::ZugriffVerweigert);
    QVERIFY(fs.dateiExistiert(unter(u, "t\\r.txt")));
    QCOMPARE(fs.dateiLoeschen(unter(u, "t\\r.txt")).nummer, VBFehler::ZugriffVerweigert);
    QVERIFY(fs.ordnerLoeschen(unter(u, "t"), {}, true).ok());
    QVERIFY(!fs.ordnerExistiert(unter(u, "t")));

    QCOMPARE(fs.ordnerLoeschen(unter(u, "t")).nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(fs.dateiLoeschen(unter(u, "t.txt")).nummer, VBFehler::DateiNichtGefunden);

    // A new folder of the same name starts without the old one's rights.
    QVERIFY(fs.ordnerErstellen(unter(u, "t")).ok());
    QVERIFY(
        fs.rechteSetzen(unter(u, "t"), auftrag(RechteAktion::Setzen, u.konto(1), Recht::Vollzugriff)).ok());
    QVERIFY(fs.ordnerLoeschen(unter(u, "t")).ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "t")).ok());
    QVERIFY(!fs.rechteLesen(unter(u, "t")).rechtVon(u.sid(1)));
}

// Moving and copying trees through the file system.
void verschiebenKopieren(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "5a")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "5a\\n.txt"), "note").ok());
    QVERIFY(fs.rechteSetzen(unter(u, "5a"), auftrag(RechteAktion::Setzen, u.konto(1), Recht::Aendern)).ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "6a")).ok());

    QCOMPARE(fs.ordnerVerschieben(unter(u, "5a"), unter(u, "6a")).nummer, VBFehler::DateiExistiert);
    QCOMPARE(fs.ordnerVerschieben(unter(u, "fehlt"), unter(u, "neu")).nummer, VBFehler::PfadNichtGefunden);
    QCOMPARE(fs.ordnerVerschieben(unter(u, "5a"), unter(u, "fehlt\\neu")).nummer,
             VBFehler::PfadNichtGefunden);
    QVERIFY(!fs.ordnerVerschieben(unter(u, "5a"), unter(u, "5a\\innen")).ok());

    QVERIFY(fs.ordnerVerschieben(unter(u, "5a"), unter(u, "6a\\5a")).ok());
    QVERIFY(!fs.ordnerExistiert(unter(u, "5a")));
    QVERIFY(fs.dateiExistiert(unter(u, "6a\\5a\\n.txt")));
    // Rights travel with the moved folder.
    QCOMPARE(fs.rechteLesen(unter(u, "6a\\5a")).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    // The server renames across its shares on one drive: a folder reached
    // through one share goes to a place reached through another, whole,
    // with its rights, and nothing is left at the old place.
    QVERIFY(fs.ordnerErstellen(unter(u, "andere")).ok());
    Freigabe andere;
    andere.name = QStringLiteral("kvz") + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
    andere.pfad = lokal(u, "andere");
    QCOMPARE(fs.freigabeAnlegen(u.server(), andere), Freigabefehler::Erfolg);
    const QString andereUnc = "\\\\" + u.server() + "\\" + andere.name;
    QVERIFY(fs.ordnerVerschieben(unter(u, "6a\\5a"), andereUnc + "\\5a").ok());
    QVERIFY(!fs.ordnerExistiert(unter(u, "6a\\5a")));
    QVERIFY(fs.dateiExistiert(unter(u, "andere\\5a\\n.txt")));
    QCOMPARE(fs.rechteLesen(andereUnc + "\\5a").rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    // The same by the local paths on the server.
    QVERIFY(fs.ordnerVerschieben(lokal(u, "andere\\5a"), lokal(u, "6a\\5a"), u.server()).ok());
    QVERIFY(fs.dateiExistiert(unter(u, "6a\\5a\\n.txt")));
    QVERIFY(!fs.ordnerExistiert(andereUnc + "\\5a"));
    QCOMPARE(fs.freigabeLoeschen(u.server(), andere.name), Freigabefehler::Erfolg);

    QVERIFY(fs.ordnerKopieren(unter(u, "6a"), unter(u, "kopie")).ok());
    QByteArray inhalt;
    QVERIFY(fs.dateiLesen(unter(u, "kopie\\5a\\n.txt"), &inhalt).ok());
    QCOMPARE(inhalt, QByteArray("note"));
    QCOMPARE(fs.dateiKopieren(unter(u, "kopie\\5a\\n.txt"), unter(u, "6a\\5a\\n.txt"), {}, false).nummer,
             VBFehler::DateiExistiert);
    QVERIFY(fs.dateiKopieren(unter(u, "kopie\\5a\\n.txt"), unter(u, "n2.txt")).ok());
    QCOMPARE(fs.dateiKopieren(unter(u, "fehlt.txt"), unter(u, "n3.txt")).nummer,
             VBFehler::DateiNichtGefunden);
}

// Shares: creation, a name in use (22, any letter case), a missing folder,
// deletion, changes and the list with hidden shares.
void freigaben(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "ab12")).ok());
    Freigabe f;
    f.name = QStringLiteral("ab12$");
    f.pfad = lokal(u, "ab12");
    f.beschreibung = QStringLiteral("Home von ab12");
    QCOMPARE(fs.freigabeAnlegen(u.server(), f), Freigabefehler::Erfolg);

    const auto gelesen = fs.freigabe(u.server(), QStringLiteral("AB12$"));
    QVERIFY(gelesen);
    QCOMPARE(gelesen->pfad.toLower(), lokal(u, "ab12").toLower());
    QCOMPARE(gelesen->beschreibung, QStringLiteral("Home von ab12"));
    QCOMPARE(gelesen->maxBenutzer, -1);

    // The share leads to the folder.
    QVERIFY(fs.dateiSchreiben("\\\\" + u.server() + "\\ab12$\\h.txt", "x").ok());
    QVERIFY(fs.dateiExistiert(unter(u, "ab12\\h.txt")));

    Freigabe zweite = f;
    zweite.name = QStringLiteral("AB12$");
    zweite.beschreibung = QStringLiteral("anders");
    QCOMPARE(fs.freigabeAnlegen(u.server(), zweite), Freigabefehler::NameVergeben);
    QCOMPARE(fs.freigabe(u.server(), f.name)->beschreibung, QStringLiteral("Home von ab12"));

    QCOMPARE(fs.freigabeAendern(u.server(), f.name, QStringLiteral("neu"), 5), Freigabefehler::Erfolg);
    QCOMPARE(fs.freigabe(u.server(), f.name)->beschreibung, QStringLiteral("neu"));
    QCOMPARE(fs.freigabe(u.server(), f.name)->maxBenutzer, 5);
    QCOMPARE(fs.freigabeAendern(u.server(), QStringLiteral("fehlt"), {}, -1), Freigabefehler::NichtGefunden);

    Freigabe ohneOrdner = f;
    ohneOrdner.name = QStringLiteral("ohne");
    ohneOrdner.pfad = lokal(u, "fehlt");
    QCOMPARE(fs.freigabeAnlegen(u.server(), ohneOrdner), Freigabefehler::UnbekanntesVerzeichnis);
    Freigabe schlecht = f;
    schlecht.name = QStringLiteral("a\\b");
    QCOMPARE(fs.freigabeAnlegen(u.server(), schlecht), Freigabefehler::UngueltigerName);
    QCOMPARE(fs.freigabeAnlegen(u.unbekannterServer(), f), Freigabefehler::NichtErreichbar);

    bool erreichbar = false;
    const QList<Freigabe> alle = fs.freigaben(u.server(), &erreichbar);
    QVERIFY(erreichbar);
    QStringList namen;
    for (const auto& x : alle)
        namen << x.name.toUpper();
    QVERIFY(namen.contains(QStringLiteral("AB12$")));
    QVERIFY(namen.contains(QStringLiteral("DATEN")));
    QVERIFY(namen.contains(QStringLiteral("IPC$")));
    QVERIFY(namen.contains(QStringLiteral("ADMIN$")));
    QVERIFY(fs.freigaben(u.unbekannterServer(), &erreichbar).isEmpty());
    QVERIFY(!erreichbar);

    // A share starts with Everyone's read access, or the right asked for.
    auto jederRecht = [&](const QString& name) -> std::optional<Recht> {
        for (const auto& e : fs.freigaberechte(u.server(), name))
            if (e.sid == Sid::Jeder)
                return e.recht;
        return std::nullopt;
    };
    QCOMPARE(jederRecht(f.name), std::optional<Recht>(Recht::Lesen));
    Freigabe voll = f;
    voll.name = QStringLiteral("ab12voll");
    voll.jeder = Recht::Vollzugriff;
    QCOMPARE(fs.freigabeAnlegen(u.server(), voll), Freigabefehler::Erfolg);
    QCOMPARE(jederRecht(voll.name), std::optional<Recht>(Recht::Vollzugriff));
    QCOMPARE(fs.freigabeLoeschen(u.server(), voll.name), Freigabefehler::Erfolg);

    QCOMPARE(fs.freigabeLoeschen(u.server(), QStringLiteral("Ab12$")), Freigabefehler::Erfolg);
    QVERIFY(!fs.freigabe(u.server(), f.name));
    QCOMPARE(fs.freigabeLoeschen(u.server(), f.name), Freigabefehler::NichtGefunden);
    QVERIFY(fs.ordnerExistiert(unter(u, "ab12")));
    QVERIFY(!fs.ordnerExistiert("\\\\" + u.server() + "\\ab12$"));
}

// Share rights: grant adds, set replaces, protection removes the others; an
// unknown trustee or share fails.
void freigaberechte(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "s")).ok());
    Freigabe f{QStringLiteral("S1"), lokal(u, "s"), {}, -1, 0};
    QCOMPARE(fs.freigabeAnlegen(u.server(), f), 0);

    QVERIFY(fs.freigaberechteSetzen(u.server(), "S1",
                                    auftrag(RechteAktion::Hinzufuegen, Sid::Jeder, Recht::Vollzugriff))
                .ok());
    QVERIFY(fs.freigaberechteSetzen(u.server(), "S1",
                                    auftrag(RechteAktion::Hinzufuegen, u.konto(1), Recht::Lesen))
                .ok());
    auto rechtVon = [&](const QString& sid) -> std::optional<Recht> {
        for (const auto& e : fs.freigaberechte(u.server(), "S1")) {
            if (e.sid == sid)
                return e.recht;
        }
        return std::nullopt;
    };
    QCOMPARE(rechtVon(Sid::Jeder), std::optional<Recht>(Recht::Vollzugriff));
    QCOMPARE(rechtVon(u.sid(1)), std::optional<Recht>(Recht::Lesen));
    // A grant never lowers a right; set does.
    QVERIFY(fs.freigaberechteSetzen(u.server(), "S1",
                                    auftrag(RechteAktion::Hinzufuegen, Sid::Jeder, Recht::Lesen))
                .ok());
    QCOMPARE(rechtVon(Sid::Jeder), std::optional<Recht>(Recht::Vollzugriff));
    QVERIFY(fs.freigaberechteSetzen(u.server(), "S1", auftrag(RechteAktion::Setzen, Sid::Jeder, Recht::Lesen))
                .ok());
    QCOMPARE(rechtVon(Sid::Jeder), std::optional<Recht>(Recht::Lesen));

    QVERIFY(fs.freigaberechteSetzen(u.server(), "S1",
                                    auftrag(RechteAktion::Hinzufuegen, u.konto(2), Recht::Vollzugriff,
                                            Schutz::GeschuetztOhneKopie))
                .ok());
    const QList<RechteEintrag> nurEiner = fs.freigaberechte(u.server(), "S1");
    QCOMPARE(nurEiner.size(), 1);
    QCOMPARE(nurEiner[0].sid, u.sid(2));

    const RechteErgebnis unbekannt = fs.freigaberechteSetzen(
        u.server(), "S1",
        auftrag(RechteAktion::Hinzufuegen, QStringLiteral("SCHULE\\gibtsnicht"), Recht::Lesen));
    QCOMPARE(unbekannt.code, Rechtefehler::KeineZuordnung);
    QVERIFY(!unbekannt.text.isEmpty());
    QCOMPARE(fs.freigaberechteSetzen(u.server(), "Fehlt",
                                     auftrag(RechteAktion::Hinzufuegen, Sid::Jeder, Recht::Lesen))
                 .code,
             Rechtefehler::FreigabeNichtGefunden);
}

// The fixed pattern for a folder the program creates: Administrator full with
// a protected list, SYSTEM full, the table's entries (Administrators by SID).
void rechteMuster(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    const QString home = unter(u, "ab12");
    QVERIFY(fs.ordnerErstellen(home).ok());
    QVERIFY(fs.ordnerErstellen(home + "\\Dokumente").ok());
    QVERIFY(fs.dateiSchreiben(home + "\\Dokumente\\brief.txt", "x").ok());
    // Something the parent grants that the protected folder must not keep.
    QVERIFY(fs.rechteSetzen(u.basis(), auftrag(RechteAktion::Hinzufuegen, u.konto(2), Recht::Lesen,
                                               Schutz::Unveraendert, false))
                .ok());
    QCOMPARE(fs.rechteLesen(home).rechtVon(u.sid(2)), std::optional<Recht>(Recht::Lesen));

    RechteAuftrag admin = auftrag(RechteAktion::Hinzufuegen, QStringLiteral("Administrator"),
                                  Recht::Vollzugriff, Schutz::GeschuetztOhneKopie);
    admin.vererbbar = true;
    QVERIFY(fs.rechteSetzen(home, admin).ok());
    QVERIFY(fs.rechteSetzen(home, auftrag(RechteAktion::Setzen, Sid::System, Recht::Vollzugriff)).ok());
    QVERIFY(fs.rechteSetzen(home, auftrag(RechteAktion::Setzen, u.konto(1), Recht::Aendern)).ok());
    QVERIFY(
        fs.rechteSetzen(home, auftrag(RechteAktion::Setzen, Sid::Administratoren, Recht::Vollzugriff)).ok());

    const Sicherheit s = fs.rechteLesen(home);
    QVERIFY(s.geschuetzt);
    QCOMPARE(s.rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
    QCOMPARE(s.rechtVon(Sid::Administratoren), std::optional<Recht>(Recht::Vollzugriff));
    QCOMPARE(s.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QVERIFY(!s.rechtVon(u.sid(2)));
    QVERIFY(!s.rechtVon(Sid::Benutzer));
    QCOMPARE(s.eintraege.size(), 4);
    for (const auto& e : s.eintraege)
        QVERIFY(!e.vererbt);

    // Subfolders and files hold the same entries.
    for (const QString& kind : {home + "\\Dokumente", home + "\\Dokumente\\brief.txt"}) {
        const Sicherheit k = fs.rechteLesen(kind);
        QCOMPARE(k.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(k.rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
        QVERIFY(!k.rechtVon(u.sid(2)));
    }

    // Set replaces the trustee's right, grant keeps the stronger one.
    QVERIFY(fs.rechteSetzen(home, auftrag(RechteAktion::Hinzufuegen, u.konto(1), Recht::Lesen)).ok());
    QCOMPARE(fs.rechteLesen(home).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QVERIFY(fs.rechteSetzen(home, auftrag(RechteAktion::Setzen, u.konto(1), Recht::Lesen)).ok());
    QCOMPARE(fs.rechteLesen(home).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Lesen));
}

// Inheritance: entries flow to new subfolders and files; protection with and
// without copy; children reset; entries removed.
void vererbung(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    const QString k = unter(u, "klasse");
    QVERIFY(fs.ordnerErstellen(k).ok());
    QVERIFY(fs.rechteSetzen(k, auftrag(RechteAktion::Hinzufuegen, u.konto(1), Recht::Aendern,
                                       Schutz::Unveraendert, false))
                .ok());
    QVERIFY(fs.ordnerErstellen(k + "\\neu").ok());
    QVERIFY(fs.dateiSchreiben(k + "\\neu\\d.txt", "x").ok());
    const Sicherheit neu = fs.rechteLesen(k + "\\neu\\d.txt");
    QCOMPARE(neu.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QVERIFY(!neu.geschuetzt);
    QVERIFY(neu.eigene().isEmpty());

    // An entry that is not passed on stays on the folder.
    RechteAuftrag nurHier =
        auftrag(RechteAktion::Hinzufuegen, u.konto(2), Recht::Lesen, Schutz::Unveraendert, false);
    nurHier.vererbbar = false;
    QVERIFY(fs.rechteSetzen(k, nurHier).ok());
    QCOMPARE(fs.rechteLesen(k).rechtVon(u.sid(2)), std::optional<Recht>(Recht::Lesen));
    QVERIFY(!fs.rechteLesen(k + "\\neu").rechtVon(u.sid(2)));

    // Protection with copy keeps what was inherited as own entries.
    QVERIFY(fs.schutzSetzen(k + "\\neu", Schutz::GeschuetztMitKopie, false).ok());
    Sicherheit kopiert = fs.rechteLesen(k + "\\neu");
    QVERIFY(kopiert.geschuetzt);
    QCOMPARE(kopiert.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QVERIFY(!kopiert.eigene().isEmpty());
    QVERIFY(fs.rechteEntfernen(k, u.konto(1), false).ok());
    QCOMPARE(fs.rechteLesen(k + "\\neu").rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QVERIFY(!fs.rechteLesen(k).rechtVon(u.sid(1)));

    // Resetting the children makes them inherit again and drops their own entries.
    QVERIFY(fs.kinderZuruecksetzen(k).ok());
    const Sicherheit zurueck = fs.rechteLesen(k + "\\neu");
    QVERIFY(!zurueck.geschuetzt);
    QVERIFY(zurueck.eigene().isEmpty());
    QVERIFY(!zurueck.rechtVon(u.sid(1)));

    // Setting an entry with protection and copy, recursively: every object keeps what it inherited.
    QVERIFY(fs.rechteSetzen(k + "\\neu", auftrag(RechteAktion::Hinzufuegen, u.konto(1), Recht::Lesen,
                                                 Schutz::GeschuetztMitKopie, true))
                .ok());
    for (const QString& pfad : {k + "\\neu", k + "\\neu\\d.txt"}) {
        const Sicherheit s = fs.rechteLesen(pfad);
        QVERIFY2(s.geschuetzt, qPrintable(pfad));
        QCOMPARE(s.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Lesen));
        QVERIFY2(s.eigene().size() > 1, qPrintable(pfad));
        QCOMPARE(s.eigene().size(), s.eintraege.size());
    }
    QVERIFY(fs.kinderZuruecksetzen(k).ok());

    // Protection without copy leaves only what is set afterwards.
    QVERIFY(fs.schutzSetzen(k, Schutz::GeschuetztOhneKopie, false).ok());
    QVERIFY(fs.rechteEntfernen(k, {}, false).ok());
    QVERIFY(fs.rechteLesen(k).eintraege.isEmpty());
    QVERIFY(fs.rechteLesen(k + "\\neu\\d.txt").eintraege.isEmpty());
    QVERIFY(fs.schutzSetzen(k, Schutz::Vererben, false).ok());
    QVERIFY(!fs.rechteLesen(k).eintraege.isEmpty());
}

// How a folder changes place and takes its inheritance anew there.
enum class Ortswechsel { Kopieren, Umbenennen, UmbenennenMitRechten };

// A folder copied with its security to another place, or renamed into it,
// inherits, once refreshed (alone, or in the walk of a rights set on its
// tree), from the new parent alone; its own entries and what lies below
// follow, a protected subfolder keeps what it has.
void vererbungNachOrtswechsel(VertragsUmgebung& u, Ortswechsel art)
{
    Dateiserver& fs = u.fs();
    const QString a = unter(u, "6a"), b = unter(u, "7a");
    for (const QString& k : {a, b})
        QVERIFY(fs.ordnerErstellen(k).ok());
    QVERIFY(fs.rechteSetzen(a, auftrag(RechteAktion::Hinzufuegen, u.konto(1), Recht::Schreiben,
                                       Schutz::Unveraendert, false))
                .ok());
    QVERIFY(fs.rechteSetzen(b, auftrag(RechteAktion::Hinzufuegen, u.konto(2), Recht::Lesen,
                                       Schutz::Unveraendert, false))
                .ok());
    QVERIFY(fs.ordnerErstellen(a + "\\ab12").ok());
    QVERIFY(fs.ordnerErstellen(a + "\\ab12\\Dok").ok());
    QVERIFY(fs.ordnerErstellen(a + "\\ab12\\eigen").ok());
    QVERIFY(fs.dateiSchreiben(a + "\\ab12\\Dok\\a.txt", "a").ok());
    QVERIFY(fs.rechteSetzen(a + "\\ab12", auftrag(RechteAktion::Hinzufuegen, Sid::System, Recht::Vollzugriff,
                                                   Schutz::Unveraendert, false))
                .ok());
    QVERIFY(fs.schutzSetzen(a + "\\ab12\\eigen", Schutz::GeschuetztMitKopie, false).ok());

    if (art != Ortswechsel::Kopieren) {
        QVERIFY(fs.ordnerVerschieben(a + "\\ab12", b + "\\ab12").ok());
        QVERIFY(!fs.ordnerExistiert(a + "\\ab12"));
    } else {
        const VerschiebeErgebnis v = fs.robocopy(a + "\\ab12", b + "\\ab12");
        QVERIFY2(v.gestartet && v.exitCode < 4, qPrintable(v.fehler));
    }
    if (art == Ortswechsel::UmbenennenMitRechten) {
        RechteAuftrag r = auftrag(RechteAktion::Hinzufuegen, Sid::System, Recht::Vollzugriff);
        r.auffrischen = true;
        QVERIFY(fs.rechteSetzen(b + "\\ab12", r).ok());
    } else {
        QVERIFY(fs.vererbungAuffrischen(b + "\\ab12").ok());
    }
    for (const QString& pfad : {b + "\\ab12", b + "\\ab12\\Dok", b + "\\ab12\\Dok\\a.txt"}) {
        const Sicherheit s = fs.rechteLesen(pfad);
        QVERIFY2(!s.rechtVon(u.sid(1)), qPrintable(pfad));
        QCOMPARE(s.rechtVon(u.sid(2)), std::optional<Recht>(Recht::Lesen));
    }
    QCOMPARE(fs.rechteLesen(b + "\\ab12").rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
    // Protected below: it took nothing over and keeps its copies.
    const Sicherheit eigen = fs.rechteLesen(b + "\\ab12\\eigen");
    QVERIFY(eigen.geschuetzt);
    QCOMPARE(eigen.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Schreiben));
    QVERIFY(!eigen.rechtVon(u.sid(2)));
    QVERIFY(!fs.vererbungAuffrischen(unter(u, "fehlt")).ok());
}

void vererbungNachVerschieben(VertragsUmgebung& u)
{
    vererbungNachOrtswechsel(u, Ortswechsel::Kopieren);
}

void vererbungNachUmbenennen(VertragsUmgebung& u)
{
    vererbungNachOrtswechsel(u, Ortswechsel::Umbenennen);
}

void vererbungMitRechtenNachUmbenennen(VertragsUmgebung& u)
{
    vererbungNachOrtswechsel(u, Ortswechsel::UmbenennenMitRechten);
}

// The rights tool's failures: unknown trustee, missing folder, bad path.
// The write right: set and read back on its own, inherited by a new
// subfolder, and ranked below reading when a trustee holds both.
void rechtSchreiben(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    const QString k = unter(u, "Abgabe");
    QVERIFY(fs.ordnerErstellen(k).ok());
    QVERIFY(fs.rechteSetzen(k, auftrag(RechteAktion::Setzen, u.konto(1), Recht::Schreiben)).ok());
    QCOMPARE(fs.rechteLesen(k).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Schreiben));
    QVERIFY(fs.ordnerErstellen(k + "\\neu").ok());
    QCOMPARE(fs.rechteLesen(k + "\\neu").rechtVon(u.sid(1)), std::optional<Recht>(Recht::Schreiben));
    // Change replaces it; set back to write it stands alone again.
    QVERIFY(fs.rechteSetzen(k, auftrag(RechteAktion::Setzen, u.konto(1), Recht::Aendern)).ok());
    QCOMPARE(fs.rechteLesen(k).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QVERIFY(fs.rechteSetzen(k, auftrag(RechteAktion::Setzen, u.konto(1), Recht::Schreiben)).ok());
    QCOMPARE(fs.rechteLesen(k).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Schreiben));
    // Granted on top of a write right, full access wins.
    QVERIFY(fs.rechteSetzen(k, auftrag(RechteAktion::Hinzufuegen, u.konto(1), Recht::Vollzugriff)).ok());
    QCOMPARE(fs.rechteLesen(k).rechtVon(u.sid(1)), std::optional<Recht>(Recht::Vollzugriff));
}

void rechteFehler(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "r")).ok());
    for (const QString& t : {QStringLiteral("SCHULE\\niemand"), QStringLiteral("niemand"),
                             QStringLiteral("S-1-5-21-1-2-3-4711"), QString()}) {
        const RechteErgebnis e =
            fs.rechteSetzen(unter(u, "r"), auftrag(RechteAktion::Setzen, t, Recht::Lesen));
        QVERIFY2(e.code != 0, qPrintable(t));
        QCOMPARE(e.code, Rechtefehler::KeineZuordnung);
    }
    QVERIFY(fs.rechteLesen(unter(u, "r")).eigene().isEmpty());
    const RechteErgebnis fehlt =
        fs.rechteSetzen(unter(u, "fehlt"), auftrag(RechteAktion::Setzen, Sid::System, Recht::Lesen));
    QVERIFY(fehlt.code != 0);
    RechteErgebnis lesen;
    fs.rechteLesen(unter(u, "fehlt"), {}, &lesen);
    QVERIFY(lesen.code != 0);
    QVERIFY(fs.besitzerSetzen(unter(u, "r"), QStringLiteral("niemand"), false).code != 0);
    QVERIFY(
        fs.rechteSetzen(unter(u, "..\\r"), auftrag(RechteAktion::Setzen, Sid::System, Recht::Lesen)).code !=
        0);
}

// Owners: set on a tree, read back, well-known names map to their SIDs.
void besitzer(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "o")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "o\\f.txt"), "x").ok());
    QVERIFY(fs.besitzerSetzen(unter(u, "o"), u.konto(1), true).ok());
    QCOMPARE(fs.rechteLesen(unter(u, "o")).besitzerSid, u.sid(1));
    QCOMPARE(fs.rechteLesen(unter(u, "o\\f.txt")).besitzerSid, u.sid(1));
    QVERIFY(fs.besitzerSetzen(unter(u, "o\\f.txt"), QStringLiteral("Administratoren"), false).ok());
    QCOMPARE(fs.rechteLesen(unter(u, "o\\f.txt")).besitzerSid, Sid::Administratoren);
    QCOMPARE(fs.rechteLesen(unter(u, "o")).besitzerSid, u.sid(1));
    QVERIFY(fs.besitzerSetzen(unter(u, "o"), QStringLiteral("S-1-5-32-544"), true).ok());
    QCOMPARE(fs.rechteLesen(unter(u, "o\\f.txt")).besitzerSid, Sid::Administratoren);
}

// Moves with the copy tool: every exit-code class the callers tell apart.
void robocopyKlassen(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    const QString quelle = unter(u, "alt\\ab12");
    QVERIFY(fs.ordnerErstellen(unter(u, "alt")).ok());
    QVERIFY(fs.ordnerErstellen(quelle).ok());
    QVERIFY(fs.ordnerErstellen(quelle + "\\leer").ok());
    QVERIFY(fs.ordnerErstellen(quelle + "\\Dok").ok());
    QVERIFY(fs.dateiSchreiben(quelle + "\\Dok\\a.txt", "aaaa").ok());
    QVERIFY(fs.dateiSchreiben(quelle + "\\b.txt", "bb").ok());
    QVERIFY(fs.rechteSetzen(quelle, auftrag(RechteAktion::Setzen, u.konto(1), Recht::Aendern,
                                            Schutz::GeschuetztOhneKopie, true))
                .ok());
    QVERIFY(fs.besitzerSetzen(quelle, u.konto(1), true).ok());
    const QDateTime alt(QDate(2019, 3, 1), QTime(8, 0), Qt::UTC);
    QVERIFY(fs.geaendertSetzen(quelle + "\\b.txt", alt).ok());

    // Below 4: moved, source gone, security, owner and file times kept, empty folders too.
    const VerschiebeErgebnis ok = fs.robocopy(quelle, unter(u, "neu\\ab12"));
    QVERIFY(ok.gestartet);
    QVERIFY2(ok.exitCode < 4, qPrintable(QString::number(ok.exitCode)));
    QCOMPARE(ok.exitCode & Robocopy::Kopiert, Robocopy::Kopiert);
    QCOMPARE(ok.dateienKopiert, 2);
    QVERIFY(!ok.protokoll.isEmpty());
    QVERIFY(!fs.ordnerExistiert(quelle) || fs.groesse(quelle) == 0);
    QVERIFY(fs.ordnerExistiert(unter(u, "neu\\ab12\\leer")));
    QByteArray inhalt;
    QVERIFY(fs.dateiLesen(unter(u, "neu\\ab12\\Dok\\a.txt"), &inhalt).ok());
    QCOMPARE(inhalt, QByteArray("aaaa"));
    const Sicherheit s = fs.rechteLesen(unter(u, "neu\\ab12\\Dok\\a.txt"));
    QCOMPARE(s.rechtVon(u.sid(1)), std::optional<Recht>(Recht::Aendern));
    QCOMPARE(s.besitzerSid, u.sid(1));
    QVERIFY(fs.rechteLesen(unter(u, "neu\\ab12")).geschuetzt);
    for (const DateiEintrag& e : fs.auflisten(unter(u, "neu\\ab12")))
        if (e.name == u"b.txt")
            QVERIFY2(qAbs(e.geaendert.secsTo(alt)) <= 2, qPrintable(e.geaendert.toString(Qt::ISODate)));

    // Nothing to copy: 0. Extra files in the target: bit 2, still below 4.
    QVERIFY(fs.ordnerErstellen(unter(u, "leer")).ok());
    QCOMPARE(fs.robocopy(unter(u, "leer"), unter(u, "leerziel")).exitCode, Robocopy::NichtsZuTun);
    QVERIFY(fs.ordnerErstellen(unter(u, "q2")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "q2\\n.txt"), "n").ok());
    QVERIFY(fs.ordnerErstellen(unter(u, "z2")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "z2\\extra.txt"), "e").ok());
    const VerschiebeErgebnis extra = fs.robocopy(unter(u, "q2"), unter(u, "z2"));
    QCOMPARE(extra.exitCode, Robocopy::Kopiert | Robocopy::Zusaetzlich);
    QVERIFY(fs.dateiExistiert(unter(u, "z2\\extra.txt")));

    // 16: the source is missing or the path is invalid; nothing happens.
    const VerschiebeErgebnis fatal = fs.robocopy(unter(u, "fehlt"), unter(u, "irgendwo"));
    QCOMPARE(fatal.exitCode, Robocopy::Fatal);
    QVERIFY(!fatal.fehler.isEmpty());
    QVERIFY(!fs.ordnerExistiert(unter(u, "irgendwo")));
    QCOMPARE(fs.robocopy(unter(u, "q2"), unter(u, "q2\\innen")).exitCode, Robocopy::Fatal);
    QVERIFY(fs.dateiExistiert(unter(u, "q2\\n.txt")) || !fs.ordnerExistiert(unter(u, "q2")));

    if (!u.sperren(unter(u, "z2"), true))
        return;
    // 32: the folder is in use; nothing moves.
    const VerschiebeErgebnis belegt = fs.robocopy(unter(u, "z2"), unter(u, "z3"));
    QCOMPARE(belegt.exitCode, Robocopy::InVerwendung);
    QVERIFY(fs.dateiExistiert(unter(u, "z2\\extra.txt")));
    QVERIFY(u.sperren(unter(u, "z2"), false));

    // 8 and more: a locked file stays, the others move, the source stays.
    QVERIFY(u.sperren(unter(u, "z2\\extra.txt"), true));
    const VerschiebeErgebnis teil = fs.robocopy(unter(u, "z2"), unter(u, "z4"));
    QVERIFY2(teil.exitCode >= 8 && teil.exitCode < 16, qPrintable(QString::number(teil.exitCode)));
    QCOMPARE(teil.dateienFehlgeschlagen, 1);
    QVERIFY(fs.dateiExistiert(unter(u, "z2\\extra.txt")));
    QVERIFY(fs.dateiExistiert(unter(u, "z4\\n.txt")));
    QVERIFY(!fs.dateiExistiert(unter(u, "z2\\n.txt")));
    QVERIFY(!fs.dateiExistiert(unter(u, "z4\\extra.txt")));
}

// A copy keeps the files' time of change.
void robocopyZeiten(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "alt")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "alt\\brief.txt"), "brief").ok());
    const QDateTime damals = QDateTime::currentDateTimeUtc().addDays(-30);
    QVERIFY(fs.geaendertSetzen(unter(u, "alt\\brief.txt"), damals).ok());
    VerschiebeOptionen o;
    o.verschieben = false;
    QVERIFY(fs.robocopy(unter(u, "alt"), unter(u, "neu"), o).exitCode < 8);
    const QList<DateiEintrag> z = fs.auflisten(unter(u, "neu"));
    QCOMPARE(z.size(), 1);
    QVERIFY2(qAbs(z[0].geaendert.secsTo(damals)) <= 2, qPrintable(z[0].geaendert.toString(Qt::ISODate)));
}

// Renaming a file: never over an existing one, a missing source or parent
// named, a file in use kept.
void dateiUmbenennen(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(unter(u, "p")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "p\\ntuser.dat"), "hive").ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "p\\alt.man"), "alt").ok());

    QVERIFY(fs.dateiUmbenennen(unter(u, "p\\ntuser.dat"), unter(u, "p\\ntuser.man")).ok());
    QVERIFY(!fs.dateiExistiert(unter(u, "p\\ntuser.dat")));
    QByteArray inhalt;
    QVERIFY(fs.dateiLesen(unter(u, "p\\ntuser.man"), &inhalt).ok());
    QCOMPARE(inhalt, QByteArray("hive"));
    // Through the local path on the server as well.
    QVERIFY(fs.dateiUmbenennen(lokal(u, "p\\ntuser.man"), lokal(u, "p\\ntuser.dat"), u.server()).ok());
    QVERIFY(fs.dateiExistiert(unter(u, "p\\ntuser.dat")));

    // The target exists: both stay as they were.
    QCOMPARE(fs.dateiUmbenennen(unter(u, "p\\ntuser.dat"), unter(u, "p\\alt.man")).nummer,
             VBFehler::DateiExistiert);
    QVERIFY(fs.dateiLesen(unter(u, "p\\alt.man"), &inhalt).ok());
    QCOMPARE(inhalt, QByteArray("alt"));
    QVERIFY(fs.dateiExistiert(unter(u, "p\\ntuser.dat")));
    QCOMPARE(fs.dateiUmbenennen(unter(u, "p\\fehlt.dat"), unter(u, "p\\x.man")).nummer,
             VBFehler::DateiNichtGefunden);
    QCOMPARE(fs.dateiUmbenennen(unter(u, "p"), unter(u, "q")).nummer, VBFehler::DateiNichtGefunden);
    QVERIFY(fs.ordnerExistiert(unter(u, "p")));
    QCOMPARE(fs.dateiUmbenennen(unter(u, "p\\ntuser.dat"), unter(u, "fehlt\\ntuser.man")).nummer,
             VBFehler::PfadNichtGefunden);

    if (!u.sperren(unter(u, "p\\ntuser.dat"), true))
        return;
    QCOMPARE(fs.dateiUmbenennen(unter(u, "p\\ntuser.dat"), unter(u, "p\\ntuser.man")).nummer,
             VBFehler::ZugriffVerweigert);
    QVERIFY(fs.dateiExistiert(unter(u, "p\\ntuser.dat")));
    QVERIFY(!fs.dateiExistiert(unter(u, "p\\ntuser.man")));
    QVERIFY(u.sperren(unter(u, "p\\ntuser.dat"), false));
}

// Disk quotas: volume defaults, entries, "no limit", used space.
void quotas(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    QuotaEinstellungen v;
    v.status = 1;
    v.standardLimit = 500.0 * 1048576;
    v.standardWarnung = 400.0 * 1048576;
    v.warnungProtokollieren = true;
    QVERIFY(fs.quotaEinstellungenSetzen(u.server(), u.laufwerk(), v).ok());
    DateiErgebnis f;
    const QuotaEinstellungen gelesen = fs.quotaEinstellungen(u.server(), u.laufwerk() + "\\", &f);
    QVERIFY(f.ok());
    QCOMPARE(gelesen.status, 1);
    QCOMPARE(gelesen.standardLimit, 524288000.0);
    QCOMPARE(gelesen.standardWarnung, 419430400.0);
    QVERIFY(gelesen.warnungProtokollieren);
    QVERIFY(!gelesen.limitProtokollieren);
    QVERIFY(!fs.quotaEinstellungenSetzen(u.server(), u.laufwerk(), QuotaEinstellungen{3}).ok());
    QVERIFY(!fs.quotaEinstellungenSetzen(u.server(), QStringLiteral("Q:"), v).ok());

    QVERIFY(!fs.quotaEintrag(u.server(), u.laufwerk(), u.konto(1), &f));
    QVERIFY(!f.ok());
    QVERIFY(!fs.quotaEintragSetzen(u.server(), u.laufwerk(), u.konto(1), 1, 1).ok());
    QVERIFY(fs.quotaEintragAnlegen(u.server(), u.laufwerk(), u.konto(1)).ok());
    auto e = fs.quotaEintrag(u.server(), u.laufwerk(), u.konto(1), &f);
    QVERIFY(e);
    QCOMPARE(e->sid, u.sid(1));
    QCOMPARE(e->limit, 524288000.0);
    QCOMPARE(e->warnung, 419430400.0);
    QCOMPARE(e->belegt, qint64(0));

    QVERIFY(
        fs.quotaEintragSetzen(u.server(), u.laufwerk(), u.konto(1), 1048576.0 * 2.5, KeinQuotaLimit).ok());
    // Adding again keeps the entry as it is.
    QVERIFY(fs.quotaEintragAnlegen(u.server(), u.laufwerk(), u.konto(1)).ok());
    e = fs.quotaEintrag(u.server(), u.laufwerk(), u.konto(1));
    QCOMPARE(e->limit, 2621440.0);
    QCOMPARE(e->warnung, KeinQuotaLimit);

    // Used space is what the account owns on the volume.
    QVERIFY(fs.ordnerErstellen(unter(u, "q")).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "q\\eins.bin"), QByteArray(1000, 'x')).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "q\\zwei.bin"), QByteArray(234, 'x')).ok());
    QVERIFY(fs.dateiSchreiben(unter(u, "fremd.bin"), QByteArray(50, 'x')).ok());
    QVERIFY(fs.besitzerSetzen(unter(u, "q"), u.konto(1), true).ok());
    QCOMPARE(fs.quotaEintrag(u.server(), u.laufwerk(), u.konto(1))->belegt, qint64(1234));

    QVERIFY(fs.quotaEintragAnlegen(u.server(), u.laufwerk(), u.konto(2)).ok());
    const QList<QuotaEintrag> alle = fs.quotaEintraege(u.server(), u.laufwerk(), &f);
    QVERIFY(f.ok());
    QCOMPARE(alle.size(), 2);

    QCOMPARE(fs.quotaEintragAnlegen(u.server(), u.laufwerk(), QStringLiteral("niemand")).nummer,
             VBFehler::KontoUnbekannt);
    fs.quotaEintraege(u.unbekannterServer(), u.laufwerk(), &f);
    QVERIFY(!f.ok());
}

// Paths that would leave their share or drive are refused with a clear error.
void pfadeAusserhalb(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    const QStringList schlecht{
        unter(u, ".."),
        unter(u, "..\\..\\ausbruch"),
        unter(u, "a\\..\\..\\ausbruch"),
        unter(u, "a/../../ausbruch"),
        unter(u, ". \\ausbruch"),
        u.basis() + "\\C:\\ausbruch",
        QStringLiteral("\\\\\\Daten\\ausbruch"),
        "\\\\" + u.server() + "\\\\ausbruch",
        "\\\\" + u.server(),
        lokal(u, "..\\..\\ausbruch"),
        QStringLiteral("ausbruch"),
        QStringLiteral("\\ausbruch"),
        QStringLiteral("/tmp/ausbruch"),
        unter(u, "a?b"),
    };
    for (const QString& p : schlecht) {
        const DateiErgebnis e = fs.ordnerErstellen(p, u.server());
        QVERIFY2(!e.ok(), qPrintable(p));
        QVERIFY2(e.nummer == VBFehler::DateinameFalsch || e.nummer == VBFehler::ZugriffVerweigert,
                 qPrintable(p));
        QVERIFY2(e.text.contains(QStringLiteral("Ungültiger")), qPrintable(e.text));
        QVERIFY(!fs.dateiSchreiben(p + "\\x.txt", "x", u.server()).ok());
        QVERIFY(!fs.ordnerExistiert(p, u.server()));
    }
    QCOMPARE(fs.robocopy(unter(u, "..\\.."), unter(u, "beute")).exitCode, Robocopy::Fatal);
    QVERIFY(!fs.ordnerExistiert(unter(u, "beute")));
}

// A link (junction) to a folder: the parent's listing and attributeLesen
// mark it as a reparse point (1024), the folder it leads to is not one.
void verknuepfungen(VertragsUmgebung& u)
{
    constexpr int Verknuepfung = 1024;
    Dateiserver& fs = u.fs();
    QVERIFY(fs.ordnerErstellen(lokal(u, "ziel"), u.server()).ok());
    if (!u.verknuepfen(lokal(u, "link"), lokal(u, "ziel")))
        QSKIP("die Umgebung kann keine Verknüpfung auf dem Server anlegen");
    bool gesehen = false;
    for (const DateiEintrag& e : fs.auflisten(u.basis(), u.server())) {
        if (e.name == QLatin1String("link")) {
            gesehen = true;
            QVERIFY(e.attribute & Verknuepfung);
        } else {
            QVERIFY2(!(e.attribute & Verknuepfung), qPrintable(e.name));
        }
    }
    QVERIFY(gesehen);
    QVERIFY(fs.attributeLesen(unter(u, "link"), u.server()) & Verknuepfung);
    QVERIFY(!(fs.attributeLesen(unter(u, "ziel"), u.server()) & Verknuepfung));
}

// Drives and printers of a server.
void laufwerkeDrucker(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    bool erreichbar = false;
    const QList<Laufwerk> l = fs.laufwerke(u.server(), &erreichbar);
    QVERIFY(erreichbar);
    QStringList namen;
    for (const auto& x : l)
        namen << x.name.toUpper();
    QVERIFY(namen.contains(u.laufwerk().toUpper()));
    QVERIFY(fs.laufwerke(u.unbekannterServer(), &erreichbar).isEmpty());
    QVERIFY(!erreichbar);
    QVERIFY(fs.drucker(u.unbekannterServer(), &erreichbar).isEmpty());
    QVERIFY(!erreichbar);
    QVERIFY(fs.serverErreichbar(u.server()));
    QVERIFY(!fs.serverErreichbar(u.unbekannterServer()));
}

// Inside a read span the program's own changes are seen at once, by
// whatever path they are asked: each change comes after every question was
// asked once (through the share and as a local folder, by look and listing).
void sichtEigenerAenderungen(VertragsUmgebung& u)
{
    Dateiserver& fs = u.fs();
    const QStringList orte{
        QStringLiteral("a"),        QStringLiteral("a\\f.txt"), QStringLiteral("a\\g.txt"),
        QStringLiteral("b"),        QStringLiteral("b\\g.txt"), QStringLiteral("c"),
        QStringLiteral("c\\g.txt"), QStringLiteral("d"),        QStringLiteral("d\\g.txt")};
    const auto stand = [&] {
        QStringList da;
        for (const QString& o : orte) {
            const bool datei = o.endsWith(QLatin1String(".txt"));
            const bool unc = datei ? fs.dateiExistiert(unter(u, o)) : fs.ordnerPruefen(unter(u, o)).ok();
            const bool lok = datei ? fs.dateiExistiert(lokal(u, o), u.server())
                                   : fs.ordnerExistiert(lokal(u, o), u.server());
            if (unc != lok)
                da << o + u'?';
            else if (unc)
                da << o;
        }
        QStringList gelistet;
        for (const DateiEintrag& e : fs.auflisten(u.basis()))
            gelistet << e.name;
        for (const QString& o :
             {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")})
            for (const DateiEintrag& e : fs.auflisten(lokal(u, o), u.server()))
                gelistet << o + u'\\' + e.name +
                                ((e.attribute & Attribut::Versteckt) ? QStringLiteral("*") : QString());
        return da.join(u' ') + QStringLiteral(" | ") + gelistet.join(u' ');
    };
    struct Aenderung {
        const char* name;
        std::function<bool()> machen;
        QString danach;
    };
    VerschiebeOptionen kopie;
    kopie.verschieben = false;
    const QList<Aenderung> aenderungen{
        {"Ordner angelegt", [&] { return fs.ordnerErstellen(lokal(u, "a"), u.server()).ok(); }, "a | a"},
        {"Datei geschrieben", [&] { return fs.dateiSchreiben(unter(u, "a\\f.txt"), "x").ok(); },
         "a a\\f.txt | a a\\f.txt"},
        {"Datei umbenannt",
         [&] { return fs.dateiUmbenennen(unter(u, "a\\f.txt"), unter(u, "a\\g.txt")).ok(); },
         "a a\\g.txt | a a\\g.txt"},
        {"Ordner verschoben",
         [&] { return fs.ordnerVerschieben(lokal(u, "a"), lokal(u, "b"), u.server()).ok(); },
         "b b\\g.txt | b b\\g.txt"},
        {"Ordner kopiert", [&] { return fs.ordnerKopieren(unter(u, "b"), unter(u, "c")).ok(); },
         "b b\\g.txt c c\\g.txt | b c b\\g.txt c\\g.txt"},
        {"Kopiert mit dem Kopierwerkzeug",
         [&] { return fs.robocopy(unter(u, "c"), unter(u, "d"), kopie).exitCode < 4; },
         "b b\\g.txt c c\\g.txt d d\\g.txt | b c d b\\g.txt c\\g.txt d\\g.txt"},
        {"Datei gelöscht", [&] { return fs.dateiLoeschen(unter(u, "d\\g.txt")).ok(); },
         "b b\\g.txt c c\\g.txt d | b c d b\\g.txt c\\g.txt"},
        {"Ordner gelöscht", [&] { return fs.ordnerLoeschen(lokal(u, "c"), u.server()).ok(); },
         "b b\\g.txt d | b d b\\g.txt"},
        {"Attribut gesetzt",
         [&] { return fs.attributeSetzen(unter(u, "b\\g.txt"), Attribut::Versteckt).ok(); },
         "b b\\g.txt d | b d b\\g.txt*"},
    };
    const AdsLesespanne spanne;
    QCOMPARE(stand(), QStringLiteral(" | "));
    for (const Aenderung& a : aenderungen) {
        QVERIFY2(a.machen(), a.name);
        QVERIFY2(stand() == a.danach, qPrintable(QLatin1String(a.name) + QStringLiteral(": ") + stand()));
    }
}

} // namespace

QList<VertragsFall> Vertragsfaelle()
{
    return {
        {QStringLiteral("Ordner anlegen"), ordnerAnlegen},
        {QStringLiteral("Ordner prüfen"), ordnerPruefen},
        {QStringLiteral("Dateien"), dateien},
        {QStringLiteral("Löschen"), loeschen},
        {QStringLiteral("Verschieben und Kopieren"), verschiebenKopieren},
        {QStringLiteral("Datei umbenennen"), dateiUmbenennen},
        {QStringLiteral("Kopie mit Zeiten"), robocopyZeiten},
        {QStringLiteral("Freigaben"), freigaben},
        {QStringLiteral("Ordner statt Datei"), ordnerStattDatei},
        {QStringLiteral("Freigaberechte"), freigaberechte},
        {QStringLiteral("Rechtemuster"), rechteMuster},
        {QStringLiteral("Vererbung"), vererbung},
        {QStringLiteral("Vererbung nach Verschieben"), vererbungNachVerschieben},
        {QStringLiteral("Vererbung nach Umbenennen"), vererbungNachUmbenennen},
        {QStringLiteral("Vererbung mit Rechten nach Umbenennen"), vererbungMitRechtenNachUmbenennen},
        {QStringLiteral("Rechtefehler"), rechteFehler},
        {QStringLiteral("Schreibrecht"), rechtSchreiben},
        {QStringLiteral("Besitzer"), besitzer},
        {QStringLiteral("Robocopy-Klassen"), robocopyKlassen},
        {QStringLiteral("Quotas"), quotas},
        {QStringLiteral("Pfade außerhalb"), pfadeAusserhalb},
        {QStringLiteral("Laufwerke und Drucker"), laufwerkeDrucker},
        {QStringLiteral("Verknüpfungen"), verknuepfungen},
        {QStringLiteral("Sicht eigener Änderungen"), sichtEigenerAenderungen},
    };
}

void VertragsfaelleZeilen()
{
    QTest::addColumn<int>("nummer");
    const QList<VertragsFall> faelle = Vertragsfaelle();
    for (int i = 0; i < faelle.size(); ++i)
        QTest::newRow(faelle[i].name.toUtf8().constData()) << i;
}
