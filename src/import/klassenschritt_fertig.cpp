// The finish of the class step: the import window's rows marked by class,
// the class options handed to the run, the offer to store every import
// setting, and the start of the run.
#include "import/frmUserimportKlassen.h"

#include "app/steuerelemente.h"
#include "core/debuglog.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "directory/uncpfade.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmKonfigurationSpeichern.h"
#include "import/importkonfiguration.h"
#include "import/laufstart.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Puts the class marks into the import window's check cells and rows.
void zeilenMarkieren(const QList<int>& marken)
{
    frmImportUserText& t = Form<frmImportUserText>();
    auto& daten = Modul.ImportDaten;
    {
        const QSignalBlocker sperre(t.Grid1);
        for (int r = 1; r <= marken.size(); ++r) {
            const int marke = marken.at(r - 1);
            if (marke < 0)
                continue;
            const bool an = marke == 1;
            if (r < t.Grid1->rowCount())
                if (QTableWidgetItem* zelle = t.Grid1->item(r, 0))
                    zelle->setCheckState(an ? Qt::Checked : Qt::Unchecked);
            t.ZeileGestalten(r + 1, an);
            daten[r - 1].Importieren = an;
        }
    }
    t.Grid1->viewport()->update();
}

} // namespace

void frmUserimportKlassen::cmdFertig_Click()
{
    BenutzerimportTabelleHolen();
    auto& m = Modul;
    auto& k = m.Konfiguration;

    // The run creates at most 150 classes: rather than drop some, refuse.
    const QList<Klasseneintrag> eintraege = Eintraege();
    const QStringList klassen = KlassenlisteBilden(MarkierteKlassen(eintraege));
    if (klassen.size() > KlassenlisteGroesse) {
        Meldung(QStringLiteral("Es sind ") + QString::number(klassen.size()) +
                    QStringLiteral(" Klassen markiert. Ein Import kann höchstens 150 Klassen anlegen.\r\n"
                                   "Bitte weniger Klassen markieren und die übrigen in einem zweiten Import "
                                   "übernehmen."),
                MB::Exclamation, QStringLiteral("Zu viele Klassen"));
        return;
    }

    // The exchange folders' base gets the administrator's credentials: only
    // a server of the domain is taken, before anything is kept or made.
    const QString tauschbasis = txtOrdnerKlassenverzeichnis->text().trimmed();
    if (tauschbasis.startsWith(QLatin1String("\\\\"))) {
        if (const QString grund = DomaenenserverPruefen(UNC_Server(tauschbasis)); !grund.isEmpty()) {
            Meldung(grund + QStringLiteral("\r\nDas Basisverzeichnis wird nicht übernommen."),
                    MB::Exclamation, QStringLiteral("Klassenverzeichnis"));
            txtOrdnerKlassenverzeichnis->setFocus();
            return;
        }
    }

    {
        const Sanduhr sanduhr;
        // 1. Rows by class, compared without blanks on both sides.
        zeilenMarkieren(ZeilenmarkenBestimmen(eintraege, Klassenspalte(), m.UserAuswahlAnzahl));

        // 2. Switches of the run.
        m.KlassengruppeAnlegen = chkGruppeKlasse->isChecked();
        m.KlassengruppeLokal = optLokal->isChecked();
        m.KlassengruppeGlobal = optGlobal->isChecked();
        m.KlassenOUAnlegen = chkOrganisationseinheit->isChecked();
        m.KlassenverzeichnisAnlegen = chkKlassenverzeichnis->isChecked();
        if (m.KlassenverzeichnisAnlegen)
            if (const QString r = OrdnerAnlegen(txtOrdnerKlassenverzeichnis->text());
                !r.isEmpty() && r != QLatin1String("OK"))
                Debuglog(QStringLiteral("FEHLER! Klassenverzeichnis: ") +
                         txtOrdnerKlassenverzeichnis->text() + QStringLiteral(" nicht angelegt - ") + r);
        m.HomesStrukturieren = chkHomesStrukturieren->isChecked();
        m.KonfigurationGeladen = true;

        // 3. The classes of the run.
        KlassenlisteSetzen(klassen);

        // 4. Class options in the configuration.
        k[14] = HakenText(chkGruppeKlasse);
        k[15] = FlagText(optGlobal->isChecked());
        k[16] = HakenText(chkOrganisationseinheit);
        k[17] = HakenText(chkKlassenverzeichnis);
        k[18] = txtOrdnerKlassenverzeichnis->text();
        k[19] = FlagText(optNormal->isChecked());
        k[20] = FlagText(optVersteckt->isChecked());
        k[21] = FlagText(optOhne->isChecked());
        k[70] = HakenText(chkHomesStrukturieren);
        k[141] = FlagText(optOhnePraefix->isChecked());
        k[142] = FlagText(optPraefixKlasse->isChecked());
        k[143] = FlagText(optPraefixTyp->isChecked());
        k[144] = GruppenPraefix(optOhnePraefix->isChecked(), optPraefixKlasse->isChecked(),
                                optPraefixTyp->isChecked(), optGlobal->isChecked());
    }

    // 5. No OUs in a plain container (compared without regard to case, as at load).
    const QString container = Form<frmImport>().txtContainer->text();
    if (ContainerOhneOUs(container)) {
        chkOrganisationseinheit->setChecked(false);
        Meldung(QStringLiteral("Im Container ") + container + QStringLiteral(" können keine OUs angelegt werden. ") +
                    QStringLiteral("\r\nOption abgeschaltet"),
                MB::Information, QStringLiteral("Container ist keine Organisationseinheit"));
        k[16] = QStringLiteral("0");
        m.KlassenOUAnlegen = false;
    }

    // 6. Offer to store every import setting.
    if (Meldung(QStringLiteral("Alle aktuellen Importeinstellungen vor Beginn des Imports speichern?"),
                MB::YesNo + MB::Question, QStringLiteral("Importeinstellungen speichern")) == MB::AntwortYes) {
        einstellungenUebernehmen();
        Form<frmKonfigurationSpeichern>().modalZeigen();
    }

    // 7. Close and start the run once, after this handler has returned.
    FensterRegister::entladen(this);
    ImportLaufStarten();
}

void frmUserimportKlassen::einstellungenUebernehmen()
{
    auto& m = Modul;
    auto& k = m.Konfiguration;
    frmImport& f = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    const auto text = [&t](int n) { ImportTextZeileUebernehmen(t, n); };

    k[1] = KonfigKopf::Gespeichert + KonfigurationZeitText();
    for (int n : {2, 3, 4, 5})
        text(n);
    k[6] = QString::number(m.ZielfeldAnzahl);
    k[7] = QString::number(m.Feldanzahl);
    k[8] = FeldzuordnungText(m.ZielfeldAnzahl);
    text(9);
    for (int n : {99, 98, 97})
        text(n);
    for (int n = 22; n <= 69; ++n) {
        if (n == 48)
            k[n] = ListenText(f.lstZugriffGruppen, true);
        else if (n == 50)
            k[n] = ListenText(f.lstExportGruppen, true);
        else
            ImportZeileUebernehmen(f, n);
    }
    text(72);
    k[73] = m.ExchangeVersion;
    for (int n = 74; n <= 84; ++n)
        text(n);
    for (int n : {85, 87, 88})
        ImportZeileUebernehmen(f, n);
    for (int n = 89; n <= 99; ++n)
        text(n);
}
