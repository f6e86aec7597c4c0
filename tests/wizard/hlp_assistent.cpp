#include "hlp_assistent.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "core/state.h"
#include "import/import.h"
#include "support/gelingt.h"
#include "wizard/wizard.h"

#include <QTest>

namespace {
QStringList& platzhalter()
{
    static QStringList n;
    return n;
}
} // namespace

void PlatzhalterEintragen(const QString& name)
{
    platzhalter() << name;
    FensterartEintragen(name, [name] { return new Platzhalter(name); });
}

AssistentSchule::AssistentSchule()
{
    dn = AdsSystemInformation().DomainDN;
    auto& m = Modul;
    m.Domaene = QStringLiteral("SCHULE");
    m.Domaenencontroller = QStringLiteral("DC01");
    m.StandardUserOU = QStringLiteral("LDAP://CN=Users,") + dn;
    m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
    ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Schule"), QStringLiteral("DC01")));
    ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes"), QStringLiteral("DC01")));
    ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile"), QStringLiteral("DC01")));
    GELINGT(fs->freigabeAnlegen(QStringLiteral("DC01"),
                                Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
    for (const char* g : {"Schueler", "Lehrer", "Klasse7a", "Klasse10b"})
        ObjektAnlegen(QStringLiteral("CN=Users,") + dn, QStringLiteral("group"), QStringLiteral("CN=") + QLatin1String(g),
                      QLatin1String(g));
    AppFensterEintragen();
    ImportFensterEintragen();
    WizardFensterEintragen();
}

AssistentSchule::~AssistentSchule()
{
    // Windows go first, while their kinds are still entered and the domain is still there; the
    // base class ends after this body.
    FensterRegister::alleEntladen();
    for (const QString& name : std::as_const(platzhalter()))
        FensterartEintragen(name, {});
    platzhalter().clear();
}

bool Sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}

