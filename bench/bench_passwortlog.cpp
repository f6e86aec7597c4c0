// The password-log viewer on a large log: 100,000 lines (half of them with a
// scrambled password, as the writers leave them with scrambling switched on
// part of the time), loaded when the window opens and read again with a
// login filter. Prints both times beside the goal.
//   bench_passwortlog [lines]
#include "app/fenster.h"
#include "benchumgebung.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/plattform.h"
#include "core/state.h"
#include "users/frmPasswortlog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Only the printed verdict uses this goal; a missed one does not change the exit code.
constexpr qint64 kZielMs = 2000; // the window should stand ready within two seconds

QByteArray logErzeugen(int zeilen)
{
    const QStringList vornamen = {QStringLiteral("anna"),  QStringLiteral("ben"), QStringLiteral("elif"),
                                  QStringLiteral("jonas"), QStringLiteral("lea"), QStringLiteral("noah")};
    QByteArray daten;
    // 90 bytes a line is an estimate that spares repeated regrowing, about 9 MB for 100,000 lines;
    // longer lines still fit.
    daten.reserve(qsizetype(zeilen) * 90);
    for (int i = 0; i < zeilen; ++i) {
        PasswortlogEintrag e;
        // Lines lie 271 seconds apart in rising order, so 100,000 of them span about 314 days.
        const QDateTime zeit = QDateTime(QDate(2015, 8, 1), QTime(7, 0)).addSecs(qint64(i) * 271);
        e.zeitstempel = LogZeitstempel(zeit);
        e.login = QStringLiteral("%1.s%2").arg(vornamen.at(i % vornamen.size())).arg(i, 6, 10, QChar(u'0'));
        const QString passwort = QStringLiteral("Kx%1;q#%2").arg(i % 997).arg(i % 7);
        // Odd lines are scrambled and even ones plain, so the viewer meets both kinds in turn.
        e.passwort = i % 2 ? PasswortVerschluesseln(passwort, PasswortlogSchluesselAktuell()) : passwort;
        e.status = QStringLiteral("erfolgreich gesetzt!");
        e.bediener = QStringLiteral("admin auf PC-SEK01");
        e.produkt = QStringLiteral("Kavrilon");
        daten += AnsiKodieren(PasswortlogZeile(e));
        daten += "\r\n";
    }
    return daten;
}

void zeile(const char* was, qint64 ms, int anzahl)
{
    std::printf("%-44s %6lld ms  (%d rows)  goal <= %lld ms  %s\n", was, static_cast<long long>(ms), anzahl,
                static_cast<long long>(kZielMs), ms <= kZielMs ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 100000, 50);
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    QDir().mkpath(ordner.filePath(QStringLiteral("Logs/Debug")));
    PlattformEinrichten();

    // Opening a file for writing does not create its folder, so the folder has to be there first.
    QDir().mkpath(ordner.filePath(QStringLiteral("Logs/Passwort")));
    QFile f(PasswortlogPfad());
    if (!f.open(QIODevice::WriteOnly) || f.write(logErzeugen(anzahl)) < 0)
        return 1;
    // Closing flushes the rest to disk before the window reads the file.
    f.close();

    QElapsedTimer uhr;
    uhr.start();
    // The first use creates the window, which loads the log, so the file must be complete by now.
    frmPasswortlog& w = Form<frmPasswortlog>();
    const qint64 laden = uhr.elapsed();
    zeile("loading (newest first)", laden, w.ListView1->topLevelItemCount());
    // An empty list would give a fine time for no work.
    Gemessen(w.ListView1->topLevelItemCount() > 0, QStringLiteral("Passwortlog ohne Zeilen geladen"));

    // The blanks and capitals differ from the lower-case logins, so the printed row count shows
    // whether the filter trims and ignores case. Of 100,000 lines, 16,667 belong to elif.
    w.txtFilter->setText(QStringLiteral("  ELIF "));
    uhr.restart();
    w.cmdNeuEinlesen_Click();
    const qint64 filtern = uhr.elapsed();
    zeile("re-reading with filter \"ELIF\"", filtern, w.ListView1->topLevelItemCount());

    // Without the filter the row count should return to that of the first load, while the window
    // already exists and only the reading is timed.
    w.txtFilter->clear();
    uhr.restart();
    w.cmdNeuEinlesen_Click();
    zeile("re-reading without filter", uhr.elapsed(), w.ListView1->topLevelItemCount());

    // The windows are destroyed while the application object is still alive, as Qt requires.
    FensterRegister::alleEntladen();
    return 0;
}
