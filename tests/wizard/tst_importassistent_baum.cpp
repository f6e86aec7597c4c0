// The directory tree of the import wizard's first step ("AD - OU?"): on a
// school with class OUs 5a, 5ab and 5b, a groups OU, nested OUs, a group named
// like an OU, an OU whose name needs an escape and a group made with another
// spelling of its parent's name, every group is drawn below the node of its
// own parent and nowhere else; a group whose parent the tree does not open
// (the built-in container) is not drawn at all. Read with one subtree search,
// container by container when the directory refuses that search, and again
// after objects were added while the picker was open; the same school on the
// Samba domain controller, which spells the names itself.
#include "hlp_assistent.h"

#include "app/appfenster.h"
#include "app/frmDirectoryAuswahl.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "import/import.h"
#include "platform/adsi/adsnamen.h"
#include "support/adsweiterleitung.h"
#include "support/sambatest.h"
#include "wizard/frmImportAssistent01.h"
#include "wizard/wizard.h"

#include <QHash>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Refuses every subtree search, as a directory with a size limit does: the
// tree is then read one container at a time.
class OhneTeilbaumsuche : public AdsWeiterleitung {
public:
    AdsFehler suchen(const QString& s, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        if (suche.bereich == AdsBereich::Baum) {
            treffer.clear();
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        }
        return AdsWeiterleitung::suchen(s, suche, treffer);
    }
};

struct BackendZurueck {
    ~BackendZurueck() { AdsBackendSetzen(nullptr); }
};

QString anlegen(const QString& elternDn, const char* klasse, const QString& rdn, const QString& login = {})
{
    return ObjektAnlegen(elternDn, QString::fromLatin1(klasse), rdn, login).DistinguishedName();
}

QString neueOu(const QString& elternDn, const QString& name)
{
    return anlegen(elternDn, "organizationalUnit", QStringLiteral("OU=") + AdsDnEscapen(name));
}

// The school below `basis`; `ou` names its OUs and containers, `gruppen`
// each group's DN by its name, `eltern` each group's parent DN as the test
// expects it (empty: the group is not drawn). Account names end in `kennung`.
struct Schule {
    QHash<QString, QString> ou;
    QHash<QString, QString> gruppen;
    QHash<QString, QString> eltern;
    QString kennung;

    void gruppe(const QString& elternDn, const QString& name, const QString& login, const QString& erwartet)
    {
        gruppen.insert(
            name, anlegen(elternDn, "group", QStringLiteral("CN=") + AdsDnEscapen(name), login + kennung));
        eltern.insert(name, erwartet);
    }
    void gruppe(const QString& ouName, const QString& name, const QString& login)
    {
        gruppe(ou.value(ouName), name, login, ou.value(ouName));
    }

