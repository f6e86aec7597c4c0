// The class step of the user import on 10,000 pupils in 150 classes: the load
// of the class list, a recount after a click, and the finish that marks the
// import window's rows and hands the classes to the run. Prints the
// milliseconds of each.
//   bench_klassenschritt
#include "benchumgebung.h"

#include "app/fenster.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmUserimportKlassen.h"
#include "import/import.h"
#include "schule.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Grades 5 to 14 with the letters a to o; every third class written with a
// blank between grade and letter, as school offices sometimes do.
QString klasse(int i)
{
    // The index wraps at 150, so k / 15 runs from 0 to 9 for the grade and k % 15 picks the
    // letter. Pupil 47 gives 47 / 15 = 3 and 47 % 15 = 2, hence "8c"; pupil 48 is divisible by
    // three and gives "8 d" with the blank.
    const int k = i % 150;
    const QString stufe = QString::number(5 + k / 15);
    const QChar buchstabe(u'a' + k % 15);
    return k % 3 == 0 ? stufe + QLatin1Char(' ') + buchstabe : stufe + buchstabe;
}

QByteArray exportErzeugen(int schueler)
{
    const QStringList nachnamen = {QStringLiteral("Müller"),   QStringLiteral("Schäfer"),
                                   QStringLiteral("Weiß"),     QStringLiteral("Özdemir"),
                                   QStringLiteral("Großmann"), QStringLiteral("Kaya")};
    const QStringList vornamen = {QStringLiteral("Lena"), QStringLiteral("Jonas"),  QStringLiteral("Zoé"),
                                  QStringLiteral("Emre"), QStringLiteral("Jürgen"), QStringLiteral("Minh")};
    QString text = QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum\r\n");
    // The first name moves on only after all six surnames have had a turn, so names repeat after
    // 36 rows. Pupil 7 becomes "Schäfer;Jonas;5h;01.09.2012".
    for (int i = 0; i < schueler; ++i)
        text += nachnamen.at(i % nachnamen.size()) + QLatin1Char(';') +
                vornamen.at((i / 6) % vornamen.size()) + QLatin1Char(';') + klasse(i) +
                QStringLiteral(";01.09.2012\r\n");
    return text.toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    ImportFensterEintragen();

    const int anzahl = groesse(10000, 20);
    const QString pfad = ordner.filePath(QStringLiteral("schueler.csv"));
    if (!DateiSchreiben(pfad, exportErzeugen(anzahl)))
        return 1;

    Form<frmImport>().txtContainer->setText(QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local"));
    frmImportUserText& t = Form<frmImportUserText>();
    // These options must match what exportErzeugen writes, semicolons and a header line, and must
    // be set before the read starts.
    t.optStrichpunkt->setChecked(true);
    t.chkFeldnamen->setChecked(true);
    t.chkUmlaute->setChecked(false);
    Modul.Importdatei = pfad;
    t.cmdEinlesen_Click();
    // The class is the third field of the export; the class step depends on this assignment, so it
    // is made before that window is opened.
    Modul.Feldzuordnungen[6].Spalte = 3;
    // A header taken for a pupil, or a lost row, would change this size and the times would belong
    // to another amount of work.
    if (Modul.ImportDaten.size() != anzahl)
        return 1;

    QElapsedTimer uhr;
    uhr.start();
    // The first use of the form creates the window, and its load fills the list, so the creation
    // itself is what is timed.
    frmUserimportKlassen& k = Form<frmUserimportKlassen>();
    const qint64 laden = uhr.elapsed();
    const int klassen = k.lstKlassen->count();

    uhr.restart();
    // Changing the check state makes the list signal at once, so the recount has finished when the
    // clock is read.
    k.lstKlassen->item(0)->setCheckState(Qt::Unchecked); // a click recounts
    const qint64 zaehlen = uhr.elapsed();
    const int schueler = int(Modul.ObjektZaehler);

    uhr.restart();
    k.cmdFertig_Click();
    const qint64 fertig = uhr.elapsed();
    int angehakt = 0;
    // Counted after the clock was read, so this loop is not part of the finish time. Row 0 is left
    // out.
    for (int r = 1; r < t.Grid1->rowCount(); ++r)
        if (t.Grid1->item(r, 0)->checkState() == Qt::Checked)
            ++angehakt;

    std::printf("%d pupils, %d classes in the list\n", anzahl, klassen);
    std::printf("load of the class list:   %6lld ms (no goal set)\n", static_cast<long long>(laden));
    std::printf("recount after a click:    %6lld ms (no goal set)  %d pupils counted\n",
                static_cast<long long>(zaehlen), schueler);
    std::printf("finish (rows marked):     %6lld ms (no goal set)  %d rows chosen\n",
                static_cast<long long>(fertig), angehakt);
    // Times alone could come from an empty run; the three counts show that there was work to
    // measure.
    Gemessen(klassen > 0 && schueler > 0 && angehakt > 0,
             QStringLiteral("%1 Klassen, %2 Schüler gezählt, %3 Zeilen gewählt")
                 .arg(klassen)
                 .arg(schueler)
                 .arg(angehakt));
    // The windows must go while the application object still exists, and the message handler is a
    // local that has to be unregistered before it dies.
    FensterRegister::alleEntladen();
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
