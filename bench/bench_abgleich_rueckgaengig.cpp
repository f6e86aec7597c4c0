// Undoing a comparison run: pupils in 30 classes are moved by the run's
// pupil step (embedded: with home folders of 5 files behind a hidden share
// and a profile with its ".V2" folder; every tenth a leaver), each step
// journalled into the undo file; then the undo takes them all back. Prints
// pupils undone per second. On the test script's Samba DC the same with the
// accounts only (OU, description, department, state, class group), beside
// the same changes the other way (the leavers' state included) sent as one
// raw ldapmodify batch; all the DC part made (accounts, groups, OUs, the
// run's record) is removed at its end (dcaufraeumen.h).
//
// Usage: QT_QPA_PLATFORM=offscreen bench_abgleich_rueckgaengig [pupils] [samba pupils, e.g. 20,100]
// (several Samba sizes in one invocation: each measured, then per pupil side by side;
// KAV_BENCH_KLEIN=1: one pupil per class)
#include "benchumgebung.h"
#include "dcaufraeumen.h"
#include "schule.h"

#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "directory/planeintraege.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungsplan.h"
#include "schritt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kKlassen = 30;
const QString kDc = QStringLiteral("DC01");

struct Ergebnis {
    int zurueck = 0; // pupils back in their old OU and old class group
    qint64 ms = 0;
    qint64 schreib = 0, akte = 0; // the undo's directory writes, its record's among them
    QByteArray ldif; // the undo's account changes, the other way round
};

