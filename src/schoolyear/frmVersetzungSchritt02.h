#pragma once
// Step 2 of the promotion wizard ("Einstellungen Versetzung Schüler"): home
// and profile folders, their share and rights, what data the old folders
// hand on, leavers, class groups and class exchange folders. The controls
// are the settings of the promotion: the window stays loaded when hidden,
// and a reader that finds it not loaded loads it hidden, which restores the
// saved state completed by the configuration (VersetzungEinstellungenLesen).

#include "app/fenster.h"
#include "schoolyear/ordnerpfade.h"
#include "schoolyear/versetzungseinstellungen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmVersetzungSchritt02 : public Fenster, public Ordnerpfade {
    Q_OBJECT
public:
    frmVersetzungSchritt02();

    // The settings as the controls hold them now.
    VersetzungEinstellungen Einstellungen() const;
    // The window's rights-table builder (the shared one, "Change" not known).
    void ZugriffslisteAufbauen(const QString& loginname);

    void chkCreateHome_Click();
    void chkCreateProfile_Click();
    void chkGemeinsamesProfil_Click();
    void chkKlassenverzeichnis_Click();
    void cmdLaden_Click();
    void cmdSpeichern_Click();
    void cmdListeBearbeiten_Click();
    void cmdZurueck_Click();
    void cmdWeiter_Click();

    QLabel* lblSchritt;
    QLabel* lblHeader;
    QLabel* lblIntro;
    QTabWidget* sevTabStrip1;

    // Tab "&Home- und Profilverzeichnisse" (with the folder controls of Ordnerpfade)
    QCheckBox* chkHomesStrukturieren;
    QRadioButton* optRechteBeibehalten;
    QRadioButton* optRechteNeu;
    QGroupBox* frmZugriffsrechte;
    QGroupBox* frmZugriffListe;

    // Tab "&Datenübernahme"
    QRadioButton* optDatenAlle;
    QRadioButton* optDatenDatum;
    QLineEdit* txtDatum;
    QRadioButton* optDatenKeine;
    QRadioButton* optDatenProfilJa;
    QRadioButton* optDatenProfilNein;

    // Tab "Tauschverzeichnis/Sonstiges"
    QCheckBox* chkDeaktivieren;
    QCheckBox* chkGruppeKlasse;
    QRadioButton* optLokal;
    QRadioButton* optGlobal;
    QRadioButton* opt_lg;
    QRadioButton* opt_gg;
    QRadioButton* optKlasse;
    QRadioButton* optOhnePraefix;
    // The import's own prefix when none of the four names it (shown only then).
    QRadioButton* optPraefixImport;
    QCheckBox* chkKlassenverzeichnis;
    QLabel* lblTausch;
    QLineEdit* txtOrdnerKlassenverzeichnis;
    QPushButton* cmdAuswahlVerzeichnis;
    QRadioButton* optNormal;
    QRadioButton* optVersteckt;
    QRadioButton* optOhne;

    QPushButton* cmdLaden;
    QPushButton* cmdSpeichern;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    void beimEntladen() override;

private:
    // The class-group prefix starts from the one the import used.
    void praefixAusKonfiguration();
    QString m_importPraefix;
    void aufbauen();
    void laden();
};
