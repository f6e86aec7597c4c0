// The bulk folder runs on the embedded domain: 1,000 pupils (the number may
// be given as the first argument), each with an old home folder of 20 files
// on a hidden share, given new home folders below \\DC01\Homes with the data
// moved in, rights and hidden shares; the homes re-righted, then owned; old
// ".V2" and ".V6" profile folders of 20 files moved to class paths with
// rights; the profiles made mandatory, one shared profile entered and the
// profile paths cleared. When the test script's Samba DC is running
// (KAV_LDAP_* in the environment), the profile paths of its users (the
// number: second argument, 200) are cleared by the run beside one ldapmodify
// batch that writes the same attribute, as the reference.
#include "benchumgebung.h"

#include "bulk/besitzlauf.h"
#include "bulk/homepfadlauf.h"
#include "bulk/mandatorylauf.h"
#include "bulk/profilpfadlauf.h"
#include "bulk/rechtehomeslauf.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The profile paths cleared on the Samba DC beside a raw batch; false on a failure.
bool samba(int anzahl)
{
    if (!SambaGestartet())
        return true;
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("sammelordner-") + Kennung());
    if (ou.isEmpty())
        return false;
    const QByteArray ouDn = AdsBinden(ou).DistinguishedName().toUtf8();
    const QByteArray kennung = Kennung().toUtf8();
    QByteArray anlegen, setzen;
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray login = "p" + kennung + "x" + QByteArray::number(i);
        const QByteArray dn = "CN=" + login + "," + ouDn;
        logins << QString::fromUtf8(login);
        anlegen += "dn: " + dn + "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login + "\n\n";
        setzen += "dn: " + dn +
                  "\nchangetype: modify\nreplace: profilePath\nprofilePath: \\\\DC01\\Profile\\" + login +
                  "\n-\n\n";
    }
    QString fehler;
    qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), anlegen, &fehler);
    std::printf("Samba: %d User angelegt (%lld ms)\n", anzahl, static_cast<long long>(ms));
    bool ok = fehler.isEmpty();
    if (ok) {
        ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), setzen, &fehler);
        std::printf(
            "Samba: Referenz ldapmodify-Stapel, Profilpfad von %d Usern geschrieben: %lld ms = %.1f User/s\n",
            anzahl, static_cast<long long>(ms), anzahl * 1000.0 / ms);
        ok = fehler.isEmpty();
    }
    if (ok) {
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        SammelordnerAnzeige anzeige;
        QElapsedTimer t;
        t.start();
        const HomepfadErgebnis leer = ProfilEintraegeEntfernen(logins, anzeige);
        const qint64 leerMs = qMax<qint64>(1, t.elapsed());
        std::printf(
            "Samba: Profilpfade von %d Usern entfernt (Fehler %d): %lld ms = %.1f User/s (Referenz oben)\n",
            leer.erfolg, leer.fehler, static_cast<long long>(leerMs), leer.erfolg * 1000.0 / leerMs);
        ok = leer.fehler == 0;
    } else {
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    }
    SambaOuEntfernen(ou);
    AdsBackendSetzen(nullptr);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = QStringLiteral("DC01");
    Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();

    QElapsedTimer t;
    t.start();
    const QString klassenOu = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=7b"));
    if (klassenOu.isEmpty())
        return 1;
    AdsObjekt klasse = AdsBinden(klassenOu);
    fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc);
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0});
    fs.ordnerErstellen(QStringLiteral("D:\\Alt"), dc);
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        const QString alt = QStringLiteral("D:\\Alt\\") + login;
        fs.ordnerErstellen(alt, dc);
        for (int d = 0; d < 20; ++d)
            fs.dateiSchreiben(alt + QStringLiteral("\\Datei%1.txt").arg(d), QByteArray(1000, 'x'), dc);
        fs.freigabeAnlegen(dc, Freigabe{login + u'$', alt, {}, -1, 0});
        AdsObjekt u = klasse.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return 1;
        }
        logins << login;
    }
    std::printf("%d User mit altem Home (20 Dateien) auf versteckter Freigabe angelegt: %lld ms\n", anzahl,
                static_cast<long long>(t.elapsed()));

    HomepfadEinstellungen e;
    e.muster = QStringLiteral("\\\\DC01\\Homes\\%OU%\\%username%");
    e.datenuebernahme = true;
    e.gruppen = {QStringLiteral("Administratoren\\Full")};
    HomepfadAnzeige anzeige;
    t.restart();
    const HomepfadErgebnis r = HomepfadeSetzen(logins, e, anzeige);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    const bool ok = fs.dateiExistiert(QStringLiteral("D:\\Homes\\7b\\s00000\\Datei19.txt"), dc) &&
                    !fs.ordnerExistiert(QStringLiteral("D:\\Alt\\s00000"), dc);
    std::printf(
        "%d Homes verschoben, mit Rechten und versteckter Freigabe (Fehler %d, Stichprobe %s): %lld ms = "
        "%.1f Ordner/s (Ziel: keines vorgegeben)\n",
        r.erfolg, r.fehler, ok ? "ok" : "FEHLT", static_cast<long long>(ms), r.erfolg * 1000.0 / ms);
    bool alleOk = r.fehler == 0 && ok;

    // The homes re-righted.
    HomeRechtetabelle tabelle;
    tabelle.gruppen = {QStringLiteral("Administratoren\\Full")};
    t.restart();
    const HomepfadErgebnis rechte = RechteHomesSetzen(logins, tabelle, anzeige);
    std::printf("%d Homes neu berechtigt (Fehler %d): %lld ms = %.1f Ordner/s (Ziel: keines vorgegeben)\n",
                rechte.erfolg, rechte.fehler, static_cast<long long>(t.elapsed()),
                rechte.erfolg * 1000.0 / qMax<qint64>(1, t.elapsed()));
    alleOk = alleOk && rechte.fehler == 0;

    // Ownership of the class's home tree.
    struct Zaehler : BesitzAnzeige {
    } besitz;
    BesitzZaehler = 0;
    t.restart();
    BesitzUebernehmenLauf({{QStringLiteral("D:\\Homes\\7b"), true}}, besitz);
    const qint64 besitzMs = qMax<qint64>(1, t.elapsed());
    std::printf("Besitz von %d Elementen (%d Homes) übernommen: %lld ms = %.1f Elemente/s, %.1f Ordner/s "
                "(Ziel: keines vorgegeben)\n",
                BesitzZaehler, anzahl, static_cast<long long>(besitzMs), BesitzZaehler * 1000.0 / besitzMs,
                anzahl * 1000.0 / besitzMs);

    // Old profiles (".V2" and ".V6" of 20 files each) moved to class paths with rights.
    fs.ordnerErstellen(QStringLiteral("D:\\Profile"), dc);
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Profile"), QStringLiteral("D:\\Profile"), {}, -1, 0});
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Alt"), QStringLiteral("D:\\Alt"), {}, -1, 0});
    Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
    for (const QString& login : std::as_const(logins)) {
        for (const char* v : {".V2", ".V6"}) {
            const QString alt = QStringLiteral("D:\\Alt\\") + login + QLatin1String(v);
            fs.ordnerErstellen(alt, dc);
            for (int d = 0; d < 20; ++d)
                fs.dateiSchreiben(
                    alt + (d == 0 ? QStringLiteral("\\ntuser.dat") : QStringLiteral("\\Datei%1.txt").arg(d)),
                    QByteArray(1000, 'x'), dc);
        }
        AdsObjekt u =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
        u.setProfile(QStringLiteral("\\\\DC01\\Alt\\") + login);
        u.SetInfo();
    }
    ProfilpfadEinstellungen pe;
    pe.muster = QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%");
    pe.v5 = false;
    t.restart();
    const HomepfadErgebnis profile = ProfileAnlegenUndEintragen(logins, pe, anzeige);
    const qint64 profilMs = qMax<qint64>(1, t.elapsed());
    const bool profilOk = fs.dateiExistiert(QStringLiteral("D:\\Profile\\7b\\s00000.V6\\Datei19.txt"), dc) &&
                          !fs.ordnerExistiert(QStringLiteral("D:\\Alt\\s00000.V2"), dc);
    std::printf("%d Profile (.V2 und .V6) verschoben, mit Rechten (Fehler %d, Stichprobe %s): %lld ms = %.1f "
                "Ordner/s (Ziel: keines vorgegeben)\n",
                profile.erfolg, profile.fehler, profilOk ? "ok" : "FEHLT", static_cast<long long>(profilMs),
                profile.erfolg * 3 * 1000.0 / profilMs);
    alleOk = alleOk && profile.fehler == 0 && profilOk;

    // The profiles made mandatory (".V2" holds the hive file).
    t.restart();
    const MandatoryErgebnis man = ProfileVerpflichtendSetzen(logins, true, anzeige);
    const qint64 manMs = qMax<qint64>(1, t.elapsed());
    const bool manOk = fs.dateiExistiert(QStringLiteral("D:\\Profile\\7b\\s00000.V2\\ntuser.man"), dc);
    std::printf("%d Profile verpflichtend gemacht (Fehler %d, Stichprobe %s): %lld ms = %.1f User/s (Ziel: "
                "keines vorgegeben)\n",
                man.erfolg, man.fehler, manOk ? "ok" : "FEHLT", static_cast<long long>(manMs),
                man.erfolg * 1000.0 / manMs);
    alleOk = alleOk && man.fehler == 0 && manOk;

    // One shared profile for all, then the paths cleared.
    ProfilpfadEinstellungen ge;
    ge.muster = QStringLiteral("\\\\DC01\\Profile\\Gemeinsam");
    t.restart();
    const HomepfadErgebnis gemeinsam = ProfilGemeinsamEintragen(logins, ge, anzeige);
    const qint64 gemMs = qMax<qint64>(1, t.elapsed());
    std::printf("Gemeinsames Profil für %d User eingetragen (Fehler %d): %lld ms = %.1f User/s (Ziel: keines "
                "vorgegeben)\n",
                gemeinsam.erfolg, gemeinsam.fehler, static_cast<long long>(gemMs),
                gemeinsam.erfolg * 1000.0 / gemMs);
    t.restart();
    const HomepfadErgebnis leer = ProfilEintraegeEntfernen(logins, anzeige);
    const qint64 leerMs = qMax<qint64>(1, t.elapsed());
    std::printf(
        "Profilpfade von %d Usern entfernt (Fehler %d): %lld ms = %.1f User/s (Ziel: keines vorgegeben)\n",
        leer.erfolg, leer.fehler, static_cast<long long>(leerMs), leer.erfolg * 1000.0 / leerMs);
    alleOk = alleOk && gemeinsam.fehler == 0 && leer.fehler == 0 && gemeinsam.erfolg == anzahl &&
             leer.erfolg == anzahl;
    {
        AdsObjekt u = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/s00000,user"));
        const bool geleert = u.gueltig() && u.Profile().isEmpty();
        std::printf("Stichprobe Profilpfad entfernt: %s\n", geleert ? "ok" : "FEHLT");
        alleOk = alleOk && geleert;
    }
    alleOk = samba(zahl(argc, argv, 2, 200)) && alleOk;
    return alleOk ? 0 : 1;
}
