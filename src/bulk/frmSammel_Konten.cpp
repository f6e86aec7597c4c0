/*
 * Builds a window that enables or disables the chosen accounts and sets when they expire. The
 * constructor passes the frame data to SammelFenster, builds the controls and loads the frame
 * last. pruefen turns the typed text into m_ablauf, and userAendern later reads that date and the
 * option buttons for one account. So pruefen has to succeed before userAendern runs with optAm
 * checked.
 */
#include "bulk/frmSammel_Konten.h"

#include "app/fenster.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// Tries the strict two-digit form first, then the one that also takes single digits: "5.3.2024"
// fails the first and matches the second. "31.02.2024" is no real day, so both fail and the result
// is empty.
std::optional<QDate> SammelDatumLesen(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

frmSammel_Konten::frmSammel_Konten()
    : frmSammel_Konten({.name = QStringLiteral("frmSammel_Konten"),
                        .titel = QStringLiteral("Konten ändern"),
                        .ueberschrift = QStringLiteral("Sammeländerung Konto-Optionen"),
                        .entladen = SammelEntladen::A})
{
}

// Both public constructors end up here, so the two windows share controls and behaviour and differ
// only in the frame data. The controls are created before rahmenLaden runs.
frmSammel_Konten::frmSammel_Konten(const SammelRahmen& rahmen) : SammelFenster(rahmen)
{
    aufbauen();
    laufoptionen.zusammenfassungAnfang = QStringLiteral("Kontenoptionen für ");
    rahmenLaden();
}

void frmSammel_Konten::aufbauen()
{
    auto* konto = new QGroupBox(QStringLiteral("Konten aktivieren / deaktivieren"), inhalt);
    optKonto_Aktiviert = Option(konto, "optKonto_Aktiviert", QStringLiteral("aktiviert"), true);
    optKonto_Deaktiviert =
        Option(konto, "optKonto_Deaktiviert", QStringLiteral("deaktiviert (Login gesperrt)"));
    picAktiviert = Beschriftung(konto, "picAktiviert", QString());
    picAktiviert->setPixmap(PopupBild(4).pixmap(32, 32));
    picDeaktiviert = Beschriftung(konto, "picDeaktiviert", QString());
    picDeaktiviert->setPixmap(PopupBild(2).pixmap(32, 32));
    auto* k = new QGridLayout(konto);
    k->addWidget(optKonto_Aktiviert, 0, 0);
    k->addWidget(optKonto_Deaktiviert, 1, 0);
    // Both pictures occupy the same grid cell across two rows, which works because bilderZeigen
    // shows just one of them at a time.
    k->addWidget(picAktiviert, 0, 1, 2, 1);
    k->addWidget(picDeaktiviert, 0, 1, 2, 1);
    k->setColumnStretch(0, 1);

    auto* ablauf = new QGroupBox(QStringLiteral("Ablaufdatum der Konten:"), inhalt);
    optNie = Option(ablauf, "optNie", QStringLiteral("NIE"), true);
    optAm = Option(ablauf, "optAm", QStringLiteral("am:"));
    txtExpiration = Textfeld(ablauf, "txtExpiration");
    // Matches the preset optNie; the field opens for typing once optAm is clicked.
    txtExpiration->setEnabled(false);
    txtExpiration->setMaximumWidth(120);
    auto* a = new QGridLayout(ablauf);
    a->addWidget(optNie, 0, 0);
    a->addWidget(optAm, 1, 0);
    a->addWidget(txtExpiration, 1, 1);
    a->addWidget(Beschriftung(ablauf, "Label1", QStringLiteral("<- hier gültiges Ablaufdatum erfassen")), 1,
                 2);
    a->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(konto);
    l->addWidget(ablauf);
    l->addStretch(1);

    connect(optAm, &QRadioButton::clicked, this, [this] {
        txtExpiration->setEnabled(true);
        txtExpiration->setFocus();
    });
    connect(optNie, &QRadioButton::clicked, this, [this] { txtExpiration->setEnabled(false); });
    // toggled fires when this button goes on and when it goes off, so one connection covers both
    // choices.
    connect(optKonto_Aktiviert, &QRadioButton::toggled, this, [this] { bilderZeigen(); });
    // The preset was made before the connection existed, so the first state has to be shown by
    // hand.
    bilderZeigen();
}

void frmSammel_Konten::bilderZeigen()
{
    const bool an = optKonto_Aktiviert->isChecked();
    picAktiviert->setVisible(an);
    picDeaktiviert->setVisible(!an);
}

bool frmSammel_Konten::pruefen()
{
    // With "NIE" chosen the date text is not looked at, and m_ablauf keeps its earlier value,
    // which userAendern then does not use.
    if (!optAm->isChecked())
        return true;
    // A blank field is refused like a wrong date: the run would otherwise
    // write an undefined expiry to every account.
    const auto datum = SammelDatumLesen(txtExpiration->text());
    if (!datum) {
        Meldung(QStringLiteral("Ungültiges Datum im Feld 'Konten laufen ab'!"), MB::OK + MB::Exclamation,
                QStringLiteral("Fehler in Eingabe"));
        txtExpiration->setEnabled(true);
        txtExpiration->setFocus();
        return false;
    }
    // Kept as a member so that the text is parsed once and each account gets the same date.
    m_ablauf = *datum;
    return true;
}

void frmSammel_Konten::userAendern(SammelUser& u)
{
    AdsObjekt& konto = u.konto;
    // The property is the reverse of the option: "aktiviert" checked gives false here.
    konto.setAccountDisabled(!optKonto_Aktiviert->isChecked());
    if (optAm->isChecked()) {
        // The account ends at the start of the day after the date typed.
        konto.setAccountExpirationDate(QDateTime(m_ablauf, QTime(0, 0)));
        konto.setAccountExpirationDate(QDateTime(m_ablauf.addDays(1), QTime(0, 0)));
    } else {
        konto.setAccountExpirationDate(QDateTime()); // never
    }
}

// Passes its own name and heading to the protected constructor; the check and the change to each
// account are inherited as they are.
frmSammel_employeeID::frmSammel_employeeID()
    : frmSammel_Konten({.name = QStringLiteral("frmSammel_employeeID"),
                        .titel = QStringLiteral("Konten ändern"),
                        .ueberschrift = QStringLiteral("Sammeländerung employee-ID"),
                        .entladen = SammelEntladen::A})
{
}
