#pragma once
// The domain of a bulk-window case, on the embedded domain and file servers
// or on the Samba domain controller of the test script (the shared
// DateiserverUmgebung), with the objects, groups and shares a case makes.

#include "support/dateiserverumgebung.h"

#include "app/userauswahl.h"
#include "directory/gruppen.h"
#include "support/gelingt.h"

namespace sammelumgebung {

inline const QString CrLf = QStringLiteral("\r\n");

class Umgebung : public DateiserverUmgebung {
public:
    explicit Umgebung(bool samba) : DateiserverUmgebung(samba, QStringLiteral("sammel")) {}

    // An object below the case's base (or below `eltern`); its DN.
    QString anlegen(const QString& klasse, const QString& rdn, const QString& login = {},
                    const QString& eltern = {})
    {
        const QString unter = eltern.isEmpty() ? basisDn : eltern;
        ObjektAnlegen(unter, klasse, rdn, login);
        return rdn + u',' + unter;
    }
    QString ouAnlegen(const QString& name, const QString& eltern = {})
    {
        return anlegen(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name, {}, eltern);
    }
    // A user with the marked login; the login.
    QString userAnlegen(const QString& login, const QString& eltern = {})
    {
        const QString l = name(login);
        anlegen(QStringLiteral("user"), QStringLiteral("CN=") + l, l, eltern);
        return l;
    }
    // A group with the marked name below the case's base; the name.
    QString gruppeAnlegen(const QString& gruppe)
    {
        const QString g = name(gruppe);
        anlegen(QStringLiteral("group"), QStringLiteral("CN=") + g, g);
        return g;
    }
    // A folder of the case on the server and its share (marked name); the UNC path.
    QString freigabeAnlegen(const QString& lokalerPfad, const QString& freigabe)
    {
        const QString pfad = lokal(lokalerPfad);
        if (!fs().ordnerExistiert(pfad, server))
            ORDNER_DA(fs().ordnerErstellen(pfad, server));
        const QString n = name(freigabe);
        GELINGT(fs().freigabeAnlegen(server, Freigabe{n, pfad, {}, -1, 0}));
        return QStringLiteral("\\\\") + server + u'\\' + n;
    }
    // The SID of an account of the domain ("SCHULE\name"), empty when unknown.
    QString sid(const QString& konto) const
    {
        return TrusteePrueferAktiv().aufloesen(Modul.Domaene + u'\\' + konto).value_or(TrusteeInfo{}).sid;
    }

    // What the chooser's "Auswahl übernehmen" leaves.
    static void uebergeben(const QStringList& logins)
    {
        Modul.UserAuswahl = logins;
        Modul.UserAuswahlAnzahl = int(logins.size());
        UserAuswahlUebergabe() = logins;
        Modul.UserAuswahlNeu = true;
    }
};

} // namespace sammelumgebung
