// The bulk windows for groups, disk quotas and terminal-server settings on a
// school: 1,000 users into three groups (memberships per second), 1,000 quota
// entries and 1,000 terminal-server settings with two folders each (users per
// second), on the embedded domain and its file server; the group run also on
// the test script's Samba DC when it runs (KAV_LDAP_* in the environment),
// there beside the same memberships sent as one raw ldapmodify batch (into
// three other groups). The reference beside each figure: the same users
// bound one by one without a change (the floor of any run that binds each
// user).
//
// Usage: bench_sammelgruppen [users] [OUs] [Samba users]
#include "benchumgebung.h"
#include "schule.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/userauswahl.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Diskquota.h"
#include "bulk/frmSammel_Gruppen.h"
#include "bulk/frmSammel_Terminalserver.h"
#include "directory/kontoname.h"
#include "platform/fileserver/dateiserver.h"
#include "schritt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Every question answered No (the windows stay), other boxes OK.
class ImmerNein : public MeldungsAnzeige {
public:
    // Only the low three bits of `stil` are compared, so flags above them do not hide a Yes/No
    // question. Any other button set gets OK.
    int zeigen(const QString&, int stil, const QString&) override
    {
        return (stil & 7) == MB::YesNo ? MB::AntwortNo : MB::AntwortOK;
    }
};

// Counts at least 1 ms, so callers can divide by the result: an elapsed time of 0 gives 0.001 s
// and not a division by zero.
double sekunden(const QElapsedTimer& t)
{
    return qMax<qint64>(1, t.elapsed()) / 1000.0;
}

// Puts the chosen users where the bulk windows expect them. The list goes both into `Modul` and
// into the separate handover list, the count has to match it, and the flag marks the choice as
// new.
void uebergeben(const QStringList& logins)
{
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;
}

// Fetches a window by name and activates it with the given users. The cast is unchecked, so `name`
// and `T` must belong to the same window. The handover has to come before `Form_Activate()`, which
// is called directly here.
template <class T> T& fenster(const char* name, const QStringList& logins)
{
    auto& f = *static_cast<T*>(FensterHolen(QString::fromLatin1(name)));
    uebergeben(logins);
    f.Form_Activate();
    return f;
}

// The reference: each user bound through its WinNT path.
void referenz(const char* wo, const QStringList& logins)
{
    QElapsedTimer t;
    t.start();
    int gebunden = 0;
    // A user who cannot be bound lowers the count but does not stop the loop. The rate is
    // therefore based on all logins, found or not.
    for (const QString& l : logins)
        gebunden += AdsBinden(WinntUserPfad(Modul.Domaene, l)).gueltig() ? 1 : 0;
    AdsFehlerLoeschen();
    const double s = sekunden(t);
    std::printf("%s: Referenz %d User einzeln gebunden (%d gefunden) in %.3f s, %.0f User/s\n", wo,
                int(logins.size()), gebunden, s, logins.size() / s);
}

// The group run; false when a pair failed.
bool gruppenMessen(const char* wo, const QStringList& logins, const QStringList& gruppen)
{
    auto& f = fenster<frmSammel_Gruppen>("frmSammel_Gruppen", logins);
    // Replaces whatever the list held, so that the run covers exactly the given groups and the
    // pair count below is right.
    f.lstExportGruppen->clear();
    f.lstExportGruppen->addItems(gruppen);
    QElapsedTimer t;
    t.start();
    // `click()` emits its signal synchronously, so directly connected handlers have returned
    // before the time is read.
    f.cmdStart->click();
    const double s = sekunden(t);
    // One pair per user and group: 1,000 users and 3 groups make 3,000. Failed pairs count towards
    // the rate as well.
    const int paare = int(logins.size() * gruppen.size());
    std::printf("%s: %d User in %d Gruppen aufgenommen (%d Fehler) in %.3f s, %.0f Mitgliedschaften/s\n", wo,
                int(logins.size()), int(gruppen.size()), f.letzterGruppenlauf().fehler, s, paare / s);
    FensterRegister::alleEntladen();
    return f.letzterGruppenlauf().fehler == 0;
}

