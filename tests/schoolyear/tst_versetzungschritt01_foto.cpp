// Picture of the planning window for the documentation: classes 5a to 10d in
// both school years, 6a of the new year chosen with the pupils planned from 5a
// and two users already in its OU. Saved only when KAV_SCREENSHOTS names the
// target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_versetzungschritt01_foto
#include "hlp_versetzungsschule.h"

#include "app/appfenster.h"
#include "schoolyear/schoolyear.h"
#include "support/bildschirmfoto.h"

using namespace schule;

// Fills two school years with sample pupils, drives the planning window through its own lists and
// button and hands it to Aufnehmen. The order matters: the classes and pupils exist before
// geplant() yields the window, 5a is assigned to 6a next, and 5b is chosen last so that its pupils
// are the ones marked in the picture.
class TestVersetzungSchritt01Foto : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }

    void klasse6a()
    {
        TestDomaene d;
        const QString dn = domaenenDn();
        const QString alt = ou(dn, QStringLiteral("Schuljahr 2023-24"));
        const QString neu = ou(dn, QStringLiteral("Schuljahr 2024-25"));
        const QStringList namen = {"Albrecht Jonas", "Arslan Elif",   "Bauer Lina",   "Becker Noah",
                                   "Braun Emma",     "Demir Yusuf",   "Fischer Mia",  "Frank Paul",
                                   "Hartmann Lea",   "Hoffmann Ben",  "Kaiser Leon",  "Keller Hannah",
                                   "Krüger Finn",    "Lange Sophie",  "Lehmann Emil", "Meyer Clara",
                                   "Neumann Luis",   "Nowak Marie",   "Peters Anton", "Richter Ida",
                                   "Schäfer Felix",  "Schmitt Greta", "Vogel Lotta",  "Weber Charlotte"};
        int n = 0;
        for (int jahr = 5; jahr <= 10; ++jahr)
            for (const char* b : {"a", "b", "c", "d"}) {
                const QString k = QString::number(jahr) + QLatin1String(b);
                const QString kdn = ou(alt, k);
                // The DN is not kept, so the one of 6a is put together by hand below.
                ou(neu, k);
                // n grows along with i, so the bound moves: 4, 5, 6, 4, 5, 6, then 4 ends the loop
                // at i = 6. Each class gets six pupils.
                for (int i = 0; i < 4 + (n % 3); ++i, ++n) {
                    // 7 shares no factor with the 24 names, so 24 pupils in a row differ; n = 1
                    // gives Frank Paul.
                    const QStringList t = namen.at((n * 7) % namen.size()).split(u' ');
                    // Names repeat after 24 pupils; n keeps the logins apart, as in paul.frank1
                    // and paul.frank25.
                    QString login = (t.at(1) + u'.' + t.at(0)).toLower() + QString::number(n);
                    login.replace(QStringLiteral("ä"), QStringLiteral("ae"))
                        .replace(QStringLiteral("ü"), QStringLiteral("ue"));
                    schueler(kdn, t.at(0), t.at(1), login);
                }
            }
        const QString z6a = QStringLiteral("OU=6a,") + neu;
        schueler(z6a, QStringLiteral("Yılmaz"), QStringLiteral("Deniz"), QStringLiteral("deniz.yilmaz"));
        schueler(z6a, QStringLiteral("Jovanović"), QStringLiteral("Sara"), QStringLiteral("sara.jovanovic"));

        frmVersetzungSchritt01& f = geplant({alt, neu, {}, {}, 0});
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5a"));
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        f.cmdUebernehmenAlle->click();
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5b"));
        // Rows 0 and 2 exist because 5b has six pupils.
        f.lstSchuelerAlt->item(0)->setSelected(true);
        f.lstSchuelerAlt->item(2)->setSelected(true);
        f.resize(980, 720);
        Aufnehmen(f);
    }
};

QTEST_MAIN(TestVersetzungSchritt01Foto)
#include "tst_versetzungschritt01_foto.moc"
