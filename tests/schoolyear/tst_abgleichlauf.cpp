// The comparison run's frame on the embedded domain and file servers: the
// confirmation, class OUs (present, new, with a comma), class groups with
// their prefix and type, a protected group name, exchange folders with
// share and rights, the run log with a fixed clock, the undo file as a
// journal (header at the start, lines as steps finish, atomic end, cancel),
// and the result window's cancel, close and save.
#include "hlp_abgleich.h"
#include "hlp_versetzungslauf.h"

#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/schuelerrechte.h"
#include "schoolyear/versetzungsplan.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The class "7a, B" gets no exchange share (no share of that name) and its
// class group, which the directory does not find, no rights there: the
// closing message counts and names both.
const QString kTauschFehler = QStringLiteral(
    "\r\n2 weitere Fehler:\r\nFEHLER! Rechte: \\\\DC01\\Schule\\Tausch\\7a, B - SCHULE\\gg_7a, B: Trustee "
    "(User/Gruppe) nicht gefunden!\r\n Share 7a, B nicht angelegt! - 9");

const QString kServer = QStringLiteral("DC01");

QDateTime uhr()
{
    return QDateTime(QDate(2026, 8, 3), QTime(9, 15, 30));
}

using lauf::domaene;
using lauf::ouAnlegen;

PlanEintrag eintrag(const QString& login, const QString& alt, const QString& neu, const QString& ouAlt,
                    const QString& ouNeu)
{
    PlanEintrag e;
    e.Loginname = login;
    e.Vorname = QStringLiteral("V") + login;
    e.Nachname = QStringLiteral("N") + login;
    e.KlasseAlt = alt;
    e.KlasseNeu = neu;
    e.OUAlt = ouAlt;
    e.OUNeu = ouNeu;
    e.ADsPath = QStringLiteral("LDAP://CN=") + login + u',' + (ouAlt.isEmpty() ? ouNeu : ouAlt).mid(7);
    e.Status = QStringLiteral("verplant");
    return e;
}

// The undo file's header and pupil lines; `objekte` takes the lines of
// slot 0 (what the run made beside the pupils).
QStringList undoZeilen(QStringList* objekte = nullptr)
{
    QStringList z;
    for (const QString& l : AnsiDateiLesen(AbgleichlogPfad())) {
        if (l.section(u';', 14, 14) == u"0") {
            // The run's own line (roots and start) is neither.
            if (l.section(u';', 12, 12) == AbgleichLaufZeile)
                continue;
            if (objekte)
                *objekte << l;
        } else {
            z << l;
        }
    }
    return z;
}

} // namespace

