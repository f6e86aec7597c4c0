// Reading a school office's UTF-8 class export into the user-import window:
// 1,000 and 10,000 pupils read into the import table and the preview grid,
// offscreen. Prints lines per second and the time of the 10,000-line file.
//   bench_importdatei
#include "benchumgebung.h"

#include "app/fenster.h"
#include "core/state.h"
#include "import/frmImportUserText.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Every field is computed from the row number, with nothing random, so each run reads identical
// data. The result has one heading line plus one line per pupil, so a count of 0 gives just the
// headings.
QByteArray exportErzeugen(int schueler)
{
    const QStringList nachnamen = {QStringLiteral("Müller"),   QStringLiteral("Schäfer"),
                                   QStringLiteral("Weiß"),     QStringLiteral("Özdemir"),
                                   QStringLiteral("Großmann"), QStringLiteral("Nguyễn")};
    const QStringList vornamen = {QStringLiteral("Lena"), QStringLiteral("Jonas"),  QStringLiteral("Zoé"),
                                  QStringLiteral("Emre"), QStringLiteral("Jürgen"), QStringLiteral("Minh")};
    QString text = QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum;Benutzername;Kennwort\r\n");
    for (int i = 0; i < schueler; ++i) {
        const QString n = nachnamen.at(i % nachnamen.size());
        // Dividing by 6, the number of surnames, moves the first name on only after a full round
        // of surnames. Name pairs therefore repeat after 36 rows, and only the user name, built
        // from the row number, tells such pupils apart.
        const QString v = vornamen.at((i / 6) % vornamen.size());
        // Row 13 gives Schäfer;Zoé;10b;14.02.2014;s00013;Start13! and days stop at 28 so that the
        // date exists in every month.
        text += QStringLiteral("%1;%2;%3%4;%5.%6.20%7;s%8;Start%9!\r\n")
                    .arg(n, v)
                    .arg(5 + i % 8)
                    .arg(QChar(u'a' + i % 4))
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(1 + i % 12, 2, 10, QChar(u'0'))
                    .arg(8 + i % 7, 2, 10, QChar(u'0'))
                    .arg(i, 5, 10, QChar(u'0'))
                    .arg(i % 1000);
    }
    return text.toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin while it is constructed.
    OhneBildschirm();
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());

    frmImportUserText& w = Form<frmImportUserText>();
    w.optStrichpunkt->setChecked(true);
    w.chkFeldnamen->setChecked(true);
    w.chkUmlaute->setChecked(false);
    for (const int anzahl : {groesse(1000, 10), groesse(10000, 20)}) {
        const QString pfad = ordner.filePath(QStringLiteral("schueler%1.csv").arg(anzahl));
        if (!DateiSchreiben(pfad, exportErzeugen(anzahl)))
            return 1;
        // The click handler takes no arguments; the path reaches it through the shared Modul, so
        // it has to be set first.
        Modul.Importdatei = pfad;
        QElapsedTimer uhr;
        // Generating and writing the export stay outside the measured time.
        uhr.start();
        w.cmdEinlesen_Click();
        // At least 1 ms, so the rate below never divides by zero.
        const qint64 ms = qMax<qint64>(1, uhr.elapsed());
        // The second pass also expects exactly its own count, so rows left from the first would
        // fail it. The grid must hold one row more than the table.
        const bool ok = Modul.ImportDaten.size() == anzahl && w.Grid1->rowCount() == anzahl + 1;
        std::printf("%6d pupils (UTF-8): %6lld ms  %8.0f lines/s  %s\n", anzahl, static_cast<long long>(ms),
                    anzahl * 1000.0 / double(ms), ok ? "all rows read" : "ROWS MISSING");
        Gemessen(ok, QStringLiteral("%1 von %2 Zeilen gelesen").arg(Modul.ImportDaten.size()).arg(anzahl));
        if (anzahl >= 10000)
            std::printf("10,000-line file read into table and grid in %lld ms (no goal set)\n",
                        static_cast<long long>(ms));
    }
    FensterRegister::alleEntladen();
    return 0;
}
