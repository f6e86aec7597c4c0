// Whole-run steps before the user loop: the logon hours every user gets, one
// OU per class below the target container and one group per class.
#include "import/importlauf.h"

#include "app/fenster.h"
#include "app/frmGeduld.h"
#include "app/frmProtokoll.h"
#include "core/debuglog.h"
#include "core/konfiguration.h"
#include "core/loginname.h"
#include "core/state.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "platform/adsi/adsnamen.h"
#include "app/Anmeldezeitenraster.h"
#include "core/anmeldezeiten.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>

namespace {

const QString Linie(80, QLatin1Char('-'));

bool vorhanden(const AdsFehler& f)
{
    return f.nummer == AdsHr::ObjektVorhanden;
}

// The group's ADsPath by its exact account name, or "Gruppe nicht gefunden".
QString gruppeExakt(const QString& name)
{
    const QString basis = DomaenenSuchbasis();
    if (!basis.isEmpty()) {
        const AdsErgebnis e = AdsSuchen(u'<' + basis + QStringLiteral(">;(&(objectCategory=group)(sAMAccountName=") +
                                        FilterwertEscapen(name, false) + QStringLiteral("));ADsPath;subtree"));
        for (const AdsDatensatz& d : e.datensaetze)
            return d.text(QStringLiteral("ADsPath"));
    }
    return GruppeNichtGefunden;
}

frmGeduld& geduld()
{
    return Form<frmGeduld>();
}

void geduldEntladen()
{
    if (QWidget* w = FensterRegister::finden(QStringLiteral("frmGeduld")))
        FensterRegister::entladen(w);
}

} // namespace

QByteArray AnmeldezeitenAusTags(const QStringList& tags)
{
    QByteArray bytes(AnmeldezeitenBytes, '\0');
    int k = 0;
    for (int i = 0; i < AnmeldezeitenBytes; ++i) {
        int summe = 0;
        for (int j = 0; j < 8; ++j, ++k)
            if (tags.value(k, QStringLiteral("-1")).trimmed().toInt() == 0)
                summe += 1 << j;
        bytes[i] = char(summe);
    }
    return bytes;
}

int Importlauf::KlassenZaehlen()
{
    Klassenanzahl = 0;
    for (int i = 1; i <= 150; ++i)
        if (!Modul.Klassenliste[std::size_t(i)].isEmpty())
            ++Klassenanzahl;
    return Klassenanzahl;
}

// Step 6: the grid's hours, in the shape of the template account's value.
void Importlauf::AnmeldezeitenVorlageLesen()
{
    AnmeldezeitenVorlage.clear();
    const frmImport& e = Einstellungen;
    if (!e.chkLoginzeiten->isChecked())
        return;
    const QString muster = e.txtMusteruser->text().trimmed();
    const QString pfad = muster.isEmpty() ? QString() : UserADsPath(muster);
    QByteArray vorlage;
    if (pfad.isEmpty()) {
        DebuglogFehlerzeile(89, AdsHr::BenutzerFehlt, UserNichtGefunden + QStringLiteral(": ") + muster, {});
    } else {
        AdsObjekt konto = AdsBinden(pfad);
        if (!konto.gueltig())
            DebuglogFehlerzeile(90, konto.Fehlernummer(), konto.Fehlertext(), {});
        else
            vorlage = konto.Get(QStringLiteral("logonHours")).toByteArray();
        if (konto.gueltig() && vorlage.isEmpty())
            DebuglogFehlerzeile(91, konto.Fehlernummer() ? konto.Fehlernummer() : AdsHr::EigenschaftNichtGesetzt,
                                QStringLiteral("Musteruser ohne Anmeldezeiten: ") + muster, {});
    }
    // The grid decides the hours; the template gives only their length, so
    // a missing template no longer leaves the users without logon hours.
    if (vorlage.isEmpty())
        Log(QStringLiteral("Musteruser ") + muster +
            QStringLiteral(" nicht gefunden oder ohne Anmeldezeiten - Anmeldezeiten aus dem Raster übernommen"));
    QStringList tags;
    for (int k = 0; k < AnmeldezeitenKnoepfe; ++k)
        tags << e.Anmeldezeiten->Zustand(k);
    AnmeldezeitenVorlage = AnmeldezeitenAusTags(tags);
}

// Step 7: one OU per class below the target container.
void Importlauf::KlassenOUsAnlegen()
{
    if (!Modul.KlassenOUAnlegen)
        return;
    Log(Linie);
    AdsObjekt container = AdsBinden(Einstellungen.txtContainer->text());
    KlassenZaehlen();
    frmProtokoll& p = Protokoll();
    frmGeduld& g = geduld();
    int fehler = 0;
    for (int i = 1; i <= Klassenanzahl; ++i) {
        const QString klasse = Modul.Klassenliste[std::size_t(i)];
        const QString name = QStringLiteral("OU=") + klasse;
        p.fortschrittSetzen(i);
        p.infoSetzen(QStringLiteral("lege an ... ") + name);
        AdsFehler f = container.gueltig() ? AdsFehler{} : container.Fehler();
        if (f.ok()) {
            container.FehlerLoeschen();
            AdsObjekt ou = container.Create(QStringLiteral("organizationalUnit"),
                                            QStringLiteral("OU=") + AdsDnEscapen(klasse));
            ou.Put(QStringLiteral("description"), QStringLiteral("Klassencontainer - angelegt von Kavrilon 2023"));
            std::ignore = ou.SetInfo(); // its error is read on the next line
            f = ou.Fehler();
        }
        QApplication::processEvents();
        if (!f.ok()) {
            // An OU of that name is used: no error.
            if (vorhanden(f)) {
                g.ausgabeSetzen(name + QStringLiteral(" schon vorhanden!"));
                Log(name + QStringLiteral(" OU bereits vorhanden - wird verwendet!"));
            } else {
                ++fehler;
                g.ausgabeSetzen(name + QStringLiteral(" Fehler beim Anlegen!"));
                Log(name + QStringLiteral(" Fehler beim Anlegen! - ") + f.text);
            }
        } else {
            g.ausgabeSetzen(name + QStringLiteral(" erfolgreich angelegt!"));
            Log(name + QStringLiteral(" erfolgreich angelegt!"));
        }
    }
    if (fehler > 0)
        Log(QString::number(fehler) + QStringLiteral(" Fehler beim Anlegen der Organisationseinheiten"));
    Log(Linie);
    ImportFenster.Grid1->viewport()->update();
    FehlerLoeschen();
    geduldEntladen();
}

