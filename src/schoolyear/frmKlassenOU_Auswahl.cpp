#include "schoolyear/frmKlassenOU_Auswahl.h"

#include "app/fensterarten.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The unescaped value of the object's first naming part ("7b, X").
QString rdnWert(const AdsObjekt& o)
{
    QList<AdsRdn> teile;
    if (AdsDnZerlegen(o.DistinguishedName(), teile) && !teile.isEmpty())
        return teile.first().wert;
    return o.Name().mid(3);
}

bool eins(int eintrag)
{
    return Modul.Konfiguration[eintrag].trimmed() == QLatin1String("1");
}

} // namespace

frmKlassenOU_Auswahl::frmKlassenOU_Auswahl()
    : frmDirectoryAuswahl(QStringLiteral("frmKlassenOU_Auswahl"), Modul.Konfiguration[23])
{
    setWindowTitle(QStringLiteral("Versetzen"));
    lblTitel->setText(QStringLiteral("Auswahl neue Klassen-OU"));
    lblObjekt->setText(QStringLiteral("Ausgewählte Klassen-OU:"));
    cmdUebernehmen->setText(QStringLiteral(">> W e i t e r"));
    cmdAddOU->setText(QStringLiteral("*OU anlegen"));
    txtUserADsPath = new QLineEdit(this);
    txtUserADsPath->setObjectName(QStringLiteral("txtUserADsPath"));
    txtUserADsPath->setEnabled(false);
    txtUserADsPath->hide();
    setSizeGripEnabled(false);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

void frmKlassenOU_Auswahl::oeffnen(const QString& userPfad, bool ausEditor)
{
    if (VersetzungLaeuft()) {
        Meldung(QStringLiteral("Eine Versetzung läuft gerade - bitte warten, bis sie beendet ist!"),
                MB::Information, QStringLiteral("Versetzen nicht möglich"));
        return;
    }
    AdsFehlerLoeschen();
    AdsObjekt user = AdsBinden(userPfad);
    AdsObjekt eltern = user.gueltig() ? AdsBinden(user.Parent()) : AdsObjekt();
    const QString kurz = user.gueltig() ? rdnWert(user) : QString();
    // What cannot be read leaves the field as it was.
    if (user.gueltig()) {
        eintrag = PlanEintrag{};
        eintrag.ADsPath = user.ADsPath();
        const QVariant login = user.Get(QStringLiteral("sAMAccountName"));
        if (login.isValid() && login.typeId() != QMetaType::QVariantList)
            eintrag.Loginname = login.toString();
        eintrag.OUAlt = user.Parent();
        eintrag.HomeAlt = user.HomeDirectory();
        eintrag.ProfilAlt = user.Profile();
    }
    if (eltern.gueltig())
        eintrag.KlasseAlt = rdnWert(eltern);
    AdsFehlerLoeschen();
    if (Meldung(kurz + QStringLiteral(" aus Klasse ") + eintrag.KlasseAlt +
                    QStringLiteral("\r\nsoll versetzt werden in...\r\n\r\nBitte Ziel-Klassen-OU im folgenden "
                                   "Dialog wählen!"),
                MB::OKCancel | MB::Information,
                QStringLiteral("Versetzung in andere Klassen-OU")) != MB::AntwortOK) {
        FensterRegister::entladen(this);
        return;
    }
    baumEinmalLaden();
    zeigen();
    txtUserADsPath->setText(eintrag.ADsPath);
    lblInfo->setText((ausEditor ? QStringLiteral("User:") : QString()) + kurz +
                     QStringLiteral(" versetzen in Klassen-OU..."));
    cmdUebernehmen->setText(QStringLiteral("User versetzen"));
    lblObjekt->setText(QStringLiteral("User:") + kurz + QStringLiteral(" versetzen aus Klasse: ") +
                       eintrag.KlasseAlt);
    lblHeader->setText(QStringLiteral("Zielcontainer auswählen:"));
}

void frmKlassenOU_Auswahl::cmdUebernehmen_Click()
{
    if (VersetzungLaeuft())
        return;
    Modul.AuswahlErgebnis = txtContainer->text();
    if (Modul.AuswahlErgebnis.trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst die gewünschte Klassen-OU im Baum anklicken!"), MB::Information,
                QStringLiteral("Keine OU angewählt!"));
        return;
    }
    AdsFehlerLoeschen();
    AdsObjekt ou = AdsBinden(Modul.AuswahlErgebnis);
    if (!ou.gueltig() || ou.Class() != QLatin1String("organizationalUnit")) {
        AdsFehlerLoeschen();
        Meldung(QStringLiteral("Gewähltes Objekt muss eine OU sein!"), MB::Critical,
                QStringLiteral("Versetzen nicht möglich"));
        return;
    }
    const QString klasse = rdnWert(ou);
    const QString login = eintrag.Loginname;
    if (Meldung(login + QStringLiteral(" versetzen?\r\nNeue Klasse: ") + klasse,
                MB::YesNoCancel | MB::Question,
                QStringLiteral("Alte Klasse: ") + eintrag.KlasseAlt) != MB::AntwortYes)
        return;
    eintrag.KlasseNeu = klasse;
    eintrag.OUNeu = ou.ADsPath();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList fehler;
    int anzahl = 0;
    const QString vorher = eintrag.ADsPath;
    const QString grund =
        KlassenversetzungAusfuehren(eintrag, KlassenversetzungEinstellungen(), &fehler, &anzahl);
    QApplication::restoreOverrideCursor();
    // The main window's current object is the moved account at its new place.
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain")))
        if (auto* aktuell = haupt->findChild<QLineEdit*>(QStringLiteral("txtContainer"));
            aktuell && aktuell->text().compare(vorher, Qt::CaseInsensitive) == 0)
            aktuell->setText(eintrag.ADsPath);
    const QString liste = fehler.isEmpty() ? QString()
                                           : QStringLiteral("\r\n\r\n") + fehler.join(QStringLiteral("\r\n")) +
                                                 QStringLiteral("\r\n\r\n") + QString::number(qMax(anzahl, 1)) +
                                                 QStringLiteral(" Fehler - Einzelheiten im Debug-Log.");
    if (!grund.isEmpty())
        // The account stayed where it was: said with the reason, not as done.
        Meldung(QStringLiteral("Versetzung nicht abgeschlossen!\r\n\r\n") + login +
                    QStringLiteral(" konnte nicht aus der \r\n") + eintrag.KlasseAlt +
                    QStringLiteral(" in die ") + eintrag.KlasseNeu + QStringLiteral(" versetzt werden:\r\n") +
                    grund + liste,
                MB::Critical, QStringLiteral("Fehler!"));
    else if (!fehler.isEmpty())
        // The account moved, but not all that belongs to it: what stayed is named.
        Meldung(QStringLiteral("Versetzung nicht vollständig!\r\n\r\n") + login +
                    QStringLiteral(" wurde aus der \r\n") + eintrag.KlasseAlt + QStringLiteral(" in die ") +
                    eintrag.KlasseNeu + QStringLiteral(" versetzt, aber nicht alles ging mit:") + liste,
                MB::Critical, QStringLiteral("Fehler!"));
    else
        Meldung(QStringLiteral("Versetzung abgeschlossen!\r\n\r\n") + login +
                    QStringLiteral(" aus der \r\n") + eintrag.KlasseAlt + QStringLiteral(" in die ") +
                    eintrag.KlasseNeu + QStringLiteral(" versetzt..."),
                0, QString());
    Modul.AD_Geaendert = true;
    FensterRegister::entladen(this);
}

