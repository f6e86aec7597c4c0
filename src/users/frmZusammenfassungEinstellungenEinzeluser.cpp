/*
 * Shows the operator what is currently entered in the single-user window before an account is
 * created. The constructor has the base class build the window and then calls Fuellen, which reads
 * the controls of frmUser directly and writes their texts into labels. Two helpers turn tick boxes
 * and group entries into single lines joined by the same separator. Data flows one way, from
 * frmUser to the labels.
 */
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include "app/steuerelemente.h"
#include "core/state.h"
#include "users/frmUser.h"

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

const QString Trenner = QStringLiteral(" | ");

// The switches of the pupil or teacher, each put in front of those before.
QString sonstigesText(const frmUser& f)
{
    QStringList teile;
    const std::pair<const QCheckBox*, const char*> versionen[] = {
        {f.chkV2, ".V2"}, {f.chkV4, ".V4"}, {f.chkV5, ".V5"}, {f.chkV6, ".V6"}};
    for (const auto& [kasten, text] : versionen)
        if (kasten->isChecked())
            teile << QString::fromLatin1(text);
    if (f.chkDiskquota->isChecked())
        teile << QStringLiteral("Diskquota (") + f.txtKontingent->text() + QStringLiteral(" MB auf ") +
                     f.Drive1->currentText() + QLatin1Char(')');
    if (f.chkOffice365_aktivieren->isChecked())
        teile << QStringLiteral("Office 365 AKTIV! ");
    // Each part goes in front of the text so far, which reverses the order: with .V2 and .V4
    // ticked the result is ".V4 | .V2 | ". With nothing ticked it stays empty.
    QString s;
    for (const QString& t : teile)
        s = t + Trenner + s;
    return s;
}

} // namespace

QString GruppenZusammenfassung(const QListWidget* liste)
{
    // Entries A, B and C give "C | B | A | "; an empty list gives an empty string. The list
    // pointer must not be null.
    QString s;
    for (int i = 0; i < liste->count(); ++i)
        s = liste->item(i)->text() + Trenner + s;
    return s;
}

frmZusammenfassungEinstellungenEinzeluser::frmZusammenfassungEinstellungenEinzeluser()
{
    setObjectName(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser"));
    aufbauen({QStringLiteral("Einstellungen User anlegen"), QStringLiteral("Zurück"),
              QStringLiteral("Weiter mit diesen Einstellungen"), 340, Qt::PlainText});
    // Called in a constructor, the virtual call runs this class's own version, even if a class
    // were derived from it.
    Fuellen();
}

void frmZusammenfassungEinstellungenEinzeluser::Fuellen()
{
    // Reading a control loads the single-user window (without showing it) when needed.
    const frmUser& f = Form<frmUser>();
    lblLoginname->setText(f.txtLoginname->text());
    lblHome->setText(f.txtHome->text());
    lblProfil->setText(f.txtProfil->text());
    // The start password in clear: the operator checks it before it is set.
    lblPasswort->setText(f.txtPasswort->text());
    lblLoginskript->setText(f.txtLoginskript->text());
    lblOU->setText(f.txtContainer->text());
    lblGruppen->setText(GruppenZusammenfassung(f.lstExportGruppen));
    // This and the next test replace the plain path set above, so they must come after it. The
    // later one wins if both apply.
    if (f.optGemeinsamesProfil->isChecked())
        lblProfil->setText(f.txtProfil->text() + QStringLiteral(" (Gemeinsames Profil - wird nur eingetragen)"));
    if (f.optEintragloeschen->isChecked())
        lblProfil->setText(QStringLiteral("ohne serverbasiertes Profilverzeichnis"));
    lblSonstiges->setText(sonstigesText(f));
}
