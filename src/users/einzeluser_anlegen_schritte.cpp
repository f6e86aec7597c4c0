// Steps of the creation run that follow the disk quota: rights table, home
// folder and share, profile folders, terminal server, groups and Office 365.
// The run calls them in its order; each reports through the run's values.
// A home or profile folder step that did nothing counts as an error of the
// run; their other failures do not.
#include "users/frmUser.h"
#include "users/frmUser_anlegen_lauf.h"

#include "app/frmProtokoll.h"
#include "app/profilverzeichnis.h"
#include "core/aktionslog.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/musteruser.h"
#include "directory/office365.h"
#include "directory/ordner.h"
#include "directory/privilegien.h"
#include "directory/rechte.h"
#include "directory/rechtetabelle.h"
#include "directory/suche.h"
#include "directory/terminalserver.h"
#include "directory/uncpfade.h"
#include "platform/fileserver/dateiserver.h"
#include "users/einzeluserregeln.h"
#include "users/frmUserEditieren_rechte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <optional>
#include <utility>

namespace {

const QString Kontext = QStringLiteral("Einzeluser anlegen");

QString rechtDerZeile(const QRadioButton* voll, const QRadioButton* lesen, const QRadioButton* schreiben)
{
    return ACLRechtDerOptionen(voll->isChecked(), lesen->isChecked(), schreiben->isChecked());
}

void fortschritt(int wert)
{
    frmProtokoll& p = Form<frmProtokoll>();
    p.fortschrittSetzen(wert);
    p.neuZeichnen();
}

// The run may change the account of that name only when it wrote the object
// itself and the name can be an account name.
bool kontoNutzbar(const EinzeluserLauf& lauf)
{
    return lauf.kontoBindbar && KontonameZulaessig(lauf.login);
}

// Refuses with a debug-log line: the folder named, the reason.
bool verweigert(const QString& pfad, const QString& art, const QString& grund)
{
    Debuglog(QStringLiteral("!!!Fehler!!! ") + art + QStringLiteral(" (") + pfad + QStringLiteral(") ") +
             grund + QStringLiteral(" - kein Ordner, keine Rechte, keine Freigabe"));
    return false;
}

// An existing folder the run may take over: only the user's own
// (OrdnerGehoertUser); otherwise a debug-log line and false.
bool vorhandenerOrdnerErlaubt(const QString& pfad, const QString& login, const QString& art)
{
    if (OrdnerGehoertUser(pfad, login) || !DateiserverAktiv().ordnerExistiert(pfad))
        return true;
    return verweigert(pfad, art,
                      QStringLiteral("besteht bereits und ist nicht nach dem Login ") + login +
                          QStringLiteral(" benannt"));
}

// A folder the run is about to create and give rights: one of the login's
// own, never a base folder, and when it exists already the user's own;
// otherwise a debug-log line and false.
bool ordnerErlaubt(const QString& pfad, const QString& login, const QString& art)
{
    if (editorrechte::IstBasisordner(pfad, login))
        return verweigert(pfad, art,
                          QStringLiteral("enthält den Loginnamen ") + login +
                              QStringLiteral(" nicht als eigenen Ordner"));
    return vorhandenerOrdnerErlaubt(pfad, login, art);
}

// A folder step that left the user without the folder: an error of the run,
// named in the result row (with `grund` when given).
void ordnerFehler(EinzeluserLauf& lauf, const QString& art, const QString& pfad, const QString& grund = {})
{
    ++lauf.fehlerAnzahl;
    lauf.fehler = AdsFehler{AdsHr::hr(0x80004005), art + QStringLiteral(" ") + pfad +
                                                       QStringLiteral(" nicht angelegt") +
                                                       (grund.isEmpty() ? QString() : QStringLiteral(" - ") + grund)};
}

// Rights a folder of the user did not get: counted like a folder not made.
void rechteFehler(EinzeluserLauf& lauf, const QString& pfad, const QStringList& fehler)
{
    if (fehler.isEmpty())
        return;
    const QString text = QStringLiteral("Rechte auf ") + pfad + QStringLiteral(" nicht gesetzt - ") +
                         fehler.join(QStringLiteral("; "));
    Debuglog(text);
    ++lauf.fehlerAnzahl;
    lauf.fehler = AdsFehler{AdsHr::hr(0x80004005), text};
}

} // namespace