    Schule(const QString& basis, const QString& kennungEin) : kennung(kennungEin)
    {
        ou[QStringLiteral("Schule")] = neueOu(basis, QStringLiteral("Schule"));
        ou[QStringLiteral("Schueler")] = neueOu(ou[QStringLiteral("Schule")], QStringLiteral("Schueler"));
        for (const char* k : {"5a", "5ab", "5b", "Oberstufe"})
            ou[QLatin1String(k)] = neueOu(ou[QStringLiteral("Schueler")], QLatin1String(k));
        ou[QStringLiteral("Q1")] = neueOu(ou[QStringLiteral("Oberstufe")], QStringLiteral("Q1"));
        ou[QStringLiteral("5a, neu")] = neueOu(ou[QStringLiteral("Schueler")], QStringLiteral("5a, neu"));
        ou[QStringLiteral("5c")] = neueOu(ou[QStringLiteral("Schueler")], QStringLiteral("5c"));
        ou[QStringLiteral("Gruppen")] = neueOu(ou[QStringLiteral("Schule")], QStringLiteral("Gruppen"));
        ou[QStringLiteral("Lehrergruppen")] =
            anlegen(ou[QStringLiteral("Schule")], "container", QStringLiteral("CN=Lehrergruppen"));

        gruppe(QStringLiteral("5a"), QStringLiteral("Klasse5a"), QStringLiteral("Klasse5a"));
        gruppe(QStringLiteral("5ab"), QStringLiteral("Klasse5ab"), QStringLiteral("Klasse5ab"));
        gruppe(QStringLiteral("5b"), QStringLiteral("Klasse5b"), QStringLiteral("Klasse5b"));
        // Named like an OU elsewhere, and like the neighbour OU.
        gruppe(QStringLiteral("Gruppen"), QStringLiteral("5a"), QStringLiteral("G-5a"));
        gruppe(QStringLiteral("5a"), QStringLiteral("5ab"), QStringLiteral("G-5ab"));
        gruppe(QStringLiteral("Gruppen"), QStringLiteral("Schueler"), QStringLiteral("G-Schueler"));
        gruppe(QStringLiteral("Q1"), QStringLiteral("Kurs Q1"), QStringLiteral("KursQ1"));
        gruppe(QStringLiteral("5a, neu"), QStringLiteral("Klasse5a, neu"), QStringLiteral("Klasse5aneu"));
        gruppe(QStringLiteral("Lehrergruppen"), QStringLiteral("Fachschaft Mathe"),
               QStringLiteral("FS-Mathe"));
        // The parent written in lower case.
        gruppe(ou[QStringLiteral("5c")].toLower(), QStringLiteral("Klasse5c"), QStringLiteral("Klasse5c"),
               ou[QStringLiteral("5c")]);
    }

    // The groups of the embedded domain outside the school: one of the wizard
    // school's in the domain's user container, and one below the built-in
    // container, which the tree does not open.
    void domaenengruppen(const QString& d)
    {
        ou[QStringLiteral("Users")] = QStringLiteral("CN=Users,") + d;
        gruppen.insert(QStringLiteral("Klasse7a"),
                       QStringLiteral("CN=Klasse7a,") + ou[QStringLiteral("Users")]);
        eltern.insert(QStringLiteral("Klasse7a"), ou[QStringLiteral("Users")]);
        gruppe(QStringLiteral("CN=Builtin,") + d, QStringLiteral("Schulverwaltung"),
               QStringLiteral("Verwaltung"), QString());
    }
};

// The nodes whose key names that DN (any spelling of it).
QList<QTreeWidgetItem*> knotenZu(QTreeWidget* baum, const QString& dn)
{
    const QString gesucht = AdsDnSchluessel(dn);
    QList<QTreeWidgetItem*> aus;
    std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) {
        if (AdsDnSchluessel(AdsPfadZerlegen(k->data(0, Baumrolle::Schluessel).toString()).dn) == gesucht)
            aus << k;
        for (int i = 0; i < k->childCount(); ++i)
            gehen(k->child(i));
    };
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        gehen(baum->topLevelItem(i));
    return aus;
}

// Every group drawn once, below its parent's node, with the group's picture;
// the built-in group nowhere.
void gruppenPruefen(QTreeWidget* baum, const Schule& s)
{
    for (auto it = s.gruppen.cbegin(); it != s.gruppen.cend(); ++it) {
        const QString& name = it.key();
        const QList<QTreeWidgetItem*> k = knotenZu(baum, it.value());
        const QString eltern = s.eltern.value(name);
        if (eltern.isEmpty()) {
            QVERIFY2(k.isEmpty(), qPrintable(name + QStringLiteral(" is drawn though its parent is not")));
            continue;
        }
        QVERIFY2(k.size() == 1, qPrintable(name + QStringLiteral(": ") + QString::number(k.size()) +
                                           QStringLiteral(" nodes")));
        QCOMPARE(k.first()->data(0, Baumrolle::Bild).toString(), QStringLiteral("Group"));
        QCOMPARE(k.first()->text(0), QStringLiteral("CN=") + name);
        QTreeWidgetItem* oben = k.first()->parent();
        QVERIFY2(oben, qPrintable(name));
        const QString obenDn = AdsPfadZerlegen(oben->data(0, Baumrolle::Schluessel).toString()).dn;
        QVERIFY2(AdsDnSchluessel(obenDn) == AdsDnSchluessel(eltern),
                 qPrintable(name + QStringLiteral(" below ") + obenDn + QStringLiteral(", not ") + eltern));
    }
}

