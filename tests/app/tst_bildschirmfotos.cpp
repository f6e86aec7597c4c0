// Pictures of the shared windows for the documentation. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos
#include "app/frmAnmeldung.h"
#include "app/frmGeduld.h"
#include "app/frmGeduldLoeschen.h"
#include "app/frmInputbox.h"
#include "app/frmSplash.h"
#include "app/frmUserliste.h"
#include "app/loeschanimation.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>

// Each test opens one window, fills it with sample data so that it looks as it does in use, and
// hands it to Aufnehmen for the picture. The tests share no data, and cleanup unloads the windows
// after each one, so every picture starts from a new window.
class TestBildschirmfotos : public QObject {
    Q_OBJECT

private slots:

    void cleanup() { FensterRegister::alleEntladen(); }

    void splash()
    {
        // Set before the window is made, so the version is already in place if the window reads it
        // while it is being built.
        QCoreApplication::setApplicationVersion(QStringLiteral("23.1.0"));
        frmSplash& s = Form<frmSplash>();
        s.statusSetzen(QStringLiteral("Bitte Geduld ich lese ein ... OU=Klasse 7b"));
        // The range comes before the value, so that 42 is measured on the scale from 1 to 100: (42
        // - 1) / (100 - 1) is about 41 percent.
        s.fortschrittsbereichSetzen(1, 100);
        s.fortschrittSetzen(42);
        Aufnehmen(s);
    }

    void geduld()
    {
        frmGeduld& g = Form<frmGeduld>();
        g.ausgabeSetzen(QStringLiteral("Bitte Geduld! Suche alle Server in der Domäne..."));
        g.ProgressBar1->setValue(35);
        Aufnehmen(g);
    }

    void geduldLoeschen()
    {
        frmGeduldLoeschen& l = Form<frmGeduldLoeschen>();
        l.ausgabeSetzen(QStringLiteral("Lösche Datei Nr: 17 -> Referat Klimawandel.docx"));
        l.ProgressBar1->setValue(60);
        // The animation is moved on by hand, so the picture shows it under way and not at its
        // first step.
        for (int i = 0; i < 9; ++i)
            l.Animation1->weiter();
        Aufnehmen(l);
    }

    void inputbox()
    {
        frmInputbox& box = Form<frmInputbox>();
        box.setWindowTitle(QStringLiteral("Suche eines Users im Active Directory"));
        box.lblCaption->setText(QStringLiteral("Name des zu suchenden Benutzers:"));
        box.lblHinweis->setText(
            QStringLiteral("Es genügt ein Teil des Benutzernamens - Wildcards (*) sind erlaubt"));
        box.txtInput->setText(QStringLiteral("meier*"));
        Aufnehmen(box);
    }

    void userliste()
    {
        frmUserliste& liste = Form<frmUserliste>();
        liste.lstUser->addItems({QStringLiteral("LDAP://CN=Max Meier,OU=5a,OU=Schueler,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Max Meier,OU=7b,OU=Schueler,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Maximilian Meier,OU=Lehrer,DC=schule,DC=local")});
        // Rows count from 0, so this marks the Max Meier in 7b. The two equal names can be told
        // apart only by their OU.
        liste.lstUser->setCurrentRow(1);
        Aufnehmen(liste);
    }

    void anmeldung()
    {
        frmAnmeldung& a = Form<frmAnmeldung>();
        a.lblServer->setText(QStringLiteral("ldaps://dc01.schule.local"));
        a.lblAnmeldename->setText(QStringLiteral("administrator@schule.local"));
        a.lblHinweis->setText(
            QStringLiteral("LDAP-Server ldaps://dc01.schule.local: Anmeldung als "
                           "administrator@schule.local fehlgeschlagen: Invalid credentials"));
        a.txtKennwort->setText(QStringLiteral("Winter2025"));
        a.show();
        // The field gets the focus, and with it the selection, only once the window is up.
        // Removing the selection before that would have no effect on the picture.
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        a.txtKennwort->deselect(); // the focus selected the dots; typing leaves none
        // The argument false moves the cursor to the end without marking the text on the way.
        a.txtKennwort->end(false);
        Aufnehmen(a);
    }
};

QTEST_MAIN(TestBildschirmfotos)
#include "tst_bildschirmfotos.moc"
