/*
 * Maps numbered configuration lines to controls of the import settings window and converts values
 * both ways. The table gives each line a control name and a storage form; ImportWertLesen and
 * ImportWertSetzen find the control by that name and convert according to the form. The login-name
 * scheme is the exception, being spread over twelve option buttons and also kept in Modul. Failure
 * is reported by an empty optional or false, without a message, so the caller decides what
 * follows.
 */
#include "import/importdatensatz.h"
#include "app/laufwerke.h"
#include "app/steuerelemente.h"

#include "core/gui/fensterstatus.h"

#include "core/konfiguration.h"
#include "core/state.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

using F = Speicherform;

const QList<ImportZeile> kDatensatz = {
    {12, "opt", F::Schema},
    {22, "txtRechner", F::Text},
    {23, "txtContainer", F::Text},
    {24, "chkCreateHome", F::Kontrollkaestchen},
    {25, "cmbHomeDrive", F::Text},
    {26, "txtHome", F::Text},
    {27, "optHiddenShare", F::Option},
    {28, "optNormalShare", F::Option},
    {29, "optNoShare", F::Option},
    {30, "optNoUserLimit", F::Option},
    {31, "optUserLimit", F::Option},
    {32, "cmbUseranzahl", F::Text},
    {33, "chkCreateProfile", F::Kontrollkaestchen},
    {34, "txtProfil", F::Text},
    {35, "chkGemeinsamesProfil", F::Kontrollkaestchen},
    {36, "chkUser", F::Kontrollkaestchen},
    {37, "chkAdmins", F::Kontrollkaestchen},
    {38, "chkAdmin", F::Kontrollkaestchen},
    {39, "optRead_User", F::Option},
    {40, "optWrite_User", F::Option},
    {41, "optFull_User", F::Option},
    {42, "optRead_Admins", F::Option},
    {43, "optWrite_Admins", F::Option},
    {44, "optFull_Admins", F::Option},
    {45, "optRead_Admin", F::Option},
    {46, "optWrite_Admin", F::Option},
    {47, "optFull_Admin", F::Option},
    {48, "lstZugriffGruppen", F::Liste},
    {49, "txtLoginskript", F::Text},
    {50, "lstExportGruppen", F::Liste},
    {51, "chkPW_aendern", F::Kontrollkaestchen},
    {52, "chkPW_naechstesLogin", F::Kontrollkaestchen},
    {53, "chkPW_laeuftnieab", F::Kontrollkaestchen},
    {54, "optNie", F::Option},
    {55, "optAm", F::Option},
    {56, "txtExpiration", F::Text},
    {57, "chkKontoDeaktiviert", F::Kontrollkaestchen},
    {58, "chkPasswort", F::Kontrollkaestchen},
    {59, "txtZeichen", F::Text},
    {60, "optBuchstaben", F::Option},
    {61, "optZahlen", F::Option},
    {62, "optAlpha", F::Option},
    {63, "optGeburtsdatum", F::Option},
    {64, "optFest", F::Option},
    {65, "txtPasswort", F::Text},
    {66, "chkDiskquota", F::Kontrollkaestchen},
    {67, "txtKontingent", F::Text},
    {68, "txtWarnschwelle", F::Text},
    {69, "Drive1", F::Laufwerk},
    {85, "txtMusteruser", F::Text},
    {86, "lstWorkstations", F::Liste},
    {87, "optKomplex", F::Option},
    {88, "chkLoginzeiten", F::Kontrollkaestchen},
    {100, "chkV2", F::Kontrollkaestchen},
    {101, "chkXP", F::Kontrollkaestchen},
    {102, "chkV4", F::Kontrollkaestchen},
    {103, "chkV5", F::Kontrollkaestchen},
    {104, "chkV6", F::Kontrollkaestchen},
    {113, "chkDubletten", F::Kontrollkaestchen},
    {114, "txtIndividuell", F::Text},
    {121, "chkProxyaddress", F::Kontrollkaestchen},
    {122, "txtProxyaddress", F::Text},
    {123, "chkTargetaddress", F::Kontrollkaestchen},
    {124, "txtTargetaddress", F::Text},
    {125, "chkMailNickname", F::Kontrollkaestchen},
    {126, "txtMailNickname", F::Text},
    {127, "chkMail", F::Kontrollkaestchen},
    {128, "txtMailaddress", F::Text},
    {129, "chkUPN", F::Kontrollkaestchen},
    {130, "txtUPN", F::Text},
    {131, "chkOffice365_aktivieren", F::Kontrollkaestchen},
};