// Opens the picker through step 1 and checks every group; with `nachgeladen`
// adds a class OU, then groups in it and in older OUs, and reads again.
void pickerPruefen(Schule& s, bool nachgeladen)
{
    auto& s1 = Form<frmImportAssistent01>();
    s1.cmdOUaussuchen->click();
    QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent01"));
    auto* p =
        qobject_cast<frmDirectoryAuswahl*>(FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
    QVERIFY(p);
    QCOMPARE(p->tree1->topLevelItemCount(), 1);
    gruppenPruefen(p->tree1, s);
    if (QTest::currentTestFailed())
        return;

    if (nachgeladen) {
        // Added while the picker is open: a class OU last, a group in an
        // older OU after it; the next read adds them where they belong.
        s.ou[QStringLiteral("5d")] = neueOu(s.ou[QStringLiteral("Schueler")], QStringLiteral("5d"));
        s.gruppe(QStringLiteral("5d"), QStringLiteral("Klasse5d"), QStringLiteral("Klasse5d"));
        s.gruppe(QStringLiteral("5a"), QStringLiteral("AG 5a"), QStringLiteral("AG5a"));
        s.gruppe(QStringLiteral("Gruppen"), QStringLiteral("5d"), QStringLiteral("G-5d"));
        p->baumLaden();
        QCOMPARE(knotenZu(p->tree1, s.ou[QStringLiteral("5d")]).size(), 1);
        gruppenPruefen(p->tree1, s);
        if (QTest::currentTestFailed())
            return;
    }

    // A group's node taken over gives the group's own path.
    const QString klasse = s.gruppen.value(QStringLiteral("Klasse5a"));
    p->tree1->setCurrentItem(knotenZu(p->tree1, klasse).value(0));
    QCOMPARE(AdsDnSchluessel(AdsPfadZerlegen(p->txtContainer->text()).dn), AdsDnSchluessel(klasse));
}

} // namespace

class TstImportassistentBaum : public QObject {
    Q_OBJECT
private slots:
    void gruppenUnterIhremContainer_data()
    {
        QTest::addColumn<bool>("teilbaumsuche");
        QTest::addColumn<bool>("nachgeladen");
        QTest::newRow("eine Suche") << true << false;
        QTest::newRow("je Container") << false << false;
        QTest::newRow("nachgeladen") << true << true;
        QTest::newRow("je Container nachgeladen") << false << true;
    }

    void gruppenUnterIhremContainer()
    {
        QFETCH(bool, teilbaumsuche);
        QFETCH(bool, nachgeladen);
        AssistentSchule a;
        BackendZurueck zurueck;
        if (!teilbaumsuche)
            AdsBackendSetzen(std::make_unique<OhneTeilbaumsuche>());
        Schule s(a.dn, QString());
        s.domaenengruppen(a.dn);
        pickerPruefen(s, nachgeladen);
    }

    // The same school in an OU of its own on the domain controller, whose
    // names the server spells itself.
    void gruppenUnterIhremContainerSamba()
    {
        std::unique_ptr<SambaTest> st;
        SAMBA_EINRICHTEN(st, .ou = QStringLiteral("assistentbaum"));
        AppFensterEintragen();
        ImportFensterEintragen();
        WizardFensterEintragen();
        Schule s(st->ouDn(), st->kennung);
        pickerPruefen(s, true);
        FensterRegister::alleEntladen();
    }
};

QTEST_MAIN(TstImportassistentBaum)
#include "tst_importassistent_baum.moc"
