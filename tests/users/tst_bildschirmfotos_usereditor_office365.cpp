// Picture of the user editor's Office 365 page for the documentation: a
// pupil of class 7a with her cloud addresses. Saved only when KAV_SCREENSHOTS
// names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_usereditor_office365
#include "support/bildschirmfoto.h"
#include "usereditor_schule.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace editortest;

class TstBildschirmfotosUsereditorOffice365 : public QObject {
    Q_OBJECT

private slots:

    void office365()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        f->chkMail->setChecked(true);
        f->chkUPN->setChecked(true);
        f->txtMailNickname->setText(QStringLiteral("anna.berg"));
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren_Office365")));
    }
};

QTEST_MAIN(TstBildschirmfotosUsereditorOffice365)
#include "tst_bildschirmfotos_usereditor_office365.moc"
