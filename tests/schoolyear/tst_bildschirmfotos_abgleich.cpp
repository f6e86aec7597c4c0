// Pictures of steps 1 and 2 of the comparison wizard with the office's export
// of 600 pupils for the new school year (header line, four columns assigned).
// Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_abgleich
#include "core/ansi.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt02.h"
#include "schoolyear/schoolyear.h"
#include "support/bildschirmfoto.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The export of the school office: pupil number, names, class, birth date,
// sex and religion, UTF-8 with mark.
QByteArray schuelerExport(int anzahl)
{
    const QStringList nachnamen = {
        "Müller",  "Schmidt",  "Özdemir", "Weiß",    "Nguyễn",  "Schäfer", "Kowalski",  "Becker", "Hoffmann",
        "Yılmaz",  "Großmann", "Krämer",  "Fischer", "Lefèvre", "Şahin",   "Wagner",    "Böhm",   "Dąbrowski",
        "Jürgens", "Schulz",   "Kaya",    "Richter", "Neumann", "Popović", "Zimmermann"};
    const QStringList maedchen = {"Lena",   "Mia",  "Zoé",   "Elif",  "Hannah",
                                  "Emilia", "Maja", "Aylin", "Clara", "Greta"};
    const QStringList jungen = {"Jonas", "Paul", "Emre",  "Minh",  "Luca",
                                "Noah",  "Ben",  "Felix", "Yusuf", "Matteo"};
    const QStringList religion = {"rk", "ev", "isl", "ohne", "ev", "rk"};
    QString t =
        QStringLiteral("Schülernummer;Nachname;Vorname;Klasse;Geburtsdatum;Geschlecht;Konfession\r\n");
    // Four neighbouring rows share a grade and take the letters a to d, so 24 rows pass through
    // the classes 5a to 10d and 600 rows put 25 pupils in each. The surname index moves by 7,
    // which has no factor in common with the 25 surnames, so 25 rows in a row carry 25 different
    // ones.
    for (int i = 0; i < anzahl; ++i) {
        const int stufe = 5 + (i / 4) % 6; // 5 to 10
        const bool w = i % 2 == 0;
        // Row 0 becomes 20140;Müller;Lena;5a;01.01.2012;w;rk and row 1 becomes
        // 20141;Becker;Jonas;5b;06.04.2013;m;ev. The day stays within 1 to 28, so it exists in
        // whatever month it meets. The birth year follows the grade, 2013 for grade 5, and is one
        // year earlier in every third row.
        t += QStringLiteral("%1;%2;%3;%4%5;%6.%7.%8;%9;%10\r\n")
                 .arg(20140 + i)
                 .arg(nachnamen.at((i * 7) % nachnamen.size()))
                 .arg(w ? maedchen.at((i / 2) % maedchen.size()) : jungen.at((i / 2) % jungen.size()))
                 .arg(stufe)
                 .arg(QChar(u'a' + i % 4))
                 .arg(1 + (i * 5) % 28, 2, 10, QChar(u'0'))
                 .arg(1 + (i * 3) % 12, 2, 10, QChar(u'0'))
                 .arg(2024 - 6 - stufe - (i % 3 == 0 ? 1 : 0))
                 .arg(w ? QStringLiteral("w") : QStringLiteral("m"))
                 .arg(religion.at(i % religion.size()));
    }
    // Names such as Nguyễn and Dąbrowski have letters that Windows-1252 lacks, so this file is not
    // written in ANSI as the configuration is.
    return Utf8Marke() + t.toUtf8();
}

} // namespace

class TstBildschirmfotosAbgleich : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;

private slots:

    void init()
    {
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        SchoolyearFensterEintragen();
        QStringList z;
        for (int i = 1; i <= KonfigurationZeilen; ++i)
            z << QString();
        z[0] = KonfigKopf::Gespeichert + QStringLiteral("28.07.2024 14:12:09");
        z[3] = QStringLiteral("False");
        z[4] = QStringLiteral("True");
        z[9] = QStringLiteral("1");
        z[134] = QStringLiteral("2");
        z[135] = QStringLiteral("3");
        z[136] = QStringLiteral("4");
        z[137] = QStringLiteral("5");
        m_ordner->schreiben(QStringLiteral("Config/default.cfg"),
                            AnsiKodieren(z.join(QStringLiteral("\r\n"))));
        m_ordner->schreiben(QStringLiteral("Import/Schueler_2024_25.csv"), schuelerExport(600));
        // The export has 601 lines, the header and 600 pupils, and step 2 is expected to count 600
        // records.
        m_ordner->schreiben(QStringLiteral("Config/Forms/frmAbgleichSchritt02.dat"),
                            "CheckBox;chkFeldnamen;1\r\n");
    }

    void cleanup()
    {
        // The windows go first, while the message script and the folder they worked with still
        // exist. Qt Test calls this after a failed check too.
        FensterRegister::alleEntladen();
        m_meldungen.reset();
        m_ordner.reset();
    }

    void schritte()
    {
        auto& s1 = Form<frmAbgleichSchritt01>();
        // The picture shows the path of an installed program; the reading takes the test's copy.
        s1.txtAbgleichsdatei->setText(QStringLiteral("/opt/kavrilon/Import/Schueler_2024_25.csv"));
        Aufnehmen(s1);
        s1.txtAbgleichsdatei->setText(m_ordner->datei(QStringLiteral("Import/Schueler_2024_25.csv")));

        s1.cmdWeiter->click();
        // The step is looked up right after the click, so it has to be open when the click
        // returns. The cast gives null if there is no such window, and the check stops the test
        // before s2 is used.
        auto* s2 = qobject_cast<frmAbgleichSchritt02*>(
            FensterRegister::finden(QStringLiteral("frmAbgleichSchritt02")));
        QVERIFY(s2);
        QVERIFY(m_meldungen->gezeigt.isEmpty());
        QCOMPARE(s2->lblAnzahl->text(), QStringLiteral("Datensätze: 600"));
        s2->resize(1120, 680);
        Aufnehmen(*s2);
    }
};

QTEST_MAIN(TstBildschirmfotosAbgleich)
#include "tst_bildschirmfotos_abgleich.moc"
