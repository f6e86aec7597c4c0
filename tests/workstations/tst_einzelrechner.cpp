// "Einzelrechner anlegen" on the embedded domain and, when the test script
// started one, on the Samba domain controller: the account written, blank
// and padded texts, a name in use, an empty name, a missing container, a
// comma in the name, the default and the remembered container.
#include "rechnertest.h"

#include "app/frmDirectoryAuswahl.h"
#include "core/gui/fensterstatus.h"
#include "support/sambatest.h"
#include "workstations/frmEinzelrechner.h"
#include "workstations/rechner.h"
#include "workstations/workstations.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The domain of a row: the embedded one with OU=Rechner, or an OU of the
// test's own on the Samba DC; names get a suffix there (account names are
// unique in the whole domain).
struct Umgebung {
    std::unique_ptr<TestDomaene> eingebettet;
    std::unique_ptr<SambaTest> samba;
    QString containerDn;
    QString suffix;
    MeldungsSkript& skript() { return eingebettet ? eingebettet->meldungen : *samba->meldungen; }
    QString container() const { return LdapPfad(containerDn); }
};

QStringList gezeigt(MeldungsSkript& s)
{
    QStringList t;
    for (const auto& g : s.gezeigt)
        t << QString::number(g.stil) + u'|' + g.titel + u'|' + g.text;
    s.gezeigt.clear();
    return t;
}

} // namespace

