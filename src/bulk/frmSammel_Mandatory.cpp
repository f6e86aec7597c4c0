/*
 * Switches the roaming profiles of the chosen users between mandatory and changeable in one run.
 * The window shows explanations and two options; the start button turns the selection into a list
 * of logins, hands it with the chosen direction to ProfileVerpflichtendSetzen and keeps the
 * outcome in m_ergebnis. During that call MandatoryAnzeige carries the progress back to the
 * window's bar and title band.
 */
#include "bulk/frmSammel_Mandatory.h"

#include "app/steuerelemente.h"
#include "bulk/protokollanzeige.h"
#include "core/meldung.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The result window, with the window's own progress and the title band
// showing the user worked on.
class MandatoryAnzeige : public Protokollanzeige {
public:
    explicit MandatoryAnzeige(SammelFenster& f) : Protokollanzeige(f), m_f(f) {}
    // The index must be a valid row of lstUser: item() yields null for other values, and its text
    // is read here without a check.
    void userWaehlen(int index) override
    {
        Protokollanzeige::userWaehlen(index);
        m_f.PB1->setValue(index);
        m_f.titelSetzen(QString::number(index) + QStringLiteral(". ") + m_f.lstUser->item(index)->text());
    }

private:
    SammelFenster& m_f;
};

} // namespace

frmSammel_Mandatory::frmSammel_Mandatory()
    : SammelFenster({.name = QStringLiteral("frmSammel_Mandatory"),
                     .titel = QStringLiteral("Verpflichtende Profile (Mandatory profiles)"),
                     .ueberschrift = QStringLiteral("Sammeländerung Verpflichtende Profile "),
                     .entladen = SammelEntladen::A,
                     .laden = SammelLaden::Nichts})
{
    Label7 = Beschriftung(
        inhalt, "Label7",
        QStringLiteral("\"Mandadory profiles\" (Verpflichtende Profile) für ausgewählte User bearbeiten"));
    // Names and texts belong together by position and the loop below runs to a fixed 5, so both
    // arrays and that bound must change together.
    const char* namen[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    const QString texte[] = {
        QStringLiteral("Ein verpflichtendes Profil verhindert, dass ein User sein servergestütztes Profil "
                       "dauerhaft verändert."),
        QStringLiteral("Änderungen, die der User während der Sitzung vornimmt (Desktop, Einstellungen), "
                       "bleiben nur bis zur nächsten Anmeldung erhalten."),
        QStringLiteral("Dazu wird die Profildatei \"ntuser.dat\" im Profilverzeichnis in \"ntuser.man\" "
                       "umbenannt; das Profil ist dann nicht mehr änderbar."),
        QStringLiteral("Die Umbenennung betrifft das eingetragene Profilverzeichnis und das zugehörige "
                       "Verzeichnis \".V2\"."),
        QStringLiteral("Ein servergestütztes Profil gibt es erst, wenn sich der User einmal an- und wieder "
                       "abgemeldet hat."),
    };
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Label7);
    for (int i = 0; i < 5; ++i) {
        QLabel* t = Beschriftung(inhalt, namen[i], texte[i]);
        t->setWordWrap(true);
        l->addWidget(t);
    }
    Frame1 = Benannt(new QGroupBox(QStringLiteral("Profile der ausgewählten User:"), inhalt), "Frame1");
    // Both options have Frame1 as parent, so Qt keeps them exclusive and cmdStart_Click needs to
    // ask only this one: not checked means back to ntuser.dat.
    optMandatoryJA = Option(Frame1, "optMandatoryJA",
                            QStringLiteral("verpflichtend machen (ntuser.dat -> ntuser.man)"), true);
    optMandatoryNein = Option(Frame1, "optMandatoryNein",
                              QStringLiteral("wieder änderbar machen  (ntuser.man -> ntuser.dat)"));
    auto* r = new QVBoxLayout(Frame1);
    r->addWidget(optMandatoryJA);
    r->addWidget(optMandatoryNein);
    l->addWidget(Frame1);
    l->addStretch(1);
    rahmenLaden();
}

void frmSammel_Mandatory::cmdStart_Click()
{
    // Emptied first, so that letztesErgebnis does not hand out the previous run when an empty
    // selection ends this one early.
    m_ergebnis = {};
    const QStringList logins = SammelStartLogins(*this);
    if (logins.isEmpty())
        return;
    MandatoryAnzeige anzeige(*this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ergebnis = ProfileVerpflichtendSetzen(logins, optMandatoryJA->isChecked(), anzeige);
    // Restored before the closing messages, so that the user does not answer them under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    SammelordnerEnde(int(logins.size()), m_ergebnis.fehler, m_ergebnis.fehlertext);
    // Unloading stays the last step, because no member may be touched once the window is gone.
    if (Meldung(QStringLiteral("Soll ich die Sammeländerung schließen?"), MB::YesNo + MB::Question,
                QStringLiteral("Sammeländerung durchgeführt")) == MB::AntwortYes)
        FensterRegister::entladen(this);
}