class TstAbgleichlauf : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QString m_alt, m_neu;
    QStringList m_schritte; // what the steps saw

    // Three pupils, one new pupil and a stale record behind the plan.
    void plan(const QStringList& klassenNeu = {"6a", "7a, B", "AUS"})
    {
        Modul.PlanEintraege.clear();
        const QString alt = LdapPfad(m_alt);
        QList<PlanEintrag> p;
        const QStringList logins{"anna", "ben", "cem"};
        for (int i = 0; i < 3; ++i)
            p << eintrag(logins.at(i), QStringLiteral("5a"), klassenNeu.at(i),
                         QStringLiteral("LDAP://OU=5a,") + m_alt,
                         AbgleichKlassenPfad(klassenNeu.at(i), LdapPfad(m_neu)));
        p << eintrag(QStringLiteral("neu.ida"), QStringLiteral("NEU"), klassenNeu.at(0), QString(),
                     AbgleichKlassenPfad(klassenNeu.at(0), LdapPfad(m_neu)));
        Modul.PlanEintraege = p;
        Modul.PlanAnzahl = 4;
        PlanEintrag alt5 =
            eintrag(QStringLiteral("alt"), QStringLiteral("5a"), QStringLiteral("9z"), alt, alt);
        Modul.PlanEintraege << alt5;
    }

    void einstellen(bool gruppen, bool tausch)
    {
        auto& s3 = abgleich::schritt03(LdapPfad(m_alt), LdapPfad(m_neu), gruppen);
        s3.opt_gg->setChecked(true);
        s3.optGlobal->setChecked(true);
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.chkKlassenverzeichnis->setChecked(tausch);
        s4.txtOrdnerKlassenverzeichnis->setText(QStringLiteral("\\\\DC01\\Schule\\Tausch"));
        s4.optNormal->setChecked(true);
    }

    // Steps that record their calls and journal what they "did".
    void schritteSetzen(int abbrechenBei = 0)
    {
        AbgleichlaufSchritteSetzen(
            [this, abbrechenBei](Abgleichlauf& l) {
                for (int i = 1; i <= l.anzahl(); ++i) {
                    PlanEintrag* e = PlanEintragAn(i);
                    if (!IstNeueintritt(*e))
                        continue;
                    e->Status = QStringLiteral("Neu angelegt");
                    l.erledigt(i, AbgleichAngelegt);
                    m_schritte << QStringLiteral("neu ") + e->Loginname;
                }
                if (abbrechenBei == 1)
                    Modul.AbbruchGewuenscht = true;
            },
            [this, abbrechenBei](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                m_schritte << QString::number(slot) + u' ' + e.Loginname;
                e.Status = QStringLiteral("versetzt");
                b.meldung = QStringLiteral("OK");
                if (PlanEintrag* p = PlanEintragAn(slot))
                    *p = e;
                l.erledigt(slot, AbgleichVersetzt);
                if (slot == abbrechenBei)
                    Modul.AbbruchGewuenscht = true;
            });
    }

    // A run with every question answered, the log not shown; true when it ran.
    bool durchlaufen()
    {
        m_d->meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        return lauf.ausfuehren();
    }

    // The run log of the fixed clock's minute.
    QStringList laufLog() const
    {
        return AnsiDateiLesen(m_d->ordner.datei(QStringLiteral("Logs/Abgleich/Abgleich_20260803_0915.txt")));
    }

