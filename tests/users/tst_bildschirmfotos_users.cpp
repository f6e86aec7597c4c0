// Pictures of the logon-hours grid and the template-user picker for the
// documentation. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_users
#include "app/fenster.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"
#include "app/frmMusteruser.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

// Photographs the logon-hours grid and the template-user picker. The grid is a local widget filled
// by the test itself, while the picker is fetched as a form after the directory has been given its
// users. Both slots share a test domain that is built before them and released after the windows
// are unloaded.
class TstBildschirmfotosUsers : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

private slots:
    void initTestCase()
    {
        m_dom = std::make_unique<TestDomaene>();
        Modul.Domaene = AngemeldeteDomaene();
    }

    void cleanupTestCase()
    {
        // Windows are unloaded before the domain is released, so that they do not outlive it.
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void raster()
    {
        Anmeldezeitenraster r;
        r.LoginzeitenBeschraenken(true);
        r.AlleSetzen(false);
        // Starting from a grid set to false, this allows days 1 to 5 and hours 7 to 16, which
        // makes 5 x 10 = 50 cells. The cell of hour 16 is the last one, so the allowed time ends
        // at 17 o'clock.
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                r.Zelle(tag, stunde)->zustandSetzen(true);
        r.setWindowTitle(QStringLiteral("Anmeldezeiten"));
        Aufnehmen(r, QStringLiteral("Anmeldezeitenraster"));
    }

    void musteruser()
    {
        const QString dn = AdsSystemInformation().DomainDN;
        // The OU has to exist before the teachers are created inside it further down.
        ObjektAnlegen(dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Lehrer"));
        ObjektAnlegen(QStringLiteral("CN=Users,") + dn, QStringLiteral("user"),
                      QStringLiteral("CN=Musteruser"), QStringLiteral("Musteruser"));
        ObjektAnlegen(QStringLiteral("CN=Users,") + dn, QStringLiteral("user"),
                      QStringLiteral("CN=Zeiten Unterstufe"), QStringLiteral("Zeiten.Unterstufe"));
        const QStringList lehrer = {QStringLiteral("a.becker"),  QStringLiteral("m.schneider"),
                                    QStringLiteral("k.yilmaz"),  QStringLiteral("s.hoffmann"),
                                    QStringLiteral("t.wagner"),  QStringLiteral("j.nowak"),
                                    QStringLiteral("l.fischer"), QStringLiteral("p.schulz")};
        for (const QString& l : lehrer)
            ObjektAnlegen(QStringLiteral("OU=Lehrer,") + dn, QStringLiteral("user"),
                          QStringLiteral("CN=") + l, l);
        frmMusteruser& p = Form<frmMusteruser>();
        const auto treffer = p.lstGefunden->findItems(QStringLiteral("Musteruser"), Qt::MatchExactly);
        // Without a match nothing is selected here and the picture is still taken; first() must
        // not be called on an empty list.
        if (!treffer.isEmpty())
            p.lstGefunden->setCurrentItem(treffer.first());
        Aufnehmen(p, QStringLiteral("frmMusteruser"));
    }
};

QTEST_MAIN(TstBildschirmfotosUsers)
#include "tst_bildschirmfotos_users.moc"
