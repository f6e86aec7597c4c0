// The user import run (accounts only): pupils of a class export through the
// import window's start button into their class OUs, in the embedded domain
// and, when the test script's Samba DC runs (KAV_LDAP_URI set), in an OU of
// that domain, where the same adds also go through ldapmodify in one batch
// as bench_ldap does (the time includes its start, TLS and bind). Then the
// duplicate check of the file over 10,000 rows, beside the row-by-row
// comparison it replaces. Then the whole account: the same pupils with a
// password, the account options and two groups (their class group and one
// chosen group), with the names of the realistic school of the tests, beside
// one ldapmodify batch of the same writes the run sends (the user with its
// password and account options in the add, two member adds), both sides'
// directory writes counted and printed per pupil; goal: a ratio of at least
// 1.0. The run's end state is read back by the LDAP tools (every account, in
// its class group and the chosen group): a run whose work the directory
// refused measured nothing.
// Last the complete pupil on the Samba DC: account, password, options, two
// groups and a home folder with rights and share on the DC's file service over
// SMB, with the folder part per user and the ratio to the ldapmodify batch;
// then the folder part at 100 and at 1,000 shares on the server beside the
// same folder, rights and share calls in one batch through Samba's Python
// bindings (goal: within 1.5 times the batch).
// Each DC part checks that the run made every account (and folder and share)
// the raw batch makes, and all the DC part made (OUs with their accounts and
// groups, folders, shares, the import runs' records) is removed at its end,
// also when it fails (dcaufraeumen.h).
//   bench_import [pupils] [ldap-pupils, e.g. 20,100] [complete-run-pupils (0: none)]
// (several ldap sizes in one invocation: each measured, then per pupil side
// by side; the complete run takes the largest unless given;
// KAV_BENCH_VERWEIGERN=1: the DC refuses the member adds to the chosen group,
// the benchmark must end with "Nichts gemessen"; KAV_BENCH_KLEIN=1 ignores the
// arguments: every size at its smallest, the complete run included, its
// shares filled to 100 only)
#include "../tests/support/schulgenerator.h"
#include "benchumgebung.h"
#include "dcaufraeumen.h"
#include "nachlese.h"
#include "smbstapel.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/passwortoptionen.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/smb.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "platform/ldap/ldapverbindung.h"
#include "schritt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kKlassen = 40;
// Home base of the run with folders ("\\server\share\"); empty: accounts only.
QString g_homeBasis;

// No summary, start confirmed, no log viewer; every other box confirmed.
class Bediener : public MeldungsAnzeige {
public:
    int zeigen(const QString& text, int, const QString&) override
    {
        if (text.startsWith(QStringLiteral("Zusammenfassung")) ||
            text.startsWith(QStringLiteral("Wollen Sie")) ||
            text.startsWith(QStringLiteral("Es sind Fehler")))
            return MB::AntwortNo;
        return MB::AntwortYes;
    }
};

QString klasse(int k)
{
    return QStringLiteral("%1%2").arg(5 + k / 8).arg(QChar(u'a' + k % 8));
}

// The class OUs below the container (an ADsPath).
void klassenAnlegen(const QString& container)
{
    AdsObjekt c = AdsBinden(container);
    for (int k = 0; k < kKlassen; ++k) {
        AdsObjekt ou = c.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse(k));
        SCHRITT(ou.SetInfo());
    }
}

// Runs the import of `anzahl` pupils into the class OUs below the container;
// gives the time in ms and the count of created rows.
qint64 importieren(const QString& container, int anzahl, const QString& vorsilbe, int* angelegt)
{
    // The windows load first: loading the settings window applies its defaults.
    frmImport& e = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    auto& m = Modul;
    BenutzerimportFelderSetzen();
    m.Feldzuordnungen[1].Spalte = 1;
    m.Feldzuordnungen[3].Spalte = 2;
    m.Feldzuordnungen[4].Spalte = 3;
    m.Feldzuordnungen[6].Spalte = 4;
    m.Feldzuordnungen[5].Spalte = 5;
    m.KonfigurationGeladen = true;
    m.KlassenOUAnlegen = true;
    m.ImportDaten.clear();
    t.Grid1->setColumnCount(6);
    t.Grid1->setRowCount(anzahl + 1);
    for (int i = 0; i < anzahl; ++i) {
        ImportDatenzeile z;
        z.Felder = QStringList{vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0')),
                               QStringLiteral("Nachname%1").arg(i), QStringLiteral("Vorname"),
                               klasse(i % kKlassen), QStringLiteral("01.02.2012")};
        m.ImportDaten << z;
        auto* h = new QTableWidgetItem;
        h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        h->setCheckState(Qt::Checked);
        t.Grid1->setItem(i + 1, 0, h);
    }
    m.UserAuswahlAnzahl = anzahl;
    m.Importdatei = QStringLiteral("bench.txt");
    t.chkUmlaute->setChecked(false);
    t.optLaufendeNummer->setChecked(true);
    e.txtContainer->setText(container);
    e.txtLogfile->setText(QStringLiteral("bench.log"));
    e.chkCreateHome->setChecked(!g_homeBasis.isEmpty());
    e.txtHome->setText(g_homeBasis);
    e.optFull_User->setChecked(true);
    e.optHiddenShare->setChecked(true);
    e.optNoUserLimit->setChecked(true);
    e.chkCreateProfile->setChecked(false);
    e.chkDiskquota->setChecked(false);
    e.chkPasswort->setChecked(false); // accounts only: no password the policy could refuse
    QElapsedTimer uhr;
    uhr.start();
    t.cmdStart->click();
    const qint64 ms = qMax<qint64>(1, uhr.elapsed());
    *angelegt = LetzterImportlauf() ? LetzterImportlauf()->AngelegtAnzahl : 0;
    return ms;
}

