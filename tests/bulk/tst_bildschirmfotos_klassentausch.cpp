// Picture of the class exchange window with the classes 5a to 10d ticked
// and a base folder on a file server. Saved only when KAV_SCREENSHOTS names
// the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_klassentausch
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/auswahlbaum.h"
#include "app/fensterarten.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Klassentausch.h"
#include "support/bildschirmfoto.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace sammelumgebung;

// Takes the picture of the class exchange window for a school with 24 class OUs. The windows are
// entered once for the whole run, while the domain is built anew for each test. The test creates
// the OUs first, then fetches the window, ticks the classes in its tree, confirms the choice and
// enters the base folder before the picture is taken.
class TstBildschirmfotosKlassentausch : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init() { m_u = std::make_unique<Umgebung>(false); }
    void cleanup() { m_u.reset(); }

    void klassentausch()
    {
        const QString schueler = m_u->ouAnlegen(QStringLiteral("Schueler"));
        QStringList klassen;
        // Builds the names year by year, from 5a, 5b, 5c and 5d up to 10d: six years with four
        // classes each.
        for (int jahr = 5; jahr <= 10; ++jahr)
            for (const char c : {'a', 'b', 'c', 'd'})
                klassen << QString::number(jahr) + QLatin1Char(c);
        for (const QString& k : std::as_const(klassen))
            m_u->ouAnlegen(k, schueler);
        m_u->ouAnlegen(QStringLiteral("Lehrer"));
        m_u->ouAnlegen(QStringLiteral("Verwaltung"));
        auto& f =
            *static_cast<frmSammel_Klassentausch*>(FensterHolen(QStringLiteral("frmSammel_Klassentausch")));
        for (QTreeWidgetItemIterator it(f.tree1); *it; ++it) {
            const QString s = Auswahlbaum::schluessel(*it);
            // Matches the OU Schueler itself as well as the classes below it.
            if (s.contains(QStringLiteral("OU=Schueler")))
                (*it)->setExpanded(true);
            // The comma leaves out the parent: a class has the DN OU=5a,OU=Schueler,... while the
            // parent's own DN starts with OU=Schueler. Only the classes get a tick.
            if (s.contains(QStringLiteral(",OU=Schueler")))
                (*it)->setCheckState(0, Qt::Checked);
        }
        f.tree1->topLevelItem(0)->setExpanded(true);
        f.cmdGruppeOK->click();
        f.txtOrdnerKlassenverzeichnis->setText(QStringLiteral("\\\\fs1\\Tausch"));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstBildschirmfotosKlassentausch)
#include "tst_bildschirmfotos_klassentausch.moc"
