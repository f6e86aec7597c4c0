// The account windows of the bulk changes over 1,000 users: accounts
// disabled with an expiry date, a department, a logon script, three
// workstations, generated passwords with their options, logon hours, the six
// Office 365 attributes and display names with the rename; users changed per
// second for each, on the embedded domain and, when the test script's Samba
// DC is running (KAV_LDAP_* in the environment), on a school of its own there
// (users in 30 OUs below an OU of the run), each run there beside the same
// changes sent as one raw ldapmodify batch. The DC's schema lacks
// targetAddress and mailNickname: there the Office 365 run writes the other
// four attributes.
//
// Usage: bench_sammelkonten [users] [Samba users]
#include "benchumgebung.h"
#include "schule.h"

#include "app/Anmeldezeitenraster.h"
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/userauswahl.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Abteilung.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "bulk/frmSammel_Anzeigename.h"
#include "bulk/frmSammel_Konten.h"
#include "bulk/frmSammel_Loginskript.h"
#include "bulk/frmSammel_Office365.h"
#include "bulk/frmSammel_Passwort.h"
#include "bulk/frmSammel_Workstations.h"
#include "directory/suche.h"
#include "directory/zeitwerte.h"
#include "schritt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// Message boxes answered without a dialog: Yes to the start questions, No
// to the closing questions.
class Antworten : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int stil, const QString&) override
    {
        return stil == MB::YesNo + MB::Exclamation ? MB::AntwortYes : MB::AntwortNo;
    }
};

double sekunden(const QElapsedTimer& t)
{
    return qMax<qint64>(1, t.elapsed()) / 1000.0;
}

// The Samba DC's users in list order, for the raw batches; empty on the
// embedded domain (no reference there).
QStringList g_dns;

// The same changes as one raw ldapmodify batch, one entry per user (the
// program's start, TLS and the bind included), printed as the reference
// before the window's figure. `eintrag` gives the lines after a user's "dn:".
void referenz(const char* was, const std::function<QByteArray(int)>& eintrag)
{
    if (g_dns.isEmpty())
        return;
    QByteArray ldif;
    for (int i = 0; i < g_dns.size(); ++i)
        ldif += "dn: " + g_dns[i].toUtf8() + '\n' + eintrag(i) + '\n';
    QString fehler;
    const qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
    if (!fehler.isEmpty())
        std::fprintf(stderr, "ldapmodify (%s): %s\n", was, qPrintable(fehler));
    std::printf("Samba: Referenz ldapmodify-Stapel, %s: %d User in %.3f s, %.0f User/s\n", was,
                int(g_dns.size()), ms / 1000.0, g_dns.size() * 1000.0 / ms);
}

QByteArray ersetzen(const char* attribut, const QByteArray& wert)
{
    return QByteArray("replace: ") + attribut + '\n' + attribut + ": " + wert + "\n-\n";
}

// Class of user i, as the school spreads them over its 30 OUs.
QByteArray klasseVon(int i)
{
    return klasse(i % 30).toUtf8();
}

template <class T> T& oeffnen(const QStringList& logins)
{
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    Modul.UserAuswahlNeu = true;
    T& f = Form<T>();
    f.zeigen();
    f.Form_Activate();
    return f;
}

template <class T>
void messen(const char* wo, const char* was, const QStringList& logins,
            const std::function<void(T&)>& einstellen)
{
    T& f = oeffnen<T>(logins);
    einstellen(f);
    QElapsedTimer t;
    t.start();
    f.cmdStart_Click();
    const double s = sekunden(t);
    const SammelErgebnis& e = f.letzterLauf();
    std::printf("%s: %s: %d User (%d Fehler) in %.3f s, %.0f User/s\n", wo, was, e.anzahl, e.fehler, s,
                e.anzahl / s);
    FensterRegister::alleEntladen();
}