void zeile(const char* was, int anzahl, qint64 ms, int angelegt)
{
    std::printf("%s: %d Schüler in %lld ms durch den Importlauf (%d angelegt): %.1f User je Sekunde\n", was,
                anzahl, static_cast<long long>(ms), angelegt, anzahl * 1000.0 / double(ms));
}

// The domain's DNS name from its DN (DC=schule,DC=test: schule.test), the
// suffix of the accounts' user principal names.
QByteArray dnsName(const QString& dn)
{
    QStringList teile;
    for (const QString& rdn : dn.split(u','))
        if (rdn.trimmed().startsWith(QStringLiteral("DC="), Qt::CaseInsensitive))
            teile << rdn.trimmed().mid(3);
    return teile.join(u'.').toLower().toUtf8();
}

// The same adds in one LDIF file through ldapmodify, each account with the
// attributes the run gives it (names, class, display name, birth date, user
// principal name, account options).
qint64 mitLdapmodify(const LdapEinstellung& e, const QString& ouDn, const QString& vorsilbe, int anzahl,
                     bool* ok)
{
    QByteArray f;
    const QByteArray upn = '@' + dnsName(ouDn);
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray login = (vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'))).toUtf8();
        const QByteArray k = klasse(i % kKlassen).toUtf8();
        f.append("dn: CN=" + login + ",OU=" + k + "," + ouDn.toUtf8() +
                 "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login + "\nsn: Nachname" +
                 QByteArray::number(i) + "\ngivenName: Vorname\ndescription: " + k + "\ndisplayName: " + login +
                 "\ndepartment: " + k + "\nemployeeID: 01.02.2012\nuserPrincipalName: " + login + upn +
                 "\nuserAccountControl: 544\n\n");
    }
    QString fehler;
    const qint64 ms = LdapmodifyStapel(e, f, &fehler);
    *ok = fehler.isEmpty();
    if (!*ok)
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    return ms;
}

// The row-by-row comparison of every chosen row with every later row.
void dublettenPaarweise(QStringList& logins)
{
    for (int i = 0; i < logins.size(); ++i) {
        if (logins.at(i).isEmpty())
            continue;
        int n = 0;
        for (int j = i + 1; j < logins.size(); ++j)
            if (logins.at(j).trimmed() == logins.at(i).trimmed()) {
                ++n;
                logins[j] =
                    (logins.at(j).size() <= 19 ? logins.at(j) : logins.at(j).left(19)) + QString::number(n);
            }
    }
}

void dublettencheck()
{
    // 10,000 logins of 8,000 names: every fifth name comes twice, with no
    // name ending in a digit, so both ways must give the same table.
    QStringList logins;
    for (int i = 0; i < 10000; ++i)
        logins << QStringLiteral("schueler.%1x").arg(i % 8000);
    const QList<bool> gewaehlt(logins.size(), true);
    QStringList indexiert = logins;
    QElapsedTimer t;
    t.start();
    const QString text = DublettenNummerieren(indexiert, gewaehlt);
    const qint64 msIndex = t.elapsed();
    QStringList paarweise = logins;
    t.restart();
    dublettenPaarweise(paarweise);
    const qint64 msPaar = t.elapsed();
    std::printf("Dublettencheck über %lld Zeilen: %lld ms, %lld Umbenennungen; "
                "paarweiser Vergleich: %lld ms; gleiche Ergebnisse: %s\n",
                static_cast<long long>(logins.size()), static_cast<long long>(msIndex),
                static_cast<long long>(text.count(QStringLiteral("\r\n"))), static_cast<long long>(msPaar),
                indexiert == paarweise ? "ja" : "NEIN");
}

const QString Kennwort = QStringLiteral("Herbst-2026!x");

// The names of the realistic school of the tests, pupil i of `anzahl`
// (pupils with a class; the school's odd rows left out).
const SchulSchueler& schulname(int i)
{
    static const QList<SchulSchueler> namen = [] {
        QList<SchulSchueler> l;
        for (const SchulSchueler& p : SchuleErzeugen(false).schueler)
            if (!p.klasse.isEmpty() && p.nachname.size() <= 64)
                l << p;
        return l;
    }();
    return namen.at(i % namen.size());
}

void kontenZeigen(const char* domaene, int anzahl, int gut, qint64 ms)
{
    std::printf(
        "%s: %d Schüler importiert (Passwort, Kontooptionen, Klassengruppe und eine gewählte Gruppe) in "
        "%lld ms (%d ohne Fehler): %.1f User je Sekunde\n",
        domaene, anzahl, static_cast<long long>(ms), gut, anzahl * 1000.0 / double(ms));
}