// findChild searches the whole tree below the window, so controls nested in tab pages are found
// too.
QWidget* steuerelement(const QWidget* fenster, const char* name)
{
    return fenster ? fenster->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

// Builds the name from the number, so 3 looks for "opt3". A number without such a button gives
// nullptr, which callers use as the range check.
QRadioButton* schemaOption(const QWidget* fenster, int n)
{
    return fenster ? fenster->findChild<QRadioButton*>(QStringLiteral("opt%1").arg(n)) : nullptr;
}

std::optional<QString> textLesen(const QWidget* w)
{
    if (auto* feld = qobject_cast<const QLineEdit*>(w))
        return feld->text();
    if (auto* auswahl = qobject_cast<const QComboBox*>(w))
        return auswahl->currentText();
    return std::nullopt;
}

// An editable drop-down box takes any text. A fixed one takes only a text that matches an entry
// exactly, including case; otherwise its selection stays and the result is false.
bool textSetzen(QWidget* w, const QString& wert)
{
    if (auto* feld = qobject_cast<QLineEdit*>(w)) {
        feld->setText(wert);
        return true;
    }
    if (auto* auswahl = qobject_cast<QComboBox*>(w)) {
        if (auswahl->isEditable()) {
            auswahl->setCurrentText(wert);
            return true;
        }
        const int i = auswahl->findText(wert);
        if (i < 0)
            return false;
        auswahl->setCurrentIndex(i);
        return true;
    }
    return false;
}

} // namespace


const QList<ImportZeile>& ImportDatensatz()
{
    return kDatensatz;
}

// The pointer leads into the constant table, so it stays valid while the program runs and must not
// be deleted.
const ImportZeile* ImportZeileFuer(int zeile)
{
    for (const ImportZeile& e : kDatensatz)
        if (e.zeile == zeile)
            return &e;
    return nullptr;
}

QString ImportLogdateiName(const QDateTime& zeit)
{
    // HH counts 24 hours, so a run at 14:07 ends in "_1407.txt" and the names sort by time. Runs
    // within the same minute get the same name.
    return zeit.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".txt");
}

std::optional<QString> ImportWertLesen(const QWidget* fenster, const ImportZeile& eintrag)
{
    // Handled before the control lookup because "opt" alone is no control's name. The first
    // selected button from opt1 to opt12 gives the number.
    if (eintrag.form == F::Schema) {
        for (int n = 1; n <= 12; ++n)
            if (QRadioButton* o = schemaOption(fenster, n); o && o->isChecked())
                return QString::number(n);
        return std::nullopt;
    }
    const QWidget* w = steuerelement(fenster, eintrag.steuerelement);
    // No value means that the control is missing or of another class; an empty text field gives an
    // empty string, which is a valid value.
    if (!w)
        return std::nullopt;
    switch (eintrag.form) {
    case F::Text:
    case F::Laufwerk: return textLesen(w);
    case F::Kontrollkaestchen:
        if (auto* haken = qobject_cast<const QCheckBox*>(w))
            return HakenText(haken);
        return std::nullopt;
    case F::Option:
        if (auto* option = qobject_cast<const QRadioButton*>(w))
            return FlagText(option->isChecked());
        return std::nullopt;
    case F::Liste:
        if (auto* liste = qobject_cast<const QListWidget*>(w)) {
            // Entries A and B become "A,B"; an empty list becomes an empty string, which
            // ImportWertSetzen turns back into an empty list.
            QStringList eintraege;
            for (int i = 0; i < liste->count(); ++i)
                eintraege << liste->item(i)->text();
            return eintraege.join(QLatin1Char(','));
        }
        return std::nullopt;
    // Already answered above; listed so that the switch names every form.
    case F::Schema: break;
    }
    return std::nullopt;
}

