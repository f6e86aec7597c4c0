// Pictures of the bulk windows for groups, disk quotas and terminal-server
// settings, each filled for the class 7a of a school. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_sammel_konten
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/auswahlbaum.h"
#include "app/fensterarten.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Diskquota.h"
#include "bulk/frmSammel_Gruppen.h"
#include "bulk/frmSammel_Klassentausch.h"
#include "bulk/frmSammel_Terminalserver.h"
#include "quota/quota.h"
#include "support/bildschirmfoto.h"
#include "workstations/workstations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace sammelumgebung;

namespace {

// Takes pictures of three bulk windows, each opened for the same class of 14 pupils. Before each
// test a new domain gets the OU 7a with these users and a set of school groups. The helper fenster
// fetches a window, hands the class over as the selection and activates it; the test then fills in
// the fields and takes the picture. The names here serve twice, for creating the accounts and for
// the selection, so a change affects both.
const char* const klasse7a[] = {"ahmetoe", "bauerle", "celikme", "dietzjo", "engelma", "fischpa",  "grafsof",
                                "hahnlen", "ivanovi", "jungfin", "kochemi", "lorenzm", "muellerb", "nowakal"};
const char* const schulgruppen[] = {"Lehrer",       "Schueler",         "Klasse5a",           "Klasse7a",
                                    "Klasse10c",    "Fachschaft_Mathe", "Fachschaft_Deutsch", "Sekretariat",
                                    "Schulleitung", "Beamer",           "Bibliothek",         "Theater_AG"};

} // namespace

class TstBildschirmfotosSammelKonten : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;

    // The cast is unchecked: name must be the window whose class is T. The selection is handed
    // over before Form_Activate, as in the other tests of the bulk windows.
    template <class T> T& fenster(const char* name)
    {
        auto& f = *static_cast<T*>(FensterHolen(QString::fromLatin1(name)));
        QStringList logins;
        for (const char* l : klasse7a)
            logins << QString::fromLatin1(l);
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        return f;
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
        QuotaFensterEintragen();
        WorkstationsFensterEintragen();
    }
    void init()
    {
        m_u = std::make_unique<Umgebung>(false);
        // The OU comes first because its DN is the parent of the users; the groups are made
        // without a parent and so lie directly below the case's base.
        const QString k = m_u->ouAnlegen(QStringLiteral("7a"));
        for (const char* l : klasse7a)
            m_u->userAnlegen(QString::fromLatin1(l), k);
        for (const char* g : schulgruppen)
            m_u->gruppeAnlegen(QString::fromLatin1(g));
    }
    void cleanup() { m_u.reset(); }

    void gruppen()
    {
        auto& f = fenster<frmSammel_Gruppen>("frmSammel_Gruppen");
        // This click comes before the search, since findItems can only return groups that are
        // already in the list.
        f.cmdGruppenAnzeigen->click();
        // A name that is not listed gives an empty result and is skipped without an error, so a
        // renamed group would just be missing from the picture.
        for (const QString& g :
             {QStringLiteral("Klasse7a"), QStringLiteral("Schueler"), QStringLiteral("Theater_AG")})
            for (QListWidgetItem* e : f.lstGruppen->findItems(g, Qt::MatchExactly))
                e->setSelected(true);
        f.cmdGruppenEinzeln->click();
        Aufnehmen(f);
    }

    void diskquota()
    {
        auto& f = fenster<frmSammel_Diskquota>("frmSammel_Diskquota");
        f.chkDiskquota->setChecked(true);
        // Looks for the start of the entry, so text after the drive letter does not matter.
        // Without a match findText returns -1, which would leave the box with no drive chosen.
        f.Drive1->setCurrentIndex(f.Drive1->findText(QStringLiteral("D:"), Qt::MatchStartsWith));
        f.txtKontingent->setText(QStringLiteral("500"));
        f.txtWarnschwelle->setText(QStringLiteral("450"));
        Aufnehmen(f);
    }

    void terminalserver()
    {
        auto& f = fenster<frmSammel_Terminalserver>("frmSammel_Terminalserver");
        f.txtTSHomePfad->setText(QStringLiteral("\\\\fs1\\TSHomes$\\%OU%\\%username%"));
        f.txtTSProfilPfad->setText(QStringLiteral("\\\\fs1\\TSProfile$\\%OU%\\%username%"));
        f.cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstBildschirmfotosSammelKonten)
#include "tst_bildschirmfotos_sammel_konten.moc"
