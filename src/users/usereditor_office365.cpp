// Page 5 "&Office365" of the user editor: the cloud attributes and their switches.

#include "app/office365felder.h"
#include "app/office365seite.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/office365.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

QWidget* frmUserEditieren::seiteOffice365()
{
    auto* seite = Benannt(new QWidget, "SeiteOffice365");
    // The pairs, help texts, default patterns and the switch are those of
    // the import settings' page; the editor has no reaction to the master box.
    QList<Office365Felder::Reihe> reihen = Office365Seite::Reihen();
    // The boxes start unticked; the load sets them from the configuration.
    for (Office365Felder::Reihe& r : reihen)
        r.an = false;
    office365 = new Office365Felder(reihen, "chkOffice365_aktivieren", "cmdToggleOnOFF", seite);
    office365->setObjectName(QStringLiteral("Office365Felder"));
    chkOffice365_aktivieren = office365->schalterKasten;
    cmdToggleOnOFF = office365->schalterKnopf;
    cmdToggleOnOFF->setText(QStringLiteral("&Aktivieren"));
    cmdToggleOnOFF->setAutoDefault(false);
    cmdToggleOnOFF->setProperty("Value", 0);
    chkProxyaddress = office365->kaesten.at(0);
    chkTargetaddress = office365->kaesten.at(1);
    chkMailNickname = office365->kaesten.at(2);
    chkMail = office365->kaesten.at(3);
    chkUPN = office365->kaesten.at(4);
    txtProxyaddress = office365->felder.at(0);
    txtTargetaddress = office365->felder.at(1);
    txtMailNickname = office365->felder.at(2);
    txtMailaddress = office365->felder.at(3);
    txtUPN = office365->felder.at(4);
    auto* regeln = new Office365Seite(office365, QStringLiteral("frmUserEditieren"), false, seite);
    regeln->zustandswertZiel([this](int wert) { cmdToggleOnOFF->setProperty("Value", wert); });
    auto* s = new QVBoxLayout(seite);
    s->addWidget(office365);
    s->addStretch();
    return seite;
}

void frmUserEditieren::Save_Office365()
{
    struct Zeile {
        QCheckBox* kasten;
        QLineEdit* feld;
        const char* attribut;
        const char* start;
        const char* fehler;
    };
    const Zeile zeilen[] = {
        {chkUPN, txtUPN, "userPrincipalName", "Setze Office365 UPN: ", "Fehler setzen UPN - "},
        {chkProxyaddress, txtProxyaddress, "proxyAddresses", "Setze Office365 Proxyaddress: ",
         "Fehler setzen Proxyaddress - "},
        {chkMail, txtMailaddress, "mail", "Setze Office365 Mailaddress: ", "Fehler setzen Mail - "},
        {chkTargetaddress, txtTargetaddress, "targetAddress", "Setze Office365 Targetaddress: ",
         "Fehler setzen Targetaddress - "},
        {chkMailNickname, txtMailNickname, "mailNickname", "Setze Office365 MailNickname: ",
         "Fehler setzen MailNickname - "},
    };
    SpeicherRahmen(
        3,
        [&](AdsObjekt& ldap, Speicherlauf& lauf) {
            const QString login = ldap.Get(QStringLiteral("sAMAccountName")).toString();
            Meldung(login, MB::OK);
            const QString vorname = ldap.Get(QStringLiteral("givenName")).toString();
            const QString nachname = ldap.Get(QStringLiteral("sn")).toString();
            QStringList fehlgeschlagen;
            AdsFehler letzter;
            for (const Zeile& z : zeilen) {
                if (!z.kasten->isChecked())
                    continue;
                // Patterns from the default buttons carry placeholders; the
                // user's own names fill them, "<Domain>" marks stay.
                const QString wert = Office365MusterErsetzen(z.feld->text(), vorname, nachname, login);
                Debuglog(QLatin1String(z.start) + wert);
                // Each attribute in one change of its own object: a refused
                // attribute neither deletes the old value nor blocks the next row.
                AdsObjekt objekt = AdsBinden(ldap.ADsPath());
                const QString name = QLatin1String(z.attribut);
                bool ok = objekt.gueltig();
                if (ok) {
                    if (wert.isEmpty())
                        ok = objekt.PutEx(AdsPutEx::Leeren, name, QVariant());
                    else if (name == QStringLiteral("proxyAddresses"))
                        ok = objekt.PutEx(AdsPutEx::Ersetzen, name, QVariantList{wert});
                    else
                        ok = objekt.Put(name, wert);
                    ok = ok && objekt.SetInfo();
                }
                if (!ok) {
                    letzter = objekt.Fehler().ok() ? AdsLetzterFehler() : objekt.Fehler();
                    Debuglog(QLatin1String(z.fehler) + login + QStringLiteral(" : ") + letzter.text);
                    fehlgeschlagen << name + QStringLiteral(": ") + letzter.text;
                }
                AdsFehlerLoeschen();
            }
            // Closing lines of the ticked rows.
            for (const Zeile* z : {&zeilen[1], &zeilen[3], &zeilen[2], &zeilen[4], &zeilen[0]})
                if (z->kasten->isChecked())
                    Debuglog(QLatin1String(z->start) + z->feld->text());
            Modul.StandardLoginskript = txtLoginskript->text().trimmed();
            if (!ldap.SetInfo())
                lauf.pruefen(ldap);
            lauf.fortschritt(5);
            // Every failed row is named, not only the last one.
            if (!fehlgeschlagen.isEmpty()) {
                if (letzter.ok())
                    letzter.nummer = AdsHr::Intern;
                letzter.text = fehlgeschlagen.join(QLatin1Char('\n'));
                lauf.fehler(letzter);
            }
        },
        1);
}