// The same writes as one ldapmodify batch: the class group made (gruppe1,
// as the run makes its class's group), then per pupil the user with the
// attributes the run gives it (names, class, display name, user principal
// name, password and account options, all in the add, as the run sends
// them, with the security descriptor `sd` for "cannot change the password"
// where the run's adds carry one) and the two member adds (the class group
// and the chosen group gruppe2, which stands). The time includes the
// program's start, TLS and the bind; `schreib` gets the batch's writes.
qint64 ldapmodifyBatch(const LdapEinstellung& e, const QString& ouDn, const QString& gruppe1,
                       const QString& gruppe2, const QString& klasse, const QString& vorsilbe, int anzahl,
                       const QByteArray& sd, bool* ok, int* schreib)
{
    const QByteArray sdZeile = sd.isEmpty() ? QByteArray() : "nTSecurityDescriptor:: " + sd.toBase64() + '\n';
    QByteArray f;
    const QByteArray pw = LdapVerbindung::unicodePwd(Kennwort).toBase64();
    const QByteArray g1 = ("CN=" + gruppe1 + u',' + ouDn).toUtf8();
    const QByteArray g2 = ("CN=" + gruppe2 + u',' + ouDn).toUtf8();
    const QByteArray upn = '@' + dnsName(ouDn);
    const QByteArray k = klasse.toUtf8();
    // A global security group, as the run makes it.
    f.append("dn: " + g1 + "\nchangetype: add\nobjectClass: group\nsAMAccountName: " + gruppe1.toUtf8() +
             "\ngroupType: -2147483646\ndescription: Gruppe - angelegt von Kavrilon 2023\n\n");
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray login = (vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'))).toUtf8();
        const QByteArray dn = "CN=" + login + "," + ouDn.toUtf8();
        f.append("dn: " + dn + "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login + "\n" +
                 LdifZeile("givenName", schulname(i).vorname) + LdifZeile("sn", schulname(i).nachname) +
                 "description: " + k + "\ndisplayName: " + login + "\ndepartment: " + k +
                 "\nuserPrincipalName: " + login + upn + "\nunicodePwd:: " + pw +
                 "\nuserAccountControl: 66048\n" + sdZeile + '\n');
        f.append("dn: " + g1 + "\nchangetype: modify\nadd: member\nmember: " + dn + "\n-\n\n");
        f.append("dn: " + g2 + "\nchangetype: modify\nadd: member\nmember: " + dn + "\n-\n\n");
    }
    *schreib = LdifSchreibvorgaenge(f);
    QString fehler;
    const qint64 ms = LdapmodifyStapel(e, f, &fehler);
    *ok = fehler.isEmpty();
    if (!*ok)
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    return ms;
}

// The descriptor the run's adds carry for "cannot change the password": that
// of its account `login` below `ouDn` (one past its first, which gets it
// by a change) without its inherited entries; empty when it denies nothing.
QByteArray sdDerLaufadds(const QString& ouDn, const QString& login)
{
    AdsObjekt konto = AdsBinden(QStringLiteral("LDAP://CN=") + login + u',' + ouDn);
    const QByteArray sd = konto.gueltig() ? konto.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()
                                          : QByteArray();
    AdsFehlerLoeschen();
    return PasswortAendernVerweigert(sd).value_or(false) ? PasswortAendernVorlage(sd, true) : QByteArray();
}

// The pupils vorsilbe + "s00000"... below `basisDn` as the import is to leave
// them, read back by the LDAP tools: each account in the class group and the
// chosen group.
Nachlese importNachlesen(const QString& basisDn, const QString& vorsilbe, int anzahl, const QStringList& gruppen)
{
    const Endstand ist = DcEndstandLesen(basisDn);
    QList<KontoSoll> soll;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        soll << KontoSoll{ist.logins.value(login.toLower(), QStringLiteral("fehlt:") + login), gruppen, {}, false};
    }
    return Nachlesen(soll, ist);
}

AdsObjekt anlegen(const QString& container, const QString& klasse, const QString& rdn,
                  const QString& sam = {})
{
    AdsObjekt o = AdsBinden(container).Create(klasse, rdn);
    if (!sam.isEmpty())
        o.Put(QStringLiteral("sAMAccountName"), sam);
    if (!o.SetInfo())
        std::fprintf(stderr, "%s nicht angelegt: %s\n", qPrintable(rdn), qPrintable(o.Fehlertext()));
    return AdsBinden(o.ADsPath());
}

} // namespace

// The same pupils once more with a home folder each (rights for the user, the
// local system and the Administrator, a hidden share) on the embedded file
// server: the folder part per user beside the accounts-only run.
void homeordnerLauf(int anzahl, qint64 msOhneOrdner)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString server = fs.lokalerRechner();
    if (!fs.ordnerErstellen(QStringLiteral("D:\\BenchHomes"), server).ok() ||
        fs.freigabeAnlegen(
            server, Freigabe{QStringLiteral("BenchHomes"), QStringLiteral("D:\\BenchHomes"), {}, -1, 0}) !=
            0) {
        std::printf("Homeordner: Freigabe nicht angelegt, übersprungen\n");
        return;
    }
    AdsObjekt ou = AdsBinden(AdsNamespaceLdap().value(0))
                       .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=SchuelerMitHome"));
    SCHRITT(ou.SetInfo());
    klassenAnlegen(ou.ADsPath());
    g_homeBasis = QStringLiteral("\\\\") + server + QStringLiteral("\\BenchHomes\\");
    int angelegt = 0;
    const qint64 ms = importieren(ou.ADsPath(), anzahl, QStringLiteral("h"), &angelegt);
    g_homeBasis.clear();
    FensterRegister::alleEntladen();
    zeile("Eingebettet mit Homeordner, Rechten und Freigabe", anzahl, ms, angelegt);
    std::printf("Ordnerteil je User: %.2f ms (Lauf mit Ordnern %lld ms, ohne %lld ms)\n",
                double(ms - msOhneOrdner) / double(qMax(1, anzahl)), static_cast<long long>(ms),
                static_cast<long long>(msOhneOrdner));
}

// ---------------------------------------------------------------- complete run on the Samba DC

