#include "hlp_assistent.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "core/state.h"
#include "import/import.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    fs->ordnerErstellen(QStringLiteral("D:\\Schule"), QStringLiteral("DC01"));
    fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes"), QStringLiteral("DC01"));
    fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Profile"), QStringLiteral("DC01"));
    fs->freigabeAnlegen(QStringLiteral("DC01"), Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0});
    for (const char* g : {"Schueler", "Lehrer", "Klasse7a", "Klasse10b"})
        ObjektAnlegen(QStringLiteral("CN=Users,") + dn, QStringLiteral("group"), QStringLiteral("CN=") + QLatin1String(g),
                      QLatin1String(g));
    AppFensterEintragen();
    ImportFensterEintragen();
    WizardFensterEintragen();
}

AssistentSchule::~AssistentSchule()
{
    FensterRegister::alleEntladen();
    for (const QString& name : std::as_const(platzhalter()))
        FensterartEintragen(name, {});
    platzhalter().clear();
}

QString Zustand(const QWidget* fenster, const QString& schluessel)
{
    const QString name = schluessel.section(QLatin1Char(':'), 0, 0);
    auto* w = fenster->findChild<QWidget*>(name);
    if (!w)
        return QStringLiteral("<fehlt>");
    if (schluessel.endsWith(QLatin1String(":aktiv")))
        return w->isEnabled() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t.join(QLatin1Char('|'));
    }
    return QStringLiteral("<unbekannt>");
}

void Schritt(QWidget* fenster, const QString& s)
{
    const QString name = s.section(QLatin1Char('='), 0, 0);
    auto* w = fenster->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    if (!s.contains(QLatin1Char('='))) {
        auto* k = qobject_cast<QAbstractButton*>(w);
        QVERIFY2(k && k->isEnabled(), qPrintable(name));
        k->click();
    } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
        t->setText(s.section(QLatin1Char('='), 1));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentText(s.section(QLatin1Char('='), 1));
    } else {
        QFAIL(qPrintable(name));
    }
}

bool Sichtbar(const QString& name)
{
    QWidget* w = FensterRegister::finden(name);
    return w && w->isVisible();
}

QStringList Meldungen(MeldungsSkript& skript)
{
    QStringList t;
    for (const auto& g : skript.gezeigt)
        t << QString::number(g.stil) + u'|' + g.titel + u'|' + g.text;
    skript.gezeigt.clear();
    return t;
}
