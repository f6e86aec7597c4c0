// Reading a school office's UTF-8 export of 10,000 pupils in step 2 of the
// comparison wizard, offscreen: the reading into the preview list and
// ImportDaten, and the forward button's comparison file table. Prints both
// times and the lines per second.
//   bench_abgleichsdatei [pupils]
#include "benchumgebung.h"
#include "schule.h"

#include "app/fenster.h"
#include "core/ansi.h"
#include "core/state.h"
#include "schoolyear/frmAbgleichSchritt02.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each row is derived from its index alone, so every run reads the same data. Index 10 gives
// 30010;Schäfer;Jonas;7c;11.11.2011;w. The header line comes on top of the pupils, so the text has
// one line more than schueler.
QByteArray exportErzeugen(int schueler)
{
    const QStringList nachnamen = {
        QStringLiteral("Müller"),   QStringLiteral("Schäfer"), QStringLiteral("Weiß"),
        QStringLiteral("Özdemir"),  QStringLiteral("Nguyễn"),  QStringLiteral("Łukasik"),
        QStringLiteral("Großmann"), QStringLiteral("Yılmaz"),  QStringLiteral("Becker")};
    const QStringList vornamen = {QStringLiteral("Lena"), QStringLiteral("Jonas"),  QStringLiteral("Zoé"),
                                  QStringLiteral("Emre"), QStringLiteral("Jürgen"), QStringLiteral("Minh"),
                                  QStringLiteral("Aylin")};
    QString text = QStringLiteral("Schülernummer;Nachname;Vorname;Klasse;Geburtsdatum;Geschlecht\r\n");
    for (int i = 0; i < schueler; ++i)
        text += QStringLiteral("%1;%2;%3;%4%5;%6.%7.20%8;%9\r\n")
                    .arg(30000 + i)
                    .arg(nachnamen.at(i % nachnamen.size()), vornamen.at((i / 9) % vornamen.size()))
                    .arg(5 + i % 8)
                    .arg(QChar(u'a' + i % 4))
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(1 + i % 12, 2, 10, QChar(u'0'))
                    .arg(8 + i % 7, 2, 10, QChar(u'0'))
                    .arg(i % 2 ? QStringLiteral("m") : QStringLiteral("w"));
    return text.toUtf8();
}

} // namespace

// The wizard step takes its input from the shared Modul fields, so the file path and the column
// settings are stored there before the window is used. Laden then runs before cmdWeiter_Click, and
// each is timed and checked for itself.
int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 10000, 20);
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    StilleMeldungen still;
    MeldungsAnzeigeSetzen(&still);

    const QString pfad = ordner.filePath(QStringLiteral("schueler.csv"));
    if (!DateiSchreiben(pfad, exportErzeugen(anzahl)))
        return 1;
    Modul.Importdatei = pfad;
    // The values 2 to 5 match the one-based places of Nachname, Vorname, Klasse and Geburtsdatum
    // in the header that exportErzeugen writes. Whoever moves a column there has to adjust them
    // here.
    Modul.Konfiguration[135] = QStringLiteral("2");
    Modul.Konfiguration[136] = QStringLiteral("3");
    Modul.Konfiguration[137] = QStringLiteral("4");
    Modul.Konfiguration[138] = QStringLiteral("5");

    frmAbgleichSchritt02& w = Form<frmAbgleichSchritt02>();
    // The export starts with a line of field names. The box is set before Laden because the check
    // below expects exactly anzahl rows, without the header.
    w.chkFeldnamen->setChecked(true);
    QElapsedTimer uhr;
    uhr.start();
    w.Laden();
    // A reading below one millisecond counts as 1, because the rate below divides by this value.
    const qint64 lesen = qMax<qint64>(1, uhr.elapsed());
    const bool vorschauOk = w.ListView1Daten->rowCount() == anzahl && Modul.DateiDatensatzAnzahl == anzahl;

    uhr.restart();
    // The handler is called directly, without a click event, so the time covers its own work on
    // the rows just loaded.
    w.cmdWeiter_Click();
    const qint64 tabelle = qMax<qint64>(1, uhr.elapsed());
    const bool tabelleOk = Modul.UserAuswahlAnzahl == anzahl && Modul.PlanEintraege.size() >= anzahl;

    std::printf("%d pupils (UTF-8), preview list and ImportDaten: %6lld ms  %8.0f lines/s  %s\n", anzahl,
                static_cast<long long>(lesen), anzahl * 1000.0 / double(lesen),
                vorschauOk ? "all rows read" : "ROWS MISSING");
    std::printf("%d pupils (UTF-8), comparison file table:        %6lld ms  %8.0f lines/s  %s\n", anzahl,
                static_cast<long long>(tabelle), anzahl * 1000.0 / double(tabelle),
                tabelleOk ? "all rows in the table" : "ROWS MISSING");
    std::printf(
        "No speed goal is set for the comparison file; bench_importdatei reads the import file alike\n");
    // The windows go while the QApplication still exists, since widgets must not outlive it; w is
    // not used after this. The message handler is then unset because still lives on the stack of
    // main.
    FensterRegister::alleEntladen();
    MeldungsAnzeigeSetzen(nullptr);
    return vorschauOk && tabelleOk ? 0 : 1;
}