// Step 8: the group settings, then one group per class.
void Importlauf::KlassengruppenAnlegen()
{
    auto& m = Modul;
    GruppenPraefix = m.Konfiguration[144].trimmed();
    GruppenInKlassenOU = WahrheitswertLesen(m.Konfiguration[145]).value_or(false);
    m.GruppenContainer = m.Konfiguration[140].trimmed();
    if (!m.KlassengruppeAnlegen)
        return;

    KlassenZaehlen();
    frmGeduld& g = geduld();
    g.ProgressBar1->setMaximum(qMax(1, Klassenanzahl));
    const AdsPfad ziel = AdsPfadZerlegen(Einstellungen.txtContainer->text().trimmed());
    // Global wins when both scopes are set, and stands in when none is; security group always.
    const qint32 typ = qint32((m.KlassengruppeGlobal ? 0x2u : m.KlassengruppeLokal ? 0x4u : 0x2u) | 0x80000000u);
    int fehler = 0;
    for (int i = 1; i <= Klassenanzahl; ++i) {
        const QString klasse = m.Klassenliste[std::size_t(i)];
        // The class OU of this run or of an earlier one; else the group container.
        QString containerPfad;
        if (GruppenInKlassenOU)
            containerPfad = ziel.art == AdsPfad::LdapObjekt
                                ? AdsLdapPfad(ziel.server, QStringLiteral("OU=") + AdsDnEscapen(klasse) + u',' + ziel.dn)
                                : QString();
        else
            containerPfad = m.GruppenContainer;
        Klassengruppenpraefix = GruppenPraefix;
        const QString name = Klassengruppenpraefix + klasse;
        g.ProgressBar1->setValue(qMin(i, g.ProgressBar1->maximum()));
        g.ausgabeSetzen(QStringLiteral("lege an ... ") + name);

        // A class name that no account may bear makes no group (it would
        // become a group name and its WinNT path).
        if (const QString ungueltig = KontonameFehler(name); !ungueltig.isEmpty()) {
            ++fehler;
            Log(name + QStringLiteral(" Fehler beim Anlegen! - ") + ungueltig);
            continue;
        }
        AdsObjekt container = AdsBinden(containerPfad);
        AdsFehler f = container.gueltig() ? AdsFehler{} : container.Fehler();
        if (f.ok() && !container.IstContainer())
            f = AdsFehlerMachen(AdsHr::UngueltigerPfad, containerPfad);
        if (f.ok()) {
            AdsObjekt gruppe = container.Create(QStringLiteral("group"), QStringLiteral("CN=") + AdsDnEscapen(name));
            gruppe.Put(QStringLiteral("groupType"), typ);
            gruppe.Put(QStringLiteral("sAMAccountName"), name);
            gruppe.Put(QStringLiteral("description"), QStringLiteral("Gruppe - angelegt von Kavrilon 2023"));
            std::ignore = gruppe.SetInfo(); // its error is read on the next line
            f = gruppe.Fehler();
        }
        // A group of that name elsewhere in the domain (names are unique there)
        // is used, not an error; a name held by something else than a group is one.
        const QString vorhandene = f.ok() || !vorhanden(f) ? QString() : gruppeExakt(name);
        // ... unless it is privileged or nested into a privileged group: a
        // class name from the file never hands out administrators' rights.
        const QString privilegiert = !vorhandene.isEmpty() && vorhandene != GruppeNichtGefunden
                                         ? PrivilegierteGruppeVerweigert(vorhandene)
                                         : QString();
        if (!privilegiert.isEmpty()) {
            ++fehler;
            Log(vorhandene + QStringLiteral(" Gruppe bereits vorhanden - wird nicht verwendet! ") +
                privilegiert);
        } else if (!vorhandene.isEmpty() && vorhandene != GruppeNichtGefunden) {
            Log(vorhandene + QStringLiteral(" Gruppe bereits vorhanden - wird verwendet!"));
        } else if (!f.ok()) {
            ++fehler;
            if (vorhanden(f))
                Log(name + QStringLiteral(" Fehler beim Anlegen! - Name bereits von einem anderen Objekt belegt"));
            else
                Log(name + QStringLiteral(" Fehler beim Anlegen! - ") +
                    (f.text.isEmpty() ? QStringLiteral("Container nicht gefunden: ") + containerPfad : f.text));
        } else {
            Log(name + QStringLiteral(" erfolgreich angelegt!"));
        }
    }
    if (fehler > 0)
        Log(QString::number(fehler) + QStringLiteral(" Fehler beim Anlegen der Gruppen"));
    geduldEntladen();
    Log(Linie);
    FehlerLoeschen();
}
