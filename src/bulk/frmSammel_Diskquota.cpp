/*
 * Writes the same limit and warning level as quota entries for the users of the bulk selection.
 * cmdStart_Click starts the base's sammelLauf, for which this class supplies two hooks: pruefen
 * turns the input into volume root and byte values, and userAendern uses them for one user. These
 * three members are the only data passed between the hooks and the closing summary, so they are
 * valid only after pruefen succeeded with the box ticked. With the box unticked the run still goes
 * through, but changes nothing.
 */
#include "bulk/frmSammel_Diskquota.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kontoname.h"
#include "platform/fileserver/dateiserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A whole number of megabytes (32 bits, not negative); nothing for anything else.
std::optional<int> megabyte(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are allowed, so " 20 " gives 20. An empty text, "20 MB", "2,5" or a
    // number above 2147483647 makes toInt report failure.
    const int wert = text.trimmed().toInt(&ok);
    if (!ok || wert < 0)
        return std::nullopt;
    return wert;
}

// The conversion to double comes before the multiplication, as the product soon leaves the 32-bit
// range: 4096 MB are already 4294967296 bytes.
double bytes(int mb)
{
    return double(mb) * 1024.0 * 1024.0;
}

} // namespace

frmSammel_Diskquota::frmSammel_Diskquota()
    : SammelFenster({.name = QStringLiteral("frmSammel_Diskquota"),
                     .titel = QStringLiteral("Diskquota ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Diskquotas"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::NurZustand})
{
    Frame20 = new QGroupBox(QStringLiteral("Speicherkontingente / Diskquotas:"), inhalt);
    Frame20->setObjectName(QStringLiteral("Frame20"));
    chkDiskquota =
        Haken(Frame20, "chkDiskquota", QStringLiteral(" Speicherplatz für ausgewählte User einschränken"));
    Drive1 = Benannt(new QComboBox(Frame20), "Drive1");
    Drive1->setToolTip(QStringLiteral(
        "Hier den Laufwerksbuchstaben der Serverplatte angeben, die die Homedirectories enthält."));
    Dateiserver& fs = DateiserverAktiv();
    // pruefen takes the first two characters of this text as the drive, so an entry must go on
    // starting with the drive name, whatever label follows.
    for (const Laufwerk& lw : fs.laufwerke(fs.lokalerRechner()))
        Drive1->addItem(lw.bezeichnung.isEmpty() ? lw.name
                                                 : lw.name + QStringLiteral(" [") + lw.bezeichnung + u']');
    txtKontingent = Textfeld(Frame20, "txtKontingent", QStringLiteral("20"));
    txtWarnschwelle = Textfeld(Frame20, "txtWarnschwelle", QStringLiteral("15"));
    // Matches the unticked box: toggled fires only on a change, so nothing else would disable the
    // fields at the start.
    txtKontingent->setEnabled(false);
    txtWarnschwelle->setEnabled(false);
    for (QLineEdit* t : {txtKontingent, txtWarnschwelle})
        t->setMaximumWidth(90);
    cmdDiskquota = Knopf(Frame20, "cmdDiskquota", QStringLiteral("Diskquota Grundeinstellungen"));
    Label14 = Beschriftung(
        Frame20, "Label14",
        QStringLiteral(
            "Diese beiden Werte werden als neue Speicherwerte für die ausgewählten User gesetzt. Bitte "
            "beachten Sie, dass die Speicherkontingentierung auf dem Daten-Laufwerk der User aktiviert, "
            "und das Laufwerk NTFS formatiert sein muss."));
    Label14->setWordWrap(true);

    auto* g = new QGridLayout(Frame20);
    g->addWidget(chkDiskquota, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Speicher beschränken auf Laufwerk:"), Frame20), 1, 0);
    g->addWidget(Drive1, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Speicher-Kontingent:"), Frame20), 2, 0);
    g->addWidget(txtKontingent, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("MB"), Frame20), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Speicher-Warnschwelle:"), Frame20), 3, 0);
    g->addWidget(txtWarnschwelle, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("MB"), Frame20), 3, 2);
    g->addWidget(Label14, 4, 0, 1, 3);
    g->addWidget(cmdDiskquota, 5, 0, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(6, 1);

    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Frame20, 1);
    resize(720, 460);

    // A restored tick brings the fields in line as a click does.
    connect(chkDiskquota, &QCheckBox::toggled, this, [this] { chkDiskquota_Click(); });
    connect(cmdDiskquota, &QPushButton::clicked, this, [this] { cmdDiskquota_Click(); });
    // The button stays grey when no window of that name is registered to be opened.
    cmdDiskquota->setEnabled(FensterartBekannt(QStringLiteral("frmQuota")));

    // userAendern needs nothing but the login and writes to the file server, so the run neither
    // binds the directory object nor calls SetInfo. The end is left empty because cmdStart_Click
    // composes its own closing text.
    laufoptionen.leertest = SammelLaufoptionen::Leertest::VorMaximum;
    laufoptionen.bindung = SammelLaufoptionen::Bindung::Keine;
    laufoptionen.setInfo = false;
    laufoptionen.nullstellen = true;
    laufoptionen.ende = SammelLaufoptionen::Ende::Nichts;
    // Has to come last: the toggled connection and the run options must be in place before the
    // kept state is restored.
    rahmenLaden();
}

void frmSammel_Diskquota::chkDiskquota_Click()
{
    const bool an = chkDiskquota->isChecked();
    txtKontingent->setEnabled(an);
    txtWarnschwelle->setEnabled(an);
    Drive1->setEnabled(true);
    // While the state is being restored the window is not visible yet; the focus moves only on a
    // tick made in the open window.
    if (an && isVisible())
        txtKontingent->setFocus();
}

void frmSammel_Diskquota::cmdDiskquota_Click()
{
    FensterZeigen(QStringLiteral("frmQuota"));
}

// With the box unticked it lets the run pass without reading the fields, and the three run values
// stay as they were; userAendern and the summary do not use them in that case.
bool frmSammel_Diskquota::pruefen()
{
    if (!chkDiskquota->isChecked())
        return true;
    // Anything but a whole number of MB is refused before any entry changes.
    const std::optional<int> limit = megabyte(txtKontingent->text());
    const std::optional<int> warnung = megabyte(txtWarnschwelle->text());
    // Both fields are read before the message, and the focus goes to the first wrong one: the
    // limit if it is invalid, otherwise the warning level.
    if (!limit || !warnung) {
        Meldung(QStringLiteral("Bitte für Speicher-Kontingent und Speicher-Warnschwelle ganze Zahlen (MB) "
                               "eingeben!"),
                MB::Exclamation, QStringLiteral("Falsche Eingabe"));
        (limit ? txtWarnschwelle : txtKontingent)->setFocus();
        return false;
    }
    // "D: [Daten]" is cut to "D:" and becomes "D:\".
    m_wurzel = Drive1->currentText().left(2) + u'\\';
    m_limit = bytes(*limit);
    m_warnung = bytes(*warnung);
    return true;
}

void frmSammel_Diskquota::userAendern(SammelUser& u)
{
    if (!chkDiskquota->isChecked())
        return;
    Dateiserver& fs = DateiserverAktiv();
    const QString server = fs.lokalerRechner();
    DateiErgebnis r;
    if (!KontonameZulaessig(u.login)) {
        // A name no account may bear reaches no entry.
        r = DateiErgebnis::fehler(VBFehler::KontoUnbekannt);
    } else {
        const QString konto = Modul.Domaene + u'\\' + u.login;
        // An existing entry skips the creation and leaves r as constructed. That default must
        // count as ok, or existing entries would never be set below.
        if (!fs.quotaEintrag(server, m_wurzel, konto))
            r = fs.quotaEintragAnlegen(server, m_wurzel, konto);
        if (r.ok())
            r = fs.quotaEintragSetzen(server, m_wurzel, konto, m_limit, m_warnung);
    }
    if (!r.ok()) {
        Meldung(r.text, MB::OK, QString::number(r.nummer));
        // The error text must not stay empty for a failed user, so the text belonging to the
        // number stands in when the file server gives none.
        u.fehler = r.text.isEmpty() ? VBFehlertext(r.nummer) : r.text;
    }
}

void frmSammel_Diskquota::cmdStart_Click()
{
    // Read once before the run, so the summary goes by the tick as it stood at the start.
    const bool aendern = chkDiskquota->isChecked();
    laufoptionen.titelAb = aendern ? 0 : -1;
    const SammelErgebnis erg = sammelLauf(laufoptionen);
    // Closed during the run: the window goes without the summary.
    if (!erg.gelaufen || anhalten())
        return;
    QString text;
    // Turns the bytes back into megabytes: 20 MB were stored as 20971520, and dividing twice by
    // 1024 gives exactly 20, printed without decimals.
    if (aendern)
        text = QString::number(erg.anzahl) + QStringLiteral(" Diskquotas auf ") + m_wurzel +
               QStringLiteral(" mit ") + QString::number(m_limit / 1024 / 1024, 'f', 0) +
               QStringLiteral(" MB Kontingent und ") + QString::number(m_warnung / 1024 / 1024, 'f', 0) +
               QStringLiteral(" MB Warnschwelle") + QStringLiteral(" angelegt") + CrLf +
               QString::number(erg.fehler) + QStringLiteral(" Fehler aufgetreten");
    else
        text = QStringLiteral("Speicherplatz nicht eingeschränkt: keine Diskquotas geändert");
    schlussfrage(text);
}