// Pupils of one class with password, account options, their class group and
// one chosen group, and (homeBasis not empty) a home folder each with rights
// for the user, the system and the administrators and a hidden share.
qint64 komplettImportieren(const QString& container, const QString& klasse, const QString& gruppe, int anzahl,
                           const QString& vorsilbe, const QString& homeBasis, int* gut)
{
    auto& m = Modul;
    frmImport& e = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    e.txtContainer->setText(container);
    e.txtLogfile->setText(QStringLiteral("bench.log"));
    e.chkCreateHome->setChecked(!homeBasis.isEmpty());
    e.txtHome->setText(homeBasis);
    e.optFull_User->setChecked(true);
    e.optHiddenShare->setChecked(true);
    e.optNoUserLimit->setChecked(true);
    e.chkCreateProfile->setChecked(false);
    e.chkDiskquota->setChecked(false);
    e.chkPasswort->setChecked(true);
    e.optFest->setChecked(true);
    e.txtPasswort->setText(Kennwort);
    e.chkPW_aendern->setChecked(true);
    e.chkPW_laeuftnieab->setChecked(true);
    e.chkPW_naechstesLogin->setChecked(false);
    e.chkAlleWorkstations->setChecked(true);
    e.lstExportGruppen->clear();
    e.lstExportGruppen->addItem(gruppe);
    t.optLaufendeNummer->setChecked(true);
    t.chkUmlaute->setChecked(false);
    m.KlassenOUAnlegen = false;
    m.HomesStrukturieren = false;
    m.Klassenliste[1] = klasse;
    m.KlassengruppeAnlegen = true;
    m.Konfiguration[140] = container;
    m.Konfiguration[144] = QStringLiteral("gg_");
    m.Konfiguration[145] = QStringLiteral("False");
    BenutzerimportFelderSetzen();
    m.Feldzuordnungen[1].Spalte = 1;
    m.Feldzuordnungen[3].Spalte = 2;
    m.Feldzuordnungen[4].Spalte = 3;
    m.Feldzuordnungen[6].Spalte = 4;
    m.KonfigurationGeladen = true;
    m.ImportDaten.clear();
    t.Grid1->clear();
    t.Grid1->setColumnCount(5);
    t.Grid1->setRowCount(anzahl + 1);
    for (int i = 0; i < anzahl; ++i) {
        ImportDatenzeile z;
        z.Felder = {vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0')), schulname(i).nachname,
                    schulname(i).vorname, klasse};
        m.ImportDaten << z;
        auto* h = new QTableWidgetItem;
        h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        h->setCheckState(Qt::Checked);
        t.Grid1->setItem(i + 1, 0, h);
    }
    m.UserAuswahlAnzahl = anzahl;
    m.Importdatei = QStringLiteral("komplett.txt");
    QElapsedTimer uhr;
    uhr.start();
    t.cmdStart->click();
    const qint64 ms = qMax<qint64>(1, uhr.elapsed());
    const Importlauf* lauf = LetzterImportlauf();
    *gut = lauf ? lauf->AngelegtAnzahl - lauf->FehlgeschlagenAnzahl : 0;
    if (lauf && lauf->FehlerGesamt > 0)
        std::fprintf(stderr, "%d Warnungen: %s\n", lauf->FehlerGesamt,
                     qPrintable(lauf->Fehlertexte.left(400)));
    return ms;
}

// Imports `anzahl` pupils of class `klasse` into the container without home
// folders; gives the milliseconds of the run and the number of accounts that
// came out well.
qint64 kontenImportieren(const QString& container, const QString& klasse, const QString& gruppe, int anzahl,
                         const QString& vorsilbe, int* gut)
{
    return komplettImportieren(container, klasse, gruppe, anzahl, vorsilbe, QString(), gut);
}

// ---------------------------------------------------------------- the folder part in one batch

// The same folder, rights and share calls as the run's folder part, for many
// pupils in one process through Samba's Python bindings: per pupil a folder
// below the base, its access list (the pupil, the system, the
// administrators; protected) and a hidden share with Everyone's access.
// "leer" pupils without SID make plain shares (to fill the server).
const char* const kSmbStapel = R"PY(
if a.get("loeschen"):
    # The share service knows the shares another process made once it listed them.
    ctr = srvsvc.NetShareInfoCtr()
    ctr.level = 0
    ctr.ctr = srvsvc.NetShareCtr0()
    srv.NetShareEnumAll(unc, ctr, 0xFFFFFFFF, 0)
for p in a["schueler"]:
    if a.get("loeschen"):
        srv.NetShareDel(unc, p["freigabe"], 0)
        continue
    conn.mkdir(p["ordner"])
    if p.get("sid"):
        rechte(p["ordner"], p["sid"])
    freigabe(p["freigabe"], p["ordner"], "Home")
print("ok")
)PY";

struct StapelSchueler {
    QString ordner;   // below the drive share D$, "\" between the parts
    QString freigabe; // the share's name
    QString sid;      // empty: a plain share without rights of its own
};

// Runs the batch; the milliseconds (the interpreter's start and the
// connections included), or -1 (said on stderr).
qint64 smbStapel(const QString& server, const QString& domaenenSid, const QList<StapelSchueler>& schueler,
                 bool loeschen = false)
{
    QJsonArray liste;
    for (const StapelSchueler& p : schueler)
        liste.append(QJsonObject{{QStringLiteral("ordner"), p.ordner},
                                 {QStringLiteral("freigabe"), p.freigabe},
                                 {QStringLiteral("sid"), p.sid}});
    return SmbStapelAusfuehren(kSmbStapel, {{QStringLiteral("server"), server},
                                            {QStringLiteral("domsid"), domaenenSid},
                                            {QStringLiteral("schueler"), liste},
                                            {QStringLiteral("loeschen"), loeschen}});
}

