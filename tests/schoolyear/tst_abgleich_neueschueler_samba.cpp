// New pupils of the comparison run on the embedded domain and on the Samba
// domain controller of the test script (directory over LDAP, folders,
// shares and rights over SMB), read back from the server: the account with
// description, department, birth date, password, options, logon hours,
// workstations and groups; the home folder with its hidden share, the
// profile with ".V2" and ".V5", the pupil's rights on each; a share name
// already used by another folder left alone; the undo journal.
#include "hlp_neueschueler.h"

#include "core/passwortlogschreiber.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "support/dateiserverumgebung.h"
#include "app/Anmeldezeitenraster.h"

#include <QTest>
#include <QTreeWidget>

using namespace neue;

// Runs the creation of two new pupils end to end, once per data row: first against the embedded
// domain, then against a Samba server. The single test builds OUs, a group, folders and shares
// under names unique to the environment, fills the wizard forms and the global Modul plan, scripts
// the message answers and then starts the run. Everything after that only reads back from
// directory, file server, logs and result window. The first pupil is the clean case; the second
// meets a share name that is already taken. Forms and Modul are shared state, so all settings must
// be in place before the run.
class TstAbgleichNeueSchuelerSamba : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { abgleich::fensterEintragen(); }
    // Qt Test calls cleanup() after every data row, also after a failed one, so state shared by
    // the two rows has to be reset here and not at the end of the test body.
    void cleanup() { abgleich::aufraeumen(); }

    void kontoUndOrdner_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("Samba") << true;
    }
    void kontoUndOrdner()
    {
        QFETCH(bool, samba);
        DateiserverUmgebung u(samba, QStringLiteral("neuschueler"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        // The password log is searched further down for the password as plain text.
        Modul.PasswoerterVerschluesseln = false;
        // Lower case matters: group names read back are lowered before they are compared with
        // names built from this suffix, and that comparison is case-sensitive.
        const QString k = u.kennung.toLower();
        const QString klasse = QStringLiteral("6a") + k;
        const QString login = QStringLiteral("ns") + k;
        const QString zweiter = QStringLiteral("nz") + k;
        const QString alt =
            ObjektAnlegen(u.basisDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klassen"))
                .DistinguishedName();
        const QString neu =
            ObjektAnlegen(u.basisDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klassen2026"))
                .DistinguishedName();
        const QString extra = QStringLiteral("sg") + k;
        ObjektAnlegen(u.basisDn, QStringLiteral("group"), QStringLiteral("CN=") + extra, extra);

        // The school's share with Homes and Profile; the hidden share of the
        // second pupil's name already on another folder.
        const QString schule = u.lokal(QStringLiteral("D:\\Schule"));
        // The empty suffix comes first and makes the school folder itself, so the parent exists
        // before its subfolders.
        for (const QString& o :
             {QString(), QStringLiteral("\\Homes"), QStringLiteral("\\Profile"), QStringLiteral("\\Fremd")})
            QVERIFY(u.fs().ordnerErstellen(schule + o, u.server).ok());
        const QString freigabe = QStringLiteral("Schule") + k;
        QCOMPARE(u.fs().freigabeAnlegen(u.server, Freigabe{freigabe, schule, {}, -1, 0}), 0);
        QCOMPARE(u.fs().freigabeAnlegen(
                     u.server, Freigabe{zweiter + u'$', schule + QStringLiteral("\\Fremd"), {}, -1, 0}),
                 0);
        const QString basis = QStringLiteral("\\\\") + u.server + u'\\' + freigabe;
        // Both bases end in a backslash because class and login are appended directly: base +
        // "6a<k>" + "\" + "ns<k>".
        const QString homes = basis + QStringLiteral("\\Homes\\");
        const QString profile = basis + QStringLiteral("\\Profile\\");

        formulareSetzen(LdapPfad(alt), LdapPfad(neu), homes, profile);
        auto& s3 = Form<frmAbgleichSchritt03>();
        s3.chkGruppeKlasse->setChecked(true);
        s3.opt_gg->setChecked(true);
        Form<frmAbgleichSchritt04>().chkV5->setChecked(true);
        auto& s5 = Form<frmAbgleichSchritt05>();
        s5.lstExportGruppen->addItem(extra);
        s5.chkPW_laeuftnieab->setChecked(true);
        s5.chkLoginzeiten->setChecked(true);
        // Clear the grid first, then set the one cell; the other way round would wipe it and leave
        // no permitted hour.
        s5.Anmeldezeiten->AlleSetzen(false);
        s5.Anmeldezeiten->ZelleSetzen(9, true); // byte 1, bit 1
        s5.chkAlleWorkstations->setChecked(false);
        s5.lstWorkstations->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The order fixes the numbering used below: the first entry is plan index 0 and journal
        // slot 1, the second is index 1 and slot 2.
        planSetzen({eintrag(login, klasse, LdapPfad(neu), homes, profile),
                    eintrag(zweiter, klasse, LdapPfad(neu), homes, profile)});
        u.meldungen().antworten = Antworten;
        QVERIFY(laufen());

        // The account, read back from the directory.
        const PlanEintrag& e = Modul.PlanEintraege.at(0);
        QCOMPARE(e.Status, QStringLiteral("Neu angelegt"));
        AdsObjekt konto = AdsBinden(e.ADsPath);
        QVERIFY2(konto.gueltig(), qPrintable(e.ADsPath + u' ' + konto.Fehlertext()));
        QCOMPARE(konto.Get(QStringLiteral("department")).toString(), klasse);
        // Only the start is compared, since the text goes on with the time of creation.
        QVERIFY(konto.Get(QStringLiteral("description"))
                    .toString()
                    .startsWith(login + u' ' + klasse + QStringLiteral(" <neu angelegt am ")));
        QCOMPARE(konto.Get(QStringLiteral("employeeID")).toString(), QStringLiteral("01.02.2015"));
        const int uac = konto.Get(QStringLiteral("userAccountControl")).toInt();
        // Three flags at once: the account is enabled, its password never expires, and a password
        // is required.
        QVERIFY2(!(uac & AdsUac::Deaktiviert) && (uac & AdsUac::PasswortLaeuftNieAb) &&
                     !(uac & AdsUac::KeinPasswortNoetig),
                 qPrintable(QString::number(uac, 16)));
        // One bit per hour of the week: 7 * 24 = 168 bits make 21 bytes. Cell 9 lies in byte 9 / 8
        // = 1 at bit 9 % 8 = 1, hence 0x02.
        QByteArray stunden(21, '\0');
        stunden[1] = char(0x02);
        QCOMPARE(konto.LoginHours(), stunden);
        // The list was filled as A, B, C; the account holds it in reverse order, and the test pins
        // that order.
        QCOMPARE(konto.LoginWorkstations().join(u','), QStringLiteral("C,B,A"));
        QStringList gruppen;
        for (AdsObjekt& g : konto.Groups())
            gruppen << g.Get(QStringLiteral("sAMAccountName")).toString().toLower();
        QVERIFY2(gruppen.contains(QStringLiteral("gg_") + klasse) && gruppen.contains(extra),
                 qPrintable(gruppen.join(u',')));
        // The separators around the login keep longer names from matching, and exactly one hit
        // rules out a password logged twice.
        QVERIFY(AnsiDateiLesen(PasswortlogPfad())
                    .filter(u';' + login + QStringLiteral(";Sonne-2026!x;erfolgreich gesetzt!;"))
                    .size() == 1);

        // Folders, share and rights, read back from the file server.
        const QString hLokal = schule + QStringLiteral("\\Homes\\") + klasse + u'\\' + login;
        const QString pLokal = schule + QStringLiteral("\\Profile\\") + klasse + u'\\' + login;
        // The home path goes through the pupil's own hidden share, while the profile path goes
        // through the school share and carries no version suffix, which Windows appends itself.
        QCOMPARE(konto.HomeDirectory(), QStringLiteral("\\\\") + u.server + u'\\' + login + u'$');
        QCOMPARE(konto.Profile(), profile + klasse + u'\\' + login);
        const std::optional<Freigabe> f = u.fs().freigabe(u.server, login + u'$');
        QVERIFY(f.has_value());
        QCOMPARE(f->pfad.toLower(), hLokal.toLower());
        // A failed lookup yields an empty SID, which the next check catches before any rights are
        // compared with it.
        const QString sid =
            TrusteePrueferAktiv().aufloesen(Modul.Domaene + u'\\' + login).value_or(TrusteeInfo{}).sid;
        QVERIFY(!sid.isEmpty());
        for (const QString& o :
             {hLokal, pLokal, pLokal + QStringLiteral(".V2"), pLokal + QStringLiteral(".V5")}) {
            QVERIFY2(u.fs().ordnerExistiert(o, u.server), qPrintable(o));
            QCOMPARE(u.fs().rechteLesen(o, u.server).rechtVon(sid), std::optional<Recht>(Recht::Vollzugriff));
        }
        // Nothing above ticks .V4, so this catches a run that makes version folders regardless of
        // the settings.
        QVERIFY(!u.fs().ordnerExistiert(pLokal + QStringLiteral(".V4"), u.server));
        // The home as the import makes one: protected, without the server's
        // default entries for everyone or the domain's users.
        const Sicherheit h = u.fs().rechteLesen(hLokal, u.server);
        QVERIFY(h.geschuetzt);
        // A SID ending in -513 is the domain's users group. An empty list would pass this loop,
        // but the loop above has already found the pupil's own entry on this folder.
        for (const RechteEintrag& r : h.eintraege)
            QVERIFY2(r.sid != Sid::Jeder && !r.sid.endsWith(QStringLiteral("-513")) && !r.vererbt,
                     qPrintable(r.sid + u' ' + r.name));

        // The second pupil: its folders, but another folder's share stays.
        const std::optional<Freigabe> fremd = u.fs().freigabe(u.server, zweiter + u'$');
        // The taken share name must cost the pupil only the share: the old share keeps its folder,
        // the home folder is still made, and the log names the failure.
        QVERIFY(fremd.has_value());
        QCOMPARE(fremd->pfad.toLower(), (schule + QStringLiteral("\\Fremd")).toLower());
        QVERIFY(u.fs().ordnerExistiert(schule + QStringLiteral("\\Homes\\") + klasse + u'\\' + zweiter,
                                       u.server));
        QVERIFY(geloggt(laufLog(), QStringLiteral("FEHLER! Freigabe: \\\\") + u.server + u'\\' + zweiter +
                                       QStringLiteral("$ nicht angelegt ")));

        const QMap<int, QString> j = abgleich::journal(AnsiDateiLesen(AbgleichlogPfad()));
        // The slots differ only in "freigabe": the second pupil's share was not made, so the
        // journal must not claim it, or an undo could take the other folder's share for the run's
        // own.
        QCOMPARE(j.value(1), QStringLiteral("angelegt,home,freigabe,profil,rechte,profil.v2,profil.v5"));
        QCOMPARE(j.value(2), QStringLiteral("angelegt,home,profil,rechte,profil.v2,profil.v5"));
        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 2);
        // The value 3 marks a row without errors, 2 one with errors.
        QCOMPARE(l->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);
    }
};

// The forms are widgets, so the macro has to provide a full application object. The moc include
// below is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstAbgleichNeueSchuelerSamba)
#include "tst_abgleich_neueschueler_samba.moc"
