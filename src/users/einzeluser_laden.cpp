// Loading the single-user window: program settings, lists, the default
// configuration, the window-state file and the final fixes.
#include "users/frmUser.h"

#include "app/office365felder.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// A list entry: the pieces between the commas, untrimmed; empty adds nothing.
void listeFuellen(QListWidget* liste, const QString& eintrag)
{
    liste->clear();
    if (!eintrag.isEmpty())
        liste->addItems(eintrag.split(QLatin1Char(',')));
}

void zahlSetzen(QCheckBox* kasten, const QString& eintrag)
{
    if (const auto wert = KontrollkaestchenLesen(eintrag))
        kasten->setChecked(*wert != 0);
}

void wahrheitSetzen(QRadioButton* option, const QString& eintrag)
{
    if (const auto wert = WahrheitswertLesen(eintrag))
        OptionSetzen(option, *wert);
}

// A drop-down list takes only a text it holds.
void auswahlSetzen(QComboBox* liste, const QString& text)
{
    const int i = liste->findText(text);
    if (i >= 0)
        liste->setCurrentIndex(i);
}

// A base path gets its closing "\" in the array itself.
QString mitSchraegstrich(QString& eintrag)
{
    if (!eintrag.endsWith(QLatin1Char('\\')))
        eintrag += QLatin1Char('\\');
    return eintrag;
}

} // namespace

void frmUser::FormLoad()
{
    auto& m = Modul;
    // 1.
    HintergrundfarbeSetzen(this);
    // 2. The program's settings.
    txtContainer->setText(m.StandardUserOU);
    chkDiskquota->setChecked(m.DiskquotaAktiviert);
    txtKontingent->setText(QString::number(m.DiskquotaKontingentMB));
    txtWarnschwelle->setText(QString::number(m.DiskquotaWarnschwelleMB));
    txtHome->setText(m.PfadHomes);
    txtProfil->setText(m.PfadProfile);
    // 3. Drop-down lists; each keeps the value it showed.
    const QString homeDrive = cmbHomeDrive->currentText();
    const QString tsDrive = cmbTSDrive->currentText();
    const QString useranzahl = cmbUseranzahl->currentText();
    cmbHomeDrive->clear();
    cmbTSDrive->clear();
    cmbUseranzahl->clear();
    for (int n = 1; n <= 99; ++n)
        cmbUseranzahl->addItem(QString::number(n));
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbTSDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    auswahlSetzen(cmbHomeDrive, homeDrive);
    auswahlSetzen(cmbTSDrive, tsDrive);
    auswahlSetzen(cmbUseranzahl, useranzahl);
    // 4. The administrators' access entry.
    if (chkAdmins->isChecked() && lstZugriffGruppen->count() == 0) {
        QString eintrag = QStringLiteral("Administratoren");
        if (optFull_Admins->isChecked())
            eintrag += QStringLiteral("\\Full");
        if (optWrite_Admins->isChecked())
            eintrag = QStringLiteral("Administratoren\\Write");
        if (optRead_Admins->isChecked())
            eintrag = QStringLiteral("Administratoren\\Read");
        lstZugriffGruppen->addItem(eintrag);
    }
    // 5. The domain's groups.
    if (lstGruppen->count() == 0)
        cmdAktualisieren_Click();
    // 6. Only a configuration file with its header line counts.
    const QString pfad = DefaultKonfigurationPfad();
    if (!IstKonfigurationsdatei(pfad)) {
        Meldung(QStringLiteral("Keine Kavrilon-Konfigurationsdatei!"), MB::Critical,
                QStringLiteral("Default-Einstellung nicht geladen"));
        m.KonfigurationGeladen = false;
        return;
    }
    // 7. Lines 2 to 150.
    KonfigurationsdateiLesen(pfad, 2);
    // 8., 9. and 10.
    konfigurationAnwenden();
    // 11. The state of the last closing wins, but the base paths come from the
    // settings: a path restored from there stays only below today's base.
    FormularLaden(this);
    for (auto [feld, eintrag] : {std::pair{txtHome, 26}, std::pair{txtProfil, 34}}) {
        const QString basis = mitSchraegstrich(Modul.Konfiguration[eintrag]);
        // The server and share part, before any placeholder.
        const QString wurzel = basis.left(basis.indexOf(QLatin1Char('%')));
        if (!wurzel.isEmpty() && !feld->text().startsWith(wurzel, Qt::CaseInsensitive))
            feld->setText(basis);
    }
    // 12.
    if (optEintragloeschen->isChecked())
        txtProfil->clear();
    // 13.
    if (lstZugriffGruppen->count() == 0)
        lstZugriffGruppen->addItem(QStringLiteral("Administratoren\\Full"));
    // 14. Every new user starts with empty name fields.
    for (QLineEdit* f : {txtVorname, txtNachname, txtLoginname, txtPasswort, txtKlasse, txtGeboren})
        f->clear();
}

