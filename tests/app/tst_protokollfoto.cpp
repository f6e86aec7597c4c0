// Picture of the result window for the documentation: a bulk password run of
// class 7b. Checks always that its texts fit; saves the picture when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_protokollfoto
#include "app/frmProtokoll.h"
#include "support/bildschirmfoto.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTest>

// Plays a run of 28 accounts, two of them failing, into the result window and hands it to
// Aufnehmen. The calls follow the course of a real run: columns, progress maximum, then per
// account a row and a progress step, with the error count raised on failures, and at last the
// closing text. Only then is the window shown and captured. Birth dates and failures derive from
// the loop index, so the content is the same each time.
class TestProtokollfoto : public QObject {
    Q_OBJECT
private slots:
    void sammelPasswoerter7b()
    {
        // Each entry is surname, one blank, first name; the loop splits at the blank and uses
        // exactly two parts.
        const QStringList namen = {
            "Albrecht Jonas",  "Arslan Elif",     "Bauer Lina",     "Becker Noah",      "Braun Emma",
            "Demir Yusuf",     "Fischer Mia",     "Frank Paul",     "Hartmann Lea",     "Hoffmann Ben",
            "Jovanović Sara",  "Kaiser Leon",     "Keller Hannah",  "Krüger Finn",      "Lange Sophie",
            "Lehmann Emil",    "Meyer Clara",     "Neumann Luis",   "Nowak Marie",      "Peters Anton",
            "Richter Ida",     "Schäfer Felix",   "Schmitt Greta",  "Schulz Maximilian", "Vogel Lotta",
            "Wagner Tim",      "Weber Charlotte", "Yılmaz Deniz"};
        // Runs parallel to namen and needs at least as many entries, as both are read with the
        // same index. The entries at 9 and 20 are never shown.
        const QStringList kennwoerter = {
            "Tulpe47",  "Birke82",  "Kiesel15", "Wolke63",  "Falke29",  "Mond58",   "Ahorn71",
            "Stern34",  "Quelle96", "Kompass3", "Lerche40", "Anker27",  "Feder85",  "Insel12",
            "Linde66",  "Otter91",  "Welle38",  "Fuchs54",  "Eiche19",  "Regen77",  "Sonne45",
            "Kastanie8", "Hafen62", "Blitz23",  "Wiese50",  "Dachs88",  "Mohn31",   "Gipfel74"};
        frmProtokoll& p = Form<frmProtokoll>();
        // Seven captions: the login is passed to zeileHinzufuegen on its own, and the list beside
        // it fills the other six in this order.
        p.listeVorbereiten(QStringList{"Loginname", "Klasse/Gruppe", "Passwort", "Nachname", "Vorname", "Geboren",
                                       "Meldung"});
        p.fortschrittMaximumSetzen(int(namen.size()));
        int fehler = 0;
        for (int i = 0; i < namen.size(); ++i) {
            const QStringList teile = namen.at(i).split(QLatin1Char(' '));
            QString login = (teile.at(0) + QLatin1Char('.') + teile.at(1)).toLower();
            // Has to follow toLower, since only small letters are replaced. Just the special
            // letters occurring in namen are covered; a new name with another one would keep it in
            // its login.
            login.replace(QStringLiteral("ä"), QStringLiteral("ae"))
                .replace(QStringLiteral("ü"), QStringLiteral("ue"))
                .replace(QStringLiteral("ć"), QStringLiteral("c"))
                .replace(QStringLiteral("ı"), QStringLiteral("i"));
            // The day is 1, 8, 15 or 22 and the month 1 to 12, so every date exists. For i = 9: 63
            // % 28 = 7 gives day 08 and 45 % 12 = 9 gives month 10, hence 08.10.2013.
            const QString geboren = QStringLiteral("%1.%2.2013").arg(1 + (i * 7) % 28, 2, 10, QLatin1Char('0'))
                                        .arg(1 + (i * 5) % 12, 2, 10, QLatin1Char('0'));
            const bool ok = i != 9 && i != 20;
            if (ok)
                p.zeileHinzufuegen(login, 3,
                                   {"7b", kennwoerter.at(i), teile.at(0), teile.at(1), geboren,
                                    QStringLiteral("Passwort erfolgreich gesetzt")});
            else {
                // A failed row keeps its password field empty, and the two failures carry
                // different messages, the first one being long.
                p.zeileHinzufuegen(login, 2,
                                   {"7b", QString(), teile.at(0), teile.at(1), geboren,
                                    i == 9 ? QStringLiteral("Fehler: Das Kennwort entspricht nicht den Richtlinien")
                                           : QStringLiteral("Fehler: User nicht gefunden")});
                p.fehlerSetzen(++fehler);
            }
            // Counts finished accounts, so the last step gives 28 and reaches the maximum set
            // above.
            p.fortschrittSetzen(i + 1);
        }
        p.abschliessen(QStringLiteral("Bearbeitung abgeschlossen!"));
        p.zeigen();
        Aufnehmen(p, QStringLiteral("frmProtokoll"));
        FensterRegister::alleEntladen();
    }
};

QTEST_MAIN(TestProtokollfoto)
#include "tst_protokollfoto.moc"
