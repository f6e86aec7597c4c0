/*
 * Writes one weekly pattern of allowed logon hours to all users the run passes to it.
 * eigeneEinrichtung fills the grid from the template account, pruefen asks for confirmation and
 * copies the grid into m_wert, and userAendern puts that copy into each account. pruefen therefore
 * has to succeed before the first userAendern, or m_wert would be empty or hold the pattern of an
 * earlier run.
 */
#include "bulk/frmSammel_Anmeldezeiten.h"

#include "app/fenster.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "app/Anmeldezeitenraster.h"
#include "directory/musteruser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmSammel_Anmeldezeiten::frmSammel_Anmeldezeiten()
    : SammelFenster({.name = QStringLiteral("frmSammel_Anmeldezeiten"),
                     .titel = QStringLiteral("Sammeländerung Anmeldezeiten der User"),
                     .ueberschrift = QStringLiteral("Sammeländerung der erlaubten Anmeldezeiten"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::EigeneDannZustand})
{
    QLabel* hilfe = Beschriftung(
        inhalt, "Label2",
        QStringLiteral(
            "Die angewählten User können in ihren Anmeldezeiten eingeschränkt werden. Rote Bereiche "
            "sind nicht erlaubte Zeiten und grüne Bereiche stehen für die erlaubten  Zeiten. "
            "Umschalten jeweils durch Mausklick in der untenstehenden Matrix."));
    hilfe->setWordWrap(true);
    raster = new Anmeldezeitenraster(
        AnmeldezeitenOptionen::fuerFenster(QStringLiteral("frmSammel_Anmeldezeiten")), inhalt);
    raster->setObjectName(QStringLiteral("raster"));
    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(Beschriftung(inhalt, "Label1", QStringLiteral("Anmeldezeiten der ausgewählten User:")));
    l->addWidget(Beschriftung(
        inhalt, "Label3",
        QStringLiteral(
            "Sie können Zeiten festlegen, an denen sich die ausgewählten User einloggen dürfen:")));
    l->addWidget(hilfe);
    l->addWidget(raster, 1);

    // The question comes after the empty-list test and before the progress is set.
    laufoptionen.leertest = SammelLaufoptionen::Leertest::VorMaximum;
    laufoptionen.maximumNachPruefung = true;
    laufoptionen.bindung = SammelLaufoptionen::Bindung::FindUser;
    laufoptionen.titelAb = -1;
    laufoptionen.zusammenfassungAnfang = QStringLiteral("Erlaubte Anmeldezeiten für ");
    rahmenLaden();
}

void frmSammel_Anmeldezeiten::eigeneEinrichtung()
{
    // This setting holds the login name of the template account; when it is blank, the restriction
    // is switched off and no account is looked up.
    const QString muster = Modul.Konfiguration[85];
    raster->txtMusteruser->setText(muster);
    const bool an = !muster.trimmed().isEmpty();
    raster->LoginzeitenBeschraenken(an);
    if (!an)
        return;
    // Loading never creates the template: a missing one leaves every hour forbidden.
    if (MusteruserSuchen(muster) != UserNichtGefunden)
        raster->PullUserLogonHourRestriction(Modul.Domaene.isEmpty() ? AngemeldeteDomaene() : Modul.Domaene,
                                             muster);
    else
        raster->AlleSetzen(false);
}

void frmSammel_Anmeldezeiten::Form_Activate()
{
    // Filled before the base class runs its own activation, which then finds a domain name; a name
    // already chosen is kept.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    SammelFenster::Form_Activate();
}

bool frmSammel_Anmeldezeiten::pruefen()
{
    if (Meldung(QStringLiteral("Wollen Sie die angezeigten Loginzeiten bei allen gewählten Usern setzen?"),
                MB::YesNo + MB::Exclamation,
                QStringLiteral("Erlaubte Loginzeiten ändern")) != MB::AntwortYes) {
        raster->txtMusteruser->setFocus();
        return false;
    }
    // Redraws at once, without waiting for the event loop, so the place of the closed message box
    // is painted before the run starts.
    repaint();
    // Read once for the whole run: a click in the grid during it cannot give later users a
    // different pattern.
    m_wert = raster->Anmeldezeiten();
    return true;
}

// The attribute has one bit for each hour of the week: 7 times 24 makes 168 bits, or 21 bytes.
void frmSammel_Anmeldezeiten::userAendern(SammelUser& u)
{
    // All 21 bytes, also for a user without stored hours.
    u.konto.Put(QStringLiteral("logonHours"), m_wert);
}
