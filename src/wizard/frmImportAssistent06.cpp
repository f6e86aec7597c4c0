/*
 * Builds the wizard page for the disk quota and passes its values on to the import settings
 * window. The constructor fills the controls with fixed defaults and leaves limit, warning level
 * and drive disabled until the check box is clicked. What the user enters stays in this page's own
 * controls; cmdWeiter_Click copies it into the controls of frmImport and then moves to the next
 * step. The button for the base settings opens a separate window and is independent of this path.
 */
#include "wizard/frmImportAssistent06.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/quotaraster.h"
#include "app/steuerelemente.h"
#include "import/frmImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the constructor's check and by cmdDiskquota_Click, so the button is enabled for the
// same window name that it later opens.
const QString QuotaFenster = QStringLiteral("frmQuota");

// Wrapping lets the long notes break over several lines, where a plain label would ask for the
// width of its whole text.
QLabel* hinweis(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmImportAssistent06::frmImportAssistent06()
    : Assistentenschritt(6, QStringLiteral("Diskquotas für die importierten User festlegen"),
                         QStringLiteral("Mit aktivierten Diskquotas können die maximale Speichermengen eines Users "
                                        "auf der angegebenen Serverpartition beschränkt werden. Die "
                                        "Speicherkontingentierung muss hierzu auf dem Server direkt aktiviert worden "
                                        "sein. "))
{
    QWidget* f = inhalt();
    chkDiskquota = Haken(f, "chkDiskquota", QStringLiteral("Speicherplatz für User einschränken"));
    txtKontingent = Textfeld(f, "txtKontingent", QStringLiteral("200"));
    txtWarnschwelle = Textfeld(f, "txtWarnschwelle", QStringLiteral("150"));
    // Both amounts start disabled, matching a quota box that has not been ticked yet;
    // chkDiskquota_Click switches them later.
    for (QLineEdit* t : {txtKontingent, txtWarnschwelle}) {
        t->setMaximumWidth(90);
        t->setAlignment(Qt::AlignRight);
        t->setEnabled(false);
    }
    Drive1 = Benannt(new QComboBox(f), "Drive1");
    // The preselection goes by position: with "A:", "C:", "D:" it is index 1, without "C:" the
    // first entry. An empty list leaves the box without a selection.
    const QStringList laufwerke = frmImport::Laufwerksliste();
    Drive1->addItems(laufwerke);
    // The current drive, as in the import settings: the system drive when the server has one.
    Drive1->setCurrentIndex(
        laufwerke.contains(QStringLiteral("C:")) ? int(laufwerke.indexOf(QStringLiteral("C:"))) : 0);
    Drive1->setToolTip(
        QStringLiteral("Hier den Laufwerksbuchstaben der Serverplatte angeben, die die Homedirectories enthält."));
    Drive1->setEnabled(false);
    cmdDiskquota = Benannt(new QPushButton(QStringLiteral("Diskquota Grundeinstellungen"), f), "cmdDiskquota");
    // Keeps Enter, pressed in one of the fields of a dialog, from triggering this button.
    cmdDiskquota->setAutoDefault(false);
    // The quota base settings come with their own window.
    cmdDiskquota->setEnabled(FensterartBekannt(QuotaFenster));

    QGridLayout* g = Quotaraster(f, chkDiskquota, txtKontingent, txtWarnschwelle, Drive1, 2);
    auto* s = new QVBoxLayout(f);
    s->addLayout(g);
    s->addSpacing(8);
    s->addWidget(hinweis(f, "lblHinweisWerte",
                         QStringLiteral("Diese beiden Werte werden als Defaultwert für alle importierten User "
                                        "gesetzt. Bitte beachten Sie, dass die Speicherkontingentierung auf dem "
                                        "Daten-Laufwerk der User aktiviert, und das Laufwerk NTFS formatiert sein "
                                        "muss.")));
    QLabel* achtung = hinweis(f, "lblAchtung",
                              QStringLiteral("Achtung! Die Speicherkontingentierung funktioniert nur, wenn Sie direkt "
                                             "auf dem Server arbeiten, der die Partition enthält!"));
    Hervorheben(achtung);
    s->addWidget(achtung);
    s->addSpacing(8);
    s->addWidget(cmdDiskquota, 0, Qt::AlignLeft);
    s->addStretch();
    resize(600, 460);

    // Uses clicked, which a setChecked from code does not emit. Code that ticks the box must
    // therefore call chkDiskquota_Click itself if the fields are to follow.
    connect(chkDiskquota, &QCheckBox::clicked, this, &frmImportAssistent06::chkDiskquota_Click);
    connect(cmdDiskquota, &QPushButton::clicked, this, &frmImportAssistent06::cmdDiskquota_Click);
}

// Changes only the enabled state, so amounts already typed survive switching the quota off and on
// again. The focus comes after the enabling because a disabled field does not accept it.
void frmImportAssistent06::chkDiskquota_Click()
{
    const bool an = chkDiskquota->isChecked();
    txtKontingent->setEnabled(an);
    txtWarnschwelle->setEnabled(an);
    Drive1->setEnabled(an);
    if (an)
        txtKontingent->setFocus();
}

void frmImportAssistent06::cmdDiskquota_Click()
{
    // Modeless; nothing comes back from it.
    FensterZeigen(QuotaFenster);
}

// Writes straight into the controls of the import settings window, whose amounts are replaced
// without any check of the numbers.
void frmImportAssistent06::cmdWeiter_Click()
{
    frmImport& import = Form<frmImport>();
    // Limit and warning level go over as typed, also with the quota off.
    import.chkDiskquota->setChecked(chkDiskquota->isChecked());
    import.txtKontingent->setText(txtKontingent->text());
    import.txtWarnschwelle->setText(txtWarnschwelle->text());
    // The drive is matched by its text, since the same letter may stand at another position there.
    // If the text is not found, findText gives -1 and the other window keeps its own drive.
    const int i = import.Drive1->findText(Drive1->currentText());
    if (i >= 0)
        import.Drive1->setCurrentIndex(i);
    // Comes last, so the values have been handed over before this step is left.
    weitergehen();
}
