// Undoing a comparison on the Samba domain controller of the test script:
// pupils moved by the run's pupil step (one disabled by hand before), a
// pupil the run created, each step journalled into the undo file; after the
// undo, read back over LDAP: containers, account states and class groups
// as before the run, the created account gone; and a pupil's home share
// journalled and given back its description, limit and rights, on the
// embedded file server and over SMB.
#include "hlp_abgleich.h"
#include "hlp_laufakte.h"
#include "hlp_versetzungslauf.h"

#include "support/dateiserverumgebung.h"
#include "support/sambatest.h"

#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungslauf.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace lauf;

class TestAbgleichRueckgaengigSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    // Container, disabled bit and groups of each account, read over LDAP.
    QStringList stand(const QStringList& logins)
    {
        QStringList t;
        for (const QString& l : logins) {
            const QString pfad = FindUser(l);
            AdsObjekt u = AdsBinden(pfad);
            QStringList gruppen;
            for (const QVariant& g : u.GetEx(QStringLiteral("memberOf")))
                gruppen << AdsDnErstesRdn(g.toString()).toLower();
            gruppen.sort();
            t << l + u' ' + AdsDnEltern(u.DistinguishedName()).toLower() + u' ' +
                     QString::number(u.Get(QStringLiteral("userAccountControl")).toInt() & 2) + u' ' +
                     gruppen.join(u',') + u' ' + u.HomeDirectory() + u' ' + u.Profile() + u' ' +
                     u.Get(QStringLiteral("department")).toString();
        }
        return t;
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }
    void cleanup()
    {
        Modul.Konfiguration[140].clear();
        abgleich::laufAufraeumen();
        m_s.reset();
    }

    void laufUndRueckgaengig()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("abgleichrueck"), .domaene = true);
        uhrSetzen();
        const QString k = m_s->kennung.toLower();
        // Class names of this test's own: the class groups carry them without prefix.
        const QString c5 = QStringLiteral("c") + k + QStringLiteral("5a");
        const QString c6 = QStringLiteral("c") + k + QStringLiteral("6a");
        const QString ou5 = ouAnlegen(ouAnlegen(m_s->ouDn(), QStringLiteral("Alt")), c5);
        const QString ou6 = ouAnlegen(ouAnlegen(m_s->ouDn(), QStringLiteral("Neu")), c6);
        for (const QString& c : {c5, c6})
            gruppeAnlegen(m_s->ouDn(), c);
        // The settings name the test's OU as the class groups' container.
        Modul.Konfiguration[140] = LdapPfad(m_s->ouDn());
        const QStringList logins = {QStringLiteral("a") + k, QStringLiteral("b") + k,
                                    QStringLiteral("d") + k};
        QList<PlanEintrag> plan;
        for (const QString& l : logins) {
            const QString dn = userAnlegen(ou5, l, l.startsWith(u'd'));
            // Paths the run clears (no homes, no profiles) and the undo restores.
            AdsObjekt u = AdsBinden(LdapPfad(dn));
            u.setHomeDirectory(QStringLiteral("\\\\srv\\Homes\\") + c5 + u'\\' + l);
            u.setProfile(QStringLiteral("\\\\srv\\Profile\\") + c5 + u'\\' + l);
            u.Put(QStringLiteral("description"), QStringLiteral("Schüler ") + c5);
            u.Put(QStringLiteral("department"), c5);
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
            QCOMPARE(UserZuGruppeHinzufuegen(l, c5), QStringLiteral("OK"));
            PlanEintrag e;
            e.Loginname = l;
            e.KlasseAlt = c5;
            e.KlasseNeu = c6;
            e.ADsPath = LdapPfad(dn);
            e.OUAlt = LdapPfad(ou5);
            e.OUNeu = LdapPfad(ou6);
            e.Status = QStringLiteral("verplant");
            plan << e;
        }
        const QStringList vorher = stand(logins);

        // The run's pupil step with its journal; a created pupil besides.
        AbgleichVerschiebung v;
        v.ordner.homeAnlegen = false;
        v.ordner.profilAnlegen = false;
        v.ordner.deaktivieren = true;
        v.ordner.gruppeKlasse = true;
        // The run's start, in its note on each account and in the journal.
        const QDateTime start = RueckgaengigLaufstart();
        v.laufstart = start;
        // The journal as the run writes it: its roots and start, each
        // account's GUID.
        PlanEintrag lauf;
        lauf.Status = AbgleichLaufZeile;
        lauf.ADsPath = LdapPfad(QStringLiteral("OU=Neu,") + m_s->ouDn());
        lauf.OUAlt = LdapPfad(QStringLiteral("OU=Alt,") + m_s->ouDn());
        QStringList journal{
            AbgleichlogKopf,
            AbgleichlogZeile(lauf, 0, 0,
                             {{AbgleichAltStart, start.toString(Qt::ISODateWithMs)}})};
        for (int i = 0; i < plan.size(); ++i) {
            const QString guid = RueckgaengigGuid(plan[i].ADsPath);
            QVERIFY(!guid.isEmpty());
            Schuelerbericht b;
            unsigned schritte = 0;
            AbgleichAltwerte alt;
            AbgleichSchuelerVerschieben(
                plan[i], v, b,
                [&](Verschiebeschritt x) {
                    static constexpr unsigned bits[] = {
                        AbgleichVersetzt, AbgleichAttribute, AbgleichKontostatus, AbgleichGruppe,
                        AbgleichHome,     AbgleichFreigabe,  AbgleichProfil,      AbgleichRechte};
                    schritte |= bits[int(x)];
                },
                [&alt](const AbgleichAltwerte& a) { alt = a; });
            QCOMPARE(b.fehler, 0);
            alt.insert(AbgleichAltGuid, guid);
            journal << AbgleichlogZeile(plan[i], i + 1, schritte, alt);
        }
        const QString neu = QStringLiteral("n") + k;
        PlanEintrag n;
        n.Loginname = neu;
        n.KlasseAlt = QStringLiteral("NEU");
        n.KlasseNeu = c6;
        n.ADsPath = LdapPfad(userAnlegen(ou6, neu));
        {
            // The note the run leaves on a pupil it made.
            AdsObjekt o = AdsBinden(n.ADsPath);
            o.Put(QStringLiteral("description"), AbgleichNeuBeschreibung(neu, c6, start.toLocalTime()));
            QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
        }
        n.OUNeu = LdapPfad(ou6);
        n.Status = QStringLiteral("Neu angelegt");
        journal << AbgleichlogZeile(n, 4, AbgleichAngelegt, {{AbgleichAltGuid, RueckgaengigGuid(n.ADsPath)}});
        QVERIFY(stand(logins) != vorher);
        QDir().mkpath(QFileInfo(AbgleichlogPfad()).path());
        QVERIFY(AnsiDateiSchreiben(AbgleichlogPfad(), journal));
        QCOMPARE(akteFuerAbgleich(), QString());

        auto& s3 = Form<frmAbgleichSchritt03>();
        // The run's target root: the undo deletes only accounts it made below it.
        s3.txtOUNeu->setText(LdapPfad(QStringLiteral("OU=Neu,") + m_s->ouDn()));
        s3.txtOUAlt->setText(LdapPfad(QStringLiteral("OU=Alt,") + m_s->ouDn()));
        s3.chkDeaktivieren->setChecked(true);
        s3.optOhnePraefix->setChecked(true);
        Form<frmAbgleichSchritt04>().optRechteBeibehalten->setChecked(true);
        m_s->meldungen->antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();

        const QStringList nachher = stand(logins);
        QCOMPARE(nachher, vorher);
        QCOMPARE(FindUser(neu), QStringLiteral("User nicht gefunden"));
        QCOMPARE(AdsBinden(FindUser(logins.first())).Get(QStringLiteral("department")).toString(), c5);
        // The old description first, then the undo's note.
        QCOMPARE(AdsBinden(FindUser(logins.first())).Get(QStringLiteral("description")).toString(),
                 QStringLiteral("Schüler ") + c5 +
                     QStringLiteral(" <rückversetzt: 01.08.2025 07:45:12 von ") + c6 +
                     QStringLiteral(" in ") + c5 + u'>');
        QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(l->topLevelItem(i)->data(0, Qt::UserRole).toInt(), 3);
    }

    // A pupil's home share as the run journals it before deleting it, made
    // anew (as creating gives it Everyone Full) and given back its rights:
    // description, user limit and rights as before, on the embedded file
    // server and over SMB. So too when a share of that name serves the
    // folder again by the undo (made since, Everyone Full only): it takes
    // the journalled values and rights in place of its own; with no rights
    // journalled it keeps those it has, Everyone Full among them. The
    // undo's home step that finds it there sets the journalled rights alike
    // (its description and limit stay).
    void freigabeRechte_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<bool>("besteht");
        QTest::addColumn<bool>("mitRechten");
        QTest::addColumn<bool>("schritt");
        for (const bool samba : {false, true}) {
            const char* wo = samba ? "Samba" : "eingebettet";
            QTest::addRow("%s", wo) << samba << false << true << false;
            QTest::addRow("%s, Freigabe besteht", wo) << samba << true << true << false;
            QTest::addRow("%s, Freigabe besteht, keine Rechte im Journal", wo)
                << samba << true << false << false;
            QTest::addRow("%s, Rückschritt, Freigabe besteht", wo) << samba << true << true << true;
        }
    }
    void freigabeRechte()
    {
        QFETCH(bool, samba);
        QFETCH(bool, besteht);
        QFETCH(bool, mitRechten);
        QFETCH(bool, schritt);
        DateiserverUmgebung u(samba, QStringLiteral("abgleichfreigabe"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        // Not one letter: "h$" would be a drive's system share.
        const QString login = QStringLiteral("hs") + u.kennung.toLower();
        const QString name = login + u'$';
        const QString ordner = u.lokal(QStringLiteral("D:\\Home"));
        QVERIFY(u.fs().ordnerErstellen(ordner, u.server).ok());
        QCOMPARE(u.fs().freigabeAnlegen(u.server, Freigabe{name, ordner, QStringLiteral("Ablage"), 4, 0}), 0);
        for (const auto& [trustee, recht, schutz] :
             {std::tuple{QString(Sid::Jeder), Recht::Lesen, Schutz::GeschuetztOhneKopie},
              std::tuple{QStringLiteral("S-1-5-11"), Recht::Aendern, Schutz::Unveraendert}}) {
            RechteAuftrag a;
            a.aktion = RechteAktion::Setzen;
            a.trustee = trustee;
            a.recht = recht;
            a.schutz = schutz;
            const RechteErgebnis r = u.fs().freigaberechteSetzen(u.server, name, a);
            QVERIFY2(r.ok(), qPrintable(r.text));
        }
        auto stand = [&] {
            const std::optional<Freigabe> f = u.fs().freigabe(u.server, name);
            QStringList t{f ? f->beschreibung + u' ' + QString::number(f->maxBenutzer)
                            : QStringLiteral("weg")};
            for (const RechteEintrag& e : u.fs().freigaberechte(u.server, name))
                t << e.sid + u'=' + QString::number(int(e.recht));
            std::sort(t.begin() + 1, t.end());
            return t;
        };
        const QStringList vorher = stand();
        QCOMPARE(vorher, (QStringList{QStringLiteral("Ablage 4"), QStringLiteral("S-1-1-0=1"),
                                      QStringLiteral("S-1-5-11=2")}));

        AbgleichAltwerte alt{
            {QStringLiteral("homeDirectory"), QStringLiteral("\\\\") + u.server + u'\\' + name}};
        AbgleichFreigabeLesen(login, alt);
        QCOMPARE(alt.value(AbgleichAltFreigabeBeschreibung), QStringLiteral("Ablage"));
        QCOMPARE(alt.value(AbgleichAltFreigabeGrenze), QStringLiteral("4"));
        // What the journal line holds comes back as it was.
        alt = AbgleichAltwerteAusText(AbgleichAltwerteText(alt));
        if (!mitRechten)
            alt.remove(AbgleichAltFreigabeRechte);
        if (besteht) {
            QCOMPARE(u.fs().freigabeAendern(u.server, name, QStringLiteral("anders"), -1), 0);
            RechteAuftrag jeder;
            jeder.aktion = RechteAktion::Setzen;
            jeder.trustee = Sid::Jeder;
            jeder.recht = Recht::Vollzugriff;
            jeder.schutz = Schutz::GeschuetztOhneKopie;
            const RechteErgebnis r = u.fs().freigaberechteSetzen(u.server, name, jeder);
            QVERIFY2(r.ok(), qPrintable(r.text));
        } else {
            QCOMPARE(u.fs().freigabeLoeschen(u.server, name), 0);
        }
        QVERIFY(stand() != vorher);
        const QStringList jeder{QStringLiteral("S-1-1-0=3")};
        if (schritt) {
            const QString kopf = stand().constFirst();
            Versetzungsjournal j;
            j.setzen(VsFreigabeWeg);
            j.werte = alt;
            const QString weg = QStringLiteral("\\\\") + u.server + u'\\' + name;
            j.werte.insert(Journalwert::FreigabeWeg, weg);
            j.werte.insert(Journalwert::FreigabeWegOrdner, ordner);
            PlanEintrag e;
            e.Loginname = login;
            QStringList zeilen;
            Schuelerbericht b;
            b.log = [&zeilen](const QString& t) { zeilen << t; };
            b.info = [](const QString&) {};
            QCOMPARE(SchuelerHomeRueckschritt(e, j, b), QString());
            QVERIFY2(b.fehler == 0, qPrintable(zeilen.join(u'\n')));
            QVERIFY2(zeilen.contains(QStringLiteral("Freigabe: ") + weg +
                                     QStringLiteral(" ist bereits vorhanden")),
                     qPrintable(zeilen.join(u'\n')));
            QCOMPARE(stand(), QStringList{kopf} + vorher.mid(1));
            return;
        }
        QString rechte = QStringLiteral("-");
        QCOMPARE(AbgleichFreigabeWiederAnlegen(u.server, ordner, name, login, alt, std::nullopt, &rechte),
                 QStringLiteral("OK"));
        QCOMPARE(rechte, QString());
        QCOMPARE(stand(), (mitRechten ? vorher : QStringList{vorher.constFirst()} + jeder));
    }
};

QTEST_MAIN(TestAbgleichRueckgaengigSamba)
#include "tst_abgleich_rueckgaengig_samba.moc"
