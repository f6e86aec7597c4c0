// The school year of a small realistic school on the Samba domain controller
// of the test script, seen from an administrator's workstation (directory
// over LDAP, the DC's file service over SMB): the school's class export read
// and run through the import window (class OUs, class groups, homes behind
// "<login>$" shares, profiles with their version folders, a ".V3" no box
// names made beside each as a client makes it); the comparison with a
// next-year file holding leavers, repeaters, new pupils, namesakes of one
// birth date in parallel classes, names the file cannot hold, an apostrophe
// and dates with slashes; the plan's counts against the file. Two chains of
// entries, each with its own school in its own OU and folder, prepared by
// one entry, removed by another: the import, then the comparison, a restart
// without the windows' saved state, its undo back to a snapshot taken by
// the server's own tools; the import and the comparison, then the promotion
// with a group per class into class OUs made through the planning window, a
// restart without the windows' saved state, its undo back to the snapshot;
// both runs of this second chain make class exchange folders with their
// shares and rights. The first chain goes on after its undo as a school year
// does: the comparison made again on what the undo gave back, then the
// promotion and its undo. Skipped without a DC.
#include "hlp_abgleich.h"
#include "hlp_schuljahrsamba.h"
#include "hlp_versetzungslauf.h"
#include "hlp_versetzungsschule.h"

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/abgleichsdatei.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/dateiserverumgebung.h"
#include "support/importbediener.h"
#include "support/schulgenerator.h"
#include "support/testteile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

using namespace abnahme;
using namespace schuljahrsamba;

namespace {

QDateTime uhr()
{
    return QDateTime(QDate(2026, 7, 20), QTime(9, 30, 0));
}

// The line of a snapshot that starts with `anfang` or holds `teil`.
QString zeile(const QStringList& abbild, const QString& anfang, const QString& teil = {})
{
    for (const QString& z : abbild)
        if ((anfang.isEmpty() || z.startsWith(anfang)) && (teil.isEmpty() || z.contains(teil)))
            return z;
    return {};
}

// A folder's line without its path, the accounts of the domain (RID 1000
// and up) as "<konto>", the entries sorted again (an account's place among
// them follows its RID): the rights of two pupils' homes compared.
QString rechteform(QString z)
{
    static const QRegularExpression konto(QStringLiteral("S-1-5-21-\\d+-\\d+-\\d+-\\d{4,}="));
    z = z.mid(z.indexOf(u' ')).replace(konto, QStringLiteral("<konto>="));
    const qsizetype r = z.indexOf(QStringLiteral(" rechte="));
    if (r < 0)
        return z;
    QStringList eintraege = z.mid(r + 8).split(u',');
    eintraege.sort();
    return z.left(r + 8) + eintraege.join(u',');
}

} // namespace

class TstSchuljahrAbnahmeSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<DateiserverUmgebung> m_u;
    std::unique_ptr<Abbild> m_abbild;
    QString m_k; // the run's mark, at the end of every class name
    QString m_alt, m_neu, m_gruppen;
    QString m_homes, m_profile, m_schuleLokal;
    // The promotion's chain: class exchange folders below Tausch in both runs.
    bool m_tausch = false;
    QString m_tauschPfad;
    QStringList m_offen;              // what the promotion's planning left unplanned
    QHash<QString, QString> m_klasse; // login -> class after the import
    Erwartung m_soll;
    QString m_eigeneWurzel; // the entry's own folder while it works in the prepared school's

    QString klasse(const QString& k) const { return k + m_k; }

    // The school's share on the DC with Homes and Profile below it, the
    // year OUs and the group container in the test's OU; made by the entry
    // that prepares the school (`anlegen`), taken by name by the others.
    void einrichten(bool anlegen)
    {
        m_k = m_u->kennung.toLower();
        m_schuleLokal = m_u->lokal(QStringLiteral("D:\\Schule"));
        const QString freigabe = QStringLiteral("Schule") + m_k;
        if (anlegen) {
            for (const QString& o : {QString(), QStringLiteral("\\Homes"), QStringLiteral("\\Profile"),
                                     QStringLiteral("\\Tausch")})
                QVERIFY(m_u->fs().ordnerErstellen(m_schuleLokal + o, m_u->server).ok());
            QCOMPARE(m_u->fs().freigabeAnlegen(
                         m_u->server, Freigabe{freigabe, m_schuleLokal, {}, -1, 0, Recht::Vollzugriff}),
                     0);
        }
        const QString basis = QStringLiteral("\\\\") + m_u->server + u'\\' + freigabe;
        m_homes = basis + QStringLiteral("\\Homes\\");
        m_profile = basis + QStringLiteral("\\Profile\\");
        m_tauschPfad = basis + QStringLiteral("\\Tausch");
        Modul.PfadHomes = m_homes;
        Modul.PfadProfile = m_profile;
        Modul.Domaenencontroller = m_u->server;
        const auto ou = [&](const QString& name) {
            return anlegen ? lauf::ouAnlegen(m_u->basisDn, name)
                           : QStringLiteral("OU=") + AdsDnEscapen(name) + u',' + m_u->basisDn;
        };
        m_gruppen = ou(QStringLiteral("Gruppen"));
        m_alt = ou(QStringLiteral("Schuljahr 2025"));
        m_neu = ou(QStringLiteral("Schuljahr 2026"));
        QVERIFY2(AdsBinden(LdapPfad(m_alt)).DistinguishedName() == m_alt, qPrintable(m_alt));
        Modul.Konfiguration[140] = LdapPfad(m_gruppen);
        Modul.PasswoerterVerschluesseln = false;
    }

    // The export of the school and the two namesakes of one birth date in
    // the parallel classes 5a and 5b, read and run through the import window
    // with class OUs, class groups, homes behind hidden shares and profiles.
    // The logins of the accounts made, by row.
    QHash<int, QString> importieren(const Schulexport& schule)
    {
        QHash<int, QString> logins;
        const QString pfad = m_u->datei(QStringLiteral("Import/schule.csv"));
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        const QString zwillinge =
            QStringLiteral("Zimmermann;Paul;%1;25.10.2015\r\nZimmermann;Paul;%2;25.10.2015\r\n")
                .arg(klasse(QStringLiteral("5a")), klasse(QStringLiteral("5b")));
        [&] {
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(schule.datei + zwillinge.toUtf8()) > 0);
        }();
        f.close();

        ImportBediener bediener;
        frmImport& e = Form<frmImport>();
        e.txtContainer->setText(LdapPfad(m_alt));
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        e.chkCreateHome->setChecked(true);
        e.txtHome->setText(m_homes);
        e.optHiddenShare->setChecked(true);
        e.optNoUserLimit->setChecked(true);
        e.chkCreateProfile->setChecked(true);
        e.txtProfil->setText(m_profile);
        e.chkGemeinsamesProfil->setChecked(false);
        // Every profile version, as a school with several Windows versions has them.
        for (QCheckBox* c : {e.chkXP, e.chkV2, e.chkV4, e.chkV5, e.chkV6})
            c->setChecked(true);
        e.chkDiskquota->setChecked(false);
        e.chkPasswort->setChecked(true);
        e.optFest->setChecked(true);
        e.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
        e.optFull_User->setChecked(true);

        Modul.Konfiguration[3] = QStringLiteral("1");
        Modul.Importdatei = pfad;
        FensterZeigen(QStringLiteral("frmImportUserText"));
        [&] { QCOMPARE(Modul.ImportDaten.size(), schule.schueler.size() + 2); }();
        frmImportUserText& t = Form<frmImportUserText>();
        KlassenexportZuordnen();
        t.optLaufendeNummer->setChecked(true);

        FensterZeigen(QStringLiteral("frmUserimportLoginnamen"));
        auto* login = qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
        if (!login)
            return logins;
        login->cmdWeiter->click();
        auto* klassen = qobject_cast<frmUserimportKlassen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportKlassen")));
        if (!klassen)
            return logins;
        klassen->chkGruppeKlasse->setChecked(true);
        klassen->optPraefixTyp->setChecked(true);
        klassen->chkOrganisationseinheit->setChecked(true);
        klassen->chkHomesStrukturieren->setChecked(true);
        klassen->chkKlassenverzeichnis->setChecked(false);
        klassen->cmdFertig->click();
        QCoreApplication::processEvents();
        const Importlauf* lauf = LetzterImportlauf();
        [&] { QVERIFY2(lauf, qPrintable(bediener.gezeigt.join(u'\n'))); }();
        if (!lauf)
            return logins;
        for (int i = 0; i < Modul.ImportDaten.size(); ++i)
            if (lauf->Ergebnisse.value(i + 1) == ImportErgebnis::Angelegt)
                logins.insert(i, Modul.ImportDaten.at(i).Login);
        // Every row made but the three the import refuses or skips: the
        // repeated row, the pupil without a class, the surname too long.
        [&] {
            QVERIFY2(logins.size() == schule.schueler.size() - 1, qPrintable(bediener.gezeigt.join(u'\n')));
            QCOMPARE(lauf->FehlgeschlagenAnzahl, 2);
            QCOMPARE(lauf->GruppenPraefix, QStringLiteral("lg_"));
        }();
        return logins;
    }

    // Each pupil's home behind its own hidden share, profile with .V2, as
    // the import left them; a piece of work in each home and profile, and a
    // ".V3" folder beside the profile as a client makes it.
    void importPruefen(const QHash<int, QString>& logins, const QList<SchulSchueler>& zeilen)
    {
        for (auto it = logins.cbegin(); it != logins.cend(); ++it) {
            const QString l = it.value();
            const QString k = zeilen.at(it.key()).klasse;
            AdsObjekt o = AdsBinden(UserADsPath(l));
            QCOMPARE(l + u' ' + o.HomeDirectory(),
                     l + QStringLiteral(" \\\\") + m_u->server + u'\\' + l + u'$');
            QCOMPARE(l + u' ' + o.Profile(), l + u' ' + m_profile + k + u'\\' + l);
            QCOMPARE(AdsDnEltern(o.DistinguishedName()).section(u',', 0, 0), QStringLiteral("OU=") + k);
            const QString home = m_schuleLokal + QStringLiteral("\\Homes\\") + k + u'\\' + l;
            const std::optional<Freigabe> f = m_u->fs().freigabe(m_u->server, l + u'$');
            QVERIFY2(f && f->pfad.compare(home, Qt::CaseInsensitive) == 0, qPrintable(l));
            QVERIFY(m_u->fs()
                        .dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), l.toLatin1(), m_u->server)
                        .ok());
            const QString profil =
                m_schuleLokal + QStringLiteral("\\Profile\\") + k + u'\\' + l + QStringLiteral(".V2");
            QVERIFY(m_u->fs().dateiSchreiben(profil + QStringLiteral("\\ntuser.dat"), "p", m_u->server).ok());
            const QString v3 =
                m_schuleLokal + QStringLiteral("\\Profile\\") + k + u'\\' + l + QStringLiteral(".V3");
            QVERIFY(m_u->fs().ordnerErstellen(v3, m_u->server).ok());
            QVERIFY(m_u->fs().dateiSchreiben(v3 + QStringLiteral("\\ntuser.dat"), "3", m_u->server).ok());
        }
    }

    // Every imported pupil's ".V3" (no box) and ".V4" (its box unticked in
    // the runs) are beside the profile its account names, wherever a run
    // moved it.
    void versionenPruefen()
    {
        QStringList fehlend;
        for (auto it = m_klasse.cbegin(); it != m_klasse.cend(); ++it) {
            const QString profil = AdsBinden(UserADsPath(it.key())).Profile();
            if (!m_u->fs().dateiExistiert(profil + QStringLiteral(".V3\\ntuser.dat")))
                fehlend << profil + QStringLiteral(".V3");
            if (!m_u->fs().ordnerExistiert(profil + QStringLiteral(".V4")))
                fehlend << profil + QStringLiteral(".V4");
        }
        QVERIFY2(fehlend.isEmpty(), qPrintable(fehlend.mid(0, 8).join(u' ')));
    }

    // The next-year file as the school's program exports it (Windows-1252):
    // every 23rd pupil leaves, every 31st repeats, the others go one class
    // up; some dates with slashes; the namesakes crosswise; four new pupils.
    void naechstesJahr(const QHash<int, QString>& logins, const QList<SchulSchueler>& zeilen)
    {
        QStringList datei{QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum")};
        QList<int> reihe = logins.keys();
        std::sort(reihe.begin(), reihe.end());
        const int zimmermann = int(zeilen.size()) - 2;
        for (int i : std::as_const(reihe))
            if (i < zimmermann)
                naechstesJahrZeile(m_soll, datei, i, zeilen.at(i), logins.value(i));
        datei << QStringLiteral("Zimmermann;Paul;%1;25.10.2015").arg(klasse(QStringLiteral("6b")))
              << QStringLiteral("Zimmermann;Paul;%1;25.10.2015").arg(klasse(QStringLiteral("6a")));
        m_soll.klasseNeu.insert(logins.value(zimmermann), klasse(QStringLiteral("6a")));
        m_soll.klasseNeu.insert(logins.value(zimmermann + 1), klasse(QStringLiteral("6b")));
        // First names carry the run's mark in letters: the logins are the
        // domain's, and a cut-off earlier run may have left its pupils.
        QString zusatz;
        for (const QChar c : m_k)
            zusatz += c.isDigit() ? QChar(u'a' + c.digitValue()) : c;
        m_soll.neue = {
            QStringLiteral("D'Angelo;Ida%2;%1;02.03.2016").arg(klasse(QStringLiteral("5a")), zusatz),
            QStringLiteral("Şahin;Ela%2;%1;04/05/2016").arg(klasse(QStringLiteral("5b")), zusatz),
            QStringLiteral("Neuhaus;Tom%2;%1;06.07.2016").arg(klasse(QStringLiteral("5c")), zusatz),
            QStringLiteral("Neuhaus;Lea%2;%1;08.09.2016").arg(klasse(QStringLiteral("5d")), zusatz)};
        m_soll.neueUnbestaetigt = 1;
        datei << m_soll.neue;
        QFile f(m_u->datei(QStringLiteral("Import/naechstes_jahr.csv")));
        QDir().mkpath(QFileInfo(f.fileName()).path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(AnsiKodieren(datei.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    // Steps 1 to 5 as the comparison's window leaves them, and the plan.
    AbgleichPlan planen()
    {
        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(";");
        o.feldnamen = true;
        const AbgleichLesung lesung =
            AbgleichdateiLesen(m_u->datei(QStringLiteral("Import/naechstes_jahr.csv")), o, 4);
        [&] { QCOMPARE(lesung.fehler, QStringList()); }();
        AbgleichTabelleSchreiben(lesung.datensaetze, {1, 2, 3, 4});

        AbgleichPlanEinstellungen e;
        e.ouAlt = LdapPfad(m_alt);
        e.ouNeu = LdapPfad(m_neu);
        e.home = m_homes;
        e.profil = m_profile;
        e.schema = 2;
        e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;
        const AbgleichQuelle quelle = AbgleichQuelleLesen(LdapPfad(m_alt));
        [&] { QVERIFY2(quelle.ok, qPrintable(quelle.fehler)); }();
        [&] { QCOMPARE(int(quelle.schueler.size()), int(m_klasse.size())); }();
        AbgleichPlan plan = AbgleichPlanen(quelle.schueler, AbgleichDateiLesen(), e);

        Modul.PlanEintraege = plan.eintraege;
        Modul.PlanAnzahl = qint16(plan.eintraege.size());
        AbgleichGeplanteOUs() = plan.klassenOUsNeu;

        auto& s3 = abgleich::schritt03(LdapPfad(m_alt), LdapPfad(m_neu), true);
        s3.opt_lg->setChecked(true);
        s3.optLokal->setChecked(true);
        s3.chkDeaktivieren->setChecked(true);
        auto& s4 = schritt04(m_homes, m_profile);
        // The pupil's own right as the import gave it, so that new homes
        // compare with imported ones.
        s4.optFull_User->setChecked(true);
        // A version the import made, its box left out here.
        s4.chkV4->setChecked(false);
        s4.chkKlassenverzeichnis->setChecked(m_tausch);
        s4.txtOrdnerKlassenverzeichnis->setText(m_tausch ? m_tauschPfad : QString());
        s4.optNormal->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026!x"));
        return plan;
    }

    // The plan's counts and classes are what the file says; into another
    // year's root every pupil who stays moves, repeaters too.
    void planPruefen(const AbgleichPlan& plan)
    {
        abnahme::planPruefen(plan, m_soll, int(m_klasse.size()));
        QCOMPARE(plan.versetzungen, int(m_klasse.size()) - m_soll.austritte);
        QCOMPARE(plan.sitzenbleiber, 0);
    }

    // What the run left: confirmed pupils in their new class, the others
    // where they were, confirmed new pupils made with home behind their share.
    void laufPruefen(const AbgleichPlan& plan)
    {
        int neu = 0;
        for (const PlanEintrag& p : plan.eintraege) {
            const QString pfad = UserADsPath(p.Loginname);
            if (IstNeueintritt(p)) {
                const bool da = pfad.startsWith(QStringLiteral("LDAP://"));
                QCOMPARE(p.Loginname + (da ? QStringLiteral(" da") : QStringLiteral(" fehlt")),
                         p.Loginname +
                             (AbgleichBestaetigt(p) ? QStringLiteral(" da") : QStringLiteral(" fehlt")));
                if (da) {
                    ++neu;
                    QCOMPARE(AdsBinden(pfad).HomeDirectory(),
                             QStringLiteral("\\\\") + m_u->server + u'\\' + p.Loginname + u'$');
                    QVERIFY(m_u->fs().freigabe(m_u->server, p.Loginname + u'$').has_value());
                }
                continue;
            }
            const QString ou = AdsDnErstesRdn(AdsDnEltern(AdsBinden(pfad).DistinguishedName())).mid(3);
            const QString soll = AbgleichBestaetigt(p) ? p.KlasseNeu : p.KlasseAlt;
            QCOMPARE(p.Loginname + u'=' + ou, p.Loginname + u'=' + soll);
        }
        QCOMPARE(neu, int(m_soll.neue.size()) - m_soll.neueUnbestaetigt);
        QVERIFY(m_u->meldungen().texte().contains(QString::number(neu) +
                                                  QStringLiteral(" User werden neu angelegt!")));
    }

    // The promotion planned through the planning window: the compared year
    // as source, "Schuljahr 2027" as target; each class OU one year higher
    // made with the window's button, every pupil of a class taken over into
    // it (AUS stays AUS). The window's second step with a group per class
    // and the import's prefix, homes behind hidden shares, profiles.
    int versetzungPlanen(const QString& ziel)
    {
        frmVersetzungSchritt01& f = Form<frmVersetzungSchritt01>();
        f.txtOUAlt->setText(LdapPfad(m_neu));
        f.txtOUNeu->setText(LdapPfad(ziel));
        f.VersetzungNeu();
        QStringList klassen;
        for (const QString& e : schule::eintraege(f.lstKlasseAlt))
            klassen << e.mid(3).section(QStringLiteral(" ("), 0, 0);
        for (const QString& k : std::as_const(klassen)) {
            const QString neu = folgeklasse(k);
            const QStringList da = schule::eintraege(f.lstKlasseNeu);
            if (std::none_of(da.begin(), da.end(), [&](const QString& e) {
                    return e.startsWith(QStringLiteral("OU=") + neu + " (");
                })) {
                schule::eingaben({neu, QStringLiteral("Klasse angelegt am 20.07.2026")});
                f.cmdKlasseNeu->click();
            }
            schule::klasseWaehlen(f.lstKlasseAlt, k);
            schule::klasseWaehlen(f.lstKlasseNeu, neu);
            f.cmdUebernehmenAlle->click();
        }
        int verplant = 0;
        m_offen.clear();
        for (const PlanEintrag& e : PlanEintraegeAlle()) {
            verplant += e.Status == PlanVerplant ? 1 : 0;
            if (e.Status != PlanVerplant)
                m_offen << e.Loginname + u' ' + e.KlasseAlt + u' ' + e.Status;
        }
        m_offen << klassen;
        Modul.NichtVerplantAnzahl = 0;
        frmVersetzungSchritt02& s = Form<frmVersetzungSchritt02>();
        s.chkCreateHome->setChecked(true);
        s.txtHome->setText(m_homes);
        s.optHiddenShare->setChecked(true);
        s.chkHomesStrukturieren->setChecked(true);
        s.chkCreateProfile->setChecked(true);
        s.txtProfil->setText(m_profile);
        s.chkGemeinsamesProfil->setChecked(false);
        for (QCheckBox* c : {s.chkXP, s.chkV2, s.chkV5, s.chkV6})
            c->setChecked(true);
        s.chkV4->setChecked(false);
        s.optDatenAlle->setChecked(true);
        s.optDatenProfilJa->setChecked(true);
        s.optRechteBeibehalten->setChecked(true);
        s.chkDeaktivieren->setChecked(true);
        s.chkGruppeKlasse->setChecked(true);
        s.optLokal->setChecked(true);
        s.opt_lg->setChecked(true);
        s.chkKlassenverzeichnis->setChecked(m_tausch);
        s.txtOrdnerKlassenverzeichnis->setText(m_tausch ? m_tauschPfad : QString());
        s.optNormal->setChecked(true);
        return verplant;
    }

    // A new pupil's home has the rights the import gives a home: protected,
    // the pupil and the administrators, no entry for everyone or the
    // domain's users (read from the snapshot of the server).
    void neueHomesPruefen(const QStringList& neue, const QStringList& abbild)
    {
        // An imported pupil's home, wherever the comparison moved it.
        const QString erster = m_klasse.constBegin().key();
        QString muster;
        for (const QString& z : abbild)
            if (z.startsWith(QStringLiteral("\\Schule\\Homes\\")) &&
                z.section(u' ', 0, 0).endsWith(u'\\' + erster))
                muster = rechteform(z);
        QVERIFY2(muster.contains(QStringLiteral(" geschützt")), qPrintable(erster + muster));
        for (const QString& l : neue) {
            QString z;
            for (const QString& a : abbild)
                if (a.startsWith(QStringLiteral("\\Schule\\Homes\\")) &&
                    a.section(u' ', 0, 0).endsWith(u'\\' + l))
                    z = a;
            QVERIFY2(!z.isEmpty(), qPrintable(l));
            QCOMPARE(l + rechteform(z), l + muster);
        }
        QCOMPARE(int(neue.size()), int(m_soll.neue.size()) - m_soll.neueUnbestaetigt);
    }

    // After the promotion each pupil who changed class is in the new
    // class's group and no longer in the old one's (read from the
    // directory's snapshot).
    void klassengruppenPruefen(const QStringList& abbild)
    {
        int gewechselt = 0;
        for (const PlanEintrag& e : PlanEintraegeAlle()) {
            if (e.KlasseNeu == e.KlasseAlt)
                continue;
            const QString z = zeile(abbild, {}, QStringLiteral(" sAMAccountName=") + e.Loginname + u' ');
            // Only the memberOf values name a group in an account's line.
            const QString& in = z;
            QCOMPARE(e.Loginname + u' ' +
                         QString::number(in.contains(QStringLiteral("CN=lg_") + e.KlasseNeu + u',')) +
                         QString::number(in.contains(QStringLiteral("CN=lg_") + e.KlasseAlt + u',')),
                     e.Loginname + QStringLiteral(" 10"));
            ++gewechselt;
        }
        QVERIFY(gewechselt > 0);
    }

    // The school of each chain, in an OU and a folder of its own on the DC:
    // about 24 pupils in five classes (every special row of the generated
    // school and a few ordinary pupils, among them a leaver, a repeater and dates
    // with slashes in the next-year file; each pupil costs the DC a share,
    // a home and the profile folders in every run) and the two namesakes at
    // the end. KAV_ABNAHME_SAMBA=<n> makes a school of about n pupils
    // (minutes more).
    static int groesse()
    {
        return qEnvironmentVariableIsSet("KAV_ABNAHME_SAMBA")
                   ? qBound(24, qEnvironmentVariableIntValue("KAV_ABNAHME_SAMBA"), 400)
                   : 24;
    }

    // The export of the school of `anzahl` pupils for the run's mark; its
    // rows and the two namesakes in `zeilen`.
    Schulexport schule(int anzahl, QList<SchulSchueler>& zeilen) const
    {
        Schulexport s = SchuleErzeugen(false, anzahl, qBound(5, anzahl / 7, 30), 20261214, m_k);
        zeilen = s.schueler;
        for (const char* k : {"5a", "5b"})
            zeilen << SchulSchueler{QStringLiteral("Zimmermann"), QStringLiteral("Paul"),
                                    klasse(QString::fromLatin1(k)), QStringLiteral("25.10.2015")};
        return s;
    }

    // The file a chain ("abgleich", "versetzung") hands from its set-up
    // entry to the others: the prepared school's mark, OU, folder, size and
    // logins by row, "fertig" when it is set up, then what each entry hands
    // on to the next (the comparison's new pupils, a line it is done). In
    // the build's test folder (KAV_ABNAHME_ZUSTAND), else the temporary one.
    static QString zustandsdatei(const QString& kette)
    {
        QString ordner = qEnvironmentVariable("KAV_ABNAHME_ZUSTAND");
        if (ordner.isEmpty())
            ordner = QDir::tempPath();
        return ordner + QStringLiteral("/tst_schuljahr_abnahme_samba_") + kette + QStringLiteral(".txt");
    }

    static void zustandErgaenzen(const QString& kette, const QStringList& zeilen)
    {
        QFile f(zustandsdatei(kette));
        QVERIFY2(f.open(QIODevice::Append), qPrintable(f.fileName()));
        QVERIFY(f.write((zeilen.join(u'\n') + u'\n').toUtf8()) > 0);
    }

    // The file's values by key, in their order; empty without the file.
    static QHash<QString, QStringList> zustandLesen(const QString& kette)
    {
        QHash<QString, QStringList> z;
        QFile f(zustandsdatei(kette));
        if (!f.open(QIODevice::ReadOnly))
            return z;
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
            z[zeile.section(u'=', 0, 0)] << zeile.section(u'=', 1);
        return z;
    }

    // What a run's entry shares with its undo's beside the chain's file: the
    // program folder both work in (the program started again on the same
    // folder) and the snapshot before the run.
    static QString uebergabe(const QString& kette)
    {
        return zustandsdatei(kette).chopped(4) + QStringLiteral("_lauf");
    }

    // The area of the directory that holds the runs' records of the chain's
    // run and its undo (each entry has one of its own otherwise); its name
    // does not end with the mark, so the snapshot does not take it for the
    // school's.
    static QString aktenbereich(const QString& kette, const QString& kennung)
    {
        return QStringLiteral("test-abnahme-%1-%2-akten").arg(kette, kennung);
    }

    // The entry works in the chain's program folder (`neu`: made afresh)
    // and with the chain's records of runs.
    void programmordnerTeilen(const QString& kette, bool neu)
    {
        const QString ordner = uebergabe(kette) + QStringLiteral("/Programm");
        if (neu)
            QVERIFY(QDir(uebergabe(kette)).removeRecursively());
        for (const char* unter : {"Logs/Debug", "Config/Forms"})
            QVERIFY(QDir().mkpath(ordner + u'/' + QLatin1String(unter)));
        ProgrammpfadSetzen(ordner);
        qputenv("KAV_LAUFAKTEN_BEREICH", aktenbereich(kette, m_u->kennung).toUtf8());
    }

    // The snapshot before the run, for the undo's entry.
    static void vorherSchreiben(const QString& kette, const QStringList& vorher)
    {
        QFile f(uebergabe(kette) + QStringLiteral("/vorher.txt"));
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.fileName()));
        QVERIFY(f.write(vorher.join(u'\n').toUtf8()) >= 0);
        f.close();
        // No line of the snapshot holds a line break.
        QCOMPARE(vorherLesen(kette), vorher);
    }

    static QStringList vorherLesen(const QString& kette)
    {
        QFile f(uebergabe(kette) + QStringLiteral("/vorher.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<%1 nicht lesbar>").arg(f.fileName())};
        const QString text = QString::fromUtf8(f.readAll());
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }

    // The entry works in the prepared school's OU and folder under its mark
    // in place of its own (given back before its environment ends, which
    // removes its own folder).
    void uebernehmen(const QString& kennung, const QString& ou, const QString& ordner)
    {
        m_eigeneWurzel = m_u->wurzel;
        m_u->kennung = kennung;
        m_u->basisDn = ou;
        m_u->wurzel = ordner + u'\\';
        VersetzungsplanUhrSetzen([] { return uhr(); });
        LogUhrSetzen([] { return uhr(); });
    }

    // The imported pupils' classes, the snapshot's reader and the next-year file.
    void schuleLesen(const QHash<int, QString>& logins, const QList<SchulSchueler>& zeilen)
    {
        for (auto it = logins.cbegin(); it != logins.cend(); ++it)
            m_klasse.insert(it.value(), zeilen.at(it.key()).klasse);
        m_abbild = std::make_unique<Abbild>(m_u->basisDn, m_k, m_u->wurzel.chopped(1));
        naechstesJahr(logins, zeilen);
    }

    // A chain's school made: its OU and folder beside the entry's own (they
    // outlive it) named in the chain's file before anything is made in
    // them, the school imported and checked; its size and logins by row
    // added to the file.
    void schuleAnlegen(const QString& kette)
    {
        const auto [ou, ordner] = schuleBeginnen(kette);
        QVERIFY(!QTest::currentTestFailed());
        uebernehmen(m_u->kennung, ou, ordner);
        einrichten(true);
        QVERIFY(!QTest::currentTestFailed());
        QList<SchulSchueler> zeilen;
        const Schulexport export_ = schule(groesse(), zeilen);
        const QHash<int, QString> logins = importieren(export_);
        QVERIFY(!QTest::currentTestFailed());
        importPruefen(logins, zeilen);
        QVERIFY(!QTest::currentTestFailed());
        FensterRegister::alleEntladen();
        QStringList z{QStringLiteral("groesse=") + QString::number(groesse())};
        for (auto it = logins.cbegin(); it != logins.cend(); ++it)
            z << QStringLiteral("login=%1 %2").arg(it.key()).arg(it.value());
        zustandErgaenzen(kette, z);
        schuleLesen(logins, zeilen);
    }

    // The chain's prepared school taken over once the chain's file holds
    // the line `schritt` of the entry before (`fehlt` said without it); the
    // file's values.
    QHash<QString, QStringList> schuleNach(const QString& kette, const QString& schritt, const char* fehlt)
    {
        schuleUebernehmen(kette);
        if (QTest::currentTestFailed())
            return {};
        const QHash<QString, QStringList> z = zustandLesen(kette);
        [&] { QVERIFY2(z.contains(schritt), fehlt); }();
        return z;
    }

    // The school a chain's set-up entry prepared, read from the chain's
    // file: its OU, folder and mark, its pupils by login, the next-year file
    // made again. Fails when the file is missing or the set-up unfinished.
    void schuleUebernehmen(const QString& kette)
    {
        const QHash<QString, QStringList> z = zustandLesen(kette);
        QVERIFY2(z.contains(QStringLiteral("fertig")),
                 qPrintable(QStringLiteral("Vorbereitete Schule fehlt oder unfertig (Eintrag "
                                           "tst_schuljahr_abnahme_samba_%1_vorbereiten): %2")
                                .arg(kette, zustandsdatei(kette))));
        uebernehmen(z.value(QStringLiteral("kennung")).value(0), z.value(QStringLiteral("ou")).value(0),
                    z.value(QStringLiteral("ordner")).value(0));
        einrichten(false);
        QVERIFY(!QTest::currentTestFailed());
        QList<SchulSchueler> zeilen;
        schule(z.value(QStringLiteral("groesse")).value(0).toInt(), zeilen);
        QHash<int, QString> logins;
        for (const QString& l : z.value(QStringLiteral("login"))) {
            bool zahl = false;
            const int zeile = l.section(u' ', 0, 0).toInt(&zahl);
            QVERIFY2(zahl && zeile >= 0 && zeile < zeilen.size(), qPrintable(l));
            logins.insert(zeile, l.section(u' ', 1));
        }
        QVERIFY(!logins.isEmpty());
        schuleLesen(logins, zeilen);
    }

    // The chain's school, its OU beside the entry's own below the domain's
    // root and its folder at the root of D:, both named
    // "kt-abnahme-<kette>-<kennung>".
    QString schulname(const QString& kette, const QString& kennung) const
    {
        return QStringLiteral("kt-abnahme-%1-%2").arg(kette, kennung);
    }
    QString schulOu(const QString& kette, const QString& kennung) const
    {
        return QStringLiteral("OU=") + AdsDnEscapen(schulname(kette, kennung)) + u',' +
               AdsDnEltern(m_u->basisDn);
    }

    // The first step of a chain's set-up: what an earlier chain of this kind
    // left when it was killed before its clean-up (its file still there)
    // removed, then the new school's OU and folder named in a new file before
    // they are made, then made. Its OU and folder.
    std::pair<QString, QString> schuleBeginnen(const QString& kette)
    {
        if (QFile::exists(zustandsdatei(kette))) {
            const QStringList fehler = schuleEntfernen(kette, false);
            [&] {
                QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("Reste eines abgebrochenen Laufs: ") +
                                                      fehler.join(QStringLiteral("; "))));
            }();
            if (!fehler.isEmpty())
                return {};
        }
        const QString name = schulname(kette, m_u->kennung);
        const QString ou = schulOu(kette, m_u->kennung);
        const QString ordner = QStringLiteral("D:\\") + name;
        zustandErgaenzen(kette, {QStringLiteral("kennung=") + m_u->kennung, QStringLiteral("ou=") + ou,
                                 QStringLiteral("ordner=") + ordner});
        if (QTest::currentTestFailed())
            return {};
        const QString gemacht = lauf::ouAnlegen(AdsDnEltern(m_u->basisDn), name);
        [&] { QVERIFY2(AdsDnSchluessel(gemacht) == AdsDnSchluessel(ou), qPrintable(ou + u' ' + gemacht)); }();
        [&] { QVERIFY(m_u->fs().ordnerErstellen(ordner, m_u->server).ok()); }();
        return {ou, ordner};
    }

    // A chain's school removed: the shares below its folder, the folder and
    // its OU, each as the chain's file names it and only when it bears the
    // chain's name and mark; then what a run handed to its undo, and the
    // file. What was not removed, each with its object and reason; empty
    // when all went. `ganz`: the file must name a whole school (the clean-up
    // entry after its set-up); else a school named in part (a set-up killed
    // early) is removed as far as named, and a file naming something not the
    // chain's is dropped, that left alone.
    QStringList schuleEntfernen(const QString& kette, bool ganz)
    {
        QStringList fehler;
        const QHash<QString, QStringList> z = zustandLesen(kette);
        const QString kennung = z.value(QStringLiteral("kennung")).value(0);
        const QString ordner = z.value(QStringLiteral("ordner")).value(0);
        const QString ou = z.value(QStringLiteral("ou")).value(0);
        static const QRegularExpression markenform(QStringLiteral("^[0-9a-z]{1,8}$"));
        const bool eigeneMarke = markenform.match(kennung).hasMatch();
        const QString name = schulname(kette, kennung);
        const bool ordnerEigen =
            eigeneMarke && ordner.compare(QStringLiteral("D:\\") + name, Qt::CaseInsensitive) == 0;
        const bool ouEigen = eigeneMarke && AdsDnSchluessel(ou) == AdsDnSchluessel(schulOu(kette, kennung));
        QStringList fremd;
        if (!ordner.isEmpty() && !ordnerEigen)
            fremd << QStringLiteral("Ordner %1 nicht %2 dieser Kette, belassen").arg(ordner, name);
        if (!ou.isEmpty() && !ouEigen)
            fremd << QStringLiteral("OU %1 nicht %2 dieser Kette, belassen").arg(ou, name);
        if (ganz && (ordner.isEmpty() || ou.isEmpty()))
            fremd << QStringLiteral("%1 nennt keine ganze Schule").arg(zustandsdatei(kette));
        if (ganz)
            fehler << fremd;
        else
            for (const QString& f : std::as_const(fremd))
                qWarning("%s: %s", qPrintable(zustandsdatei(kette)), qPrintable(f));
        if (ordnerEigen) {
            for (const Freigabe& f : m_u->fs().freigaben(m_u->server))
                if (f.pfad.startsWith(ordner + u'\\', Qt::CaseInsensitive) ||
                    f.pfad.compare(ordner, Qt::CaseInsensitive) == 0)
                    if (const int code = m_u->fs().freigabeLoeschen(m_u->server, f.name).code; code != 0)
                        fehler << QStringLiteral("Freigabe %1 nicht gelöscht (%2)").arg(f.name).arg(code);
            if (m_u->fs().ordnerExistiert(ordner, m_u->server))
                if (const DateiErgebnis r = m_u->fs().ordnerLoeschen(ordner, m_u->server, true); !r.ok())
                    fehler << QStringLiteral("Ordner %1 nicht gelöscht: %2").arg(ordner, r.text);
        }
        if (ouEigen) {
            LdapVerbindung v;
            if (!v.verbinden(SambaEinstellung(), SambaKennwort()))
                fehler << QStringLiteral("OU %1 nicht gelöscht: %2").arg(ou, v.fehler().text);
            else if (!v.loeschen(ou, true) && v.fehler().ldapCode != 32)
                fehler << QStringLiteral("OU %1 nicht gelöscht: %2").arg(ou, v.fehler().text);
            // The records of the chain's run and its undo.
            const QString akten = QStringLiteral("CN=") + aktenbereich(kette, kennung) +
                                  QStringLiteral(",CN=Laeufe,CN=Kavrilon,CN=Program Data,") +
                                  AdsPfadZerlegen(AdsNamespaceLdap().value(AdsNamespaceLdap().size() - 1)).dn;
            if (fehler.isEmpty() && !v.loeschen(akten, true) && v.fehler().ldapCode != 32)
                fehler << QStringLiteral("%1 nicht gelöscht: %2").arg(akten, v.fehler().text);
        }
        if (fehler.isEmpty() && !QDir(uebergabe(kette)).removeRecursively())
            fehler << QStringLiteral("%1 nicht entfernt").arg(uebergabe(kette));
        if (fehler.isEmpty() && !QFile::remove(zustandsdatei(kette)))
            fehler << QStringLiteral("%1 nicht entfernt").arg(zustandsdatei(kette));
        return fehler;
    }

    // The comparison planned from the imported school, its plan checked
    // against the file, run and its result checked.
    AbgleichPlan abgleichen()
    {
        const AbgleichPlan plan = planen();
        planPruefen(plan);
        if (QTest::currentTestFailed())
            return plan;
        laufen(m_u->meldungen());
        if (QTest::currentTestFailed())
            return plan;
        laufPruefen(plan);
        return plan;
    }

    QStringList schnappschuss()
    {
        const QStringList t = m_abbild->alles();
        [&] { QVERIFY2(m_abbild->fehler.isEmpty(), qPrintable(m_abbild->fehler)); }();
        return t;
    }

    // The directory's part of the snapshot alone, for a check that reads
    // only accounts and groups (the folders' listing is the costly part).
    QStringList verzeichnisAbbild()
    {
        const QStringList t = m_abbild->verzeichnis();
        [&] { QVERIFY2(m_abbild->fehler.isEmpty(), qPrintable(m_abbild->fehler)); }();
        return t;
    }

    // The entry's environment on the DC; why there is none, empty when there is.
    QString umgebung()
    {
        m_u = std::make_unique<DateiserverUmgebung>(true, QStringLiteral("abnahme"));
        return m_u->grund;
    }

private slots:
    void initTestCase()
    {
        abgleich::fensterEintragen();
        ImportFensterEintragen();
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    void cleanup()
    {
        abgleich::aufraeumen();
        VersetzungsplanUhrSetzen({});
        LogUhrSetzen({});
        ImportFensterWerteSetzen(nullptr);
        m_abbild.reset();
        if (m_u && !m_eigeneWurzel.isEmpty())
            m_u->wurzel = m_eigeneWurzel;
        m_eigeneWurzel.clear();
        m_u.reset();
        m_offen.clear();
        m_klasse.clear();
        m_soll = {};
        m_tausch = false;
    }

    // The comparison's school: imported and checked, left for the comparison's entry.
    void abgleichVorbereiten()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleAnlegen(QStringLiteral("abgleich"));
        QVERIFY(!QTest::currentTestFailed());
        zustandErgaenzen(QStringLiteral("abgleich"), {QStringLiteral("fertig=1")});
    }

    // The comparison, its plan and its result checked; the snapshot before
    // it and the program folder it worked in left for its undo's entry.
    void abgleich()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleUebernehmen(QStringLiteral("abgleich"));
        QVERIFY(!QTest::currentTestFailed());
        programmordnerTeilen(QStringLiteral("abgleich"), true);
        QVERIFY(!QTest::currentTestFailed());
        const QStringList vorher = schnappschuss();
        vorherSchreiben(QStringLiteral("abgleich"), vorher);
        QVERIFY(!QTest::currentTestFailed());
        const AbgleichPlan plan = abgleichen();
        QVERIFY(!QTest::currentTestFailed());
        versionenPruefen();
        QVERIFY(!QTest::currentTestFailed());
        FensterRegister::alleEntladen();
        zustandErgaenzen(QStringLiteral("abgleich"), {QStringLiteral("gelaufen=1")});
    }

    // The program started again in a process of its own on the program
    // folder the comparison worked in, without the windows' saved state: the
    // comparison's undo back to the snapshot before it; planned again from
    // the restored directory, the plan is the file's again.
    void abgleichZurueck()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleNach(QStringLiteral("abgleich"), QStringLiteral("gelaufen"),
                       "Der erste Abgleich (Eintrag tst_schuljahr_abnahme_samba) fehlt");
        QVERIFY(!QTest::currentTestFailed());
        programmordnerTeilen(QStringLiteral("abgleich"), false);
        QVERIFY(!QTest::currentTestFailed());
        const QStringList vorher = vorherLesen(QStringLiteral("abgleich"));
        lauf::neustart();
        QVERIFY(!QTest::currentTestFailed());
        rueckgaengig(m_u->meldungen());
        const QStringList nachher = schnappschuss();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher, "Abgleich")));
        planPruefen(planen());
        QVERIFY(!QTest::currentTestFailed());
        zustandErgaenzen(QStringLiteral("abgleich"), {QStringLiteral("zurueckgenommen=1")});
    }

    // The comparison made again on the DC, on the directory and folders its
    // undo gave back: planned afresh, run and its result checked as the
    // first run's; its confirmed new pupils handed on to the chain's
    // promotion.
    void abgleichWieder()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleNach(QStringLiteral("abgleich"), QStringLiteral("zurueckgenommen"),
                       "Die Rücknahme des ersten Abgleichs (Eintrag tst_schuljahr_abnahme_samba_abgleich_zurueck) "
                       "fehlt");
        QVERIFY(!QTest::currentTestFailed());
        const AbgleichPlan plan = abgleichen();
        QVERIFY(!QTest::currentTestFailed());
        versionenPruefen();
        QVERIFY(!QTest::currentTestFailed());
        FensterRegister::alleEntladen();
        neueWeitergeben(QStringLiteral("abgleich"), plan, QStringLiteral("wieder=1"));
    }

    // The promotion of the school compared again after the undo.
    void abgleichVersetzung()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        const QHash<QString, QStringList> z =
            schuleNach(QStringLiteral("abgleich"), QStringLiteral("wieder"),
                       "Der zweite Abgleich (Eintrag tst_schuljahr_abnahme_samba_abgleich_wieder) fehlt");
        QVERIFY(!QTest::currentTestFailed());
        versetzen(QStringLiteral("abgleich"), z.value(QStringLiteral("neu")));
    }

    // The promotion's undo after a restart.
    void abgleichVersetzungZurueck()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleNach(QStringLiteral("abgleich"), QStringLiteral("versetzt"),
                       "Die Versetzung (Eintrag tst_schuljahr_abnahme_samba_abgleich_versetzung) fehlt");
        QVERIFY(!QTest::currentTestFailed());
        versetzungZuruecknehmen(QStringLiteral("abgleich"));
    }

    void abgleichAufraeumen()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        if (zustandLesen(QStringLiteral("abgleich")).isEmpty())
            QSKIP("keine Schule vorbereitet");
        const QStringList fehler = schuleEntfernen(QStringLiteral("abgleich"), true);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
    }

    // A chain killed between its set-up and its clean-up left its school and
    // its file; the next set-up of that kind removes it first, as far as the
    // file names it and it bears the chain's name and mark. A school of a
    // like name the file does not name (another checkout's chain), and what
    // a file names that is not the chain's, stay.
    void resteFegen_data()
    {
        QTest::addColumn<QString>("ouVon");      // the OU the file names: "eigen", "fremd" or none
        QTest::addColumn<QString>("ordnerVon");  // the folder the file names: as above
        QTest::addColumn<bool>("fremdeDaneben"); // a school of a like name beside it
        QTest::newRow("Reste der Kette") << "eigen"
                                         << "eigen" << false;
        QTest::newRow("fremde Schule gleichen Anfangs daneben") << "eigen"
                                                                << "eigen" << true;
        QTest::newRow("Einrichtung vor dem Ordner abgebrochen") << "eigen"
                                                                << "" << true;
        QTest::newRow("Datei nennt Fremdes") << "fremd"
                                             << "fremd" << false;
    }
    void resteFegen()
    {
        QFETCH(QString, ouVon);
        QFETCH(QString, ordnerVon);
        QFETCH(bool, fremdeDaneben);
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        const QString kette = QStringLiteral("probe");
        const QString alt = QStringLiteral("r") + m_u->kennung; // the killed chain's mark
        const QString fremd = alt + u'0';                       // another chain's, named alike
        const QString wurzel = AdsDnEltern(m_u->basisDn);
        LdapVerbindung v;
        QVERIFY2(v.verbinden(SambaEinstellung(), SambaKennwort()), qPrintable(v.fehler().text));
        const auto ouDa = [&](const QString& dn) {
            LdapEintrag e;
            return v.lesen(dn, {QStringLiteral("ou")}, &e);
        };
        // The schools made: the killed chain's with a share below its folder,
        // the foreign one as the row has it; each removed at the end.
        QStringList ous, ordner;
        const auto schuleMachen = [&](const QString& kennung) {
            const QString name = schulname(kette, kennung);
            ous << lauf::ouAnlegen(wurzel, name);
            ordner << QStringLiteral("D:\\") + name;
            for (const QString& o : {ordner.last(), ordner.last() + QStringLiteral("\\Homes")})
                QVERIFY2(m_u->fs().ordnerErstellen(o, m_u->server).ok(), qPrintable(o));
            QCOMPARE(
                m_u->fs().freigabeAnlegen(m_u->server, Freigabe{name + QStringLiteral("$"),
                                                                ordner.last() + QStringLiteral("\\Homes"),
                                                                {},
                                                                -1,
                                                                0,
                                                                Recht::Vollzugriff}),
                0);
        };
        schuleMachen(alt);
        if (fremdeDaneben || ouVon == QLatin1String("fremd"))
            schuleMachen(fremd);
        const auto aufraeumen = qScopeGuard([&] {
            for (const QString& o : std::as_const(ordner)) {
                for (const Freigabe& f : m_u->fs().freigaben(m_u->server))
                    if (f.pfad.startsWith(o + u'\\', Qt::CaseInsensitive))
                        std::ignore = m_u->fs().freigabeLoeschen(m_u->server, f.name); // clean-up only
                std::ignore = m_u->fs().ordnerLoeschen(o, m_u->server, true);          // as above
            }
            for (const QString& o : std::as_const(ous))
                std::ignore = v.loeschen(o, true); // as above
            QFile::remove(zustandsdatei(kette));
        });
        QVERIFY(!QTest::currentTestFailed());
        const auto von = [&](const QString& wer, const QString& was) -> QString {
            if (wer.isEmpty())
                return {};
            const QString k = wer == QLatin1String("eigen") ? alt : fremd;
            return was == QLatin1String("ou") ? schulOu(kette, k)
                                              : QStringLiteral("D:\\") + schulname(kette, k);
        };
        QFile::remove(zustandsdatei(kette));
        QStringList datei{QStringLiteral("kennung=") + alt};
        if (!ouVon.isEmpty())
            datei << QStringLiteral("ou=") + von(ouVon, QStringLiteral("ou"));
        if (!ordnerVon.isEmpty())
            datei << QStringLiteral("ordner=") + von(ordnerVon, QStringLiteral("ordner"));
        zustandErgaenzen(kette, datei);
        QVERIFY(!QTest::currentTestFailed());

        const auto [ou, neuOrdner] = schuleBeginnen(kette);
        QVERIFY(!QTest::currentTestFailed());
        ous << ou;
        ordner << neuOrdner;

        // What the file named of the killed chain's is gone, shares included;
        // every other school is there.
        const bool ouWeg = ouVon == QLatin1String("eigen");
        const bool ordnerWeg = ordnerVon == QLatin1String("eigen");
        QCOMPARE(ouDa(ous.at(0)), !ouWeg);
        QCOMPARE(m_u->fs().ordnerExistiert(ordner.at(0), m_u->server), !ordnerWeg);
        QCOMPARE(m_u->fs().freigabe(m_u->server, schulname(kette, alt) + QStringLiteral("$")).has_value(),
                 !ordnerWeg);
        if (ous.size() == 3) {
            QVERIFY2(ouDa(ous.at(1)), qPrintable(ous.at(1)));
            QVERIFY2(m_u->fs().ordnerExistiert(ordner.at(1), m_u->server), qPrintable(ordner.at(1)));
            QVERIFY(
                m_u->fs().freigabe(m_u->server, schulname(kette, fremd) + QStringLiteral("$")).has_value());
        }
        // The new school stands, named in a new file of its own.
        QVERIFY2(ouDa(ou), qPrintable(ou));
        QVERIFY(m_u->fs().ordnerExistiert(neuOrdner, m_u->server));
        const QHash<QString, QStringList> z = zustandLesen(kette);
        QCOMPARE(z.value(QStringLiteral("kennung")), QStringList{m_u->kennung});
        QCOMPARE(z.value(QStringLiteral("ou")), QStringList{ou});
        QCOMPARE(z.value(QStringLiteral("ordner")), QStringList{neuOrdner});
        const QStringList fehler = schuleEntfernen(kette, true);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        QVERIFY(!ouDa(ou));
        QVERIFY(!QFile::exists(zustandsdatei(kette)));
    }

    // The promotion's school: imported and checked, left for the
    // comparison's entry.
    void versetzungVorbereiten()
    {
        m_tausch = true;
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleAnlegen(QStringLiteral("versetzung"));
        QVERIFY(!QTest::currentTestFailed());
        FensterRegister::alleEntladen();
        zustandErgaenzen(QStringLiteral("versetzung"), {QStringLiteral("fertig=1")});
    }

    // The promotion's school compared, the comparison's result checked; its
    // confirmed new pupils added to the chain's file for the promotion's
    // entry.
    void versetzungAbgleich()
    {
        m_tausch = true;
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleUebernehmen(QStringLiteral("versetzung"));
        QVERIFY(!QTest::currentTestFailed());
        const AbgleichPlan plan = abgleichen();
        QVERIFY(!QTest::currentTestFailed());
        FensterRegister::alleEntladen();
        neueWeitergeben(QStringLiteral("versetzung"), plan, QStringLiteral("verglichen=1"));
    }

    void versetzung()
    {
        m_tausch = true;
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        const QHash<QString, QStringList> z =
            schuleNach(QStringLiteral("versetzung"), QStringLiteral("verglichen"),
                       "Der Abgleich der Schule (Eintrag tst_schuljahr_abnahme_samba_versetzung_abgleich) fehlt");
        QVERIFY(!QTest::currentTestFailed());
        versetzen(QStringLiteral("versetzung"), z.value(QStringLiteral("neu")));
    }

    // The promotion's undo after a restart.
    void versetzungZurueck()
    {
        m_tausch = true;
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        schuleNach(QStringLiteral("versetzung"), QStringLiteral("versetzt"),
                       "Die Versetzung (Eintrag tst_schuljahr_abnahme_samba_versetzung) fehlt");
        QVERIFY(!QTest::currentTestFailed());
        versetzungZuruecknehmen(QStringLiteral("versetzung"));
    }

    void versetzungAufraeumen()
    {
        if (const QString grund = umgebung(); !grund.isEmpty())
            DIENST_FEHLT(grund);
        if (zustandLesen(QStringLiteral("versetzung")).isEmpty())
            QSKIP("keine Schule vorbereitet");
        const QStringList fehler = schuleEntfernen(QStringLiteral("versetzung"), true);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
    }

