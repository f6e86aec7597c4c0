// Pictures of the bulk folder windows for the documentation, with a school's
// class. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=offscreen build/bin/tst_bildschirmfotos_bulk
#include "hlp_bulkschule.h"

#include "bulk/bulk.h"
#include "bulk/frmSammel_Besitzordner.h"
#include "bulk/frmSammel_Mandatory.h"
#include "bulk/frmSammel_PfadHomes.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "bulk/frmSammel_RechteHomes.h"
#include "support/bildschirmfoto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace bulkschule;

namespace {

// Fills the bulk folder windows with sample data and hands each to Aufnehmen for its picture. Most
// tests follow one path: make a class OU in a fresh school, create its pupils, hand their logins
// over as the user selection, then call Form_Activate and set the fields the picture shows. The
// ownership window works on folders instead, so its test lays out files on the server and adds
// their folders to the list. The school held by the test class is shared by the tests' helpers and
// lives for one test only.
const char* const klasse7b[] = {
    "amelie.bauer", "ben.schulz",     "clara.wagner", "david.koch",    "emma.richter", "felix.klein",
    "greta.wolf",   "hannes.neumann", "ida.schwarz",  "jonas.zimmer",  "lea.braun",    "max.krueger",
    "nele.hofmann", "ole.hartmann",   "paula.lange",  "quirin.werner", "rosa.krause",  "samuel.meier",
    "tara.lehmann", "umut.yilmaz",    "vera.schmitt", "willi.schmid",  "yara.peters",  "zoe.fuchs"};

} // namespace

class TstBildschirmfotosBulk : public QObject {
    Q_OBJECT

    std::unique_ptr<Schule> s;

    // Creates the first n names as users in the OU and returns the logins in the same order. The
    // pointer carries no array length, so n must not exceed the number of names; both class lists
    // hold 24.
    QStringList klasse(const char* const* namen, int n, const QString& ou)
    {
        QStringList logins;
        for (int i = 0; i < n; ++i) {
            s->user(ou, QString::fromLatin1(namen[i]));
            logins << QString::fromLatin1(namen[i]);
        }
        return logins;
    }

private slots:
    void init()
    {
        s = std::make_unique<Schule>();
        BulkFensterEintragen();
    }
    // Without this reset, the assignment in init would build the next school while the old one
    // still exists, because make_unique runs before the old object is released.
    void cleanup() { s.reset(); }

    void pfadHomes()
    {
        const QString ou = s->ou(s->schueler, QStringLiteral("7b"));
        uebergeben(klasse(klasse7b, 24, ou));
        auto& f = Form<frmSammel_PfadHomes>();
        f.Form_Activate();
        f.txtHome->setText(QStringLiteral("\\\\SRV\\Homes\\%Klasse%\\%username%"));
        f.chkDatenuebernahme->setChecked(true);
        f.lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Write"));
        f.resize(1100, 640);
        Aufnehmen(f);
    }

    void pfadProfile()
    {
        const QString ou = s->ou(s->schueler, QStringLiteral("8a"));
        QStringList logins = klasse(klasse7b, 24, ou);
        // Three extra pupils bring this class to 27 logins.
        for (const char* n : {"aylin.demir", "bruno.weber", "carla.vogel"}) {
            s->user(ou, QLatin1String(n));
            logins << QLatin1String(n);
        }
        uebergeben(logins);
        auto& f = Form<frmSammel_PfadProfile>();
        f.Form_Activate();
        f.txtProfil->setText(QStringLiteral("\\\\SRV\\Profile\\%Klasse%\\%Username%"));
        f.resize(1100, 640);
        Aufnehmen(f);
    }

    void rechteHomes()
    {
        const QString ou = s->ou(s->schueler, QStringLiteral("7b"));
        uebergeben(klasse(klasse7b, 24, ou));
        auto& f = Form<frmSammel_RechteHomes>();
        f.Form_Activate();
        f.lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Write"));
        f.resize(820, 560);
        Aufnehmen(f);
    }

    void mandatory()
    {
        const char* const klasse10a[] = {"anton.berger",   "bella.kaiser", "chris.vogt",     "dana.jung",
                                         "erik.brandt",    "finja.haas",   "gustav.roth",    "hanna.arnold",
                                         "ilias.sauer",    "johanna.pohl", "kevin.frank",    "lina.graf",
                                         "moritz.beck",    "nina.lorenz",  "oskar.kuhn",     "pia.winkler",
                                         "rafael.otto",    "sophie.engel", "tim.busch",      "una.seidel",
                                         "valentin.ernst", "wiebke.horn",  "xaver.albrecht", "yvonne.marx"};
        const QString ou = s->ou(s->schueler, QStringLiteral("10a"));
        uebergeben(klasse(klasse10a, 24, ou));
        auto& f = Form<frmSammel_Mandatory>();
        f.Form_Activate();
        f.lstUser->setCurrentRow(0);
        f.resize(980, 560);
        Aufnehmen(f);
    }

    void besitzordner()
    {
        s->d.fs->lokalerRechnerSetzen(SRV);
        for (const char* k : {"5a", "6b", "7b"})
            s->datei(QStringLiteral("D:\\Homes\\") + QLatin1String(k) +
                     QStringLiteral("\\lena\\Referat.docx"));
        auto& f = Form<frmSammel_Besitzordner>();
        f.ordnerSetzen(QStringLiteral("D:\\Homes"));
        // Each click adds the path in the text box as a line, so 5a, 6b and 7b end up in rows 0, 1
        // and 2.
        for (const char* k : {"5a", "6b", "7b"}) {
            f.txtOrdner->setText(QStringLiteral("D:\\Homes\\") + QLatin1String(k));
            f.cmdAuswahlAendern->click();
        }
        // Row 1 is D:\Homes\6b; the picture thus shows ticked and unticked lines together.
        f.lstOrdner->item(1)->setCheckState(Qt::Unchecked);
        f.txtOrdner->setText(QStringLiteral("D:\\Homes\\7b"));
        f.resize(1100, 600);
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstBildschirmfotosBulk)
#include "tst_bildschirmfotos_bulk.moc"
