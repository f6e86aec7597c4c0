#include "import/zugriffsliste.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/rechte.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QWidget>

namespace {

const QString Backslash = QStringLiteral("\\");
// One fill stores at most this many entries.
constexpr int HoechstensEintraege = 8;

QString rechtDerOptionen(bool voll, bool lesen, bool schreiben)
{
    if (voll)
        return ACLRechtAusWort(QStringLiteral("Full"));
    if (lesen)
        return ACLRechtAusWort(QStringLiteral("Read"));
    if (schreiben)
        return ACLRechtAusWort(QStringLiteral("Write"));
    return {};
}

// The switch of a right word of the list; compared with its case, so a word
// the rule does not know (also "full") reaches the rights operations as it stands.
QString rechtDesWortes(const QString& wort, bool changeBekannt)
{
    QStringList bekannt = {QStringLiteral("Full"), QStringLiteral("Read"), QStringLiteral("Write")};
    if (changeBekannt)
        bekannt << QStringLiteral("Change");
    return bekannt.contains(wort, Qt::CaseSensitive) ? ACLRechtAusWort(wort) : wort;
}

bool gesetzt(const QWidget* fenster, const char* name)
{
    const auto* k = fenster->findChild<const QAbstractButton*>(QLatin1String(name));
    return k && k->isChecked();
}

} // namespace

Zugriffsoptionen ZugriffsoptionenAusFenster(const QWidget* fenster)
{
    Zugriffsoptionen o;
    o.fullUser = gesetzt(fenster, "optFull_User");
    o.readUser = gesetzt(fenster, "optRead_User");
    o.writeUser = gesetzt(fenster, "optWrite_User");
    o.admins = gesetzt(fenster, "chkAdmins");
    o.fullAdmins = gesetzt(fenster, "optFull_Admins");
    o.readAdmins = gesetzt(fenster, "optRead_Admins");
    o.writeAdmins = gesetzt(fenster, "optWrite_Admins");
    if (const auto* liste = fenster->findChild<const QListWidget*>(QStringLiteral("lstZugriffGruppen"))) {
        for (int i = 0; i < liste->count(); ++i)
            o.gruppen << liste->item(i)->text();
    }
    return o;
}

void ZugriffslisteAufbauen(const QString& loginname, const Zugriffsoptionen& o)
{
    auto& m = Modul;
    // Entries above the new count stay as they are; readers stop at the count.
    m.ACLEintraegeAnzahl = 0;
    const QString rechtUser = rechtDerOptionen(o.fullUser, o.readUser, o.writeUser);
    ACLEintragHinzufuegen(m.Domaene + Backslash + loginname, rechtUser);
    if (o.admins) {
        QString recht = rechtDerOptionen(o.fullAdmins, o.readAdmins, o.writeAdmins);
        if (recht.isEmpty())
            recht = rechtUser;
        ACLEintragHinzufuegen(m.Domaene + QStringLiteral("\\Administratoren"), recht);
    }
    for (const QString& eintrag : o.gruppen) {
        if (m.ACLEintraegeAnzahl >= HoechstensEintraege) {
            // Not stored; the table writes the too-many line.
            ACLEintragHinzufuegen(m.Domaene + Backslash + eintrag.section(Backslash, 0, 0), QString());
            continue;
        }
        if (!eintrag.contains(Backslash)) {
            // Counting it would leave a stale trustee of an earlier fill as
            // the last entry, which the folder operations would then grant.
            Debuglog(QStringLiteral("Fehler Verzeichnisrechte setzen: Eintrag ohne Recht in der Zugriffsliste: ") +
                     eintrag + QStringLiteral(" -> Abbruch"));
            return;
        }
        const QString gruppe = eintrag.section(Backslash, 0, 0);
        const QString wort = eintrag.section(Backslash, 1, 1);
        ACLEintragHinzufuegen(m.Domaene + Backslash + gruppe, rechtDesWortes(wort, o.changeBekannt));
    }
}
