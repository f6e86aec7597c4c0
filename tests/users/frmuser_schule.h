/*
 * Sets up a small school on top of TestDomaene: the constructor fills the global Modul and creates
 * the groups, the destructor unloads the windows. A default configuration starts as numbered lines
 * in konfiguration, may have single lines replaced by konfigurationMit, and is encoded and written
 * by konfigurationSchreiben. Shares and files are not part of the basic setup; a test that needs
 * them calls the matching method itself.
 */
#pragma once
// A school domain for the single-user window tests: the program's settings,
// a few groups, a default configuration file and the window-state file.

#include "app/fenster.h"
#include "core/ansi.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "support/gelingt.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"
#include "users/frmUser.h"
#include "users/users.h"

#include <QMap>
#include <QStringList>

struct FrmUserSchule : TestDomaene {
    QString dn;

    FrmUserSchule()
    {
        // Read first, because the default OU and the group containers below are built from it; the
        // TestDomaene base is already constructed at this point.
        dn = AdsSystemInformation().DomainDN;
        Modul.Domaene = AngemeldeteDomaene();
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        Modul.StandardUserOU = QStringLiteral("LDAP://CN=Users,") + dn;
        Modul.DiskquotaKontingentMB = 300;
        // The warning threshold lies below the quota: 250 of 300 MB.
        Modul.DiskquotaWarnschwelleMB = 250;
        for (const char* g : {"Schueler", "Lehrer", "Klasse7a"})
            ObjektAnlegen(QStringLiteral("CN=Users,") + dn, QStringLiteral("group"),
                          QStringLiteral("CN=") + QLatin1String(g), QLatin1String(g));
        UsersFensterEintragen();
    }
    // This body runs before the TestDomaene base is destroyed, so the windows are gone before the
    // domain they worked on.
    ~FrmUserSchule() { FensterRegister::alleEntladen(); }

    // The shares Homes (D:\Homes) and Profile (D:\Profile) on DC01, which the
    // base paths name, so a run can create home and profile folders.
    void freigabenAnlegen() const
    {
        const QString dc = QStringLiteral("DC01");
        for (const char* n : {"Homes", "Profile"}) {
            const QString ordner = QStringLiteral("D:\\") + QLatin1String(n);
            // The folder comes first, since the share created next points to it: share Homes to
            // D:\Homes, for example.
            ORDNER_DA(fs->ordnerErstellen(ordner, dc));
            GELINGT(fs->freigabeAnlegen(dc, Freigabe{QLatin1String(n), ordner, {}, -1, 0}));
        }
    }

    // The 150 lines of a default configuration (index n is line n; index 0 unused).
    QStringList konfiguration() const
    {
        // 151 entries make 150 the highest valid index; lines not assigned below stay empty but
        // keep their place.
        QStringList z(151);
        z[1] = QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am 01.09.2026 08:00:00");
        z[23] = QStringLiteral("LDAP://OU=Schueler,") + dn;
        z[24] = QStringLiteral("1");
        z[25] = QStringLiteral("H:");
        z[26] = QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\");
        z[27] = QStringLiteral("True");
        z[28] = QStringLiteral("False");
        z[29] = QStringLiteral("False");
        z[30] = QStringLiteral("True");
        z[31] = QStringLiteral("False");
        z[32] = QStringLiteral("2");
        z[33] = QStringLiteral("True");
        z[34] = QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\");
        for (int n : {36, 37, 38})
            z[n] = QStringLiteral("1");
        for (int n = 39; n <= 47; ++n)
            z[n] = QStringLiteral("False");
        z[40] = z[44] = z[47] = QStringLiteral("True");
        z[48] = QStringLiteral("Administratoren\\Full");
        z[49] = QStringLiteral("schueler.cmd");
        z[50] = QStringLiteral("Schueler");
        z[51] = QStringLiteral("1");
        z[52] = QStringLiteral("0");
        z[53] = QStringLiteral("1");
        z[54] = QStringLiteral("True");
        z[55] = QStringLiteral("False");
        z[66] = QStringLiteral("1");
        z[67] = QStringLiteral("500");
        z[68] = QStringLiteral("450");
        z[69] = QStringLiteral("D:");
        for (int n = 121; n <= 129; n += 2)
            z[n] = QStringLiteral("1");
        // The names between percent signs are written unexpanded, as placeholders in the file.
        z[122] = QStringLiteral("SMTP:%givenName%.%sn%@gymnasium-am-see.de");
        z[124] = QStringLiteral("SMTP:%givenName%.%sn%@gymamsee.mail.onmicrosoft.com");
        z[126] = QStringLiteral("%givenName%.%sn%");
        z[128] = QStringLiteral("%Loginname%@gymnasium-am-see.de");
        z[130] = QStringLiteral("%Loginname%@gymnasium-am-see.de");
        z[131] = QStringLiteral("0");
        return z;
    }

    void konfigurationSchreiben(const QStringList& z) const
    {
        ordner.schreiben(QStringLiteral("Config/default.cfg"), AnsiKodieren(z.mid(1).join(QStringLiteral("\r\n"))));
    }

    // Writes the default configuration with the lines given (line number -> text) changed.
    void konfigurationMit(const QMap<int, QString>& zeilen) const
    {
        QStringList z = konfiguration();
        // Keys must lie between 1 and 150: a larger one is outside the list, and a change at 0
        // would be dropped on writing.
        for (auto it = zeilen.begin(); it != zeilen.end(); ++it)
            z[it.key()] = it.value();
        konfigurationSchreiben(z);
    }

    // Lines of Config/Forms/frmUser.dat ("kind;name;value").
    void zustandSchreiben(const QStringList& zeilen) const
    {
        // The added CRLF ends the last line as well; an empty list gives a file with a single
        // blank line.
        ordner.schreiben(QStringLiteral("Config/Forms/frmUser.dat"),
                         AnsiKodieren(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
};
