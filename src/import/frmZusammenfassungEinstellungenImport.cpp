/*
 * Turns the settings of a coming user import into nine readable lines. Fuellen fetches the two
 * import windows and hands them to the helper functions, which read the controls directly and
 * combine them with flags from Modul; the returned strings go into the labels. The constructor has
 * the window built first and then fills it. Nothing is cached here, so another call of Fuellen
 * shows what the controls and Modul hold at that moment.
 */
#include "import/frmZusammenfassungEinstellungenImport.h"

#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "core/text.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The order of the texts is tied to the scheme numbers: number n reads entry n - 1, so 3 gives
// "VornameNachname". Number 12 shows the pattern held in Modul. Other numbers give an empty line,
// which can happen because ImportWertSetzen stores any 16-bit number as the scheme.
QString schemaText(int schema)
{
    static const char* const texte[] = {"Vorname.Nachname",      "Nachname.Vorname", "VornameNachname",
                                        "NachnameVorname",       "VornameN",         "NachnameV",
                                        "KlasseNachnameV",       "KlasseNachnameVorname",
                                        "NachnameVKlasse",       "NachnameVornameKlasse",
                                        "VNachname"};
    if (schema >= 1 && schema <= 11)
        return QString::fromLatin1(texte[schema - 1]);
    if (schema == 12)
        return Modul.LoginnameIndividuell + QStringLiteral(" (individuell)");
    return {};
}

// The text as a 16-bit whole number; 0 when it is none.
int zahl16(const QString& text)
{
    // toShort also fails beyond the 16-bit range, so "40000" gives 0 just as "abc" does, while " 8
    // " gives 8.
    bool ok = false;
    const short n = text.trimmed().toShort(&ok);
    return ok ? n : 0;
}

QString homeText(const frmImport& f)
{
    if (!f.chkCreateHome->isChecked())
        return QStringLiteral("ohne serverbasiertes Homeverzeichnis");
    // The placeholder follows the field's text directly; a backslash between the two has to come
    // from txtHome itself.
    return f.txtHome->text() +
           (Modul.HomesStrukturieren ? QStringLiteral("%Klasse%\\%Username%") : QStringLiteral("%Username%"));
}

// A shared profile takes precedence: its text is the same whether or not chkCreateProfile is
// checked. The version suffixes are reached only with creation on, no shared profile and
// HomesStrukturieren set.
QString profilText(const frmImport& f)
{
    const QString basis = f.txtProfil->text();
    const QString gemeinsam = basis + QStringLiteral(" (Gemeinsames Profil - wird nur eingetragen)");
    if (!f.chkCreateProfile->isChecked())
        return f.chkGemeinsamesProfil->isChecked() ? gemeinsam
                                                   : QStringLiteral("ohne serverbasiertes Profilverzeichnis");
    if (f.chkGemeinsamesProfil->isChecked())
        return gemeinsam;
    if (!Modul.HomesStrukturieren)
        return basis + QStringLiteral("%Username%");
    // The last checked profile version wins.
    QString text = basis + QStringLiteral("%Klasse%\\%Username%");
    // The array order decides the suffix, as each checked box overwrites the text of the one
    // before: with chkXP and chkV4 checked the line ends in " (inkl. .V4)".
    const std::pair<const QCheckBox*, const char*> versionen[] = {
        {f.chkXP, " (XP)"}, {f.chkV2, " (inkl. .V2)"}, {f.chkV4, " (inkl. .V4)"},
        {f.chkV5, " (inkl. .V5)"}, {f.chkV6, " (inkl. .V6)"}};
    for (const auto& [box, zusatz] : versionen)
        if (box->isChecked())
            text = basis + QStringLiteral("%Klasse%\\%Username%") + QLatin1String(zusatz);
    return text;
}

// Puts each entry in front of the earlier ones, so a list of A and B reads "B | A | ", with the
// separator left at the end. The class group's placeholder, if wanted, stands before them all.
QString gruppenText(const frmImport& f)
{
    QString g;
    for (int i = 0; i < f.lstExportGruppen->count(); ++i) {
        // Moves the current row of the import window's own list, which stays on the last entry
        // after the loop. The text below is read by index and does not depend on it.
        f.lstExportGruppen->setCurrentRow(i);
        g = f.lstExportGruppen->item(i)->text() + QStringLiteral(" | ") + g;
    }
    return Modul.KlassengruppeAnlegen ? QStringLiteral("%Klassengruppe% | ") + g : g;
}

