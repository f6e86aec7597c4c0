// The account windows of the bulk changes over 1,000 users: accounts
// disabled with an expiry date, a department, a logon script, three
// workstations, generated passwords with their options and logon hours;
// users changed per second for each, on the embedded domain
// and, when the test script's Samba DC is running (KAV_LDAP_* in the
// environment), on a school of its own there (users in 30 OUs below an OU of
// the run).
//
// Usage: bench_sammelkonten [users] [Samba users]
#include "benchumgebung.h"
#include "schule.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/userauswahl.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Abteilung.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "bulk/frmSammel_Konten.h"
#include "bulk/frmSammel_Loginskript.h"
#include "bulk/frmSammel_Passwort.h"
#include "bulk/frmSammel_Workstations.h"
#include "users/Anmeldezeitenraster.h"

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
    messen<frmSammel_Konten>(wo, "Konten deaktiviert, Ablaufdatum", logins, [](frmSammel_Konten& f) {
        f.optKonto_Deaktiviert->click();
        f.optAm->click();
        f.txtExpiration->setText(QStringLiteral("31.07.2027"));
    });
    messen<frmSammel_Abteilung>(wo, "Abteilung gesetzt", logins, [](frmSammel_Abteilung&) {});
    messen<frmSammel_Loginskript>(wo, "Loginskript gesetzt", logins, [](frmSammel_Loginskript& f) {
        f.txtLoginskript->setText(QStringLiteral("schueler.vbs"));
    });
    messen<frmSammel_Workstations>(wo, "drei Workstations gesetzt", logins, [](frmSammel_Workstations& f) {
        f.chkNurDieseWorkstations->setChecked(true);
        f.chkAlleWorkstations->setChecked(false);
        for (const char* n : {"PC01", "PC02", "PC03"}) {
            f.txtWorkstation->setText(QString::fromLatin1(n));
            f.cmdHinzufuegen_Click();
        }
    });
    messen<frmSammel_Passwort>(wo, "komplexe Passwörter und Optionen gesetzt", logins,
                               [](frmSammel_Passwort& f) {
                                   f.chkPasswort->click();
                                   f.optKomplex->click();
                                   f.txtZeichen->setText(QStringLiteral("10"));
                                   f.txtSonderzeichen->setText(QStringLiteral("#+-"));
                               });
    messen<frmSammel_Anmeldezeiten>(wo, "Anmeldezeiten gesetzt", logins, [](frmSammel_Anmeldezeiten& f) {
        f.raster->LoginzeitenBeschraenken(true);
        f.raster->AlleSetzen(false);
        for (int tag = 1; tag <= 5; ++tag)
            for (int stunde = 7; stunde < 17; ++stunde)
                f.raster->ZelleSetzen(AnmeldezeitenKnopfInZelle(tag, stunde), true);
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
    for (int i = 0; i < anzahlUser; ++i)
        logins << QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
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
    for (int i = 0; i < anzahlUser; ++i) {
        const QByteArray login = "s" + kennung.toUtf8() + "x" + QByteArray::number(i);
        logins << QString::fromUtf8(login);
        ldif += "dn: CN=Nachname" + QByteArray::number(i) +
                "\\, Vorname,OU=" + klasse(i % anzahlOus).toUtf8() + "," + ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login + "\n\n";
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
    const int anzahlUser = zahl(argc, argv, 1, 1000);
    const int sambaUser = zahl(argc, argv, 2, 1000);
    AppFensterEintragen();
    BulkFensterEintragen();
    Antworten meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    bool ok = eingebettet(anzahlUser);
    ok = samba(sambaUser) && ok;
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
