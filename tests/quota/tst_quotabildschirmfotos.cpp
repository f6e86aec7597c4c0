// Pictures of the quota windows for the documentation, with a volume holding
// a dozen pupils' entries. Saved only when KAV_SCREENSHOTS names the target
// folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_quotabildschirmfotos
#include "quota/frmQuota.h"
#include "quota/frmQuotaEntries.h"
#include "quota/frmQuotaUserSettings.h"
#include "quotaschule.h"
#include "support/bildschirmfoto.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace quotaschule;

namespace {

struct Schueler {
    const char* login;
    int belegtMB;
    double limitMB; // < 0: no limit
    double warnungMB;
};

// Class 7a and 9c with the volume's defaults, a few with their own limits.
const Schueler Klasse[] = {
    {"becker.lina", 212, 500, 450},  {"schulz.finn", 487, 500, 450},   {"wagner.emma", 38, 500, 450},
    {"hoffmann.paul", 535, 500, 450}, {"koch.mia", 301, 500, 450},      {"richter.ben", 96, 500, 450},
    {"klein.lea", 463, 500, 450},    {"wolf.jonas", 0, 500, 450},      {"neumann.sophie", 1740, 2000, 1800},
    {"schwarz.luis", 129, 500, -1},  {"zimmermann.anna", 64, 1000, 900}, {"braun.noah", 3120, -1, -1},
};

// Enters the rows of Klasse as quota entries, then sets the defaults of the volume. Used space
// gets 731 KiB on top, so it is no whole number of MiB: becker.lina has 212 * 1048576 + 748544 =
// 223046656 bytes. A row with 0 MB stays at exactly 0, and a negative limit or warning becomes
// KeinQuotaLimit.
void schuleFuellen(Schule& s)
{
    for (const Schueler& p : Klasse) {
        const QString login = QString::fromUtf8(p.login);
        s.schueler(login, qint64(p.belegtMB) * 1048576LL + (p.belegtMB ? 731 * 1024 : 0),
                   p.limitMB < 0 ? KeinQuotaLimit : p.limitMB * MiB,
                   p.warnungMB < 0 ? KeinQuotaLimit : p.warnungMB * MiB);
    }
    // Status 2 means quotas are on and enforced. Limit and warning match the 500/450 rows of
    // Klasse, so these entries read as accounts on the defaults.
    QuotaEinstellungen v;
    v.status = 2;
    v.standardLimit = 500 * MiB;
    v.standardWarnung = 450 * MiB;
    v.limitProtokollieren = true;
    QVERIFY(s.fs->quotaEinstellungenSetzen(DC01, QStringLiteral("D:"), v).ok());
}

} // namespace

class TestQuotaBildschirmfotos : public QObject {
    Q_OBJECT

private slots:

    // Qt Test runs this after each test function, also after a failed one, so no window with its
    // old contents is carried into the next picture.
    void cleanup() { FensterRegister::alleEntladen(); }

    void quota()
    {
        Schule s;
        // The data has to be in place before the form is created and reads the volume.
        schuleFuellen(s);
        frmQuota& f = Form<frmQuota>();
        f.cmbLaufwerke->setCurrentIndex(f.cmbLaufwerke->findText(QStringLiteral("D:")));
        Aufnehmen(f);
    }

    void eintraege()
    {
        Schule s;
        schuleFuellen(s);
        frmQuotaEntries& f = Form<frmQuotaEntries>();
        f.show();
        QVERIFY(f.laufwerkWaehlen(QStringLiteral("D:")).ok());
        // Index 1 is the second row in the order the list shows, not the second row of Klasse.
        f.lv1->setCurrentItem(f.lv1->topLevelItem(1));
        Aufnehmen(f);
    }

    void einBenutzer()
    {
        Schule s;
        schuleFuellen(s);
        frmQuotaUserSettings& f = Form<frmQuotaUserSettings>();
        // klein.lea uses a little over 463 of 500 MB, which is above the warning at 450, so the
        // picture shows a reached warning with about 36 MB left.
        f.fuellen(QStringLiteral("d:\\"), QStringLiteral("SCHULE\\klein.lea"));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TestQuotaBildschirmfotos)
#include "tst_quotabildschirmfotos.moc"