private:
    // The comparison's confirmed new pupils added to the chain's file for
    // its promotion, then the line `schluss` that says the entry is done.
    static void neueWeitergeben(const QString& kette, const AbgleichPlan& plan, const QString& schluss)
    {
        QStringList z;
        for (const PlanEintrag& p : plan.eintraege)
            if (IstNeueintritt(p) && AbgleichBestaetigt(p))
                z << QStringLiteral("neu=") + p.Loginname;
        z << schluss;
        zustandErgaenzen(kette, z);
    }

    // The promotion of the compared school (its confirmed new pupils
    // `neue`) planned through the planning window and run in the chain's
    // program folder, which it leaves with the snapshot before it for its
    // undo's entry; what it made checked.
    void versetzen(const QString& kette, const QStringList& neue)
    {
        programmordnerTeilen(kette, true);
        QVERIFY(!QTest::currentTestFailed());
        // The snapshot before the promotion holds the new year's root, not
        // the class OUs the planning window makes: the undo takes back what
        // the promotion made.
        const QString ziel = lauf::ouAnlegen(m_u->basisDn, QStringLiteral("Schuljahr 2027"));
        const QStringList vorVersetzung = schnappschuss();
        vorherSchreiben(kette, vorVersetzung);
        QVERIFY(!QTest::currentTestFailed());
        QStringList konten2026, konten2025;
        for (const QString& z : vorVersetzung)
            if (const qsizetype u = z.indexOf(QStringLiteral(" user ")); u > 0) {
                // The account's own DN, not its memberships: class groups
                // stand in the new year's class OUs.
                const QString dn = z.left(u);
                (dn.contains(QStringLiteral(",OU=Schuljahr 2026,")) ? konten2026 : konten2025)
                    << dn.section(u',', 0, 0);
            }
        // Every pupil the comparison moved or made is in the new year; those
        // waiting for confirmation stayed in the old one (checked at the end,
        // so that the promotion runs in any case).
        const bool jahreRichtig = konten2025.size() == m_soll.wartet.size() &&
                                  konten2026.size() == m_klasse.size() - m_soll.wartet.size() +
                                                           m_soll.neue.size() - m_soll.neueUnbestaetigt;
        const QString jahre = QStringLiteral("2026: %1, 2025: %2 (%3 warten, %4 Konten, %5 neu)")
                                  .arg(konten2026.size())
                                  .arg(konten2025.join(u' '))
                                  .arg(m_soll.wartet.size())
                                  .arg(m_klasse.size())
                                  .arg(m_soll.neue.size() - m_soll.neueUnbestaetigt);
        const int anzahl = versetzungPlanen(ziel);
        QVERIFY(!QTest::currentTestFailed());
        // The planning window read every pupil of the new year (checked at the end).
        const QString geplant = QStringLiteral("%1 verplant, %2 Konten in 2026: %3")
                                    .arg(anzahl)
                                    .arg(konten2026.size())
                                    .arg(m_offen.join(u'|'));
        m_u->meldungen().gezeigt.clear();
        m_u->meldungen().antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        int versetzt = 0;
        for (const PlanEintrag& e : PlanEintraegeAlle())
            versetzt +=
                AdsDnSchluessel(AdsDnEltern(AdsBinden(UserADsPath(e.Loginname)).DistinguishedName())) ==
                        AdsDnSchluessel(AdsPfadZerlegen(e.OUNeu).dn)
                    ? 1
                    : 0;
        QCOMPARE(versetzt, anzahl);
        versionenPruefen();
        const QStringList nachLauf = verzeichnisAbbild();
        QVERIFY2(jahreRichtig, qPrintable(jahre));
        QVERIFY2(anzahl == konten2026.size(), qPrintable(geplant));
        neueHomesPruefen(neue, vorVersetzung);
        klassengruppenPruefen(nachLauf);
        FensterRegister::alleEntladen();
        zustandErgaenzen(kette, {QStringLiteral("versetzt=1")});
    }

    // The program started again in a process of its own on the program
    // folder the promotion worked in, without the windows' saved state: it
    // finds the run by its undo file and the run's record alone, and its
    // undo gives back the snapshot before the promotion.
    void versetzungZuruecknehmen(const QString& kette)
    {
        programmordnerTeilen(kette, false);
        QVERIFY(!QTest::currentTestFailed());
        const QStringList vorVersetzung = vorherLesen(kette);
        lauf::neustart();
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(PlanEintraegeAlle().size(), 0);
        QVERIFY(FensterRegister::geladene().isEmpty());
        m_u->meldungen().gezeigt.clear();
        m_u->meldungen().antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList nachVersetzung = schnappschuss();
        if (nachVersetzung != vorVersetzung) {
            // What the undo said, for the cause.
            const QString log = ProgrammUnterpfad(QStringLiteral("Logs/Versetzung/")) + ProtokollDateiname();
            std::fprintf(stderr, "---- Protokoll der Rückversetzung %s:\n%s\n", qPrintable(log),
                         qPrintable(AnsiDateiLesen(log).filter(QStringLiteral("FEHLER")).join(u'\n')));
        }
        QVERIFY2(nachVersetzung == vorVersetzung,
                 qPrintable(unterschied(vorVersetzung, nachVersetzung, "Versetzung")));
    }
};

KAV_TEST_MAIN(TstSchuljahrAbnahmeSamba)
#include "tst_schuljahr_abnahme_samba.moc"