bool ImportWertSetzen(QWidget* fenster, const ImportZeile& eintrag, const QString& wert)
{
    if (eintrag.form == F::Schema) {
        bool ok = false;
        const int n = wert.trimmed().toInt(&ok);
        // The limits keep the cast to qint16 from wrapping: 40000 is refused here. On false,
        // geladeneKonfigurationAnzeigen selects the button of the scheme still held in Modul.
        if (!ok || n < -32768 || n > 32767)
            return false;
        Modul.LoginnamenSchema = qint16(n);
        // 15, for example, is stored in Modul but finds no button, so the old selection stays and
        // the result is still true.
        if (QRadioButton* o = schemaOption(fenster, n))
            o->setChecked(true);
        return true;
    }
    QWidget* w = steuerelement(fenster, eintrag.steuerelement);
    if (!w)
        return false;
    switch (eintrag.form) {
    case F::Text: return textSetzen(w, wert);
    case F::Kontrollkaestchen: {
        auto* haken = qobject_cast<QCheckBox*>(w);
        const auto zahl = KontrollkaestchenLesen(wert);
        if (!haken || !zahl)
            return false;
        // Any number other than 1 clears the box. setChecked does not emit clicked, so handlers
        // such as chkPasswort_Click, which changes the password length, do not run; the enabled
        // states have to be adjusted by the caller afterwards.
        haken->setChecked(*zahl == 1);
        return true;
    }
    case F::Option: {
        auto* option = qobject_cast<QRadioButton*>(w);
        const auto an = WahrheitswertLesen(wert);
        if (!option || !an)
            return false;
        // Do not replace this by a plain setChecked: Qt ignores setChecked(false) on the selected
        // button of an exclusive group, so a stored "False" would leave it on.
        OptionSetzen(option, *an);
        return true;
    }
    case F::Liste: {
        auto* liste = qobject_cast<QListWidget*>(w);
        if (!liste)
            return false;
        // The stored value replaces the old entries. The check for an empty value is needed
        // because splitting an empty string gives one empty part, which would show as a blank
        // entry. Filling lstExportGruppen also sets off the sorting connected to its model, so its
        // final order can differ from the stored one.
        liste->clear();
        if (!wert.isEmpty())
            liste->addItems(wert.split(QLatin1Char(',')));
        return true;
    }
    case F::Laufwerk: {
        auto* auswahl = qobject_cast<QComboBox*>(w);
        // An empty result means that no drive could be taken from the text; the selection then
        // stays as it was.
        const QString laufwerk = LaufwerkAusText(wert);
        if (!auswahl || laufwerk.isEmpty())
            return false;
        int i = auswahl->findText(laufwerk);
        if (i < 0) {
            // A drive the server did not report (not reachable now) is kept.
            auswahl->addItem(laufwerk);
            // addItem appends at the end, so the new drive has the last index.
            i = auswahl->count() - 1;
        }
        auswahl->setCurrentIndex(i);
        return true;
    }
    case F::Schema: break;
    }
    return false;
}

// False covers both cases, a line outside the record and a value that could not be set; use
// ImportZeileFuer to tell them apart.
bool ImportZeileSetzen(QWidget* fenster, int zeile, const QString& wert)
{
    const ImportZeile* e = ImportZeileFuer(zeile);
    return e && ImportWertSetzen(fenster, *e, wert);
}