void frmUser::konfigurationAnwenden()
{
    auto& k = Modul.Konfiguration;
    listeFuellen(lstZugriffGruppen, k[48]);
    listeFuellen(lstExportGruppen, k[50]);

    txtContainer->setText(k[23]);
    zahlSetzen(chkCreateHome, k[24]);
    auswahlSetzen(cmbHomeDrive, k[25]);
    txtHome->setText(mitSchraegstrich(k[26]));
    wahrheitSetzen(optHiddenShare, k[27]);
    wahrheitSetzen(optNormalShare, k[28]);
    wahrheitSetzen(optNoShare, k[29]);
    wahrheitSetzen(optNoUserLimit, k[30]);
    wahrheitSetzen(optUserLimit, k[31]);
    auswahlSetzen(cmbUseranzahl, k[32]);
    wahrheitSetzen(optProfil_anlegen, k[33]);
    txtProfil->setText(mitSchraegstrich(k[34]));
    zahlSetzen(chkUser, k[36]);
    zahlSetzen(chkAdmins, k[37]);
    zahlSetzen(chkAdmin, k[38]);
    QRadioButton* rechte[] = {optRead_User,   optWrite_User,   optFull_User,  optRead_Admins, optWrite_Admins,
                              optFull_Admins, optRead_Admin,   optWrite_Admin, optFull_Admin};
    for (int i = 0; i < 9; ++i)
        wahrheitSetzen(rechte[i], k[39 + i]);
    txtLoginskript->setText(k[49]);
    zahlSetzen(chkPW_aendern, k[51]);
    zahlSetzen(chkPW_naechstesLogin, k[52]);
    zahlSetzen(chkPW_laeuftnieab, k[53]);
    wahrheitSetzen(optNie, k[54]);
    wahrheitSetzen(optAm, k[55]);
    txtExpiration->setText(k[56]);
    zahlSetzen(chkDiskquota, k[66]);
    txtKontingent->setText(k[67]);
    txtWarnschwelle->setText(k[68]);
    // The drive of entry 69: its first two characters ("d: [DATEN]" is drive D:).
    const QString laufwerk = k[69].left(2).toUpper();
    if (laufwerk.size() == 2 && laufwerk.at(1) == QLatin1Char(':'))
        auswahlSetzen(Drive1, laufwerk);
    QCheckBox* kaesten[] = {chkProxyaddress, chkTargetaddress, chkMailNickname, chkMail, chkUPN};
    QLineEdit* felder[] = {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN};
    for (int i = 0; i < 5; ++i) {
        zahlSetzen(kaesten[i], k[121 + 2 * i]);
        felder[i]->setText(k[122 + 2 * i]);
    }
    zahlSetzen(chkOffice365_aktivieren, k[131]);
    // 10. The look of the switch follows the master box; its state stays off.
    office365->schalterAussehenSetzen(chkOffice365_aktivieren->isChecked());
}