void frmUser::AnlegenHomeUndRechte(EinzeluserLauf& lauf)
{
    // 15. The rights table.
    QStringList gruppen;
    for (int i = 0; i < lstZugriffGruppen->count(); ++i) {
        lstZugriffGruppen->setCurrentRow(i);
        gruppen << lstZugriffGruppen->item(i)->text();
    }
    EinzeluserRechtetabelleFuellen(lauf.login, rechtDerZeile(optFull_User, optRead_User, optWrite_User),
                                   chkAdmin->isChecked(),
                                   rechtDerZeile(optFull_Admin, optRead_Admin, optWrite_Admin), gruppen);
    // The share's name by the share option; the result row shows it in any case.
    lauf.freigabe = optHiddenShare->isChecked()   ? lauf.login + QLatin1Char('$')
                    : optNormalShare->isChecked() ? lauf.login
                                                  : QString();

    if (!kontoNutzbar(lauf)) {
        const QString grund = lauf.kontoBindbar ? QStringLiteral(" ist kein zulässiger Kontoname")
                                                : QStringLiteral(" nicht angelegt");
        Debuglog(QStringLiteral("User ") + lauf.login + grund +
                 QStringLiteral(" - Ordner, Freigaben, Terminalserver, Gruppen und Office 365 übersprungen"));
        return;
    }
    if (!chkCreateHome->isChecked())
        return;

    // 16. The home folder, the folder behind it on the file server, its rights.
    const QString pfad = EinzeluserHomeOrdner(lauf.homepfad, lauf.klasse, lauf.getippterLogin);
    const QString freigabeDerPfades = UNCPfadPruefen(pfad);
    bool gefunden = false;
    const QString freigabeOrdner = FreigabePfad(freigabeDerPfades, Modul.Domaene, lauf.homeserver, &gefunden);
    const QString lokal = EinzeluserLokalerOrdner(gefunden ? freigabeOrdner : QString(), UNC_Unterpfad(pfad));
    if (!ordnerErlaubt(pfad, lauf.getippterLogin, QStringLiteral("Homeverzeichnis"))) {
        ordnerFehler(lauf, QStringLiteral("Homeverzeichnis"), pfad);
        fortschritt(6);
        return;
    }

    bool unbekannt = false;
    const QString ergebnis = OrdnerAnlegen(pfad, &unbekannt);
    // A folder the server does not answer for may be another's: neither
    // rights nor share go to it.
    if (unbekannt) {
        verweigert(pfad, QStringLiteral("Homeverzeichnis"), ergebnis);
        ordnerFehler(lauf, QStringLiteral("Homeverzeichnis"), pfad, ergebnis);
        fortschritt(6);
        return;
    }
    // An existing folder (empty result) is taken over as the home folder.
    if (ergebnis.isEmpty() || ergebnis == QLatin1String("OK")) {
        const QString text =
            QStringLiteral("Homeverzeichnis (") + pfad + QStringLiteral(") erfolgreich angelegt! ");
        Debuglog(text);
        EreignisProtokollieren(AktionsZaehler, 7, lauf.login, text, 1);
    } else {
        const QString text =
            QStringLiteral("!!!Fehler!!! Verzeichnis (") + pfad + QStringLiteral(")evtl.  nicht angelegt! ");
        Debuglog(text);
        Debuglog(ergebnis);
        EreignisProtokollieren(AktionsZaehler, 7, lauf.login, text + ergebnis, 0);
        ordnerFehler(lauf, QStringLiteral("Homeverzeichnis"), pfad);
    }
    rechteFehler(lauf, pfad, editorrechte::OrdnerrechteSetzen(pfad, Kontext));
    fortschritt(6);

    // The home share on the home server.
    if (lauf.freigabe.isEmpty())
        return;
    if (!gefunden) {
        // Without the share's folder the new share would point nowhere.
        Debuglog(QStringLiteral("FEHLER! Share ") + lauf.freigabe + QStringLiteral(": lokaler Pfad von ") +
                 pfad + QStringLiteral(" nicht lesbar - keine Freigabe angelegt"));
        return;
    }
    std::optional<int> grenze;
    if (!optNoUserLimit->isChecked())
        grenze = cmbUseranzahl->currentText().trimmed().toInt();
    auto anlegen = [&] {
        std::optional<int> m = grenze;
        return FreigabeAnlegen(lauf.homeserver, lokal, lauf.freigabe, std::nullopt,
                               QStringLiteral("Home von ") + lauf.login, m);
    };
    // 22: a share of that name serves this folder already. A share of another
    // folder is reported by FreigabeAnlegen in the debug log and left alone.
    if (anlegen() == QLatin1String("22")) {
        Debuglog(QStringLiteral(" Share ") + lauf.freigabe +
                 QStringLiteral(" bereits unter gleichem Namen vorhanden - gelöscht und neu angelegt!"));
        if (const int weg = FreigabeLoeschen(lauf.freigabe, lauf.homeserver); weg != 0)
            Debuglog(QStringLiteral("FEHLER! Share ") + lauf.freigabe + QStringLiteral(" nicht gelöscht: ") +
                     QString::number(weg));
        // FreigabeAnlegen writes its own failure into the debug log.
        std::ignore = anlegen();
    }
}