// Pupils below `wurzel` (ADsPath), moved by the run's step and taken back.
bool messen(const QString& wurzel, int anzahl, const QString& kennung, bool ordner, Ergebnis& r)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString alt = OuAnlegen(wurzel, QStringLiteral("OU=Alt"));
    const QString neu = OuAnlegen(wurzel, QStringLiteral("OU=Neu"));
    if (alt.isEmpty() || neu.isEmpty())
        return false;
    QStringList klassen;
    for (int k = 0; k <= kKlassen; ++k)
        klassen << kennung + klasse(k);
    klassen << QStringLiteral("AUS");
    QMap<QString, AdsObjekt> ousNeu, ousAlt;
    // The class group of each class, named as the class (no prefix), in its
    // class OU below the target root, where the run's groups step keeps
    // them: the run and its undo change the memberships the raw batch does.
    QMap<QString, QString> gruppen;
    for (const QString& c : std::as_const(klassen)) {
        ousNeu.insert(c, AdsBinden(OU_DA(OuAnlegen(neu, QStringLiteral("OU=") + c))));
        ousAlt.insert(c, AdsBinden(OU_DA(OuAnlegen(alt, QStringLiteral("OU=") + c))));
        AdsObjekt grp = ousNeu[c].Create(QStringLiteral("group"), QStringLiteral("CN=") + c);
        grp.Put(QStringLiteral("sAMAccountName"), c);
        if (!grp.SetInfo()) {
            std::fprintf(stderr, "Klassengruppe %s: %s\n", qPrintable(c), qPrintable(grp.Fehlertext()));
            return false;
        }
        gruppen.insert(c, AdsBinden(grp.ADsPath()).ADsPath());
    }
    if (ordner) {
        for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
            SCHRITT(fs.ordnerErstellen(QString::fromLatin1(o), kDc));
        SCHRITT(fs.freigabeAnlegen(
            kDc, Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
    }
    QList<PlanEintrag> plan;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("s") + kennung + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        const QString c = kennung + klasse(i % kKlassen);
        AdsObjekt u = ousAlt[c].Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        // Enabled (no password needed): the run disables its leavers, the undo enables them again.
        u.Put(QStringLiteral("userAccountControl"), 544);
        if (ordner) {
            const QString home = QStringLiteral("D:\\Schule\\Homes\\") + c + u'\\' + login;
            const QString profil = QStringLiteral("D:\\Schule\\Profile\\") + c + u'\\' + login;
            OrdnerDa(fs, QStringLiteral("D:\\Schule\\Homes\\") + c, kDc);
            OrdnerDa(fs, QStringLiteral("D:\\Schule\\Profile\\") + c, kDc);
            SCHRITT(fs.ordnerErstellen(home, kDc));
            for (int d = 0; d < 5; ++d)
                SCHRITT(fs.dateiSchreiben(home + QStringLiteral("\\Datei%1.txt").arg(d),
                                          QByteArray(1000, 'x'), kDc));
            SCHRITT(fs.freigabeAnlegen(kDc, Freigabe{login + u'$', home, {}, -1, 0}));
            SCHRITT(fs.ordnerErstellen(profil + QStringLiteral(".V2"), kDc));
            SCHRITT(fs.ordnerErstellen(profil, kDc));
            u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
            u.Put(QStringLiteral("profilePath"),
                  QStringLiteral("\\\\DC01\\Schule\\Profile\\") + c + u'\\' + login);
        }
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return false;
        }
        u = AdsBinden(u.ADsPath());
        SCHRITT(AdsBinden(gruppen.value(c)).Add(u.ADsPath()));
        PlanEintrag e;
        e.Loginname = login;
        e.ADsPath = u.ADsPath();
        e.KlasseAlt = c;
        e.OUAlt = ousAlt[c].ADsPath();
        e.KlasseNeu = i % 10 == 9 ? QStringLiteral("AUS") : kennung + klasse(i % kKlassen + 1);
        e.OUNeu = ousNeu[e.KlasseNeu].ADsPath();
        e.Status = QStringLiteral("verplant");
        plan << e;
    }
    PlanEintraegeSetzen(plan);

    // The comparison run itself moves them: its pupil step journals each
    // step, and the undo file it leaves names the run's roots.
    AbgleichLaufEinstellungen lauf;
    lauf.ouAlt = alt;
    lauf.ouNeu = neu;
    VersetzungEinstellungen& s = lauf.ordner;
    s.deaktivieren = true;
    s.gruppeKlasse = true;
    s.gruppenPraefix = VersetzungEinstellungen::Praefix::Ohne;
    // The groups step makes and finds the groups by the same names as the swap.
    s.praefixAusEinstellungen = true;
    s.homeAnlegen = s.profilAnlegen = ordner;
    s.home = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
    s.profil = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
    s.homeFreigabe = VersetzungEinstellungen::Freigabe::Versteckt;
    s.homeDaten = VersetzungEinstellungen::Daten::Alle;
    s.profilDaten = true;
    s.v2 = true;
    s.v5 = s.v6 = false;
    // The program's base paths, as the school set them: the undo moves
    // folders back below them only.
    Modul.PfadHomes = s.home;
    Modul.PfadProfile = s.profil;
    QElapsedTimer t;
    t.start();
    const qint64 akteVorher = LaufakteSchreibzahl();
    Abgleichlauf(lauf).ausfuehren();
    const qint64 msLauf = t.elapsed();
    std::printf("  Lauf: Schreibvorgänge des Laufeintrags je Schüler %.2f\n",
                double(LaufakteSchreibzahl() - akteVorher) / qMax(1, anzahl));
    // The pupil in the OU and the class group of `klasse`, out of the other's.
    const auto inKlasse = [&](const PlanEintrag& e, const QString& klasse, const QString& andere) {
        const QString ou = klasse == e.KlasseNeu ? e.OUNeu : e.OUAlt;
        const QString pfad = AdsLdapPfad(AdsPfadZerlegen(ou).server,
                                         QStringLiteral("CN=") + e.Loginname + u',' + AdsPfadZerlegen(ou).dn);
        AdsObjekt rein = AdsBinden(gruppen.value(klasse));
        AdsObjekt raus = AdsBinden(gruppen.value(andere));
        return AdsBinden(pfad).gueltig() && rein.IsMember(pfad) && !raus.IsMember(pfad);
    };
    int versetzt = 0;
    for (int i = 1; i <= anzahl; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        versetzt += e.Status == QLatin1String("versetzt") && inKlasse(e, e.KlasseNeu, e.KlasseAlt) ? 1 : 0;
    }
    std::printf("  Lauf: %d von %d Schülern versetzt (OU und Klassengruppe) in %lld ms\n", versetzt, anzahl,
                static_cast<long long>(msLauf));
    if (versetzt != anzahl)
        LogZeigen(QStringLiteral("Logs/Abgleich"), QStringLiteral("Abgleich_*.txt"), 25);
    Gemessen(versetzt == anzahl, QStringLiteral("Abgleich: %1 von %2 Schülern in neuer OU und Klassengruppe")
                                     .arg(versetzt)
                                     .arg(anzahl));

    // Step 3 as the school left it: source and target container, the undo's frame.
    auto& s3 = Form<frmAbgleichSchritt03>();
    s3.txtOUAlt->setText(alt);
    s3.txtOUNeu->setText(neu);
    s3.chkOrganisationseinheit->setChecked(true);
    s3.chkGruppeKlasse->setChecked(true);
    s3.chkDeaktivieren->setChecked(true);
    s3.optOhnePraefix->setChecked(true);
    auto& s4 = Form<frmAbgleichSchritt04>();
    s4.txtHome->setText(s.home);
    s4.txtProfil->setText(s.profil);
    s4.optHiddenShare->setChecked(true);
    s4.optRechteBeibehalten->setChecked(true);

    const LdapZaehler vorher = LdapZaehlerStand();
    const qint64 akteVorUndo = LaufakteSchreibzahl();
    t.restart();
    AbgleichRueckgaengig();
    r.ms = qMax<qint64>(1, t.elapsed());
    r.schreib = LdapSchreibvorgaenge(vorher, LdapZaehlerStand());
    r.akte = LaufakteSchreibzahl() - akteVorUndo;
    const auto zeigen = qScopeGuard([&] {
        if (r.zurueck == 0)
            LogZeigen(QStringLiteral("Logs/Abgleich"), QStringLiteral("*.txt"), 25);
    });
    for (int i = 1; i <= anzahl; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        AdsObjekt u =
            AdsBinden(AdsLdapPfad(AdsPfadZerlegen(e.OUAlt).server,
                                  QStringLiteral("CN=") + e.Loginname + u',' + AdsPfadZerlegen(e.OUAlt).dn));
        // Back in its class, a leaver enabled again.
        const bool aktiv = (u.Get(QStringLiteral("userAccountControl")).toLongLong() & 2) == 0;
        if (inKlasse(e, e.KlasseAlt, e.KlasseNeu) && aktiv)
            ++r.zurueck;
        // The same changes once more, the other way, for the raw batch.
        const QByteArray dn = u.DistinguishedName().toUtf8();
        const QByteArray neuDn = AdsPfadZerlegen(e.OUNeu).dn.toUtf8();
        r.ldif += "dn: " + dn + "\nchangetype: modrdn\nnewrdn: CN=" + e.Loginname.toUtf8() +
                  "\ndeleteoldrdn: 1\nnewsuperior: " + neuDn + "\n\n";
        const QByteArray jetzt = "CN=" + e.Loginname.toUtf8() + "," + neuDn;
        // A leaver's state with them: the undo enabled it again, the batch disables it.
        r.ldif += "dn: " + jetzt +
                  "\nchangetype: modify\nreplace: description\ndescription: " + e.KlasseNeu.toUtf8() +
                  " <versetzt>\n-\nreplace: department\ndepartment: " + e.KlasseNeu.toUtf8() + "\n-\n" +
                  (e.KlasseNeu == QLatin1String("AUS") ? "replace: userAccountControl\nuserAccountControl: 546\n-\n"
                                                       : "") +
                  "\n";
        const QByteArray gAlt = AdsPfadZerlegen(gruppen.value(e.KlasseAlt)).dn.toUtf8();
        const QByteArray gNeu = AdsPfadZerlegen(gruppen.value(e.KlasseNeu)).dn.toUtf8();
        r.ldif += "dn: " + gNeu + "\nchangetype: modify\nadd: member\nmember: " + jetzt + "\n-\n\n";
        r.ldif += "dn: " + gAlt + "\nchangetype: modify\ndelete: member\nmember: " + jetzt + "\n-\n\n";
    }
    return true;
}