// Shares on the server: fills up to `ziel` with plain shares of folders
// below `wurzel` (named fuell<kennung>_<n>); the names made go into `gemacht`.
void freigabenAuffuellen(const QString& server, const QString& domaenenSid, const QString& wurzelRelativ,
                         const QString& kennung, int ziel, QStringList& gemacht)
{
    const int jetzt = int(DateiserverAktiv().freigaben(server).size());
    QList<StapelSchueler> neu;
    for (int i = jetzt; i < ziel; ++i) {
        const QString name = QStringLiteral("fuell%1_%2").arg(kennung).arg(gemacht.size() + neu.size());
        neu << StapelSchueler{wurzelRelativ + u'\\' + name, name, {}};
    }
    if (neu.isEmpty())
        return;
    QElapsedTimer t;
    t.start();
    if (smbStapel(server, domaenenSid, neu) < 0)
        return;
    for (const StapelSchueler& p : neu)
        gemacht << p.freigabe;
    std::printf("Samba-DC: %lld Freigaben zum Auffüllen auf %d angelegt (%lld ms)\n",
                static_cast<long long>(neu.size()), ziel, static_cast<long long>(t.elapsed()));
}

// The whole pupil on the Samba domain controller, its file service over SMB
// as the home server, wired as at start-up (directory, file server, account
// names): the run with home folders, the same run without them (the folder
// part per user) and one ldapmodify batch of the same directory adds.
// False when a run or batch did not do all its work.
bool sambaKomplettLauf(int anzahl, DcAufraeumen& dc)
{
    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI") || anzahl <= 0)
        return true;
    Bediener bediener;
    MeldungsAnzeigeSetzen(&bediener);
    BenchKennwort kennwort;
    LdapKennwortAbfrageSetzen(&kennwort);
    QTemporaryDir programm(dc.ordnerVorlage());
    ProgrammpfadSetzen(programm.path());
    QDir(programm.path()).mkpath(QStringLiteral("Logs/Debug"));
    LdapEinstellungsdateiSetzen(programm.filePath(QStringLiteral("Kavrilon.ini")));
    LdapEinstellung e = SambaEinstellungAusUmgebung();
    e.zeitlimitSekunden = 900;
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    const auto ende = [&] {
        FensterRegister::alleEntladen();
        LdapKennwortAbfrageSetzen(nullptr);
        MeldungsAnzeigeSetzen(nullptr);
    };
    if (!LdapEinstellungSchreiben(e) || !PlattformEinrichten() ||
        !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
        std::fprintf(stderr, "Samba-DC komplett: Verzeichnis oder SMB-Dateiserver nicht eingerichtet\n");
        ende();
        return false;
    }
    Modul.Domaene = AngemeldeteDomaene();
    Dateiserver& fs = DateiserverAktiv();
    const QString server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    // The homes' folder and share bear the benchmark's mark, and every share
    // the run and the batches make lies below that folder.
    const QString wurzel = QStringLiteral("D:\\") + dc.name(kennung, QStringLiteral("homes"));
    const QString freigabe = dc.name(kennung, QStringLiteral("homes"));
    if (!fs.ordnerErstellen(wurzel, server).ok() ||
        fs.freigabeAnlegen(server, Freigabe{freigabe, wurzel, {}, -1, 0}) != 0) {
        std::fprintf(stderr, "Samba-DC komplett: Homefreigabe nicht angelegt\n");
        ende();
        return false;
    }
    AdsObjekt wurzelOu = AdsBinden(QStringLiteral("LDAP://") + e.basis);
    AdsObjekt lauf = anlegen(wurzelOu.ADsPath(), QStringLiteral("organizationalUnit"),
                             QStringLiteral("OU=") + dc.name(kennung, QStringLiteral("komplett")));
    AdsObjekt stapel = anlegen(wurzelOu.ADsPath(), QStringLiteral("organizationalUnit"),
                               QStringLiteral("OU=") + dc.name(kennung, QStringLiteral("kldif")));
    const QString alle = QStringLiteral("ka") + kennung;
    anlegen(lauf.ADsPath(), QStringLiteral("group"), QStringLiteral("CN=") + alle, alle);

    // Accounts only, then the same with home folders (classes of their own).
    int gutOhne = 0, gutMit = 0;
    const qint64 msOhne = komplettImportieren(lauf.ADsPath(), QStringLiteral("ko") + kennung, alle, anzahl,
                                              QStringLiteral("o") + kennung, {}, &gutOhne);
    FensterRegister::alleEntladen();
    const qint64 msMit = komplettImportieren(
        lauf.ADsPath(), QStringLiteral("km") + kennung, alle, anzahl, QStringLiteral("m") + kennung,
        QStringLiteral("\\\\") + server + u'\\' + freigabe + u'\\', &gutMit);
    FensterRegister::alleEntladen();
    int homes = 0, freigaben = 0;
    for (const DateiEintrag& d : fs.auflisten(wurzel, server))
        homes += d.ordner;
    for (const Freigabe& f : fs.freigaben(server))
        freigaben += f.pfad.startsWith(wurzel + u'\\', Qt::CaseInsensitive);

    const QString roh1 = QStringLiteral("kr1") + kennung, roh2 = QStringLiteral("kr2") + kennung;
    anlegen(stapel.ADsPath(), QStringLiteral("group"), QStringLiteral("CN=") + roh2, roh2);
    bool ok = false;
    int schreibStapel = 0;
    const QString laufDn = AdsBinden(lauf.ADsPath()).DistinguishedName();
    const QByteArray sd = sdDerLaufadds(laufDn, QStringLiteral("o") + kennung + QStringLiteral("s00001"));
    const qint64 msStapel =
        ldapmodifyBatch(e, AdsBinden(stapel.ADsPath()).DistinguishedName(), roh1, roh2, QStringLiteral("kr") + kennung,
                        QStringLiteral("r") + kennung, anzahl, sd, &ok, &schreibStapel);
    // Both runs' accounts read back, each in its class group and the chosen group.
    const Nachlese nOhne = importNachlesen(laufDn, QStringLiteral("o") + kennung, anzahl,
                                           {QStringLiteral("gg_ko") + kennung, alle});
    const Nachlese nMit = importNachlesen(laufDn, QStringLiteral("m") + kennung, anzahl,
                                          {QStringLiteral("gg_km") + kennung, alle});
    std::printf("Samba-DC komplett: ohne Homeordner %s; mit Homeordnern %s\n", qPrintable(nOhne.text()),
                qPrintable(nMit.text()));
    bool alles = ok && gutOhne == anzahl && gutMit == anzahl && homes == anzahl && freigaben == anzahl &&
                 nOhne.nichtGetan().isEmpty() && nMit.nichtGetan().isEmpty();

    std::printf(
        "Samba-DC komplett: %d Schüler mit Konto, Passwort, Kontooptionen, zwei Gruppen, Homeordner mit "
        "Rechten und versteckter Freigabe auf dem SMB-Dateiserver des DC in %lld ms (%d ohne Fehler, %d "
        "Homeordner, %d Freigaben): %.1f User je Sekunde\n",
        anzahl, static_cast<long long>(msMit), gutMit, homes, freigaben, anzahl * 1000.0 / double(msMit));
    std::printf(
        "Samba-DC komplett: derselbe Lauf ohne Homeordner %lld ms (%d ohne Fehler): %.1f User je Sekunde\n",
        static_cast<long long>(msOhne), gutOhne, anzahl * 1000.0 / double(msOhne));
    std::printf("Samba-DC komplett: Ordnerteil je User (Homeordner, Rechte, Freigabe über SMB): %.1f ms\n",
                double(msMit - msOhne) / double(anzahl));
    std::printf(
        "Samba-DC komplett: ldapmodify-Stapel derselben Verzeichnis-Adds (User, Passwort, "
        "userAccountControl, zwei Mitgliedschaften) %lld ms%s; Verhältnis ldapmodify-Stapel zu komplettem "
        "Importlauf: %.2f, zu Importlauf ohne Homeordner: %.2f\n",
        static_cast<long long>(msStapel), ok ? "" : " (FEHLER)", double(msStapel) / double(msMit),
        double(msStapel) / double(msOhne));

    // The folder part at 100 and at 1,000 shares on the server, beside the
    // same folder, rights and share calls in one batch through Samba's Python
    // bindings for the same pupils' accounts. The smallest mode fills to 100
    // only: each share the test DC adds runs its share command (about a
    // second under load), so the fill to 1,000 alone takes a quarter hour.
    const QString domaenenSid = AdsSidText(
        AdsBinden(QStringLiteral("LDAP://") + e.basis).Get(QStringLiteral("objectSid")).toByteArray());
    const QString wurzelRelativ = wurzel.mid(3);
    QStringList fuellung;
    for (const int vorbelegt : Klein() ? QList<int>{100} : QList<int>{100, 1000}) {
        freigabenAuffuellen(server, domaenenSid, wurzelRelativ, kennung, vorbelegt, fuellung);
        const int bestand = int(fs.freigaben(server).size());
        const QString vorsilbe = QStringLiteral("f%1").arg(vorbelegt) + kennung;
        int gut = 0;
        const qint64 msOrdner =
            komplettImportieren(lauf.ADsPath(), QStringLiteral("kf%1").arg(vorbelegt) + kennung, alle, anzahl,
                                vorsilbe, QStringLiteral("\\\\") + server + u'\\' + freigabe + u'\\', &gut);
        FensterRegister::alleEntladen();
        // The batch: folders and shares of their own for the same accounts.
        QList<StapelSchueler> schueler;
        for (int i = 0; i < anzahl; ++i) {
            const QString login = vorsilbe + QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
            AdsObjekt konto = AdsBinden(QStringLiteral("LDAP://CN=") + login + u',' +
                                        AdsBinden(lauf.ADsPath()).DistinguishedName());
            schueler << StapelSchueler{wurzelRelativ + QStringLiteral("\\p") + login,
                                       QStringLiteral("p") + login + u'$',
                                       AdsSidText(konto.Get(QStringLiteral("objectSid")).toByteArray())};
        }
        const qint64 msStapel = smbStapel(server, domaenenSid, schueler);
        const double ordnerteil = double(msOrdner - msOhne) / double(anzahl);
        const double stapelteil = double(msStapel) / double(anzahl);
        alles = alles && gut == anzahl && msStapel >= 0;
        std::printf("Samba-DC bei %d Freigaben: Ordnerteil des Importlaufs je User %.1f ms (%d ohne Fehler); "
                    "Python-Stapel derselben Ordner-, Rechte- und Freigabeaufrufe %.1f ms je User%s; "
                    "Verhältnis %.2f (Ziel: höchstens 1.5)\n",
                    bestand, ordnerteil, gut, stapelteil, msStapel < 0 ? " (FEHLER)" : "",
                    stapelteil > 0 ? ordnerteil / stapelteil : 0.0);
        for (const StapelSchueler& p : schueler)
            fuellung << p.freigabe;
    }

    if (!alles)
        std::fprintf(stderr,
                     "Samba-DC komplett: nicht alles getan: ohne Homeordner %d, mit %d von %d ohne Fehler, %d "
                     "Homeordner, %d Freigaben, ldapmodify %s\n",
                     gutOhne, gutMit, anzahl, homes, freigaben, ok ? "ok" : "Fehler");
    // The shares, folders and OUs go with the rest at the benchmark's end.
    ende();
    return alles;
}