void frmUser::AnlegenProfilUndTerminalserver(EinzeluserLauf& lauf)
{
    if (!kontoNutzbar(lauf))
        return;

    // 17. Profile folders of the ticked versions, then their rights.
    if (!optEintragloeschen->isChecked() && !optGemeinsamesProfil->isChecked()) {
        const QString profil =
            EinzeluserProfilpfad(txtProfil->text().trimmed(), lauf.klasse, lauf.getippterLogin);
        if (!ordnerErlaubt(profil, lauf.getippterLogin, QStringLiteral("Profilverzeichnis"))) {
            ordnerFehler(lauf, QStringLiteral("Profilverzeichnis"), profil);
        } else {
            const std::pair<QCheckBox*, const char*> versionen[] = {
                {chkXP, ""}, {chkV2, ".V2"}, {chkV4, ".V4"}, {chkV5, ".V5"}, {chkV6, ".V6"}};
            QStringList ordner;
            for (const auto& [box, endung] : versionen) {
                const QString o = profil + QLatin1String(endung);
                if (box->isChecked() &&
                    vorhandenerOrdnerErlaubt(o, lauf.getippterLogin, QStringLiteral("Profilverzeichnis")))
                    ordner << o;
            }
            // Rights go only to the folders made or taken over: one the
            // server does not answer for may be someone else's.
            const QStringList da = ProfilverzeichnisseAnlegen(
                ordner, ProfilverzeichnisOptionen::Einzeluser(), [&](const QString& o, const QString& grund) {
                    ordnerFehler(lauf, QStringLiteral("Profilverzeichnis"), o, grund);
                });
            for (const QString& o : std::as_const(da))
                rechteFehler(lauf, o, RechteOrdnerStandardSetzen(o));
        }
    }

    // 18. Terminal-server settings and folders.
    Modul.Terminalserver = AdsSystemInformation().DomainDNSName;
    const QString adsPfad = FindUser(lauf.login);
    QString container;
    {
        AdsObjekt konto = AdsBinden(adsPfad);
        if (konto.gueltig()) {
            AdsObjekt eltern = AdsBinden(konto.Parent());
            if (eltern.gueltig())
                container = EinzeluserContainername(eltern.Name());
        }
        AdsFehlerLoeschen();
    }
    const QString tsHome = EinzeluserTerminalserverPfad(txtTSHomePfad->text(), lauf.login, container);
    const QString tsProfil = EinzeluserTerminalserverPfad(txtTSProfilPfad->text(), lauf.login, container);
    const QString ts = TerminalserverSetzen(adsPfad, tsHome, tsProfil, cmbTSDrive->currentText(),
                                            optTSerlauben->isChecked());
    if (ts == QLatin1String("OK"))
        Debuglog(QStringLiteral("Terminalservereinstellungen erfolgreich gesetzt für: ") + adsPfad);
    else
        Debuglog(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") + adsPfad +
                 QStringLiteral(" - ") + ts);
    const std::pair<QCheckBox*, QString> tsOrdner[] = {{chkTSHomeAnlegen, tsHome},
                                                       {chkTSProfilanlegen, tsProfil}};
    for (const auto& [box, pfad] : tsOrdner) {
        if (!box->isChecked() || pfad.isEmpty())
            continue;
        if (!ordnerErlaubt(pfad, lauf.login, QStringLiteral("Terminalserver-Verzeichnis")))
            continue;
        Debuglog(pfad + QStringLiteral(" - ") + OrdnerAnlegen(pfad));
        rechteFehler(lauf, pfad, editorrechte::OrdnerrechteSetzen(pfad, Kontext));
    }
}

void frmUser::AnlegenGruppen(EinzeluserLauf& lauf)
{
    if (!kontoNutzbar(lauf))
        return;
    // 20. Each group item with the class filled in; a name that cannot be an
    // account name never reaches a group path.
    for (int i = 0; i < lstExportGruppen->count(); ++i) {
        lstExportGruppen->setCurrentRow(i);
        QString gruppe = lstExportGruppen->item(i)->text();
        gruppe.replace(QStringLiteral("%Klasse%"), lauf.klasse);
        gruppe.replace(QStringLiteral("%OU%"), lauf.klasse);
        if (!KontonameZulaessig(gruppe))
            continue;
        // A privileged group refused gets a result row of its own (the
        // account's row is written before this step) and counts as an error;
        // other refusals go to the debug log.
        if (const QString r = UserZuGruppeHinzufuegen(lauf.login, gruppe);
            IstPrivilegierteGruppeVerweigert(r)) {
            ++lauf.fehlerAnzahl;
            QStringList werte(7);
            werte[0] = lauf.klasse;
            Form<frmProtokoll>().zeileHinzufuegen(lauf.login, 4, werte + QStringList{r});
        } else if (r != QLatin1String("OK")) {
            Debuglog(QStringLiteral("FEHLER! User ") + lauf.login + QStringLiteral(" nicht in Gruppe ") +
                     gruppe + QStringLiteral(": ") + r);
        }
    }
    AdsFehlerLoeschen();
}

void frmUser::AnlegenOffice365(EinzeluserLauf& lauf)
{
    // 21. Written last; the principal name replaces the one of the object.
    if (!kontoNutzbar(lauf) || !chkOffice365_aktivieren->isChecked())
        return;
    Office365AttributeSetzen(lauf.login, txtMailaddress->text(), txtMailNickname->text(),
                             txtTargetaddress->text(), txtProxyaddress->text(), txtUPN->text());
}