bool eingebettet(int anzahl)
{
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return false;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = kDc;
    const QString wurzel = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=Schule"));
    Ergebnis r;
    const bool ok = messen(wurzel, anzahl, QString(), true, r);
    const bool stichprobe =
        DateiserverAktiv().dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\s00000\\Datei4.txt"), kDc) &&
        DateiserverAktiv().freigabe(kDc, QStringLiteral("s00000$")).has_value();
    std::printf(
        "Eingebettet (Home, Freigabe, Profil): %d von %d Schülern zurück (Stichprobe %s) in %lld ms = "
        "%.1f Schüler/s (Ziel: keines vorgegeben)\n",
        r.zurueck, anzahl, stichprobe ? "ok" : "FEHLT", static_cast<long long>(r.ms), anzahl * 1000.0 / r.ms);
    FensterRegister::alleEntladen();
    AdsBackendSetzen(nullptr);
    Gemessen(ok && stichprobe && r.zurueck == anzahl,
             QStringLiteral("eingebettet %1 von %2 Schülern zurück, Stichprobe %3")
                 .arg(r.zurueck)
                 .arg(anzahl)
                 .arg(stichprobe ? QStringLiteral("ok") : QStringLiteral("fehlt")));
    return true;
}

bool samba(int anzahl, QList<Messpunkt>& punkte)
{
    if (!SambaGestartet())
        return true;
    // Removes what dead runs left now, and all this run makes at its end
    // (its run's record below CN=Program Data included).
    DcAufraeumen dc(QStringLiteral("abgleich-rueck"));
    QTemporaryDir ordner(dc.ordnerVorlage());
    ProgrammordnerSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("abgleich-rueck.") + Kennung());
    if (ou.isEmpty())
        return false;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    std::printf("Samba-DC, %d Schüler:\n", anzahl);
    Ergebnis r;
    bool ok = messen(ou, anzahl, Kennung(), false, r);
    // The batch makes each change the undo made once: every account back to
    // its new place, its two memberships.
    const int stapelKonten = int(r.ldif.count("changetype: modrdn"));
    const int stapelGruppen = int(r.ldif.count("changetype: modify\nadd: member"));
    QString fehler;
    const qint64 roh = LdapmodifyStapel(SambaEinstellungAusUmgebung(), r.ldif, &fehler);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
        ok = false;
    }
    std::printf(
        "Samba-DC (Konten: OU, Beschreibung, Abteilung, Status, Klassengruppe): %d von %d zurück in %lld "
        "ms = %.1f Schüler/s; dieselben Änderungen (%d Konten, %d Klassengruppen) als ein ldapmodify-Stapel: "
        "%lld ms = %.1f Schüler/s (Verhältnis %.2f)\n",
        r.zurueck, anzahl, static_cast<long long>(r.ms), anzahl * 1000.0 / r.ms, stapelKonten, stapelGruppen,
        static_cast<long long>(roh), anzahl * 1000.0 / roh, double(roh) / double(r.ms));
    SchreibvorgaengeZeigen("Samba-DC Rückgängig", r.schreib, r.akte, LdifSchreibvorgaenge(r.ldif), anzahl, r.ms, roh,
                           "keines vorgegeben");
    punkte << Messpunkt{anzahl, r.ms, roh};
    ok = dc.beenden() && ok;
    AdsBackendSetzen(nullptr);
    Gemessen(ok && r.zurueck == anzahl && stapelKonten == anzahl && stapelGruppen == anzahl,
             QStringLiteral("Samba-DC: %1 von %2 Schülern zurück, Stapel %3 Konten und %4 Klassengruppen")
                 .arg(r.zurueck)
                 .arg(anzahl)
                 .arg(stapelKonten)
                 .arg(stapelGruppen));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = qMax(kKlassen, zahl(argc, argv, 1, 200, kKlassen));
    // On the DC any size from one pupil: classes without pupils stay empty.
    const QList<int> sambaAnzahlen = zahlen(argc, argv, 2, 200, kKlassen);
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    bool ok = eingebettet(anzahl);
    QList<Messpunkt> punkte;
    for (const int n : sambaAnzahlen)
        ok = samba(qMax(1, n), punkte) && ok;
    if (punkte.size() > 1)
        JeSchuelerZeigen("Samba-DC", punkte, "keines vorgegeben");
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
