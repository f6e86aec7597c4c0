// Pictures of the workstation windows for the documentation: class 7b's
// users for a room's PCs, the shutdown of a computer room, the profile
// clean-up and the administrator password for a room of 20 PCs. Runs only
// when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run
//   build/bin/tst_bildschirmfotos_arbeitsstationen
#include "rechnertest.h"
#include "stationtest.h"

#include "support/bildschirmfoto.h"
#include "workstations/frmRemote_Shutdown.h"
#include "workstations/frmSammel_AdminPasswort.h"
#include "workstations/frmSammel_Hauptbenutzer.h"
#include "workstations/frmSammel_ProfileLoeschen.h"
#include "workstations/workstations.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace stationtest;

namespace {

// Pads the number to two digits, so raum(16) runs from EDV1-Platz01 to EDV1-Platz16 and the names
// sort in numeric order.
QStringList raum(int anzahl)
{
    QStringList l;
    for (int i = 1; i <= anzahl; ++i)
        l << QStringLiteral("EDV1-Platz%1").arg(i, 2, 10, QChar(u'0'));
    return l;
}

} // namespace

// Checks nothing by itself: each test fills a window with plausible values on a fresh domain and
// passes it to Aufnehmen(). None of them starts the window's action, so the workstations named
// need not exist in the domain.
class TstBildschirmfotosArbeitsstationen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

private slots:
    void initTestCase()
    {
        WorkstationsFensterEintragen();
    }
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
    }
    void cleanup()
    {
        // Windows first, then the domain they were opened on.
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void hauptbenutzer()
    {
        const QStringList namen = {
            "Ahmeti Arben", "Bauer Lena",    "Becker Jonas",  "Çelik Elif",    "Demir Can",
            "Fischer Mia",  "Graf Paul",     "Hoffmann Emma", "Jovanović Ana", "Keller Ben",
            "König Lea",    "Krause Noah",   "Lange Sophie",  "Maier Luis",    "Müller Hanna",
            "Nowak Jan",    "Özdemir Aylin", "Peters Tim",    "Richter Lina",  "Schmidt Finn",
            "Schulz Ida",   "Vogel Elias",   "Wagner Marie",  "Weber Leon",    "Zimmer Nele"};
        QStringList logins;
        // Turns "Surname Firstname" into the login "firstname.surname": section(u' ', 1) is all
        // after the first blank, section(u' ', 0, 0) the word before it. Letters such as Ç and Ö
        // are lowered as well.
        for (const QString& n : namen)
            logins << n.section(u' ', 1).toLower() + QLatin1Char('.') + n.section(u' ', 0, 0).toLower();
        // Has to come before Form_Activate(): the window is to find the chooser's hand-over ready
        // when it is activated.
        Uebergeben(logins);
        auto& f = Form<frmSammel_Hauptbenutzer>();
        f.Form_Activate();
        f.lstWorkstations->addItems({"PC-R204-01", "PC-R204-02", "PC-R204-03"});
        // The fourth PC stays in the input field, so the picture shows three entries in the list
        // and one being typed.
        f.txtWorkstation->setText(QStringLiteral("PC-R204-04"));
        Aufnehmen(f);
    }

    void shutdown()
    {
        auto& f = Form<frmRemote_Shutdown>();
        f.lstWorkstations->addItems(raum(16));
        f.optReboot->click();
        f.chkCountdown->setValue(60);
        // Index 3 is the fourth entry, EDV1-Platz04; marking it shows the list with a selection.
        f.lstWorkstations->item(3)->setSelected(true);
        Aufnehmen(f);
    }

    void profileLoeschen()
    {
        auto& f = Form<frmSammel_ProfileLoeschen>();
        f.lstWorkstations->addItems(raum(20));
        Aufnehmen(f);
    }

    void adminPasswort()
    {
        auto& f = Form<frmSammel_AdminPasswort>();
        f.lstWorkstations->addItems(raum(20));
        // An invented value. Set by the program and not being edited, it appears masked in the
        // picture.
        f.txtPasswort->setText(QStringLiteral("Lokal-Admin-2025!"));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstBildschirmfotosArbeitsstationen)
#include "tst_bildschirmfotos_arbeitsstationen.moc"
