#pragma once
// Test windows in the frame of the bulk windows: frmSammel_Test (unloading
// form B, the window state before its own set-up, a field of its own) adds
// "+" to each user's description; frmSammel_Test2 (form A) changes nothing.
// Both count the users they changed. Entered by name, opened with fenster<T>().

#include "hlp_userauswahl.h"

#include "app/fensterarten.h"
#include "app/sammelfenster.h"
#include "app/userauswahl.h"
#include "core/state.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QVBoxLayout>

#include <type_traits>

namespace sammeltest {

class frmSammel_Test : public SammelFenster {
public:
    frmSammel_Test()
        : SammelFenster({.name = QStringLiteral("frmSammel_Test"),
                         .titel = QStringLiteral("Test ändern"),
                         .ueberschrift = QStringLiteral("Sammeländerung Test"),
                         .entladen = SammelEntladen::B,
                         .laden = SammelLaden::ZustandDannEigene})
    {
        txtWert = new QLineEdit(inhalt);
        txtWert->setObjectName(QStringLiteral("txtWert"));
        (new QVBoxLayout(inhalt))->addWidget(txtWert);
        laufoptionen.zusammenfassungAnfang = QStringLiteral("Test für ");
        rahmenLaden();
    }
    QLineEdit* txtWert;
    QString beimEinrichten;
    int geaendert = 0;

protected:
    void eigeneEinrichtung() override { beimEinrichten = txtWert->text(); }
    void userAendern(SammelUser& u) override
    {
        ++geaendert;
        if (!u.konto.gueltig())
            return;
        const QString alt = u.konto.Get(QStringLiteral("Description")).toString();
        u.konto.FehlerLoeschen(); // no description yet
        u.konto.Put(QStringLiteral("Description"), alt + u'+');
    }
};

class frmSammel_Test2 : public SammelFenster {
public:
    frmSammel_Test2()
        : SammelFenster({.name = QStringLiteral("frmSammel_Test2"),
                         .titel = QStringLiteral("Test"),
                         .ueberschrift = QStringLiteral("Sammeländerung Test 2"),
                         .entladen = SammelEntladen::A})
    {
        rahmenLaden();
    }
};

inline void eintragen()
{
    FensterartEintragen(QStringLiteral("frmSammel_Test"), [] { return new frmSammel_Test; });
    FensterartEintragen(QStringLiteral("frmSammel_Test2"), [] { return new frmSammel_Test2; });
}

template <class T> T& fenster()
{
    const QString name = std::is_same_v<T, frmSammel_Test> ? QStringLiteral("frmSammel_Test")
                                                           : QStringLiteral("frmSammel_Test2");
    return *static_cast<T*>(FensterHolen(name));
}

// What the chooser's "Auswahl übernehmen" leaves.
inline void uebergeben(const QStringList& logins)
{
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;
}

inline QString beschreibung(const QString& dn)
{
    AdsObjekt o = AdsBinden(LdapPfad(dn));
    const QString wert = o.Get(QStringLiteral("description")).toString();
    AdsFehlerLoeschen();
    return wert;
}

} // namespace sammeltest
