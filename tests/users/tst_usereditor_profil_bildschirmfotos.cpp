// Pictures of the user editor's profile and terminal-services pages: a pupil
// of class 7a with a hidden home share, roaming profile folders and two access
// groups. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run
//   build/bin/tst_usereditor_profil_bildschirmfotos
#include "support/bildschirmfoto.h"
#include "usereditor_schule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace editortest;

class TstUsereditorProfilBildschirmfotos : public QObject {
    Q_OBJECT

private slots:

    void seiten()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        f->lstZugriffGruppen->clear();
        f->lstZugriffGruppen->addItems(
            {QStringLiteral("Lehrer\\Read"), QStringLiteral("Administratoren\\Full")});
        f->cmbUseranzahl->setCurrentText(QStringLiteral("2"));
        f->SeiteWaehlen(frmUserEditieren::SeiteProfil);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren_Profil")));
        f->txtTSHomePfad->setText(QStringLiteral("\\\\TS01\\TS-Homes$\\%Klasse%\\%username%"));
        f->txtTSProfilPfad->setText(QStringLiteral("\\\\TS01\\TS-Profile$\\%username%"));
        f->SeiteWaehlen(frmUserEditieren::SeiteTerminal);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren_Terminal")));
    }
};

QTEST_MAIN(TstUsereditorProfilBildschirmfotos)
#include "tst_usereditor_profil_bildschirmfotos.moc"