private slots:
    void initTestCase() { abgleich::fensterEintragen(); }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        VersetzungsplanUhrSetzen([] { return uhr(); });
        LogUhrSetzen([] { return uhr(); });
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = kServer;
        ORDNER_DA(m_d->fs->ordnerErstellen(QStringLiteral("D:\\Schule"), kServer));
        GELINGT(m_d->fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
        ORDNER_DA(m_d->fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch"), kServer));
        const QString s = ouAnlegen(domaene(), QStringLiteral("Schueler"));
        m_alt = ouAnlegen(s, QStringLiteral("Klassen"));
        m_neu = ouAnlegen(s, QStringLiteral("Klassen2026"));
        ouAnlegen(m_alt, QStringLiteral("5a"));
        ouAnlegen(m_neu, QStringLiteral("6a")); // present before the run
        m_schritte.clear();
        AbgleichGeplanteOUs().clear();
        plan();
        einstellen(true, true);
        schritteSetzen();
    }

    void cleanup()
    {
        abgleich::laufAufraeumen();
        m_d.reset();
    }

    // With a group container named (as the import used it), the class groups
    // live there: one found there stays, a missing one is made there.
    void gruppenImGruppencontainer()
    {
        const QString gruppen = ouAnlegen(domaene(), QStringLiteral("Gruppen"));
        Modul.Konfiguration[140] = LdapPfad(gruppen);
        Modul.Konfiguration[145] = QStringLiteral("False");
        ObjektAnlegen(gruppen, QStringLiteral("group"), QStringLiteral("CN=gg_6a"), QStringLiteral("gg_6a"));
        QVERIFY(durchlaufen());
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=gg_6a,") + gruppen)).gueltig());
        QVERIFY2(AdsBinden(LdapPfad(QStringLiteral("CN=gg_AUS,") + gruppen)).gueltig(),
                 qPrintable(FindGroup(QStringLiteral("gg_AUS"))));
        QVERIFY(!AdsBinden(QStringLiteral("LDAP://CN=gg_6a,OU=6a,") + m_neu).gueltig());
        Modul.Konfiguration[140].clear();
        Modul.Konfiguration[145].clear();
    }

    // No to the confirmation: nothing changes, not even the undo file.
    void nein()
    {
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Logs/Abgleich")));
        m_d->ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), "vorher\r\n");
        m_d->meldungen.antworten = {MB::AntwortNo};
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(!lauf.ausfuehren());
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt")),
                 QByteArray("vorher\r\n"));
        QCOMPARE(QDir(m_d->ordner.datei(QStringLiteral("Logs/Abgleich"))).entryList(QDir::Files).size(), 1);
        QCOMPARE(int(AdsBinden(LdapPfad(m_neu)).Kinder().size()), 1);
        QVERIFY(m_schritte.isEmpty());
        QCOMPARE(m_d->meldungen.abholen(),
                 QStringList{QStringLiteral("36|Abgleich ausführen|Abgleich der 4 Schüler jetzt starten?")});
    }

    // The whole frame: OUs, groups, folders, steps, rows, log and undo file.
    void lauf()
    {
        Modul.AbbruchGewuenscht = true; // Esc before the start does not cancel
        QVERIFY(durchlaufen());
        QCOMPARE(
            m_d->meldungen.texte(),
            (QStringList{
                "Abgleich der 4 Schüler jetzt starten?", "Bitte Geduld der Abgleich kann sehr lange dauern!",
                "Abgleich der Klassencontainer erfolgt!\r\nStarte jetzt den Abgleich der Gruppen und User!",
                "1 User werden neu angelegt!",
                "Gesamtzeit: 00:00:00\r\n4 User wurden abgeglichen bzw. versetzt!\r\ndavon 3 versetzt, 1 neu "
                "angelegt" +
                    kTauschFehler,
                "Wollen Sie die ausführliche Protokolldatei ansehen?",
                "Der soeben ausgeführte Abgleich kann über das Menü <VERSETZUNG> wieder rückgängig "
                "gemacht werden!"}));
        // The class list holds the planned slots only, "AUS" among them.
        QCOMPARE(Modul.Klassenliste[1], QStringLiteral("6a"));
        QCOMPARE(Modul.Klassenliste[3], QStringLiteral("AUS"));
        QCOMPARE(Modul.Klassenliste[4], QString());
        // Steps: the new pupil first, then slots 1 to 3.
        QCOMPARE(m_schritte, (QStringList{"neu neu.ida", "1 anna", "2 ben", "3 cem"}));
        // OUs: 6a kept, the others new; the comma stays in the name.
        QVERIFY(AdsBinden(QStringLiteral("LDAP://OU=7a\\, B,") + m_neu).gueltig());
        QCOMPARE(
            AdsBinden(QStringLiteral("LDAP://OU=AUS,") + m_neu).Get(QStringLiteral("description")).toString(),
            QStringLiteral("Klasse angelegt von Kavrilon am ") +
                uhr().date().toString(QStringLiteral("dd.MM.yyyy")));
        // Groups: every OU of the target gets gg_<class>, global, in its OU.
        for (const char* k : {"6a", "AUS"}) {
            const QString g = FindGroup(QStringLiteral("gg_") + QLatin1String(k));
            QVERIFY2(g.contains(QStringLiteral("OU=") + QLatin1String(k) + u','), qPrintable(g));
            QCOMPARE(AdsBinden(g).Get(QStringLiteral("groupType")).toInt(), qint32(0x80000002u));
        }
        // Exchange folders with share and the class group's right.
        QVERIFY(m_d->fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Tausch\\6a"), kServer));
        const auto f = m_d->fs->freigabe(kServer, QStringLiteral("6a"));
        QVERIFY(f);
        QCOMPARE(f->beschreibung, QStringLiteral("Klassentauschverzeichnis der Klasse 6a"));
        const Sicherheit r = m_d->fs->rechteLesen(QStringLiteral("D:\\Schule\\Tausch\\6a"), kServer);
        QVERIFY(std::any_of(r.eintraege.cbegin(), r.eintraege.cend(),
                            [](const RechteEintrag& e) { return e.name.endsWith(QStringLiteral("gg_6a")); }));

        // Result rows and title.
        auto& p = AbgleichErgebnisfenster();
        QCOMPARE(p.ListView1->topLevelItemCount(), 3);
        QCOMPARE(p.ListView1->topLevelItem(1)->text(1), QStringLiteral("5a -> 7a, B"));
        QCOMPARE(p.windowTitle(), QStringLiteral("Fertig! 4 User wurden abgeglichen bzw. versetzt, davon 3 "
                                                 "versetzt, 1 neu angelegt..."));

        // The run log: header and closing block with the fixed clock.
        const QStringList log = laufLog();
        const QString zeit = QStringLiteral("2026_08_03__09:15:30 - ");
        QVERIFY(log.contains(zeit + QStringLiteral("Abgleich gestartet! 03.08.2026 09:15:30")));
        QVERIFY(log.contains(zeit + QStringLiteral("Quellcontainer: ") + LdapPfad(m_alt)));
        QVERIFY(log.contains(zeit + QStringLiteral("Useranzahl: 4")));
        QVERIFY(log.contains(zeit + QStringLiteral("\\\\DC01\\Schule\\Tausch\\6a erfolgreich angelegt!")));

        // Undo file: header and the four planned slots; the stale record is not there.
        QStringList objekte;
        const QStringList u = undoZeilen(&objekte);
        QCOMPARE(u.size(), 5);
        QVERIFY2(objekte.size() >= 1 && objekte.first().contains(QStringLiteral(";OU angelegt;")),
                 qPrintable(objekte.join(u'\n')));
        QCOMPARE(u.at(0), AbgleichlogKopf);
        QVERIFY2(u.at(1).endsWith(QStringLiteral(";versetzt;;1;versetzt")), qPrintable(u.at(1)));
        QVERIFY2(u.at(4).endsWith(QStringLiteral(";Neu angelegt;;4;angelegt")), qPrintable(u.at(4)));
        QVERIFY(m_d->ordner.lesen(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt")).contains("\r\n"));

        // A second run in the same minute appends to the same run log.
        plan();
        QVERIFY(durchlaufen());
        const QStringList log2 = laufLog();
        QCOMPARE(log2.count(zeit + QStringLiteral("Abgleich gestartet! 03.08.2026 09:15:30")), 2);
        QVERIFY(log2.indexOf(zeit + QStringLiteral("Useranzahl: 4")) <
                log2.lastIndexOf(zeit + QStringLiteral("Abgleich gestartet! 03.08.2026 09:15:30")));
    }

    // Exchange folders: base with or without "\\", an existing folder, the
    // share options, a share name another folder holds.
    void tauschordner_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("freigabe");
        QTest::newRow("normal, ohne Backslash") << "\\\\DC01\\Schule\\Tausch"
                                                << "normal"
                                                << "6a";
        QTest::newRow("versteckt, mit Backslash") << "\\\\DC01\\Schule\\Tausch\\"
                                                  << "versteckt"
                                                  << "6a$";
        QTest::newRow("ohne Freigabe") << "\\\\DC01\\Schule\\Tausch"
                                       << "ohne"
                                       << "";
    }
    void tauschordner()
    {
        QFETCH(QString, basis);
        QFETCH(QString, option);
        QFETCH(QString, freigabe);
        ORDNER_DA(m_d->fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Tausch\\6a"), kServer));
        ORDNER_DA(m_d->fs->ordnerErstellen(QStringLiteral("D:\\Anderes"), kServer));
        GELINGT(m_d->fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("AUS"), QStringLiteral("D:\\Anderes"), {}, -1, 0}));
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.txtOrdnerKlassenverzeichnis->setText(basis);
        s4.optNormal->setChecked(option == u"normal");
        s4.optVersteckt->setChecked(option == u"versteckt");
        s4.optOhne->setChecked(option == u"ohne");
        QVERIFY(durchlaufen());
        const QStringList log = laufLog();
        const QString zeit = QStringLiteral("2026_08_03__09:15:30 - ");
        QVERIFY(log.contains(
            zeit + QStringLiteral("\\\\DC01\\Schule\\Tausch\\6a - Verzeichnis bereits vorhanden!")));
        QVERIFY(log.contains(zeit + QStringLiteral("\\\\DC01\\Schule\\Tausch\\AUS erfolgreich angelegt!")));
        if (freigabe.isEmpty()) {
            QVERIFY(!m_d->fs->freigabe(kServer, QStringLiteral("6a")));
            QVERIFY(!m_d->fs->freigabe(kServer, QStringLiteral("6a$")));
        } else {
            const auto f = m_d->fs->freigabe(kServer, freigabe);
            QVERIFY(f);
            QCOMPARE(f->pfad, QStringLiteral("D:\\Schule\\Tausch\\6a"));
        }
        if (option == u"normal") {
            // Another folder keeps its share; the run says so.
            const auto andere = m_d->fs->freigabe(kServer, QStringLiteral("AUS"));
            QVERIFY2(andere, qPrintable(log.filter(QStringLiteral("AUS")).join(u'\n')));
            QCOMPARE(andere->pfad, QStringLiteral("D:\\Anderes"));
            QVERIFY2(std::any_of(log.cbegin(), log.cend(),
                                 [&zeit](const QString& z) {
                                     return z.startsWith(
                                         zeit + QStringLiteral(" Share AUS nicht angelegt! - FEHLER!"));
                                 }),
                     qPrintable(log.join(u'\n')));
        }
    }

    // Access groups behind the entries already in the table: the word's
    // right in any case, an unknown word passed over, at most eight entries.
    void zugriffsgruppen_data()
    {
        QTest::addColumn<QStringList>("gruppen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Wörter") << QStringList{"Lehrer\\Full", "Eltern\\read", "Sek\\Change", "Admins\\Write"}
                                << QStringList{"SCHULE\\Lehrer| /full ", "SCHULE\\Eltern| /read ",
                                               "SCHULE\\Sek| /change ", "SCHULE\\Admins| /change "};
        QTest::newRow("unbekannt") << QStringList{"Lehrer\\ /deny ", "Ohne", "X\\Read"}
                                   << QStringList{"SCHULE\\X| /read "};
        QStringList viele, acht;
        for (int i = 0; i < 9; ++i)
            viele << QStringLiteral("G%1\\Read").arg(i);
        for (int i = 0; i < 6; ++i)
            acht << QStringLiteral("SCHULE\\G%1| /read ").arg(i);
        QTest::newRow("höchstens acht") << viele << acht;
    }
    void zugriffsgruppen()
    {
        QFETCH(QStringList, gruppen);
        QFETCH(QStringList, erwartet);
        ACLTabelleLeeren();
        ACLEintragHinzufuegen(QStringLiteral("SCHULE\\anna"), QStringLiteral(" /change "));
        ACLEintragHinzufuegen(QStringLiteral("SCHULE\\Administrator"), QStringLiteral(" /full "));
        ZugriffsgruppenEintragen(gruppen);
        QStringList t;
        for (int i = 3; i <= Modul.ACLEintraegeAnzahl; ++i)
            t << Modul.ACLEintraege[std::size_t(i)].Trustee + u'|' + Modul.ACLEintraege[std::size_t(i)].Recht;
        QCOMPARE(t, erwartet);
    }

    // At most 150 classes: the 151st gets no OU.
    void klassengrenze()
    {
        einstellen(false, false);
        Modul.PlanEintraege.clear();
        for (int i = 0; i < 151; ++i) {
            const QString k = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
            Modul.PlanEintraege << eintrag(QStringLiteral("p%1").arg(i), QStringLiteral("5a"), k,
                                           QStringLiteral("LDAP://OU=5a,") + m_alt,
                                           AbgleichKlassenPfad(k, LdapPfad(m_neu)));
        }
        Modul.PlanAnzahl = 151;
        QVERIFY(durchlaufen());
        QCOMPARE(Modul.Klassenliste[150], QStringLiteral("K149"));
        QVERIFY(AdsBinden(QStringLiteral("LDAP://OU=K149,") + m_neu).gueltig());
        QVERIFY(!AdsBinden(QStringLiteral("LDAP://OU=K150,") + m_neu).gueltig());
    }

    // A cancel keeps the slots before the stop and every later slot with a
    // finished step; a stop before the first pupil leaves the header (and
    // the new pupil made before the loop).
    // A record without a target class in the middle: passed over and not
    // counted, and the slots behind it (the new pupil last) are still reached.
    void ohneKlasseDazwischen()
    {
        plan({"6a", "", "AUS"});
        QVERIFY(durchlaufen());
        QCOMPARE(m_schritte, (QStringList{"neu neu.ida", "1 anna", "3 cem"}));
        QCOMPARE(Modul.UserAuswahlAnzahl, 3);
        QVERIFY(m_d->meldungen.texte().contains(QStringLiteral("1 User werden neu angelegt!")));
    }

    // A new pupil still waiting for confirmation is not counted among those
    // to be made.
    void unbestaetigtNichtGezaehlt()
    {
        PlanEintrag wartet = Modul.PlanEintraege.at(3);
        wartet.Loginname = QStringLiteral("neu.jan");
        wartet.Status = AbgleichStatusUnbestaetigt;
        Modul.PlanEintraege.insert(4, wartet);
        Modul.PlanAnzahl = 5;
        QVERIFY(durchlaufen());
        QVERIFY(m_d->meldungen.texte().contains(QStringLiteral("1 User werden neu angelegt!")));
        QVERIFY(!m_d->meldungen.texte().contains(QStringLiteral("2 User werden neu angelegt!")));
    }

    // A pupil whose step reports an error: its row names the object and the
    // reason, the closing message counts it as failed; a new pupil's row
    // with an error (written before the moves) counts as failed too, beside
    // the moved pupils.
    void fehlerhafteZeilen_data()
    {
        QTest::addColumn<int>("scheitert"); // slot of the failing move, 0 none
        QTest::addColumn<bool>("neuFehler");
        QTest::addColumn<QString>("meldung");
        // Every pupil counts once: ben moved though a later step failed, the
        // new pupil was made though a step of it failed.
        const QString alle = QStringLiteral("Gesamtzeit: 00:00:00\r\n4 User wurden abgeglichen bzw. "
                                            "versetzt!\r\ndavon 3 versetzt, 1 neu angelegt");
        QTest::newRow("alles gut") << 0 << false << alle + kTauschFehler;
        QTest::newRow("ben scheitert") << 2 << false
                                       << alle + QStringLiteral("\r\n1 User mit Fehlern!") + kTauschFehler;
        QTest::newRow("neuer Schüler mit Fehler")
            << 0 << true << alle + QStringLiteral("\r\n1 User mit Fehlern!") + kTauschFehler;
        QTest::newRow("neuer Schüler und ben scheitern")
            << 2 << true << alle + QStringLiteral("\r\n2 User mit Fehlern!") + kTauschFehler;
    }
    void fehlerhafteZeilen()
    {
        QFETCH(int, scheitert);
        QFETCH(bool, neuFehler);
        QFETCH(QString, meldung);
        const QString grund =
            QStringLiteral("Home: \\\\DC01\\Schule\\Homes\\6a\\ben nicht verschoben - belegt");
        AbgleichlaufSchritteSetzen(
            [neuFehler](Abgleichlauf& l) {
                if (neuFehler)
                    AbgleichErgebnisfenster().schuelerZeile(QStringLiteral("neu.ida"), 1, {});
                // Made, as the creating step marks its record.
                PlanEintragAn(4)->Status = QStringLiteral("Neu angelegt");
                l.erledigt(4, AbgleichAngelegt);
            },
            [&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                e.Status = QStringLiteral("versetzt");
                b.meldung = QStringLiteral("OK");
                if (slot == scheitert)
                    SchuelerFehler(b, QStringLiteral("FEHLER! ") + grund);
                l.erledigt(slot, AbgleichVersetzt);
            });
        QVERIFY(durchlaufen());
        QVERIFY2(m_d->meldungen.texte().contains(meldung), qPrintable(m_d->meldungen.texte().join(u'\n')));
        const QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        const int erste = neuFehler ? 1 : 0;
        QCOMPARE(l->topLevelItemCount(), erste + 3);
        QCOMPARE(l->topLevelItem(erste + 1)->text(5),
                 scheitert ? QStringLiteral("Fehler bei der Versetzung! - ") + grund : QStringLiteral("OK"));
    }

    void abbruch_data()
    {
        QTest::addColumn<int>("bei");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("nach Schüler 2") << 2 << QStringList{"1", "2", "4"};
        QTest::newRow("vor dem ersten") << 1 << QStringList{"1", "4"};
    }
    void abbruch()
    {
        QFETCH(int, bei);
        QFETCH(QStringList, erwartet);
        schritteSetzen(bei);
        if (bei == 1)
            // Stopped before pupil 1: the new-pupil step asks for the stop.
            AbgleichlaufSchritteSetzen(
                [](Abgleichlauf& l) {
                    PlanEintrag* e = PlanEintragAn(4);
                    e->Status = QStringLiteral("Neu angelegt");
                    l.erledigt(4, AbgleichAngelegt);
                    Modul.AbbruchGewuenscht = true;
                },
                [](Abgleichlauf& l, int slot, PlanEintrag&, Schuelerbericht&) {
                    l.erledigt(slot, AbgleichVersetzt);
                });
        m_d->meldungen.antworten = {MB::AntwortYes, 1, 1, 1, MB::AntwortYes, 1, MB::AntwortNo, 1};
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(lauf.ausfuehren());
        QVERIFY(
            m_d->meldungen.texte().contains(QStringLiteral("Wollen Sie den Abgleichsvorgang abbrechen?")));
        QStringList gefunden;
        const QStringList u = undoZeilen();
        for (int i = 1; i < u.size(); ++i)
            gefunden << u.at(i).section(u';', 14, 14);
        // "vor dem ersten": slot 1 was not taken up, only the new pupil's line stays.
        if (bei == 1)
            erwartet = QStringList{"4"};
        QCOMPARE(gefunden, erwartet);
        QVERIFY(AbgleichErgebnisfenster().windowTitle().startsWith(QStringLiteral("Abbruch! ")));
    }

    // The journal: the header alone right after the confirmation; a line as
    // soon as a step finishes; a killed run leaves what was journalled.
    void journal()
    {
        QStringList waehrend;
        AbgleichlaufSchritteSetzen({},
                                   [&waehrend](Abgleichlauf& l, int slot, PlanEintrag&, Schuelerbericht&) {
                                       waehrend << QString::number(undoZeilen().size());
                                       l.erledigt(slot, AbgleichVersetzt | AbgleichGruppe);
                                   });
        Modul.PlanEintraege[0].Nachname = QStringLiteral("Semi;Kolon \"X\"");
        Modul.PlanEintraege[1].Vorname = QStringLiteral("Łukasz");
        QVERIFY(durchlaufen());
        // Before slot 1: the header; before slot 2: header and slot 1's line.
        QCOMPARE(waehrend, (QStringList{"1", "2", "3"}));
        const QByteArray roh = m_d->ordner.lesen(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"));
        // A name outside Windows-1252 makes the file UTF-8 with its mark.
        QVERIFY(roh.startsWith("\xEF\xBB\xBF"));
        QVERIFY(roh.contains(QStringLiteral(";\"Semi;Kolon \"\"X\"\"\";").toUtf8()));
        QVERIFY(roh.contains(QStringLiteral("Łukasz").toUtf8()));
        QVERIFY(roh.contains(";1;versetzt,gruppe\r\n"));
        QCOMPARE(AbgleichSchritteAusText(QStringLiteral("versetzt,gruppe")),
                 unsigned(AbgleichVersetzt | AbgleichGruppe));
    }

    // A class name that is a protected group gets no group; one unfit as
    // folder name gets no folder, each said in the run log.
    void geschuetztUndUngueltig()
    {
        Form<frmAbgleichSchritt03>().optOhnePraefix->setChecked(true);
        plan({"Administratoren", "a..b", "x:y"});
        QVERIFY(durchlaufen());
        const QStringList log = laufLog();
        const QString zeit = QStringLiteral("2026_08_03__09:15:30 - ");
        QVERIFY2(log.contains(zeit +
                              QStringLiteral(
                                  "FEHLER! Gruppe: Administratoren nicht angelegt... vordefinierte Gruppe")),
                 qPrintable(log.join(u'\n')));
        QVERIFY(log.contains(zeit + QStringLiteral("\\\\DC01\\Schule\\Tausch\\x:y Fehler beim Anlegen! - "
                                                   "Klasse x:y ist kein zulässiger Ordnername")));
        QVERIFY(!m_d->fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Tausch\\x:y"), kServer));
        // The built-in group stays where it was.
        QVERIFY(!FindGroup(QStringLiteral("Administratoren")).contains(m_neu));
    }

    // A class name that is a group nested into a privileged one (or marked
    // with adminCount) is protected the same way: no class group is made of it.
    void verschachteltGeschuetzt()
    {
        const QString users = QStringLiteral("CN=Users,") + domaene();
        for (const char* g : {"IT-Admins", "Markiert"})
            ObjektAnlegen(users, QStringLiteral("group"), QStringLiteral("CN=") + g, QString::fromLatin1(g));
        QVERIFY(AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"))
                    .Add(LdapPfad(QStringLiteral("CN=IT-Admins,") + users)));
        AdsObjekt m = AdsBinden(LdapPfad(QStringLiteral("CN=Markiert,") + users));
        QVERIFY(m.Put(QStringLiteral("adminCount"), 1));
        QVERIFY(m.SetInfo());
        Form<frmAbgleichSchritt03>().optOhnePraefix->setChecked(true);
        plan({"IT-Admins", "Markiert", "AUS"});
        QVERIFY(durchlaufen());
        const QString log = laufLog().join(u'\n');
        QVERIFY2(
            log.contains(QStringLiteral("FEHLER! Gruppe: IT-Admins nicht angelegt... IT-Admins ist Mitglied "
                                        "der privilegierten Gruppe Domänen-Admins")),
            qPrintable(log));
        QVERIFY2(
            log.contains(QStringLiteral("FEHLER! Gruppe: Markiert nicht angelegt... Markiert ist als geschützt "
                                        "markiert (Attribut adminCount gesetzt")),
            qPrintable(log));
        // Both stay where they were.
        QVERIFY(!FindGroup(QStringLiteral("IT-Admins")).contains(m_neu));
        QVERIFY(!FindGroup(QStringLiteral("Markiert")).contains(m_neu));
    }

    // Cancel asks; Yes sets the request, No leaves it; "Schliessen " sets
    // it, the close box does not; Esc sets it.
    void fenster_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<bool>("abbruch");
        QTest::newRow("Abbruch Ja") << "abbruchJa" << true;
        QTest::newRow("Abbruch Nein") << "abbruchNein" << false;
        QTest::newRow("Schliessen") << "schliessen" << true;
        QTest::newRow("Schliessfeld") << "feld" << false;
        // Only the cancel and close buttons ask for a cancel; Esc does not.
        QTest::newRow("Esc") << "esc" << false;
    }
    void fenster()
    {
        QFETCH(QString, aktion);
        QFETCH(bool, abbruch);
        Modul.AbbruchGewuenscht = false;
        auto& p = AbgleichErgebnisfenster();
        p.laufVorbereiten();
        m_d->meldungen.antworten = {aktion == u"abbruchNein" ? MB::AntwortNo : MB::AntwortYes, 1};
        if (aktion.startsWith(u"abbruch"))
            p.cmdAbbruch->click();
        else if (aktion == u"schliessen")
            p.cmdSchliessen->click();
        else if (aktion == u"feld")
            p.close();
        else
            QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(Modul.AbbruchGewuenscht, abbruch);
        if (aktion == u"abbruchJa")
            QCOMPARE(m_d->meldungen.abholen(),
                     (QStringList{"36|Aktion abbrechen|Wollen Sie die Kopieraktion des Abgleichs abbrechen?",
                                  "0||Abbruch erfolgt!"}));
    }

    // Saving: values with ";" quoted; a cancelled dialog writes nothing.
    void speichern()
    {
        DateiDialogSkript dialoge;
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Protokoll")));
        auto& p = AbgleichErgebnisfenster();
        p.laufVorbereiten();
        p.schuelerZeile(QStringLiteral("anna"), 0, {"5a -> 6a", "OU=6a;x", "", "", "OK"});
        const QString datei = m_d->ordner.datei(QStringLiteral("Protokoll/a.txt"));
        dialoge.antworten = {QString(), datei};
        p.cmdSpeichern->click();
        QVERIFY(!QFileInfo::exists(datei));
        p.cmdSpeichern->click();
        QCOMPARE(m_d->ordner.lesen(QStringLiteral("Protokoll/a.txt")),
                 QByteArray("Loginname;versetzt;OU neu;Profil neu;Home neu;Meldung\r\nanna;5a -> "
                            "6a;\"OU=6a;x\";;;OK\r\n"));
    }
};

QTEST_MAIN(TstAbgleichlauf)
#include "tst_abgleichlauf.moc"
