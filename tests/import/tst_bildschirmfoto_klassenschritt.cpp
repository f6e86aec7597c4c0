// Pictures of the login-name step and of the class step with a school's pupil
// list read. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_klassenschritt
#include "hlp_klassenschritt.h"

#include "app/appfenster.h"

#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "support/bildschirmfoto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

// Takes pictures of two steps of the user import, each in a fresh test domain. The login-name step
// needs only two configuration lines. The class step needs an import that has been read, so
// klassen() generates a pupil list for a whole school, has the helper read it, and only then sets
// the options and opens the window.
class TestBildschirmfotoKlassenschritt : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

private slots:

    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        // Both sets of windows are registered before a test asks for one with Form<>().
        AppFensterEintragen();
        ImportFensterEintragen();
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void loginnamen()
    {
        Modul.Konfiguration[12] = QStringLiteral("1");
        Modul.Konfiguration[13] = QStringLiteral("1");
        auto& f = Form<frmUserimportLoginnamen>();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmUserimportLoginnamen")));
    }

    void klassen()
    {
        // Both name lists have 14 entries, the number used in the remainders below; a name added
        // or removed must change these too.
        static const char* const vornamen[] = {"Lena", "Emre",  "Jonas", "Marie", "Paul", "Elif", "Minh",
                                               "Sophie", "Zoé", "Ben",   "Mia",   "Luca", "Yusuf", "Hannah"};
        static const char* const nachnamen[] = {"Müller", "Özdemir", "Schäfer", "Weiß",    "Großmann", "Kaya",
                                                "Nguyen", "Böhm",    "Lefèvre", "Jürgens", "Hoffmann", "Krämer",
                                                "Şahin",  "Fischer"};
        const QStringList klassen = {"NEU", "5a", "5b", "5c", "6a", "6b", "6c", "7a", "7b", "7c", "8a", "8b",
                                     "8c",  "9a", "9b", "9c", "10a", "10b", "10c", "Q1", "Q2", "AUS"};
        QStringList zeilen;
        // Counts pupils across all classes and is not reset, so names and class sizes vary from
        // class to class.
        int n = 0;
        for (const QString& k : klassen) {
            // NEU gets 9 and AUS 14 pupils, the others 24 to 28. For 5a n is 9, giving 24 + 4 =
            // 28; 5b then starts at 37 and gets 24 + 2 = 26. The surname changes with each pupil,
            // the first name with every third, so a full name repeats only after 42 pupils and
            // never within a class.
            const int anzahl = k == QLatin1String("NEU") ? 9 : k == QLatin1String("AUS") ? 14 : 24 + (n % 5);
            for (int i = 0; i < anzahl; ++i, ++n)
                zeilen << QString::fromUtf8(nachnamen[n % 14]) + QLatin1Char(';') +
                              QString::fromUtf8(vornamen[(n / 3) % 14]) + QLatin1Char(';') + k +
                              QStringLiteral(";01.09.2012");
        }
        frmImportUserText* t = KlassenschrittImportLesen(*m_dom, true, zeilen);
        // The helper returns a pointer, so a failed read ends the test here instead of showing an
        // empty step.
        QVERIFY(t);
        Form<frmImport>().txtContainer->setText(
            QStringLiteral("LDAP://OU=Schueler,OU=Gymnasium Nord,DC=schule,DC=local"));
        auto& k = Modul.Konfiguration;
        k[140] = QStringLiteral("LDAP://OU=Klassengruppen,OU=Gymnasium Nord,DC=schule,DC=local");
        k[17] = QStringLiteral("1");
        k[18] = QStringLiteral("\\\\DC01\\Tausch\\Klassen");
        k[20] = QStringLiteral("True");
        auto& f = Form<frmUserimportKlassen>();
        // One class is unticked so that the picture shows both states. first() needs a match, so
        // Q2 must stay in the class list above.
        f.lstKlassen->findItems(QStringLiteral("Q2"), Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
        f.resize(900, 640);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmUserimportKlassen")));
    }
};

QTEST_MAIN(TestBildschirmfotoKlassenschritt)
#include "tst_bildschirmfoto_klassenschritt.moc"
