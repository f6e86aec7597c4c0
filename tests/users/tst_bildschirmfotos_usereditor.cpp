// Pictures of the user editor for the documentation: a pupil of class 7a
// with address, groups and a disk quota. Saved only when KAV_SCREENSHOTS
// names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_usereditor
#include "support/bildschirmfoto.h"
#include "support/gelingt.h"
#include "usereditor_schule.h"

#include <QDir>
#include <QFile>

using namespace editortest;

// Photographs the user editor page by page for one pupil. The school fixture is prepared first
// with a quota entry and a file of country codes, then the editor is fetched and checked for null
// before use. One editor serves five pictures: switching the page between them is the only change
// made to it here.
class TstBildschirmfotosUsereditor : public QObject {
    Q_OBJECT

private slots:

    void editor()
    {
        Schule s;
        GELINGT(s.fs->quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                          QStringLiteral("SCHULE\\anna.berg")));
        QDir().mkpath(Modul.Programmpfad + QStringLiteral("Config"));
        // QFile::copy creates no folders, hence the mkpath before it, and it leaves an existing
        // target as it is. Both run before the editor is fetched. Programmpfad must end in a
        // separator, since Config is appended directly.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Config/countrycodes.txt"),
                    Modul.Programmpfad + QStringLiteral("Config/countrycodes.txt"));
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        f->SeiteWaehlen(frmUserEditieren::SeiteAllgemein);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren")));
        const QList<std::pair<int, const char*>> seiten = {{frmUserEditieren::SeiteAdresse, "frmUserEditieren_Adresse"},
                                                           {frmUserEditieren::SeiteProfil, "frmUserEditieren_Profil"},
                                                           {frmUserEditieren::SeiteKonto, "frmUserEditieren_Konto"},
                                                           {frmUserEditieren::SeiteGruppen, "frmUserEditieren_Gruppen"}};
        for (const auto& [seite, name] : seiten) {
            f->SeiteWaehlen(seite);
            QVERIFY(BildschirmfotoSpeichern(*f, QString::fromLatin1(name)));
        }
    }
};

QTEST_MAIN(TstBildschirmfotosUsereditor)
#include "tst_bildschirmfotos_usereditor.moc"
