// Result window figures: 10,000 rows reported the way the bulk runs do (status
// line, progress, row, repaint per row), the list saved as text, and login
// letters for 1,000 rows written as PDF.
#include "benchumgebung.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/protokolldatei.h"
#include "app/serienbrief.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

// Reports generated rows into the result window, then feeds those same rows to the text export and
// to the letter printing. Both later stages read them back through `p.zeilenWerte()`, so the row
// loop has to run first and the window has to stay loaded until the PDF is written. One timer is
// restarted per stage, which keeps the setup between stages out of the figures. The exit code
// depends on the two files being written, not on how long anything took.
int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int zeilen = zahl(argc, argv, 1, 10000, 20);
    const int briefe = zahl(argc, argv, 2, 1000, 3);
    QTemporaryDir ordner;

    frmProtokoll& p = Form<frmProtokoll>();
    p.zeigen();
    // Repaints count only once the window is on screen.
    QElapsedTimer warten;
    warten.start();
    // `windowHandle()` is null until the native window exists, so it is tested before
    // `isExposed()`. After 5 seconds the run goes on even if the window was not exposed.
    while (!(p.windowHandle() && p.windowHandle()->isExposed()) && warten.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    p.listeVorbereiten(
        QStringList{"Loginname", "Klasse/Gruppe", "Passwort", "Nachname", "Vorname", "Geboren", "Meldung"});
    p.fortschrittMaximumSetzen(zeilen);
    QElapsedTimer t;
    t.start();
    int fehler = 0;
    for (int i = 1; i <= zeilen; ++i) {
        const QString login = QStringLiteral("schueler%1").arg(i, 5, 10, QLatin1Char('0'));
        p.infoSetzen(QStringLiteral("Setze Passwort für ") + login);
        p.fortschrittSetzen(i);
        // Every 50th row is reported as a failure, so 10,000 rows give 200 errors and also
        // exercise the error counter.
        const bool ok = i % 50 != 0;
        // The login and the six values fill the seven columns set above. Row 7, for example, gets
        // class "6d" (5 + 7 % 6, then 'a' + 3) and password "Kw55433;x".
        p.zeileHinzufuegen(login, ok ? 3 : 2,
                           {QStringLiteral("%1%2").arg(5 + i % 6).arg(QChar(u'a' + i % 4)),
                            QStringLiteral("Kw%1;x").arg(i * 7919 % 100000),
                            QStringLiteral("Nachname%1").arg(i), QStringLiteral("Vorname"),
                            QStringLiteral("01.01.2012"),
                            ok ? QStringLiteral("Passwort gesetzt") : QStringLiteral("Fehler 5")});
        if (!ok)
            p.fehlerSetzen(++fehler);
        p.neuZeichnen();
    }
    p.abschliessen(QStringLiteral("Bearbeitung abgeschlossen!"));
    const qint64 msZeilen = t.elapsed();
    std::printf("%d Zeilen gemeldet (je Zeile neu gezeichnet): %lld ms = %.0f Zeilen/s (Richtwert: >= 1000 "
                "Zeilen/s)\n",
                zeilen, static_cast<long long>(msZeilen), zeilen * 1000.0 / qMax<qint64>(msZeilen, 1));

    t.restart();
    const QString liste = ordner.filePath(QStringLiteral("liste.txt"));
    const bool gespeichert = ProtokollexportSchreiben(liste, p.spaltenTitel(), p.zeilenWerte());
    std::printf("Liste gespeichert (%s, %lld KB): %lld ms (Richtwert: <= 1000 ms)\n",
                gespeichert ? "ok" : "FEHLER", static_cast<long long>(QFileInfo(liste).size() / 1024),
                static_cast<long long>(t.elapsed()));

    QFile vorlage(QCoreApplication::applicationDirPath() +
                  QStringLiteral("/Vorlagen/Serienbrief_Kennwortbekanntgabe.html"));
    if (!vorlage.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Vorlage fehlt: %s\n", qPrintable(vorlage.fileName()));
        return 1;
    }
    const QString html = QString::fromUtf8(vorlage.readAll());
    t.restart();
    // `mid` returns fewer rows when the list is shorter than `briefe`, so the output prints
    // `werte.size()` and not the requested number.
    const QList<QStringList> werte = p.zeilenWerte().mid(0, briefe);
    const QString pdf = ordner.filePath(QStringLiteral("briefe.pdf"));
    const bool geschrieben = SerienbriefPdfSchreiben(pdf, SerienbriefSeiten(html, p.spaltenTitel(), werte));
    const qint64 msBriefe = t.elapsed();
    std::printf("%lld Briefe als PDF (%s, %lld KB): %.2f s (Richtwert: <= 30 s)\n",
                static_cast<long long>(werte.size()), geschrieben ? "ok" : "FEHLER",
                static_cast<long long>(QFileInfo(pdf).size() / 1024), msBriefe / 1000.0);
    FensterRegister::alleEntladen();
    return gespeichert && geschrieben ? 0 : 1;
}