class TstEinzelrechner : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;

    // The row's domain; false when the row is skipped.
    bool vorbereiten()
    {
        QFETCH_GLOBAL(QString, art);
        m_u = std::make_unique<Umgebung>();
        if (art == u"samba") {
            if (!SambaVerfuegbar())
                return false;
            m_u->samba = std::make_unique<SambaTest>(
                SambaOptionen{.ou = QStringLiteral("einzelrechner"), .domaene = true});
            if (!m_u->samba->ok())
                return false;
            m_u->containerDn = m_u->samba->ouDn();
            m_u->suffix = QStringLiteral("-") + m_u->samba->kennung;
        } else {
            m_u->eingebettet = std::make_unique<TestDomaene>();
            Modul.Domaene = QStringLiteral("SCHULE");
            m_u->containerDn =
                ObjektAnlegen(QStringLiteral("DC=schule,DC=local"), QStringLiteral("organizationalUnit"),
                              QStringLiteral("OU=Rechner"))
                    .DistinguishedName();
        }
        QDir().mkpath(Modul.Programmpfad + QStringLiteral("Config/Forms"));
        return true;
    }

    frmEinzelrechner& fenster()
    {
        frmEinzelrechner& f = Form<frmEinzelrechner>();
        f.txtContainer->setText(m_u->container());
        f.show();
        return f;
    }

    static bool geladen() { return FensterRegister::finden(QStringLiteral("frmEinzelrechner")); }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }

    void initTestCase_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("eingebettet") << QStringLiteral("eingebettet");
        QTest::newRow("samba") << QStringLiteral("samba");
    }

    void init()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_u.reset();
        AdsBackendSetzen(nullptr);
    }

    // The account: trimmed name as cn and account name, uac 4128,
    // description and location as typed unless blank; the window closes and
    // remembers the name.
    void anlegen_data()
    {
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<QString>("standort");
        QTest::addColumn<QVariant>("beschreibungDanach");
        QTest::addColumn<QVariant>("standortDanach");
        QTest::newRow("beide") << "Schülerrechner"
                               << " Raum 12 " << QVariant(QStringLiteral("Schülerrechner"))
                               << QVariant(QStringLiteral(" Raum 12 "));
        QTest::newRow("leer") << ""
                              << "" << QVariant() << QVariant();
        QTest::newRow("nur Leerzeichen") << "   "
                                         << " " << QVariant() << QVariant();
    }
    void anlegen()
    {
        QFETCH(QString, beschreibung);
        QFETCH(QString, standort);
        const QString name = QStringLiteral("EDV1-Platz01") + m_u->suffix;
        frmEinzelrechner& f = fenster();
        f.txtRechnername->setText(QStringLiteral("  ") + name + QStringLiteral(" "));
        f.txtBeschreibung->setText(beschreibung);
        f.txtStandort->setText(standort);
        f.cmdRechnerAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()),
                 QStringList{QStringLiteral("0||Computerobjekt: ") + name + " in \r\n" + m_u->container() +
                             " erfolgreich angelegt"});
        QVERIFY(!geladen());
        AdsObjekt r = AdsBinden(LdapPfad(QStringLiteral("CN=") + name + u',' + m_u->containerDn));
        QVERIFY2(r.gueltig(), qPrintable(r.Fehlertext()));
        QCOMPARE(r.Class().toLower(), QStringLiteral("computer"));
        QCOMPARE(r.Get(QStringLiteral("cn")).toString(), name);
        QCOMPARE(r.Get(QStringLiteral("sAMAccountName")).toString(), name + u'$');
        QCOMPARE(r.Get(QStringLiteral("userAccountControl")).toLongLong(), 4128);
        r.FehlerLoeschen();
        QFETCH(QVariant, beschreibungDanach);
        QFETCH(QVariant, standortDanach);
        QCOMPARE(r.Get(QStringLiteral("description")).toString(), beschreibungDanach.toString());
        QCOMPARE(r.Get(QStringLiteral("description")).isValid(), beschreibungDanach.isValid());
        QCOMPARE(r.Get(QStringLiteral("location")).toString(), standortDanach.toString());
        QCOMPARE(r.Get(QStringLiteral("location")).isValid(), standortDanach.isValid());
        // The computer is one of the domain's computers by its name.
        QVERIFY(DomaenenRechnerLesen(Modul.Domaene).contains(name));
        // The next opening brings the input back.
        frmEinzelrechner& neu = Form<frmEinzelrechner>();
        QCOMPARE(neu.txtRechnername->text(), QStringLiteral("  ") + name + QStringLiteral(" "));
        QCOMPARE(neu.txtContainer->text(), m_u->container());
        QCOMPARE(neu.txtStandort->text(), standort);
    }

    // A comma stays part of the one name: escaped in the relative name. A
    // directory that refuses the comma in the account name (as the embedded
    // one does) reports that, and nothing lands under a cut-off name.
    void komma()
    {
        const QString name = QStringLiteral("EDV1,Platz") + m_u->suffix;
        frmEinzelrechner& f = fenster();
        f.txtRechnername->setText(name);
        f.cmdRechnerAnlegen->click();
        const QString m = gezeigt(m_u->skript()).value(0);
        AdsObjekt r =
            AdsBinden(LdapPfad(QStringLiteral("CN=EDV1\\,Platz") + m_u->suffix + u',' + m_u->containerDn));
        if (m.startsWith(QStringLiteral("0||Computerobjekt:"))) {
            QVERIFY2(r.gueltig(), qPrintable(r.Fehlertext()));
            QCOMPARE(r.Get(QStringLiteral("cn")).toString(), name);
            QCOMPARE(r.Get(QStringLiteral("sAMAccountName")).toString(), name + u'$');
        } else {
            QVERIFY2(
                m.startsWith(QStringLiteral("16|Error|Fehler ") + QString::number(AdsHr::Einschraenkung)),
                qPrintable(m));
            QVERIFY(!r.gueltig());
            QVERIFY(geladen());
        }
        QCOMPARE(AdsBinden(m_u->container()).Kinder().size(), r.gueltig() ? 1 : 0);
    }

    // Failures: the message of the step that failed; the window stays open
    // with its input; an empty name writes nothing.
    void fehler()
    {
        const QString name = QStringLiteral("Doppelt") + m_u->suffix;
        frmEinzelrechner& f = fenster();
        f.txtRechnername->setText(name);
        QVERIFY(RechnerkontoAnlegen(m_u->container(), name, {}, {}).ok());
        f.cmdRechnerAnlegen->click();
        QStringList m = gezeigt(m_u->skript());
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].startsWith(QStringLiteral("16|Error|Fehler ") +
                                 QString::number(AdsHr::ObjektVorhanden) +
                                 QStringLiteral(" aufgetreten!\r\n\r\n")),
                 qPrintable(m[0]));
        QVERIFY(geladen());
        QCOMPARE(f.txtRechnername->text(), name);

        // A container that does not exist: the bind's own error.
        f.txtContainer->setText(LdapPfad(QStringLiteral("OU=Gibtsnicht,") + m_u->containerDn));
        f.txtRechnername->setText(QStringLiteral("Neu") + m_u->suffix);
        f.cmdRechnerAnlegen->click();
        m = gezeigt(m_u->skript());
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].startsWith(QStringLiteral("16|Error|Fehler ") + QString::number(AdsHr::KeinObjekt) +
                                 QStringLiteral(" aufgetreten!\r\n\r\n")),
                 qPrintable(m[0]));
        QVERIFY(geladen());

        // An empty name.
        f.txtContainer->setText(m_u->container());
        f.txtRechnername->setText(QStringLiteral("   "));
        f.cmdRechnerAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()), QStringList{"64|Fehlende Eingabe|Bitte Rechnernamen erfassen!"});
        QVERIFY(geladen());
        QCOMPARE(AdsBinden(m_u->container()).Kinder().size(), 1);
    }

    // Opening without a remembered container fills in the domain's computers
    // container; a remembered one stays.
    void container()
    {
        QFETCH_GLOBAL(QString, art);
        const QString standard = StandardRechnerContainer(Modul.Domaene);
        QVERIFY(standard.startsWith(QStringLiteral("LDAP://cn=Computers,DC="), Qt::CaseInsensitive));
        if (art == u"eingebettet")
            QCOMPARE(standard, QStringLiteral("LDAP://cn=Computers,DC=schule,DC=local"));
        frmEinzelrechner& f = Form<frmEinzelrechner>();
        QCOMPARE(f.txtContainer->text(), standard);
        f.txtContainer->setText(m_u->container());
        f.cmdZurueck->click();
        QVERIFY(!geladen());
        QCOMPARE(Form<frmEinzelrechner>().txtContainer->text(), m_u->container());
        FensterRegister::alleEntladen();
        // An emptied container is filled in again.
        Form<frmEinzelrechner>().txtContainer->clear();
        FensterRegister::alleEntladen();
        QCOMPARE(Form<frmEinzelrechner>().txtContainer->text(), standard);
    }

    // The container picker for this window: its captions and the take-over.
    void containerauswahl()
    {
        QFETCH_GLOBAL(QString, art);
        if (art != u"eingebettet")
            QSKIP("nur eingebettet");
        FensterartEintragen<frmDirectoryAuswahl>();
        frmEinzelrechner& f = fenster();
        f.cmdOUaussuchen->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmEinzelrechner"));
        auto* p = qobject_cast<frmDirectoryAuswahl*>(
            FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->lblHeader->text(), QStringLiteral("Auswahl Container für Computer-Objekte"));
        QCOMPARE(p->lblInfo->text(),
                 QStringLiteral("Festlegung der Organisationseinheit für den anzulegenden Rechner"));
        QCOMPARE(p->lblFormular->text(), QStringLiteral("frmEinzelrechner"));
        FensterartEintragen(QStringLiteral("frmDirectoryAuswahl"), {});
    }
};

QTEST_MAIN(TstEinzelrechner)
#include "tst_einzelrechner.moc"