bool eingebettet(int anzahlUser, int anzahlOus)
{
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path(), true))
        return false;
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return false;
    SchuleAnlegen(domaene, anzahlUser, anzahlOus);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.SetaclVerwenden = true;
    KontenAnlegen(AdsBinden(domaene), QStringLiteral("group"), 3, QStringLiteral("bg"));
    // The names are rebuilt here, not returned by the calls that made the accounts. They must keep
    // the same pattern of prefix and five digits, such as s00000 and bg00000, or the windows would
    // be given unknown names.
    QStringList logins, gruppen;
    for (int i = 0; i < anzahlUser; ++i)
        logins << QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
    for (int i = 0; i < 3; ++i)
        gruppen << QStringLiteral("bg%1").arg(i, 5, 10, QChar(u'0'));
    referenz("Eingebettet", logins);
    bool ok = gruppenMessen("Eingebettet", logins, gruppen);

    {
        auto& f = fenster<frmSammel_Diskquota>("frmSammel_Diskquota", logins);
        f.chkDiskquota->setChecked(true);
        // Matching by the start finds the drive even if its entry has more text after "D:".
        // Without a match `findText` gives -1, which leaves the box with no selection.
        f.Drive1->setCurrentIndex(f.Drive1->findText(QStringLiteral("D:"), Qt::MatchStartsWith));
        QElapsedTimer t;
        t.start();
        f.cmdStart->click();
        const double s = sekunden(t);
        std::printf("Eingebettet: %d Diskquotas gesetzt (%d Fehler) in %.3f s, %.0f User/s\n", anzahlUser,
                    f.letzterLauf().fehler, s, anzahlUser / s);
        // The error count is read before the windows are unloaded. An earlier failure is kept in
        // `ok`, yet the next window is still measured.
        ok = ok && f.letzterLauf().fehler == 0;
        FensterRegister::alleEntladen();
    }

    {
        Dateiserver& fs = DateiserverAktiv();
        // Both target folders and their shares are set up before the timer starts, because the UNC
        // paths entered below lead through them.
        for (const QString& n : {QStringLiteral("TSHomes"), QStringLiteral("TSProfile")}) {
            SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\") + n, QStringLiteral("DC01")));
            SCHRITT(fs.freigabeAnlegen(QStringLiteral("DC01"),
                                       Freigabe{n, QStringLiteral("D:\\") + n, {}, -1, 0}));
        }
        auto& f = fenster<frmSammel_Terminalserver>("frmSammel_Terminalserver", logins);
        // The placeholders are entered unexpanded. Home folders are grouped by OU, while the
        // profiles lie directly below their share.
        f.txtTSHomePfad->setText(QStringLiteral("\\\\DC01\\TSHomes\\%OU%\\%username%"));
        f.txtTSProfilPfad->setText(QStringLiteral("\\\\DC01\\TSProfile\\%username%"));
        QElapsedTimer t;
        t.start();
        f.cmdStart->click();
        const double s = sekunden(t);
        const int fehlschlaege = int(f.letzteFehlschlaege().size());
        std::printf("Eingebettet: %d Terminalserver-Einstellungen mit je 2 Ordnern (%d ohne) in %.3f s, %.0f "
                    "User/s\n",
                    anzahlUser, fehlschlaege, s, anzahlUser / s);
        ok = ok && fehlschlaege == 0;
        FensterRegister::alleEntladen();
    }
    // The global backends are reset while `ordner` still exists, as the temporary folder is
    // deleted on return. The Samba run that follows then starts without them.
    AdsBackendSetzen(nullptr);
    DateiserverSetzen(nullptr);
    return ok;
}

