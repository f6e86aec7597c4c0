// Pictures of the user editor's logon-hours, disk-quota and workstation
// pages: a pupil of class 7a allowed on school days from 7 to 17 o'clock,
// limited to the computers of room 204, with a quota on the data drive.
// Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_usereditor_zeiten
#include "app/Anmeldezeitenraster.h"
#include "support/bildschirmfoto.h"
#include "support/gelingt.h"
#include "usereditor_schule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace editortest;

class TstBildschirmfotosUsereditorZeiten : public QObject {
    Q_OBJECT

private slots:

    void seiten()
    {
        Schule s;
        AnmeldezeitenZustaende erlaubt = AnmeldezeitenAlle(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                erlaubt[AnmeldezeitenKnopfInZelle(tag, stunde)] = true;
        AdsObjekt a = Schule::user(kAnna);
        QVERIFY(a.Put(QStringLiteral("logonHours"), AnmeldezeitenSchreiben(erlaubt)));
        QVERIFY(a.SetInfo());
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://SCHULE/anna.berg,user"));
        QVERIFY(w.setLoginWorkstations({QStringLiteral("R204-PC03"), QStringLiteral("R204-PC02"),
                                        QStringLiteral("R204-PC01"), QStringLiteral("BIB-PC01")}));
        QVERIFY(w.SetInfo());
        GELINGT(s.fs->quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("D:\\"),
                                          QStringLiteral("SCHULE\\anna.berg")));
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        f->LoginzeitenBeschraenken(true);
        f->raster->ZustaendeSetzen(erlaubt);
        f->SeiteWaehlen(frmUserEditieren::SeiteAnmeldezeiten);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren_Anmeldezeiten")));
        f->chkDiskquota->setChecked(true);
        // The fields as a ticked quota box shows them.
        for (QWidget* w : std::initializer_list<QWidget*>{f->txtKontingent, f->txtWarnschwelle, f->Drive1})
            w->setEnabled(true);
        f->Drive1->setCurrentIndex(f->Drive1->findText(QStringLiteral("D:"), Qt::MatchStartsWith));
        f->txtKontingent->setText(QStringLiteral("500"));
        f->txtWarnschwelle->setText(QStringLiteral("450"));
        f->SeiteWaehlen(frmUserEditieren::SeiteDiskquota);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren_Diskquota")));
        f->txtWorkstation->setText(QStringLiteral("R204-PC04"));
        f->SeiteWaehlen(frmUserEditieren::SeiteWorkstations);
        QVERIFY(BildschirmfotoSpeichern(*f, QStringLiteral("frmUserEditieren_Workstations")));
    }
};

QTEST_MAIN(TstBildschirmfotosUsereditorZeiten)
#include "tst_bildschirmfotos_usereditor_zeiten.moc"
