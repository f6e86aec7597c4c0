// Pictures of the logon-script wizard's steps 1, 4, 5 and 6 with a school's
// values, for the documentation. Saved only when KAV_SCREENSHOTS names the
// target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_loginskript
#include "hlp_assistent.h"

#include "logonscripts/frmLoginskriptSchritt01.h"
#include "logonscripts/frmLoginskriptSchritt04.h"
#include "logonscripts/frmLoginskriptSchritt05.h"
#include "logonscripts/frmLoginskriptSchritt06.h"
#include "support/bildschirmfoto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

// Fills wizard steps with sample school data and hands each form to Aufnehmen for its picture. A
// domain object is built before the test slot and dropped after it, and the forms are fetched one
// after another while it lives. Step 4 gets its rows through its own input fields and Add button,
// whereas step 5 is pictured just as it opens.
class TstBildschirmfotoLoginskript : public QObject {
    Q_OBJECT

    std::unique_ptr<AssistentDomaene> d;

private slots:
    void init() { d = std::make_unique<AssistentDomaene>(); }
    void cleanup() { d.reset(); }

    void schritte()
    {
        auto& s1 = Form<frmLoginskriptSchritt01>();
        s1.txtDateiname->setText(QStringLiteral("Schuelerlogin.vbs"));
        Aufnehmen(s1);

        auto& s4 = Form<frmLoginskriptSchritt04>();
        struct Zeile {
            const char* name;
            const char* ziel;
            QRadioButton* art;
            QRadioButton* ort;
            const char* symbol;
        };
        // The rows hold pointers to step 4's radio buttons, so the table can be built only once s4
        // exists.
        const Zeile zeilen[] = {
            {"Word 2016", "C:\\Program Files\\Microsoft Office\\root\\Office16\\WINWORD.EXE", s4.optProgramm,
             s4.optDesktop, ""},
            {"GeoGebra", "C:\\Program Files\\GeoGebra Classic\\GeoGebra.exe", s4.optProgramm, s4.optStartmenu,
             ""},
            {"Schulhomepage", "https://www.gymnasium-nordstadt.de", s4.optHyperlink, s4.optAllUsersDesktop,
             "\\\\DC01\\NETLOGON\\Symbole\\schule.ico"},
            {"Moodle", "https://moodle.gymnasium-nordstadt.de", s4.optHyperlink, s4.optDesktop,
             "\\\\DC01\\NETLOGON\\Symbole\\moodle.ico"},
            {"Tauschordner", "T:\\", s4.optOrdner, s4.optDesktop, ""},
            {"Eigene Dateien (H:)", "H:\\", s4.optOrdner, s4.optSendTo, ""},
        };
        // Name, target, icon and both choices must be in place before the click that adds the row.
        // The icon field is written even when empty; otherwise Tauschordner would still carry
        // moodle.ico from the row before.
        for (const Zeile& z : zeilen) {
            s4.txtName->setText(QString::fromUtf8(z.name));
            s4.txtTargetPath->setText(QString::fromUtf8(z.ziel));
            s4.txtIconLocation->setText(QString::fromUtf8(z.symbol));
            z.art->setChecked(true);
            z.ort->setChecked(true);
            s4.cmdAdd->click();
        }
        // Index 2 is the third entry, Schulhomepage. With fewer than three rows topLevelItem
        // returns null and the call would crash.
        s4.ListView1->topLevelItem(2)->setSelected(true);
        Aufnehmen(s4);

        auto& s5 = Form<frmLoginskriptSchritt05>();
        Aufnehmen(s5);

        auto& s6 = Form<frmLoginskriptSchritt06>();
        s6.txtTitel->setText(QStringLiteral("Willkommen am Gymnasium Nordstadt"));
        s6.txtTextinhalt->setPlainText(QStringLiteral(
            "Herzlich willkommen im Schulnetz!\n\nBitte speichern Sie Ihre Dateien nur in Ihrem "
            "Laufwerk H: oder im Tauschordner T:.\nMelden Sie sich nach dem Unterricht bitte ab."));
        Aufnehmen(s6);
    }
};

// The Q_OBJECT class lives in this .cpp, so its moc output has to be included below it.
QTEST_MAIN(TstBildschirmfotoLoginskript)
#include "tst_bildschirmfoto_loginskript.moc"