// ---------------------------------------------------------------- the move

VersetzungEinstellungen KlassenversetzungEinstellungen()
{
    VersetzungEinstellungen s;
    const auto& k = Modul.Konfiguration;
    s.homeAnlegen = k[24].trimmed() != QLatin1String("0");
    s.home = k[26].trimmed();
    // Entries 27 to 29 in order, the last that holds wins; none: no share.
    s.homeFreigabe = VersetzungEinstellungen::Freigabe::Ohne;
    if (KonfigurationsFlag(27))
        s.homeFreigabe = VersetzungEinstellungen::Freigabe::Versteckt;
    if (KonfigurationsFlag(28))
        s.homeFreigabe = VersetzungEinstellungen::Freigabe::Normal;
    if (KonfigurationsFlag(29))
        s.homeFreigabe = VersetzungEinstellungen::Freigabe::Ohne;
    s.userLimit = false;
    s.profilAnlegen = eins(33);
    s.gemeinsamesProfil = eins(35);
    s.profil = k[34].trimmed();
    s.v2 = eins(100);
    s.v4 = eins(102);
    s.v5 = eins(103);
    s.v6 = eins(104);
    s.versionsrechteEigen = true;
    const frmVersetzungSchritt02& schritt = Form<frmVersetzungSchritt02>();
    // Rights only on the version folders the move carries (their entry set):
    // a ticked box names no folder the configuration does not make.
    s.rechteV2 = s.v2 && schritt.chkV2->isChecked();
    s.rechteV4 = s.v4 && schritt.chkV4->isChecked();
    s.rechteV5 = s.v5 && schritt.chkV5->isChecked();
    s.homesStrukturieren = eins(70);
    s.rechteNeu = true;
    s.rechte.admins = eins(37);
    s.rechte.readUser = KonfigurationsFlag(39);
    s.rechte.writeUser = KonfigurationsFlag(40);
    s.rechte.fullUser = KonfigurationsFlag(41);
    s.rechte.readAdmins = KonfigurationsFlag(42);
    s.rechte.writeAdmins = KonfigurationsFlag(43);
    s.rechte.fullAdmins = KonfigurationsFlag(44);
    s.rechte.gruppen = k[48].split(QLatin1Char(','), Qt::SkipEmptyParts);
    s.changeBekannt = true;
    s.profilrechteNurLogin = true;
    s.homeDaten = VersetzungEinstellungen::Daten::Alle;
    s.profilDaten = true;
    s.deaktivieren = true;
    s.gruppeKlasse = eins(139);
    return s;
}