void alle(const char* wo, const QStringList& logins)
{
    const bool samba = !g_dns.isEmpty();
    messen<frmSammel_Konten>(wo, "Konten deaktiviert, Ablaufdatum", logins, [](frmSammel_Konten& f) {
        f.optKonto_Deaktiviert->click();
        f.optAm->click();
        f.txtExpiration->setText(QStringLiteral("31.07.2027"));
        const QByteArray ablauf =
            QByteArray::number(DatumZuInteger8(QDateTime(QDate(2027, 8, 1), QTime(0, 0))));
        referenz("Konten deaktiviert, Ablaufdatum", [&](int) {
            return "changetype: modify\n" + ersetzen("userAccountControl", "514") +
                   ersetzen("accountExpires", ablauf);
        });
    });
    messen<frmSammel_Abteilung>(wo, "Abteilung gesetzt", logins, [](frmSammel_Abteilung&) {
        referenz("Abteilung gesetzt",
                 [](int i) { return "changetype: modify\n" + ersetzen("department", klasseVon(i)); });
    });
    messen<frmSammel_Loginskript>(wo, "Loginskript gesetzt", logins, [](frmSammel_Loginskript& f) {
        f.txtLoginskript->setText(QStringLiteral("schueler.vbs"));
        referenz("Loginskript gesetzt",
                 [](int) { return "changetype: modify\n" + ersetzen("scriptPath", "schueler.vbs"); });
    });
    messen<frmSammel_Workstations>(wo, "drei Workstations gesetzt", logins, [](frmSammel_Workstations& f) {
        f.chkNurDieseWorkstations->setChecked(true);
        f.chkAlleWorkstations->setChecked(false);
        for (const char* n : {"PC01", "PC02", "PC03"}) {
            f.txtWorkstation->setText(QString::fromLatin1(n));
            f.cmdHinzufuegen_Click();
        }
        referenz("drei Workstations gesetzt",
                 [](int) { return "changetype: modify\n" + ersetzen("userWorkstations", "PC03,PC02,PC01"); });
    });
    messen<frmSammel_Passwort>(
        wo, "komplexe Passwörter und Optionen gesetzt", logins, [](frmSammel_Passwort& f) {
            f.chkPasswort->click();
            f.optKomplex->click();
            f.txtZeichen->setText(QStringLiteral("10"));
            f.txtSonderzeichen->setText(QStringLiteral("#+-"));
            // The password and the two flag options; the
            // descriptor entry of "cannot change" has no raw twin here.
            referenz("Passwort, muss ändern, läuft ab (ohne Sicherheitsbeschreibung)", [](int i) {
                const QString pw = QStringLiteral("\"Kv#%1xQ9z\"").arg(i);
                const QByteArray utf16(reinterpret_cast<const char*>(pw.utf16()), pw.size() * 2);
                return "changetype: modify\nreplace: unicodePwd\nunicodePwd:: " + utf16.toBase64() + "\n-\n" +
                       ersetzen("pwdLastSet", "0") + ersetzen("userAccountControl", "514");
            });
        });
    messen<frmSammel_Anmeldezeiten>(wo, "Anmeldezeiten gesetzt", logins, [](frmSammel_Anmeldezeiten& f) {
        f.raster->LoginzeitenBeschraenken(true);
        f.raster->AlleSetzen(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                f.raster->ZelleSetzen(AnmeldezeitenKnopfInZelle(tag, stunde), true);
        const QByteArray stunden = f.raster->Anmeldezeiten().toBase64();
        referenz("Anmeldezeiten gesetzt", [&](int) {
            return "changetype: modify\nreplace: logonHours\nlogonHours:: " + stunden + "\n-\n";
        });
    });
    // The Office 365 run ends in the result window: its run alone is timed.
    {
        auto& f = oeffnen<frmSammel_Office365>(logins);
        const QStringList muster{QStringLiteral("%Loginname%@schule.de"),
                                 QStringLiteral("SMTP:%givenName%.%sn%@schule.de"),
                                 QStringLiteral("%givenName%.%sn%@schule.de"),
                                 QStringLiteral("SMTP:%givenName%.%sn%@schule.mail.onmicrosoft.com"),
                                 QStringLiteral("%givenName%.%sn%"),
                                 QStringLiteral("de-DE")};
        int angehakt = 0;
        for (int r = 0; r < f.reihen.size(); ++r) {
            // The DC's schema has no targetAddress and mailNickname.
            const bool an = !samba || (r != 3 && r != 4);
            f.reihen[r].kasten->setChecked(an);
            f.reihen[r].feld->setText(muster[r]);
            angehakt += an ? 1 : 0;
        }
        referenz("Office 365: UPN, proxyAddresses, mail, preferredLanguage", [&logins](int i) {
            const QByteArray adresse = "Vorname.Nachname" + QByteArray::number(i) + "@schule.de";
            return "changetype: modify\n" + ersetzen("userPrincipalName", logins[i].toUtf8() + "@schule.de") +
                   ersetzen("proxyAddresses", "SMTP:" + adresse) + ersetzen("mail", adresse) +
                   ersetzen("preferredLanguage", "de-DE");
        });
        QElapsedTimer t;
        t.start();
        f.lauf();
        const double s = sekunden(t);
        const SammelErgebnis& e = f.letzterLauf();
        std::printf("%s: Office 365, %d Attribute gesetzt: %d User (%d Fehler) in %.3f s, %.0f User/s\n", wo,
                    angehakt, e.anzahl, e.fehler, s, e.anzahl / s);
        FensterRegister::alleEntladen();
    }
    // Display names, each object renamed to its name; last, as the names change.
    messen<frmSammel_Anzeigename>(
        wo, "Anzeigename gesetzt und umbenannt", logins, [&logins](frmSammel_Anzeigename& f) {
            f.txtAnzeigename->setText(QStringLiteral("%Nachname% %Vorname%"));
            referenz("Anzeigename gesetzt und umbenannt", [&logins](int i) {
                const QByteArray name =
                    "Ref Nachname" + QByteArray::number(i) + " Vorname" + logins[i].right(1).toUtf8();
                return "changetype: modify\n" + ersetzen("displayName", name) + "\ndn: " + g_dns[i].toUtf8() +
                       "\nchangetype: modrdn\nnewrdn: CN=" + name + "\ndeleteoldrdn: 1\n";
            });
        });
}

bool eingebettet(int anzahlUser)
{
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return false;
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return false;
    SchuleAnlegen(domaene, anzahlUser, 30);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    QStringList logins;
    for (int i = 0; i < anzahlUser; ++i) {
        logins << QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        // First and last name for the Office 365 addresses and the display names.
        AdsObjekt u = AdsBinden(FindUser(logins.last()));
        u.Put(QStringLiteral("givenName"), QStringLiteral("Vorname"));
        u.Put(QStringLiteral("sn"), QStringLiteral("Nachname") + QString::number(i));
        SCHRITT(u.SetInfo());
    }
    AdsFehlerLoeschen();
    alle("Eingebettet", logins);
    AdsBackendSetzen(nullptr);
    return true;
}

bool samba(int anzahlUser)
{
    if (!SambaGestartet())
        return true;
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("sammelkonten-") + Kennung());
    if (ou.isEmpty())
        return false;
    const QString ouDn = AdsBinden(ou).DistinguishedName();
    const QString kennung = Kennung();
    const int anzahlOus = 30;
    QByteArray ldif;
    for (int k = 0; k < anzahlOus; ++k)
        ldif += "dn: OU=" + klasse(k).toUtf8() + "," + ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
    QStringList logins;
    g_dns.clear();
    for (int i = 0; i < anzahlUser; ++i) {
        const QByteArray login = "s" + kennung.toUtf8() + "x" + QByteArray::number(i);
        logins << QString::fromUtf8(login);
        const QByteArray dn =
            "CN=Nachname" + QByteArray::number(i) + "\\, Vorname,OU=" + klasseVon(i) + "," + ouDn.toUtf8();
        g_dns << QString::fromUtf8(dn);
        ldif += "dn: " + dn + "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login +
                "\ngivenName: Vorname\nsn: Nachname" + QByteArray::number(i) + "\n\n";
    }
    QString fehler;
    const qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
    std::printf("Samba: %d User in %d OUs angelegt (%lld ms)\n", anzahlUser, anzahlOus,
                static_cast<long long>(ms));
    const bool ok = fehler.isEmpty();
    if (!ok) {
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    } else {
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        alle("Samba", logins);
    }
    g_dns.clear();
    SambaOuEntfernen(ou);
    AdsBackendSetzen(nullptr);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahlUser = zahl(argc, argv, 1, 1000, 10);
    const int sambaUser = zahl(argc, argv, 2, 1000, 10);
    AppFensterEintragen();
    BulkFensterEintragen();
    Antworten meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    bool ok = eingebettet(anzahlUser);
    ok = samba(sambaUser) && ok;
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