// Tests the options one after the other and returns at the first one selected. The line stays
// empty when chkPasswort is off or no option is selected. A length that is not a number shows as
// 0.
QString passwortText(const frmImport& f)
{
    if (!f.chkPasswort->isChecked())
        return {};
    const QString n = QString::number(zahl16(f.txtZeichen->text()));
    const QString generiert = QStringLiteral(" Zeichen - generiert von Kavrilon ");
    if (f.optFest->isChecked())
        return BlankeEntfernen(f.txtPasswort->text()) + QStringLiteral(" (festes Passwort für alle)");
    if (f.optGeburtsdatum->isChecked())
        return QStringLiteral("Geburtsdatum (aus Importdatei)");
    if (f.optAlpha->isChecked())
        return n + generiert + QStringLiteral("(alphanumerisch)");
    if (f.optZahlen->isChecked())
        return n + generiert + QStringLiteral("(nur Zahlen)");
    if (f.optBuchstaben->isChecked())
        return n + generiert + QStringLiteral("(nur Buchstaben)");
    if (f.optKomplex->isChecked())
        return n + generiert + QStringLiteral("(Komplex mit ") + f.txtSonderzeichen->text() + QLatin1Char(')');
    return {};
}

// Collects the switches that apply and joins them in reverse: quota and terminal server together
// read "Terminalserver (ja) | Diskquota (...) | ". With nothing to report the line is empty.
QString sonstigesText(const frmImport& f, const frmImportUserText& t)
{
    QStringList punkte;
    if (f.chkDiskquota->isChecked())
        punkte << QStringLiteral("Diskquota (") + f.txtKontingent->text() + QStringLiteral(" MB auf ") +
                      f.Drive1->currentText() + QLatin1Char(')');
    if (!f.chkAlleWorkstations->isChecked())
        punkte << QStringLiteral("Nur bestimmte Workstations");
    if (f.chkLoginzeiten->isChecked())
        punkte << QStringLiteral("Anmeldezeit eingeschränkt");
    if (t.chkExchange->isChecked())
        punkte << QStringLiteral("Exchangekonto (ja)");
    if (t.chkTerminalserveraktiv->isChecked())
        punkte << QStringLiteral("Terminalserver (ja)");
    // Each item goes in front of the ones before.
    QString s;
    for (const QString& p : punkte)
        s = p + QStringLiteral(" | ") + s;
    return s;
}

} // namespace

frmZusammenfassungEinstellungenImport::frmZusammenfassungEinstellungenImport()
{
    setObjectName(QStringLiteral("frmZusammenfassungEinstellungenImport"));
    // Has to run before Fuellen: lblTausch starts as null and is passed by address to be set here,
    // and Fuellen writes to it without a check.
    aufbauen({QStringLiteral("Import-Einstellungen"), QStringLiteral(" Zurück"),
              QStringLiteral("Weiter mit diesen Einstellungen "), 430, Qt::AutoText},
             &lblTausch);
    Fuellen();
}

void frmZusammenfassungEinstellungenImport::Fuellen()
{
    const auto& m = Modul;
    // Reading a control loads its window (without showing it) when needed.
    frmImport& f = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    // The scheme comes from Modul and not from the option buttons, unlike the lines read from the
    // controls.
    lblLoginname->setText(schemaText(m.LoginnamenSchema));
    lblHome->setText(homeText(f));
    lblProfil->setText(profilText(f));
    QString ou = f.txtContainer->text();
    if (m.KlassenOUAnlegen)
        ou.replace(QStringLiteral("LDAP://"), QStringLiteral("LDAP://OU=%Klasse%,"), Qt::CaseSensitive);
    lblOU->setText(ou);
    const QString skript = f.txtLoginskript->text();
    lblLoginskript->setText(skript.isEmpty() ? QStringLiteral("kein Loginskript") : skript);
    lblGruppen->setText(gruppenText(f));
    lblTausch->setText(m.KlassenverzeichnisAnlegen
                           ? QStringLiteral("JA - werden angelegt in ") + KlassentauschBasisordner()
                           : QStringLiteral("OHNE"));
    // The fixed start password is shown in clear for the check before the run;
    // it is never logged.
    lblPasswort->setText(passwortText(f));
    lblSonstiges->setText(sonstigesText(f, t));
}
