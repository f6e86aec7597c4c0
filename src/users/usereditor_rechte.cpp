// Rights and folder steps shared by the profile and terminal-services saves.

#include "users/frmUserEditieren_rechte.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/rechte.h"
#include "directory/rechtetabelle.h"
#include "users/einzeluserregeln.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

namespace editorrechte {

namespace {

// Returns sonst when no button is checked. The blanks around each word belong to the value, which
// is passed on as text.
QString rechtAusZeile(QRadioButton* full, QRadioButton* read, QRadioButton* write, const QString& sonst)
{
    QString r = sonst;
    if (full->isChecked())
        r = QStringLiteral(" /full ");
    if (read->isChecked())
        r = QStringLiteral(" /read ");
    if (write->isChecked())
        r = QStringLiteral(" /change ");
    return r;
}

QString normalisiert(QString pfad)
{
    pfad = pfad.trimmed();
    while (pfad.endsWith(QLatin1Char('\\')) || pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad.toLower();
}

} // namespace

void TabelleFuellen(frmUserEditieren& f, const QString& login)
{
    Rechtetabelle t;
    t.login = login;
    t.userRecht = rechtAusZeile(f.optFull_User, f.optRead_User, f.optWrite_User, QString());
    t.administrator = f.chkAdmin->isChecked();
    // The user's right is the fallback when no administrator button is checked, so userRecht must
    // be filled before this line.
    t.administratorRecht = rechtAusZeile(f.optFull_Admin, f.optRead_Admin, f.optWrite_Admin, t.userRecht);
    for (int i = 0; i < f.lstZugriffGruppen->count(); ++i) {
        f.lstZugriffGruppen->setCurrentRow(i);
        t.gruppen << f.lstZugriffGruppen->item(i)->text();
    }
    // An unknown right word is passed on as it stands; the rights call reports it.
    Zugriffsgruppenregel regel;
    regel.ohneWort = OhneRechtswort::LeeresWort;
    regel.amLetztenTrenner = true;
    RechtetabelleFuellen(t, regel);
}

// Returns one message per failed call; an empty list means that every call answered "OK". A
// failure does not stop the calls after it.
QStringList OrdnerrechteSetzen(const QString& ordner, const QString& kontext)
{
    QStringList fehler;
    auto ruf = [&](const QString& trustee, const QString& recht, const QString& aktion, bool schuetzen,
                   const QString& anzeige) {
        const QString r = VerzeichnisrechteSetzen(ordner, trustee, recht, aktion, schuetzen);
        Debuglog(r + QStringLiteral(" -> ") + kontext + QStringLiteral(" - Verzeichnisrechte setzen auf: ") +
                 ordner + QStringLiteral(" - für: ") + anzeige);
        if (r != QLatin1String("OK"))
            fehler << QStringLiteral("Verzeichnisrechte ") + ordner + QStringLiteral(" für ") + anzeige +
                          QStringLiteral(": ") + r;
    };
    // The only call that passes true for schuetzen and uses /grant; the ones after it pass false
    // and /set.
    ruf(QStringLiteral("Administrator"), QStringLiteral(" /full"), QStringLiteral(" /dir /grant"), true,
        QStringLiteral("Administrator"));
    // S-1-5-18 is the well-known SID of the local system account. Unlike the account's name it
    // does not depend on the language of Windows.
    ruf(QStringLiteral("S-1-5-18"), QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set"), false,
        QStringLiteral("Lokales System"));
    // Entries count from 1, and at most eight are used: with a count of 10, entries 1 to 8 are
    // set.
    for (int i = 1; i <= std::min(Modul.ACLEintraegeAnzahl, 8); ++i) {
        const ACLEintrag& e = Modul.ACLEintraege[i];
        // The built-in Administrators group also has a localized name, so its SID is used for the
        // call, while log and messages keep the name from the entry.
        if (IstAdministratorenTrustee(e.Trustee))
            ruf(QStringLiteral("S-1-5-32-544"), e.Recht + QStringLiteral(" /sid"),
                QStringLiteral(" /dir /set"), false, e.Trustee);
        else
            ruf(e.Trustee, e.Recht, QStringLiteral(" /dir /set"), false, e.Trustee);
    }
    return fehler;
}

// True tells the caller to keep its hands off the folder. That covers an empty path, a path
// EinzeluserOrdnerFuerLogin does not accept for this login, and the four configured base folders.
bool IstBasisordner(const QString& pfad, const QString& login)
{
    const QString p = normalisiert(pfad);
    if (p.isEmpty() || !EinzeluserOrdnerFuerLogin(pfad, login))
        return true;
    for (const QString& basis : {Modul.PfadHomes, Modul.PfadProfile, Modul.TerminalserverPfadHomes,
                                 Modul.TerminalserverPfadProfile}) {
        // Both sides are normalised, so a base of "\\srv\homes\" also matches the path
        // "\\SRV\Homes".
        const QString b = normalisiert(basis);
        if (!b.isEmpty() && p == b)
            return true;
    }
    return false;
}

// Speicherlauf keeps only the last error it is given, so all failed steps are joined into one text
// and handed over once. 0x80004005 is the general COM failure code E_FAIL. An empty list leaves
// the run successful.
void FehlschlaegeMelden(Speicherlauf& lauf, const QStringList& fehlschlaege)
{
    if (fehlschlaege.isEmpty())
        return;
    lauf.fehler(AdsFehler{AdsHr::hr(0x80004005), QStringLiteral("Fehlgeschlagene Schritte:\n") +
                                                     fehlschlaege.join(QLatin1Char('\n'))});
}

} // namespace editorrechte