QString KlassenversetzungAusfuehren(PlanEintrag& e, const VersetzungEinstellungen& s, QStringList* fehler,
                                    int* fehleranzahl)
{
    // Only a pupil of a class OU below the class root container (entry 23,
    // else the domain) moves, and only into such a class OU.
    const QString wurzel =
        Modul.Konfiguration[23].trimmed().isEmpty() ? DomaenenSuchbasis() : Modul.Konfiguration[23].trimmed();
    if (const QString grund = KontoVersetzenVerweigert(e.ADsPath, e.OUNeu, {{wurzel}, {wurzel}, false});
        !grund.isEmpty()) {
        LogSchreiben(QString(), QStringLiteral("FEHLER! User: ") + e.Loginname +
                                    QStringLiteral(" nicht versetzt - ") + grund);
        return grund;
    }
    Schuelerbericht b;
    QStringList zeilen;
    // Every log line to the debug log; the failed steps also for the closing message.
    b.log = [&zeilen](const QString& t) {
        LogSchreiben(QString(), t);
        if (t.startsWith(QLatin1String("FEHLER! ")))
            zeilen << t.mid(8);
    };
    // Each failing directory step is said, and the move goes on.
    b.schrittFehler = [](const AdsFehler& f) {
        Meldung(f.text + QStringLiteral(" (") + QString::number(f.nummer) + QStringLiteral(")"), MB::Critical,
                QStringLiteral("Fehler!"));
    };
    // An access group without its right ends the rights table there (the
    // places before it stay), said as the failing step it is.
    for (const QString& gruppe : s.rechte.gruppen)
        if (!gruppe.contains(QLatin1Char('\\'))) {
            b.schrittFehler(AdsFehler{9, QStringLiteral("Index außerhalb des gültigen Bereichs")});
            break;
        }
    // The class group by the promotion's rule (entries 141 to 144).
    QString praefix = KlassengruppenLesen().praefix;
    SchuelerKontoVersetzen(e, s, praefix, b);
    // The account moved when its step names no reason; a later step's
    // failure (disabling a leaver) leaves it moved.
    const bool kontoVersetzt = b.kontoFehler.isEmpty();
    const QString grund =
        kontoVersetzt ? QString()
                      : (b.kontoFehler.isEmpty() ? QStringLiteral("unbekannter Fehler") : b.kontoFehler);
    // The account's own failure is the reason above, not a line of the list.
    zeilen.removeIf([&e](const QString& z) {
        return z.startsWith(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" nicht versetzt!"));
    });
    // An account that is there but stayed in its class keeps its folders
    // where they are: they never move apart from it.
    const bool bleibt = !kontoVersetzt && AdsBinden(e.ADsPath).gueltig();
    AdsFehlerLoeschen();
    const int homeVorher = zeilen.size();
    if (!bleibt)
        SchuelerHomeVersetzen(e, s, b);
    const bool homeFehler = zeilen.size() > homeVorher;
    const int profilVorher = zeilen.size();
    if (!bleibt)
        SchuelerProfilVersetzen(e, s, b);
    const bool profilFehler = zeilen.size() > profilVorher;
    // Where the folders the move could not carry along still are.
    if (homeFehler || profilFehler) {
        AdsObjekt user = AdsBinden(e.ADsPath);
        if (user.gueltig()) {
            const QString home = user.HomeDirectory();
            const QString profil = user.Profile();
            if (homeFehler && !home.isEmpty())
                zeilen << QStringLiteral("Home bleibt: ") + home;
            if (profilFehler && !profil.isEmpty())
                zeilen << QStringLiteral("Profil bleibt: ") + profil;
        }
        user.FehlerLoeschen();
        AdsFehlerLoeschen();
    }
    if (fehler)
        *fehler = zeilen;
    if (fehleranzahl)
        *fehleranzahl = b.fehler;
    return grund;
}
