// Picture of the single-user window for the documentation: the page "Pfade"
// filled for a pupil of class 7a. Saved only when KAV_SCREENSHOTS names the
// target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_frmuser
#include "app/appfenster.h"
#include "frmuser_schule.h"
#include "support/bildschirmfoto.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// Fills the single-user window with one finished pupil and photographs it on its path page. The
// school fixture comes first: it lends its DN to the LDAP paths and takes the configuration before
// the window is fetched. The field texts are then set directly, and the page is chosen last, just
// before the picture.
class TstBildschirmfotosFrmUser : public QObject {
    Q_OBJECT

private slots:

    void pfade()
    {
        FrmUserSchule s;
        AppFensterEintragen();
        // The texts set further down are these patterns worked out for class 7a and login
        // mia.schulz: \\DC01\Homes\%Klasse%\%Username% gives \\DC01\Homes\7a\mia.schulz. They are
        // typed out, so a change here needs the same change there.
        s.konfigurationMit({{23, QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,") + s.dn},
                            {26, QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%")},
                            {34, QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%")},
                            {48, QStringLiteral("Administratoren\\Full,Lehrer\\Read")},
                            {50, QStringLiteral("Schueler,Klasse7a")}});
        frmUser& f = Form<frmUser>();
        f.txtNachname->setText(QStringLiteral("Schulz"));
        f.txtVorname->setText(QStringLiteral("Mia"));
        f.txtKlasse->setText(QStringLiteral("7a"));
        f.txtGeboren->setText(QStringLiteral("03.04.2013"));
        f.txtLoginname->setText(QStringLiteral("mia.schulz"));
        f.txtDisplayname->setText(QStringLiteral("Schulz, Mia (7a)"));
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\7a\\mia.schulz"));
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\7a\\mia.schulz"));
        f.txtContainer->setText(QStringLiteral("LDAP://OU=7a,OU=Schueler,") + s.dn);
        f.SeiteWaehlen(frmUser::SeitePfade);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmUser")));
    }
};

QTEST_MAIN(TstBildschirmfotosFrmUser)
#include "tst_bildschirmfotos_frmuser.moc"
