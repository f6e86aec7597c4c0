#include "app/zugriffsliste.h"

#include "directory/rechte.h"
#include "directory/rechtetabelle.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QWidget>

namespace {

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
    Rechtetabelle t;
    t.login = loginname;
    t.userRecht = ACLRechtDerOptionen(o.fullUser, o.readUser, o.writeUser);
    t.administratoren = o.admins;
    t.administratorenRecht = ACLRechtDerOptionen(o.fullAdmins, o.readAdmins, o.writeAdmins);
    if (t.administratorenRecht.isEmpty())
        t.administratorenRecht = t.userRecht;
    t.gruppen = o.gruppen;
    // An entry without a right ends the fill: counting it would leave a stale
    // trustee of an earlier fill as the last entry, which the folder
    // operations would then grant.
    Zugriffsgruppenregel regel;
    regel.ohneWort = OhneRechtswort::Abbrechen;
    regel.meldung =
        QStringLiteral("Fehler Verzeichnisrechte setzen: Eintrag ohne Recht in der Zugriffsliste: ");
    regel.rechtDesWortes = [bekannt = o.changeBekannt](const QString& wort) {
        return rechtDesWortes(wort, bekannt);
    };
    RechtetabelleFuellen(t, regel);
}
