// The exports on the Samba DC of the test script: the thirteen values of an
// account read over LDAP, the text lines of a found and a missing entry, and
// the OU tree read and exported in tree order under each filter.
#include "hlp_ouexport.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "core/state.h"
#include "export/export.h"
#include "export/userexport.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace exporttest;

// Runs the user export and the OU export against a real Samba domain controller. Each test gets a
// fresh `SambaTest` with its own OU, and the names that must be unique carry its `kennung`. The
// tests create their accounts or an `OuSchule` first and then read them back, through the export
// functions or through the window, which fills its tree when it opens.
class TstExportSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        ExportFensterEintragen();
    }
    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("export"), .domaene = true);
        QDir().mkpath(m_s->ordner->datei(QStringLiteral("Export")));
        // `Exportdatei` is global, so a path chosen in an earlier test would otherwise carry over.
        Exportdatei.clear();
        Modul.AutoErkennung = true;
    }
    void cleanup()
    {
        // The windows go first, while the test's domain connection and folder still exist.
        FensterRegister::alleEntladen();
        m_s.reset();
    }

    void userLesen()
    {
        const QString login = QStringLiteral("ex") + m_s->kennung;
        const Konto k = vollerUser(m_s->ouDn(), QStringLiteral("Anna"), QStringLiteral("Berger"), login,
                                   QStringLiteral("Klasse 5a; \"AG\""));
        QStringList werte;
        QVERIFY(UserExportLesen(login, werte));
        QCOMPARE(werte.size(), 13);
        for (int i = 0; i < 13; ++i) {
            if (i == 7)
                QVERIFY2(werte.at(i).startsWith(QStringLiteral("LDAP://")) &&
                             werte.at(i).endsWith(k.dn, Qt::CaseInsensitive),
                         qPrintable(werte.at(i)));
            else
                QCOMPARE(werte.at(i), k.werte.at(i));
        }
        UserExportErgebnis e;
        const QStringList zeilen = UserExportTextzeilen({login, QStringLiteral("fehlt") + m_s->kennung}, &e);
        QCOMPARE(zeilen.size(), 2);
        // A field holding ";" or a quote is put in quotes and its inner quotes are doubled: Klasse
        // 5a; "AG" becomes "Klasse 5a; ""AG""".
        QVERIFY2(
            zeilen.at(1).startsWith(login + QStringLiteral(";Berger;Anna;\"Klasse 5a; \"\"AG\"\"\";H:;")),
            qPrintable(zeilen.at(1)));
        // The missing login adds no line and is not counted; it is only listed in `nichtGefunden`.
        QCOMPARE(e.geschrieben, 1);
        QCOMPARE(e.nichtGefunden, QStringList{QStringLiteral("fehlt") + m_s->kennung});
    }

    void ouBaum_data()
    {
        // The option is the object name of the radio button, which `ouBaum` looks up with
        // `findChild`. %1 stands for the `kennung` of the run.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("nur OUs") << "optNurOUs" << QStringList{"OU=Klassen", "OU=A\\;B", "OU=5a", "OU=6b"};
        QTest::newRow("User und Gruppen")
            << "optUserGruppen" << QStringList{"CN=Berger Anna", "CN=Klasse5a%1", "CN=Wolf Ben"};
        QTest::newRow("alles") << "optAlles" << QStringList{"OU=Klassen",    "OU=A\\;B",  "CN=Technik",
                                                            "OU=5a",         "OU=6b",     "CN=Berger Anna",
                                                            "CN=Klasse5a%1", "CN=PC5A%1", "CN=Wolf Ben"};
    }
    void ouBaum()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, namen);
        for (QString& n : namen)
            n = n.arg(m_s->kennung);
        // The test's own OU is written too, before what it holds.
        if (option != u"optUserGruppen")
            namen.prepend(m_s->ouDn().section(u',', 0, 0));
        // The school has to exist before the window opens, because opening reads the tree.
        const OuSchule schule(m_s->ouDn(), m_s->kennung);
        frmExportOUs& f = Form<frmExportOUs>();
        QVERIFY(f.tree1->topLevelItemCount() == 1);
        QVERIFY(knotenZu(f.tree1, schule.k6b));
        // `gefiltert` ticks the root and so exports the whole domain; only lines containing the
        // test OU's DN are compared, which keeps other objects of the server out.
        QCOMPARE(gefiltert(f, f.findChild<QRadioButton*>(option), *m_s->meldungen, m_s->ordner->pfad(),
                           m_s->ouDn()),
                 namen);
    }

    // The refresh through the domain's RootDSE reads the same tree, root "root".
    void aktualisieren()
    {
        const OuSchule schule(m_s->ouDn(), m_s->kennung);
        frmExportOUs& f = Form<frmExportOUs>();
        QCOMPARE(f.txtRechner->text(), Modul.Domaene);
        f.cmdAD_Aktualisieren->click();
        // On failure the texts of the messages shown are printed, which gives the reason the
        // refresh failed.
        QVERIFY2(m_s->meldungen->gezeigt.isEmpty(), qPrintable(m_s->meldungen->texte().join(u'\n')));
        QCOMPARE(Auswahlbaum::schluessel(f.tree1->topLevelItem(0)), QStringLiteral("root"));
        QVERIFY(knotenZu(f.tree1, schule.k5a));
    }
};

QTEST_MAIN(TstExportSamba)
#include "tst_export_samba.moc"
