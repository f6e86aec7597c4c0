// The exports: users written per second to the text file and to the sheet
// (5,000 users with all thirteen values), and the OU tree of 10,000 users in
// 300 OUs read and exported with every object ticked (objects per second),
// in the embedded domain and, when the test script's Samba DC runs
// (KAV_LDAP_URI set), on that domain too. No speed goal is set for these
// windows; the figures stand beside the group export's 50 groups/s.
//   bench_export [users exported] [users in the tree] [OUs]
#include "benchumgebung.h"

#include "app/hauptbilder.h"
#include "app/verzeichnisbaum.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "export/ouexport.h"
#include "export/userexport.h"
#include "platform/adsi/ads.h"
#include "platform/tabelle/tabelle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Fills an OU with class OUs and users, then times the user export to text and sheet, the reading
// of the OU tree, and the object export to both formats. A Schule carries the OU's distinguished
// name into one of the two creating functions, which add the logins, and then on to messen, which
// exports them. Both creators use the same login and attribute helpers, so the two directories
// hold comparable data. ouDn must be filled before creation, and Modul.Domaene before messen,
// which labels the tree's root with it.
struct Schule {
    QString ouDn;
    QStringList logins; // in creation order
};

// The attributes of user i as LDIF lines and as values to put.
QList<QPair<QString, QString>> werte(const QString& login, int i)
{
    // One arg call fills both %1 in the display name, since arg replaces every occurrence of the
    // lowest marker. The fixed parts are plain ASCII without line breaks, so sambaAnlegen can
    // write them behind "name: " without base64. The class number wraps at 300 whatever the number
    // of OUs: user 310 gets Klasse 10.
    return {{QStringLiteral("sn"), QStringLiteral("Nachname%1").arg(i)},
            {QStringLiteral("givenName"), QStringLiteral("Vorname%1").arg(i)},
            {QStringLiteral("description"), QStringLiteral("Klasse %1").arg(i % 300)},
            {QStringLiteral("homeDrive"), QStringLiteral("H:")},
            {QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\Homes\\") + login},
            {QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile\\") + login},
            {QStringLiteral("userPrincipalName"), login + QStringLiteral("@schule.local")},
            {QStringLiteral("displayName"), QStringLiteral("Vorname%1 Nachname%1").arg(i)},
            {QStringLiteral("scriptPath"), QStringLiteral("start.cmd")},
            {QStringLiteral("userWorkstations"), QStringLiteral("PC01,PC02")}};
}

// Pads the index to five digits, so prefix e and index 42 give e00042; from 100000 on the number
// simply grows longer.
QString login(const QString& vorsilbe, int i)
{
    return vorsilbe + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
}

// Embedded: OUs and users one after another.
bool eingebettetAnlegen(Schule& s, int user, int ous, const QString& vorsilbe)
{
    AdsObjekt basis = AdsBinden(QStringLiteral("LDAP://") + s.ouDn);
    QList<AdsObjekt> klassen;
    for (int k = 0; k < ous; ++k) {
        AdsObjekt ou = basis.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=K%1").arg(k));
        if (!ou.SetInfo())
            return false;
        klassen << ou;
    }
    for (int i = 0; i < user; ++i) {
        const QString l = login(vorsilbe, i);
        // Users are dealt out in turn: with 300 OUs, user 301 goes into K1. ous must be at least 1
        // here, which main ensures.
        AdsObjekt u = klassen[i % ous].Create(QStringLiteral("user"), QStringLiteral("CN=") + l);
        u.Put(QStringLiteral("sAMAccountName"), l);
        for (const auto& [name, wert] : werte(l, i))
            u.Put(name, wert);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(l), qPrintable(u.Fehlertext()));
            return false;
        }
        // Noted only after SetInfo succeeded, so the list names no account that was refused.
        s.logins << l;
    }
    return true;
}