// The accounts-only run and the whole account (password, options, two
// groups) of `anzahl` pupils on the Samba DC, each beside one ldapmodify
// batch of the same adds, in OUs of the benchmark's mark; false when a run
// or batch did not make every account.
bool sambaKonten(int anzahl, DcAufraeumen& dc, QList<Messpunkt>& punkte)
{
    LdapEinstellung e = SambaEinstellungAusUmgebung();
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    Modul.Domaene = AngemeldeteDomaene();
    std::printf("Samba-DC, %d Schüler:\n", anzahl);
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    AdsObjekt lauf = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                         .Create(QStringLiteral("organizationalUnit"),
                                 QStringLiteral("OU=") + dc.name(kennung, QStringLiteral("lauf")));
    AdsObjekt stapel = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                           .Create(QStringLiteral("organizationalUnit"),
                                   QStringLiteral("OU=") + dc.name(kennung, QStringLiteral("ldif")));
    if (!lauf.SetInfo() || !stapel.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s %s\n", qPrintable(lauf.Fehlertext()),
                     qPrintable(stapel.Fehlertext()));
        return false;
    }
    klassenAnlegen(lauf.ADsPath());
    klassenAnlegen(stapel.ADsPath());
    int angelegt = 0;
    const LdapZaehler kontenVorher = LdapZaehlerStand();
    const qint64 ms =
        importieren(AdsBinden(lauf.ADsPath()).ADsPath(), anzahl, QStringLiteral("i") + kennung, &angelegt);
    const LdapZaehler kontenNachher = LdapZaehlerStand();
    zeile("Samba-DC", anzahl, ms, angelegt);
    LdapOperationenZeigen("Samba-DC Konten", kontenVorher, kontenNachher, anzahl, ms);
    FensterRegister::alleEntladen();
    bool ok = false;
    const qint64 msStapel = mitLdapmodify(e, AdsBinden(stapel.ADsPath()).DistinguishedName(),
                                          QStringLiteral("l") + kennung, anzahl, &ok);
    std::printf("ldapmodify, ein Stapel derselben Adds (Referenz): %d in %lld ms = %.1f je Sekunde%s\n", anzahl,
                static_cast<long long>(msStapel), anzahl * 1000.0 / double(msStapel), ok ? "" : " (fehlgeschlagen)");
    std::printf("Verhältnis Importlauf / ldapmodify: %.2f (ldapmodify / Importlauf: %.2f)\n",
                double(ms) / double(msStapel), double(msStapel) / double(ms));
    // One add per account in the batch.
    SchreibvorgaengeZeigen("Samba-DC Importlauf (Konten)", LdapSchreibvorgaenge(kontenVorher, kontenNachher), 0,
                           anzahl, anzahl, ms, msStapel, "keines vorgegeben");
    // Every account read back below its class OUs.
    const Nachlese nKonten = importNachlesen(AdsBinden(lauf.ADsPath()).DistinguishedName(),
                                             QStringLiteral("i") + kennung, anzahl, {});
    std::printf("Samba-DC Konten: %s\n", qPrintable(nKonten.text()));
    Gemessen(nKonten.nichtGetan().isEmpty(), QStringLiteral("Samba-DC Importlauf (Konten): ") + nKonten.nichtGetan());
    bool alles = ok && angelegt == anzahl;

    // The whole account against one batch of the same adds.
    const QString alle = QStringLiteral("alle") + kennung;
    const QString kl = QStringLiteral("k") + kennung;
    anlegen(lauf.ADsPath(), QStringLiteral("group"), QStringLiteral("CN=") + alle, alle);
    // Asked for: the DC refuses every member add to the chosen group.
    if (DcVerweigernVerlangt() &&
        !DcVerweigern(QStringLiteral("CN=") + alle + u',' + AdsBinden(lauf.ADsPath()).DistinguishedName(),
                      QStringLiteral("(OD;;WP;bf9679c0-0de6-11d0-a285-00aa003049e2;;WD)")))
        return false;
    Form<frmImport>();
    int gut = 0;
    // The run's searches by kind: what it reads per pupil.
    LdapSuchartenErfassen(true);
    const LdapZaehler vorher = LdapZaehlerStand();
    const qint64 lms = kontenImportieren(AdsBinden(lauf.ADsPath()).ADsPath(), kl, alle, anzahl,
                                         QStringLiteral("v") + kennung, &gut);
    const LdapZaehler nachher = LdapZaehlerStand();
    kontenZeigen("Samba-DC", anzahl, gut, lms);
    LdapOperationenZeigen("Samba-DC", vorher, nachher, anzahl, lms);
    std::printf("%s", qPrintable(LdapSuchartenBericht("Samba-DC Importlauf", anzahl)));
    LdapSuchartenErfassen(false);
    FensterRegister::alleEntladen();
    const QString roh1 = QStringLiteral("r1") + kennung, roh2 = QStringLiteral("r2") + kennung;
    anlegen(stapel.ADsPath(), QStringLiteral("group"), QStringLiteral("CN=") + roh2, roh2);
    int schreibStapel = 0;
    const QByteArray sd = sdDerLaufadds(AdsBinden(lauf.ADsPath()).DistinguishedName(),
                                        QStringLiteral("v") + kennung + QStringLiteral("s00001"));
    std::printf("Samba-DC: Sicherheitsbeschreibung in den Adds des Laufs: %s (%lld Bytes), im Stapel ebenso\n",
                sd.isEmpty() ? "nein" : "ja", static_cast<long long>(sd.size()));
    const qint64 rms =
        ldapmodifyBatch(e, AdsBinden(stapel.ADsPath()).DistinguishedName(), roh1, roh2, QStringLiteral("r") + kennung,
                        QStringLiteral("r") + kennung, anzahl, sd, &ok, &schreibStapel);
    // What both did, read back: every account in its class group and the chosen group.
    const Nachlese nLauf = importNachlesen(AdsBinden(lauf.ADsPath()).DistinguishedName(), QStringLiteral("v") + kennung,
                                           anzahl, {QStringLiteral("gg_") + kl, alle});
    const Nachlese nRoh = importNachlesen(AdsBinden(stapel.ADsPath()).DistinguishedName(),
                                          QStringLiteral("r") + kennung, anzahl, {roh1, roh2});
    std::printf("Samba-DC: ldapmodify-Stapel derselben Schreibvorgänge (User mit Passwort und userAccountControl, "
                "zwei Mitgliedschaften) für %d Schüler in %lld ms%s: %.1f User je Sekunde\n",
                anzahl, static_cast<long long>(rms), ok ? "" : " (FEHLER)", anzahl * 1000.0 / double(rms));
    std::printf("Samba-DC: Lauf %s; Stapel %s\n", qPrintable(nLauf.text()), qPrintable(nRoh.text()));
    SchreibvorgaengeZeigen("Samba-DC Importlauf mit Passwort, Optionen und Gruppen",
                           LdapSchreibvorgaenge(vorher, nachher), 0, schreibStapel, anzahl, lms, rms,
                           "mindestens 1.0");
    punkte << Messpunkt{anzahl, lms, rms};
    alles = alles && ok && gut == anzahl && nRoh.nichtGetan().isEmpty();
    if (!alles)
        std::fprintf(stderr,
                     "Samba-DC: nicht alles getan: Konten %d von %d, vollständig %d von %d, ldapmodify %s, Stapel %s\n",
                     angelegt, anzahl, gut, anzahl, ok ? "ok" : "Fehler", qPrintable(nRoh.nichtGetan()));
    AdsBackendSetzen(nullptr);
    // A run whose accounts or memberships the directory refused gives no figure.
    Gemessen(nLauf.nichtGetan().isEmpty(), QStringLiteral("Samba-DC Importlauf: ") + nLauf.nichtGetan());
    return alles;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each line as it is printed: a long sitting shows where it is.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int schueler = zahl(argc, argv, 1, 1000, 10);

    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    AdsProgrammordnerSetzen(ordner.path());
    QDir(ordner.path()).mkpath(QStringLiteral("Logs/Debug"));
    AdsBackendSetzen(nullptr);
    if (!PlattformEinrichten()) {
        std::fprintf(stderr, "Plattform nicht eingerichtet\n");
        return 1;
    }
    Bediener bediener;
    MeldungsAnzeigeSetzen(&bediener);
    Modul.Domaene = AngemeldeteDomaene();
    const QString domaene = AdsNamespaceLdap().value(0);
    AdsObjekt ou =
        AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    SCHRITT(ou.SetInfo());
    klassenAnlegen(ou.ADsPath());
    int angelegt = 0;
    qint64 ms = importieren(ou.ADsPath(), schueler, QString(), &angelegt);
    zeile("Eingebettet", schueler, ms, angelegt);
    Gemessen(angelegt == schueler,
             QStringLiteral("Eingebettet: %1 von %2 Schülern importiert").arg(angelegt).arg(schueler));
    FensterRegister::alleEntladen();
    homeordnerLauf(schueler, ms);

    dublettencheck();

    // The whole account: password, options and two groups.
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    AdsObjekt voll = anlegen(domaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Voll"));
    anlegen(voll.ADsPath(), QStringLiteral("group"), QStringLiteral("CN=Schueler-Alle"),
            QStringLiteral("Schueler-Alle"));
    Form<frmImport>();
    int gut = 0;
    ms = kontenImportieren(voll.ADsPath(), QStringLiteral("7b"), QStringLiteral("Schueler-Alle"), schueler,
                           QStringLiteral("v"), &gut);
    kontenZeigen("Eingebettet", schueler, gut, ms);
    Gemessen(gut == schueler,
             QStringLiteral("Eingebettet: %1 von %2 Konten vollständig importiert").arg(gut).arg(schueler));
    FensterRegister::alleEntladen();

    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI")) {
        std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    // Removes what dead runs left now, and all the DC parts make at the end.
    DcAufraeumen dc(QStringLiteral("import"));
    const QList<int> ldapAnzahlen = zahlen(argc, argv, 2, 1000, 10);
    bool ok = true;
    QList<Messpunkt> punkte;
    for (const int n : ldapAnzahlen) {
        ok = sambaKonten(qMax(1, n), dc, punkte) && ok;
        // The next size measures the domain as this one found it.
        const DcBestand weg = dc.fegen(false);
        std::printf("Samba-DC: nach %d Schülern entfernt: %s\n", n, qPrintable(weg.text()));
        if (!weg.fehler.isEmpty()) {
            std::fprintf(stderr, "Samba-DC: zwischen den Größen nicht alles entfernt: %s\n", qPrintable(weg.fehler));
            ok = false;
        }
    }
    if (punkte.size() > 1)
        JeSchuelerZeigen("Samba-DC Konten mit Passwort, Optionen und Gruppen", punkte, "mindestens 1.0");
    // 0 complete-run pupils: the folder part is left out.
    const int groesste = *std::max_element(ldapAnzahlen.cbegin(), ldapAnzahlen.cend());
    if (const int komplett = zahl(argc, argv, 3, groesste, groesste); komplett > 0)
        ok = sambaKomplettLauf(komplett, dc) && ok;
    MeldungsAnzeigeSetzen(nullptr);
    ok = dc.beenden() && ok;
    Gemessen(ok, QStringLiteral("Samba-DC: ein Lauf oder Stapel hat nicht alles getan (siehe oben)"));
    return 0;
}
