// The user chooser of the bulk changes: its directory selection tree read
// afresh and loaded from its cache, and the found list of ticked users
// ("Ausgewählte Gruppen / OUs übernehmen"), on the embedded domain with a
// school of 10,000 users in 300 class OUs and, when the test script's Samba
// DC is running (KAV_LDAP_* in the environment), on a school of its own there
// (1,000 users in 30 OUs below an OU of the run, read as the tree's root).
//
// Usage: bench_sammel [users] [OUs] [ticked users] [Samba users] [Samba OUs]
#include "benchumgebung.h"
#include "schule.h"

#include "app/appfenster.h"
#include "app/auswahlbaum.h"
#include "app/fenster.h"
#include "app/frmMain.h"
#include "app/frmUserAuswahlSammel.h"
#include "core/gui/listendateien.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

double sekunden(const QElapsedTimer& t)
{
    return qMax<qint64>(1, t.elapsed()) / 1000.0;
}

// Ticks the first `anzahl` user nodes (silently, as a cache would bring them).
int userAnhaken(QTreeWidget* baum, int anzahl)
{
    int n = 0;
    std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) {
        if (n < anzahl && k->data(0, Baumrolle::Bild).toString() == u"User") {
            k->setCheckState(0, Qt::Checked);
            ++n;
        }
        for (int i = 0; i < k->childCount(); ++i)
            gehen(k->child(i));
    };
    baum->blockSignals(true);
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        gehen(baum->topLevelItem(i));
    baum->blockSignals(false);
    return n;
}

// The chooser's read, its cache load and the found list; `wurzelDn` limits
// the tree to that container (empty: the whole domain).
void messen(const char* wo, int anzahlUser, int angehakt, const QString& wurzelDn)
{
    QElapsedTimer t;
    t.start();
    frmUserAuswahlSammel& f = Form<frmUserAuswahlSammel>();
    if (!wurzelDn.isEmpty()) {
        // The window's first read took the whole shared domain; read the run's own part.
        f.tree1->optionen().wurzelDn = wurzelDn;
        t.restart();
        f.tree1->AD_Einlesen();
    }
    const double sLesen = sekunden(t);
    const int knoten = knotenAnzahl(f.tree1);
    std::printf("%s: Baum der Auswahl neu gelesen (%s): %d Knoten (%d User) in %.3f s, %.0f User/s\n", wo,
                wurzelDn.isEmpty() ? "Fenster geladen, mit den Gruppen" : "AD_Einlesen", knoten, anzahlUser,
                sLesen, anzahlUser / sLesen);

    t.restart();
    f.tree1->laden();
    const double sLaden = sekunden(t);
    std::printf("%s: Baum aus dem Zwischenspeicher geladen: %d Knoten in %.3f s, %.0f User/s\n", wo,
                knotenAnzahl(f.tree1), sLaden, anzahlUser / sLaden);

    const int n = userAnhaken(f.tree1, angehakt);
    t.restart();
    f.cmdGruppeOK_Click();
    const double sListe = sekunden(t);
    std::printf("%s: %d angehakte User in die Liste übernommen: %d gefunden in %.3f s, %.0f User/s\n", wo, n,
                f.lstExport->count(), sListe, n / sListe);
    FensterRegister::alleEntladen();
}

bool eingebettet(int anzahlUser, int anzahlOus, int angehakt)
{
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return false;
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return false;
    SchuleAnlegen(domaene, anzahlUser, anzahlOus);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    // The main window's read of the same domain, as the reference.
    {
        frmMain& m = Form<frmMain>();
        m.zeigen();
        QElapsedTimer t;
        t.start();
        m.AD_NeuEinlesen();
        const double s = sekunden(t);
        std::printf("Eingebettet: Referenz Hauptfenster-Baum: %d Knoten in %.3f s, %.0f User/s\n",
                    knotenAnzahl(m.tree1), s, anzahlUser / s);
        FensterRegister::alleEntladen();
    }
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Useranzahl = anzahlUser + anzahlOus;
    messen("Eingebettet", anzahlUser, angehakt, {});
    AdsBackendSetzen(nullptr);
    return true;
}

bool samba(int anzahlUser, int anzahlOus)
{
    if (!SambaGestartet())
        return true;
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("sammel-") + Kennung());
    if (ou.isEmpty())
        return false;
    const QString ouDn = AdsBinden(ou).DistinguishedName();
    const QString kennung = Kennung();
    QByteArray ldif;
    for (int k = 0; k < anzahlOus; ++k)
        ldif += "dn: OU=" + klasse(k).toUtf8() + "," + ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
    for (int i = 0; i < anzahlUser; ++i)
        ldif += "dn: CN=Nachname" + QByteArray::number(i) +
                "\\, Vorname,OU=" + klasse(i % anzahlOus).toUtf8() + "," + ouDn.toUtf8() +
                "\nchangetype: add\nobjectClass: user\nsAMAccountName: s" + kennung.toUtf8() + "x" +
                QByteArray::number(i) + "\n\n";
    QString fehler;
    const qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
    std::printf("Samba: %d User in %d OUs angelegt (%lld ms)\n", anzahlUser, anzahlOus,
                static_cast<long long>(ms));
    bool ok = fehler.isEmpty();
    if (!ok)
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    else {
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        Modul.Useranzahl = anzahlUser + anzahlOus;
        messen("Samba", anzahlUser, anzahlUser, ouDn);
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
    const int anzahlUser = zahl(argc, argv, 1, 10000, 20);
    const int anzahlOus = zahl(argc, argv, 2, 300, 3);
    const int angehakt = zahl(argc, argv, 3, 1000, 10);
    const int sambaUser = zahl(argc, argv, 4, 1000, 10);
    const int sambaOus = zahl(argc, argv, 5, 30, 2);
    AppFensterEintragen();
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    bool ok = eingebettet(anzahlUser, anzahlOus, angehakt);
    ok = samba(sambaUser, sambaOus) && ok;
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