bool samba(int anzahlUser, int anzahlOus)
{
    // A Samba DC that is not running counts as success, so the embedded figures alone can give
    // exit code 0.
    if (!SambaGestartet())
        return true;
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("sammelkonten-") + Kennung());
    if (ou.isEmpty())
        return false;
    const QString ouDn = AdsBinden(ou).DistinguishedName();
    // Account names must be unique in the whole domain, not just in the OU, so the run's
    // identifier goes into each login and group name.
    const QString kennung = Kennung();
    QByteArray ldif;
    // The OUs come first in the batch because a directory server refuses an entry whose parent
    // does not exist yet. The blank line ends each record.
    for (int k = 0; k < anzahlOus; ++k)
        ldif += "dn: OU=" + klasse(k).toUtf8() + "," + ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
    QStringList logins, gruppen;
    QByteArrayList userDns, referenzGruppen;
    // Users are dealt out to the OUs in turn: with 30 OUs, user 31 goes to `klasse(1)`. The window
    // later works with the logins and the raw batch with the DNs, so both lists are filled
    // together. The backslash keeps the comma inside the CN from ending that part of the DN.
    for (int i = 0; i < anzahlUser; ++i) {
        const QString login = QStringLiteral("s") + kennung + u'x' + QString::number(i);
        logins << login;
        userDns << "CN=Nachname" + QByteArray::number(i) +
                       "\\, Vorname,OU=" + klasse(i % anzahlOus).toUtf8() + "," + ouDn.toUtf8();
        ldif += "dn: " + userDns.last() +
                "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login.toUtf8() + "\n\n";
    }
    // Three groups for the window, three for the raw batch.
    for (int g = 0; g < 6; ++g) {
        // Groups 0 to 2 go to the window by name, 3 to 5 to the raw batch by DN. Sharing them
        // would not work, since LDAP rejects adding a member that is already there.
        const QString name = QStringLiteral("g") + kennung + u'x' + QString::number(g);
        const QByteArray dn = "CN=" + name.toUtf8() + "," + ouDn.toUtf8();
        if (g < 3)
            gruppen << name;
        else
            referenzGruppen << dn;
        ldif +=
            "dn: " + dn + "\nchangetype: add\nobjectClass: group\nsAMAccountName: " + name.toUtf8() + "\n\n";
    }
    QString fehler;
    const qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
    std::printf("Samba: %d User in %d OUs und 3 Gruppen angelegt (%lld ms)\n", anzahlUser, anzahlOus,
                static_cast<long long>(ms));
    bool ok = fehler.isEmpty();
    if (!ok) {
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    } else {
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        referenz("Samba", logins);
        // The same memberships as the window's run, one change per group and user.
        QByteArray stapel;
        // The line with a single "-" closes the modification and the blank line closes the record.
        // Three groups and 1,000 users give 3,000 records.
        for (const QByteArray& g : std::as_const(referenzGruppen))
            for (const QByteArray& u : std::as_const(userDns))
                stapel += "dn: " + g + "\nchangetype: modify\nadd: member\nmember: " + u + "\n-\n\n";
        const qint64 refMs = LdapmodifyStapel(SambaEinstellungAusUmgebung(), stapel, &fehler);
        const int paare = int(userDns.size() * referenzGruppen.size());
        std::printf("Samba: Referenz ldapmodify-Stapel, %d User in %d Gruppen aufgenommen in %.3f s, %.0f "
                    "Mitgliedschaften/s%s\n",
                    int(userDns.size()), int(referenzGruppen.size()), refMs / 1000.0, paare * 1000.0 / refMs,
                    fehler.isEmpty() ? "" : " (Fehler)");
        if (!fehler.isEmpty())
            std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
        // The window's run alone decides the result; an error in the raw batch above is printed
        // but does not change `ok`.
        ok = gruppenMessen("Samba", logins, gruppen);
    }
    // Reached after a failed setup too, so entries from a partly applied batch do not stay in the
    // shared domain.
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
    const int anzahlOus = zahl(argc, argv, 2, 30, 3);
    const int sambaUser = zahl(argc, argv, 3, 1000, 10);
    // The windows are registered before either run, because `fenster()` asks for them by name.
    AppFensterEintragen();
    BulkFensterEintragen();
    ImmerNein meldungen;
    // The display is passed as a pointer to a local object, so it is set back to null before
    // `main` returns.
    MeldungsAnzeigeSetzen(&meldungen);
    bool ok = eingebettet(anzahlUser, anzahlOus);
    // `samba()` stands on the left of `&&` so that it runs even after a failed embedded run. The
    // OU count is about one per 33 users: 1,000 give 30, and fewer than 33 would give 0, which
    // `qMax` raises to 1 because the count is used as a divisor.
    ok = samba(sambaUser, qMax(1, sambaUser / 33)) && ok;
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
