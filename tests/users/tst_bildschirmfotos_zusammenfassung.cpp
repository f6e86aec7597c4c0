// Picture of the single-user summary for the documentation: the settings of a
// new teacher. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_zusammenfassung
#include "app/fensterarten.h"
#include "core/gui/fensterstatus.h"
#include "frmuser_schule.h"
#include "support/bildschirmfoto.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

// Photographs the summary window for a new teacher. The test fills the single-user form and then
// fetches the summary by name; no value is handed to the summary here, so the form must be
// complete before that call. The configuration is written before the form is fetched.
class TstBildschirmfotosZusammenfassung : public QObject {
    Q_OBJECT

private slots:

    void lehrerin()
    {
        FrmUserSchule s;
        s.konfigurationSchreiben(s.konfiguration());
        frmUser& f = Form<frmUser>();
        // Chosen before the texts are typed, so that nothing the switch does to the fields can
        // overwrite them.
        OptionSetzen(f.optLehrer, true);
        f.txtNachname->setText(QStringLiteral("Becker"));
        f.txtVorname->setText(QStringLiteral("Sabine"));
        f.txtLoginname->setText(QStringLiteral("s.becker"));
        f.txtPasswort->setText(QStringLiteral("Start!2026"));
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\Lehrer\\s.becker"));
        OptionSetzen(f.optProfil_anlegen, true);
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\Lehrer\\s.becker"));
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Lehrer,OU=Schule,") + s.dn);
        f.txtLoginskript->setText(QStringLiteral("lehrer.cmd"));
        // addItems appends, so the list is emptied first to show exactly these three groups.
        f.lstExportGruppen->clear();
        f.lstExportGruppen->addItems({QStringLiteral("Lehrer"), QStringLiteral("Fachschaft-Mathematik"),
                                      QStringLiteral("Klassenleitung-7a")});
        // These boxes and the ones below are set explicitly, off or on, so the picture does not
        // depend on the state they start with.
        for (QCheckBox* c : {f.chkV4, f.chkV5})
            c->setChecked(false);
        for (QCheckBox* c : {f.chkV2, f.chkV6, f.chkDiskquota, f.chkOffice365_aktivieren})
            c->setChecked(true);
        f.txtKontingent->setText(QStringLiteral("2000"));
        f.Drive1->setCurrentText(QStringLiteral("D:"));
        auto* z = qobject_cast<frmZusammenfassungEinstellungenEinzeluser*>(
            FensterHolen(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
        // The cast gives null for a missing window or one of another type, and this check ends the
        // test before z is used.
        QVERIFY(z);
        QVERIFY(BildschirmfotoSpeichern(*z, QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
    }
};

QTEST_MAIN(TstBildschirmfotosZusammenfassung)
#include "tst_bildschirmfotos_zusammenfassung.moc"