// Samba: everything in one ldapmodify batch.
bool sambaAnlegen(Schule& s, int user, int ous, const QString& vorsilbe)
{
    QByteArray ldif;
    // The OU records come first because ldapmodify works through the batch in order, and a user
    // can only be added below an entry that exists.
    for (int k = 0; k < ous; ++k)
        ldif += "dn: OU=K" + QByteArray::number(k) + ',' + s.ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
    for (int i = 0; i < user; ++i) {
        const QString l = login(vorsilbe, i);
        ldif += "dn: CN=" + l.toUtf8() + ",OU=K" + QByteArray::number(i % ous) + ',' + s.ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + l.toUtf8() + '\n';
        for (const auto& [name, wert] : werte(l, i))
            ldif += name.toUtf8() + ": " + wert.toUtf8() + '\n';
        // The empty line ends the record; without it the next dn line would be read as part of
        // this user.
        ldif += '\n';
        // Noted before the batch is sent, so the logins may be relied on only when this function
        // returns true.
        s.logins << l;
    }
    QString fehler;
    const qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
    std::printf("Samba-DC: %d OUs und %d User angelegt in %.1f s%s%s\n", ous, user, ms / 1000.0,
                fehler.isEmpty() ? "" : ": ", qPrintable(fehler));
    return fehler.isEmpty();
}

double proSekunde(int anzahl, qint64 ms)
{
    // Times below one millisecond count as one to avoid dividing by zero; 5000 users in 2500 ms
    // give 2000 per second.
    return anzahl * 1000.0 / qMax<qint64>(1, ms);
}

