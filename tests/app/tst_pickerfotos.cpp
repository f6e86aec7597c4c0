// Pictures of the container picker and the small shared windows for the
// documentation. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_pickerfotos
#include "baumtest.h"

#include "app/appfenster.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmErgebnis.h"
#include "app/frmHilfe.h"
#include "app/frmHilfeLoginnamen.h"
#include "app/frmInfo.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace baumtest;

// Each picture slot sets up its surroundings first, then fetches its window through Form and hands
// it to Aufnehmen as the last step, so that the picture shows the finished state. The windows live
// in the shared FensterRegister. cleanup empties it after each slot, so no text or selection of
// one picture carries over into the next.
class TestPickerfotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
    }

    void cleanup() { FensterRegister::alleEntladen(); }

    void containerauswahl()
    {
        TestDomaene d;
        Modul.Domaene = QStringLiteral("GYMNASIUM");
        const QString dn = domaenenDn();
        const QString schueler = ou(dn, QStringLiteral("Schüler"));
        const QString lehrer = ou(dn, QStringLiteral("Lehrer"));
        user(lehrer, QStringLiteral("Sabine Hofmann"), QStringLiteral("hofmann.sabine"));
        const QString k5a = ou(schueler, QStringLiteral("5a"));
        ou(schueler, QStringLiteral("5b"));
        const QString k7a = ou(schueler, QStringLiteral("7a"));
        ou(schueler, QStringLiteral("10c"));
        user(k5a, QStringLiteral("Anna Berger"), QStringLiteral("berger.anna"));
        user(k7a, QStringLiteral("Jonas Keller"), QStringLiteral("keller.jonas"));
        user(k7a, QStringLiteral("Lena Müller"), QStringLiteral("mueller.lena"));
        ObjektAnlegen(schueler, QStringLiteral("group"), QStringLiteral("CN=Klasse 7a"), QStringLiteral("Klasse7a"));
        // The OUs, users and the group all exist before the picker is fetched, because nothing
        // below asks the window to read the directory again.
        frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
        p.lblHeader->setText(QStringLiteral("Container für neue User auswählen:"));
        p.lblInfo->setText(QStringLiteral("Die importierten Schüler werden in dieser OU angelegt."));
        p.tree1->expandAll();
        // This has to follow expandAll, which would open the branch again. The recursive match
        // finds the item at whatever depth it hangs.
        for (QTreeWidgetItem* k : p.tree1->findItems(QStringLiteral("CN=Users"), Qt::MatchExactly | Qt::MatchRecursive))
            k->setExpanded(false);
        // A std::function, because the lambda calls itself by name. It searches depth first and
        // returns the first item whose stored key is the path of 7a; captions play no part in it.
        std::function<QTreeWidgetItem*(QTreeWidgetItem*)> suchen = [&](QTreeWidgetItem* k) -> QTreeWidgetItem* {
            if (k->data(0, Baumrolle::Schluessel).toString() == LdapPfad(k7a))
                return k;
            // A hit in a branch ends the search at once. Only a branch without a hit lets the loop
            // go on to the next child.
            for (int i = 0; i < k->childCount(); ++i)
                if (QTreeWidgetItem* t = suchen(k->child(i)))
                    return t;
            return nullptr;
        };
        // Without a hit the selection stays as it is and the picture is still taken.
        if (QTreeWidgetItem* k = suchen(p.tree1->topLevelItem(0)))
            p.tree1->setCurrentItem(k);
        Aufnehmen(p);
    }

    void hilfe()
    {
        TestProgrammordner o;
        frmHilfe::zeigenMit(QStringLiteral("Kennwortrichtlinie der Domäne"),
                            QStringLiteral("Die Domäne verlangt komplexe Kennwörter:\r\n\r\n"
                                           "- mindestens 8 Zeichen\r\n"
                                           "- Groß- und Kleinbuchstaben, Ziffern oder Sonderzeichen\r\n"
                                           "- weder Loginname noch Anzeigename im Kennwort\r\n\r\n"
                                           "Wählen Sie im Kennwortgenerator einen Modus, der diese Regeln "
                                           "erfüllt, sonst lehnt die Domäne das Anlegen der Schüler ab."));
        Aufnehmen(Form<frmHilfe>());
    }

    void ergebnis()
    {
        TestProgrammordner o;
        frmErgebnis& e = Form<frmErgebnis>();
        // The number is padded to two digits: 1 gives R204-PC01 and 6 gives R204-PC06, so the
        // failing R204-PC07 below continues the series.
        for (int i = 1; i <= 6; ++i)
            e.zeileHinzufuegen(QStringLiteral("R204-PC%1").arg(i, 2, 10, QLatin1Char('0')), 0, QString());
        // The literal lies above the range of qint32. The cast keeps its 32 bits and yields the
        // negative number -2147019886, while the six rows above report 0.
        e.zeileHinzufuegen(QStringLiteral("R204-PC07"), qint32(0x80071392),
                           QStringLiteral("Das Objekt ist bereits vorhanden."));
        Aufnehmen(e);
    }

    void hilfeLoginnamen()
    {
        TestProgrammordner o;
        Aufnehmen(Form<frmHilfeLoginnamen>());
    }

    void info()
    {
        TestDomaene d;
        // Set before Form loads the window, so the text is in place at whatever moment the window
        // reads it.
        Modul.Programmversion = QStringLiteral("Version 23.1.0");
        Aufnehmen(Form<frmInfo>());
    }
};

QTEST_MAIN(TestPickerfotos)
#include "tst_pickerfotos.moc"
