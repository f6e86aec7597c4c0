// Page 8 "Disk&quota" of the user editor: quota switch, limits and drive.

#include "app/quotaraster.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "directory/quotabenutzer.h"
#include "core/quotaregeln.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

QWidget* frmUserEditieren::seiteDiskquota()
{
    auto* seite = Benannt(new QWidget, "SeiteDiskquota");
    chkDiskquota = Haken(seite, "chkDiskquota", QStringLiteral("Speicherplatz für User einschränken"));
    txtKontingent = Textfeld(seite, "txtKontingent", QStringLiteral("20"));
    txtWarnschwelle = Textfeld(seite, "txtWarnschwelle", QStringLiteral("15"));
    txtKontingent->setEnabled(false);
    txtWarnschwelle->setEnabled(false);
    // The drives of the computer the program runs on; the system drive first shown.
    Drive1 = Benannt(new QComboBox(seite), "Drive1");
    Dateiserver& fs = DateiserverAktiv();
    // A drive with a volume label shows it after the letter: "D: [Daten]".
    for (const Laufwerk& l : fs.laufwerke(fs.lokalerRechner())) {
        const QString name = l.name.left(2).toUpper();
        if (Drive1->findText(name, Qt::MatchStartsWith) >= 0)
            continue;
        Drive1->addItem(l.bezeichnung.isEmpty() ? name : name + QStringLiteral(" [") + l.bezeichnung + QLatin1Char(']'));
    }
    const int c = Drive1->findText(QStringLiteral("C:"), Qt::MatchStartsWith);
    Drive1->setCurrentIndex(c >= 0 ? c : 0);
    QGridLayout* g = Quotaraster(seite, chkDiskquota, txtKontingent, txtWarnschwelle, Drive1);
    QLabel* hinweis = Beschriftung(
        seite, "lblHinweisLaufwerk",
        QStringLiteral("Hier den Laufwerksbuchstaben der Serverplatte angeben, die die Homedirectories enthält."));
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, 4, 0, 1, 4);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(g);
    s->addStretch();
    return seite;
}

void frmUserEditieren::Save_Diskquota()
{
    SpeicherRahmen(2, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        const QString login = ldap.Get(QStringLiteral("sAMAccountName")).toString();
        lauf.fortschritt(3);
        // Unticked: the user's quota entries stay as they are.
        if (!chkDiskquota->isChecked())
            return;
        // A field that is not a number (or empty) would set a limit of 0
        // bytes (nothing could be stored): refused, and nothing is written.
        const auto lesen = [](const QString& text) {
            return text.trimmed().isEmpty() ? std::nullopt : QuotaZahlLesen(text);
        };
        const std::optional<double> limit = lesen(txtKontingent->text());
        const std::optional<double> warnung = lesen(txtWarnschwelle->text());
        if (!limit || !warnung) {
            const QString feld = !limit ? QStringLiteral("Standard-Kontingent") : QStringLiteral("Standard-Warnschwelle");
            const QString text = !limit ? txtKontingent->text() : txtWarnschwelle->text();
            lauf.fehler(AdsFehler{AdsHr::TypNichtWandelbar, QuotaTypfehlerText() + QStringLiteral(": ") + feld +
                                                                 QStringLiteral(" \"") + text +
                                                                 QStringLiteral("\" ist keine Zahl (MB).")});
            return;
        }
        const QString wurzel = QuotaVolumeWurzel(Drive1->currentText());
        const DateiErgebnis e = QuotaBenutzerSetzen(wurzel, Modul.Domaene + QLatin1Char('\\') + login,
                                                    QuotaBytesAusMB(*limit), QuotaBytesAusMB(*warnung), true);
        if (!e.ok())
            lauf.fehler(AdsFehler{static_cast<qint32>(e.nummer), e.text});
    }, 1);
}