void messen(const char* domaene, const Schule& s, int export_, const QString& ordner)
{
    const QStringList logins = s.logins.mid(0, export_);
    QElapsedTimer t;

    t.start();
    UserExportErgebnis e;
    // The text lines are built as an argument, before the file function is entered, so the time
    // covers both reading the users and writing the file.
    const QString fehler =
        ExportdateiSchreiben(ordner + QStringLiteral("/export_users.csv"), UserExportTextzeilen(logins, &e));
    qint64 ms = t.elapsed();
    std::printf("%s: %d User in Textdatei in %.2f s (%d nicht gefunden%s%s): %.0f User/s\n", domaene,
                e.geschrieben, ms / 1000.0, int(e.nichtGefunden.size()), fehler.isEmpty() ? "" : ", ",
                qPrintable(fehler), proSekunde(e.geschrieben, ms));

    t.start();
    // The same e is passed again; the next output and the final check read it as this second call
    // leaves it.
    const Tabellenblatt blatt = UserExportTabelle(logins, &e);
    const QString f2 = TabelleSpeichern(blatt, ordner + QStringLiteral("/export_users.xlsx"));
    ms = t.elapsed();
    std::printf("%s: %d User in .xlsx in %.2f s%s%s: %.0f User/s\n", domaene, e.geschrieben, ms / 1000.0,
                f2.isEmpty() ? "" : ": ", qPrintable(f2), proSekunde(e.geschrieben, ms));

    QTreeWidget baum;
    t.start();
    Verzeichnisbaum leser(&baum);
    leser.bildFuer = BaumBild;
    leser.mitHaken = true;
    leser.userZaehlen = false;
    // The root node has to exist first, since ContainerToTree is told by the key "root" where to
    // hang what it reads.
    leser.wurzelAnlegen(QStringLiteral("root"), Modul.Domaene, QStringLiteral("Domaene"));
    leser.ContainerToTree(QStringLiteral("LDAP://") + s.ouDn, QStringLiteral("root"));
    ms = t.elapsed();
    const QList<QTreeWidgetItem*> knoten = OuExportReihenfolge(&baum);
    // One is taken off for the root node, which was added by hand and not read from the directory.
    std::printf("%s: OU-Baum mit %d Objekten gelesen in %.2f s: %.0f Objekte/s\n", domaene,
                int(knoten.size()) - 1, ms / 1000.0, proSekunde(int(knoten.size()) - 1, ms));

    QStringList schluessel;
    // Every node's key goes in without a look at its tick, which amounts to an export with
    // everything ticked. This happens before the clock starts.
    for (const QTreeWidgetItem* k : knoten)
        schluessel << k->data(0, Baumrolle::Schluessel).toString();
    t.start();
    const QList<OuExportObjekt> objekte = OuExportSammeln(schluessel, OuExportFilter::Alles);
    const QString f3 =
        ExportdateiSchreiben(ordner + QStringLiteral("/export_ad_objekte.txt"), OuExportTextzeilen(objekte));
    ms = t.elapsed();
    std::printf("%s: %d Objekte in Textdatei in %.2f s%s%s: %.0f Objekte/s\n", domaene, int(objekte.size()),
                ms / 1000.0, f3.isEmpty() ? "" : ": ", qPrintable(f3), proSekunde(int(objekte.size()), ms));
    t.start();
    // Collected afresh instead of reusing objekte, so that the sheet's time includes the reading
    // just as the text file's does.
    const QList<OuExportObjekt> objekte2 = OuExportSammeln(schluessel, OuExportFilter::Alles);
    const QString f4 =
        TabelleSpeichern(OuExportTabelle(objekte2), ordner + QStringLiteral("/export_ad_objekte.xlsx"));
    ms = t.elapsed();
    std::printf("%s: %d Objekte in .xlsx in %.2f s%s%s: %.0f Objekte/s\n", domaene, int(objekte2.size()),
                ms / 1000.0, f4.isEmpty() ? "" : ": ", qPrintable(f4), proSekunde(int(objekte2.size()), ms));
    // Passes only if as many users were written as asked for, all four files were saved without an
    // error text and at least one object was collected. The error texts are joined into the
    // message.
    Gemessen(e.geschrieben >= logins.size() && fehler.isEmpty() && f2.isEmpty() && f3.isEmpty() &&
                 f4.isEmpty() && !objekte.isEmpty(),
             QString::fromUtf8(domaene) +
                 QStringLiteral(": %1 von %2 Usern exportiert, %3 Objekte; ")
                     .arg(e.geschrieben)
                     .arg(logins.size())
                     .arg(objekte.size()) +
                 QStringList{fehler, f2, f3, f4}.join(u' '));
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    // Each figure shows as soon as it is measured, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int export_ = zahl(argc, argv, 1, 5000, 10);
    // Never fewer users than are to be exported: arguments 5000 and 2000 still create 5000.
    const int user = qMax(export_, zahl(argc, argv, 2, 10000, 20));
    const int ous = qMax(1, zahl(argc, argv, 3, 300, 3));
    ImmerOk still;
    MeldungsAnzeigeSetzen(&still);

    QTemporaryDir ordner;
    ProgrammordnerSetzen(ordner.path());
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Schule e;
    e.ouDn = AdsBinden(OuAnlegen(domaene, QStringLiteral("OU=Schule"))).DistinguishedName();
    QElapsedTimer t;
    t.start();
    // An empty name stops here before anything is created below it.
    if (e.ouDn.isEmpty() || !eingebettetAnlegen(e, user, ous, QStringLiteral("e")))
        return 1;
    std::printf("Eingebettet: %d OUs und %d User angelegt in %.1f s\n", ous, user, t.elapsed() / 1000.0);
    messen("Eingebettet", e, export_, ordner.path());

    if (!SambaGestartet())
        return 0;
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("ex-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    // Read again, as the Samba domain has its own short name and messen uses it for the tree's
    // root.
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Schule s;
    s.ouDn = AdsBinden(sambaOu).DistinguishedName();
    // A batch with an error is not measured, but the OU is removed in either case, along with
    // whatever part of the batch got in.
    if (sambaAnlegen(s, user, ous, QStringLiteral("x") + kennung))
        messen("Samba-DC", s, export_, ordner.path());
    SambaOuEntfernen(sambaOu);
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
