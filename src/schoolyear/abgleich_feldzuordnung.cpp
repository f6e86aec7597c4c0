// The field assignment of step 2: the four number fields, the forward button
// that builds the comparison file table, the back and save buttons.
#include "schoolyear/frmAbgleichSchritt02.h"

#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "schoolyear/frmAbgleichSchritt01.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItemModel>

namespace {

// Column titles of the four rows: when a digit is typed (class and birth date
// only) and when the field is left.
const QString kTitelTaste[4] = {{}, {}, QStringLiteral("Klasse"), QStringLiteral("Geburtstag")};
const QString kTitelVerlassen[4] = {QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                    QStringLiteral("Klasse"), QStringLiteral("Geboren")};

const QString kSchritt3 = QStringLiteral("frmAbgleichSchritt03");

// The rows as the message names them.
const QString kZeilenname[4] = {QStringLiteral("a) Nachname"), QStringLiteral("b) Vorname"),
                                QStringLiteral("c) Klasse (neu)"), QStringLiteral("d) Geburtsdatum")};

} // namespace

void frmAbgleichSchritt02::bildSetzen(int zeile, bool zugeordnet)
{
    QLabel* const ja[4] = {picNachname, picVorname, picKlasse, picGeboren};
    QLabel* const nein[4] = {picNachnameNo, picVornameNo, picKlasseNo, picGeborenNo};
    ja[zeile]->setVisible(zugeordnet);
    nein[zeile]->setVisible(!zugeordnet);
}

void frmAbgleichSchritt02::titelSetzen(int spalte, const QString& titel)
{
    if (spalte >= 1 && spalte <= ListView1Daten->columnCount())
        ListView1Daten->setHorizontalHeaderItem(spalte - 1, new QStandardItem(titel));
}

bool frmAbgleichSchritt02::tasteGedrueckt(int zeile, const QString& text, int taste,
                                          Qt::KeyboardModifiers mods)
{
    if (taste == Qt::Key_Backspace)
        return false;
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        TastenSenden(QStringLiteral("{TAB}"), false);
        return true;
    }
    // Keys without a character (arrows, Tab, Esc) and shortcuts keep their own meaning.
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control ||
        (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = text.at(0);
    if (c < u'0' || c > u'9') {
        QPointer<frmAbgleichSchritt02> selbst(this);
        if (zeile < 2)
            bildSetzen(zeile, false);
        Meldung(QStringLiteral("Nur Zahlen erlaubt"));
        if (selbst && zeile >= 2)
            bildSetzen(zeile, false);
        return true;
    }
    QLineEdit* feld = m_nummernfelder[std::size_t(zeile)];
    feld->insert(QString(c));
    if (zeile >= 2) {
        titelSetzen(c.digitValue(), kTitelTaste[zeile]);
        bildSetzen(zeile, spalteVorhanden(c.digitValue()));
    }
    // One digit per visit: the focus moves on.
    TastenSenden(QStringLiteral("{TAB}"), false);
    return true;
}

bool frmAbgleichSchritt02::spalteVorhanden(int nummer) const
{
    // Before a reading the file's columns are not known yet.
    return nummer > 0 && (Spaltenzahl <= 0 || nummer <= Spaltenzahl);
}

void frmAbgleichSchritt02::feldVerlassen(int zeile)
{
    const int nummer = AbgleichZahlwert(m_nummernfelder[std::size_t(zeile)]->text());
    if (nummer <= 0)
        return;
    titelSetzen(nummer, kTitelVerlassen[zeile]);
    // A number past the file's columns assigns nothing.
    bildSetzen(zeile, spalteVorhanden(nummer));
}

std::array<int, 4> frmAbgleichSchritt02::feldnummern() const
{
    std::array<int, 4> f{};
    for (int i = 0; i < 4; ++i)
        f[std::size_t(i)] = AbgleichZahlwert(m_nummernfelder[std::size_t(i)]->text());
    return f;
}

QSet<int> frmAbgleichSchritt02::abgewaehlteZeilen() const
{
    QSet<int> zeilen;
    if (!m_gelesen || !ListView1Daten)
        return zeilen;
    for (int r = 0; r < ListView1Daten->rowCount(); ++r) {
        const QStandardItem* e = ListView1Daten->item(r, 0);
        if (e && e->isCheckable() && e->checkState() != Qt::Checked)
            zeilen.insert(e->data(AbgleichZeilennummerRolle).toInt());
    }
    return zeilen;
}

void frmAbgleichSchritt02::cmdWeiter_Click()
{
    if (m_liest)
        return;
    auto& m = Modul;
    FormularSpeichern(this);
    const std::array<int, 4> f = feldnummern();
    std::array<int, 2> betroffen{-1, -1};
    const QString grund = AbgleichFeldnummernPruefen(f, Spaltenzahl, &betroffen);
    if (!grund.isEmpty()) {
        // The message names the row to correct; its picture shows it unassigned.
        const int a = betroffen[0];
        const int b = betroffen[1];
        QString welches;
        if (a >= 0 && b >= 0)
            welches = kZeilenname[a] + QStringLiteral(" und ") + kZeilenname[b] +
                      QStringLiteral(": beide Feld-Nr. ") + QString::number(f[std::size_t(a)]);
        else if (a >= 0 && f[std::size_t(a)] > 0)
            welches = kZeilenname[a] + QStringLiteral(": Feld-Nr. ") + QString::number(f[std::size_t(a)]) +
                      QStringLiteral(", die Datei hat ") + QString::number(Spaltenzahl) +
                      (Spaltenzahl == 1 ? QStringLiteral(" Feld") : QStringLiteral(" Felder"));
        else if (a >= 0)
            welches = kZeilenname[a] + QStringLiteral(": keine Feld-Nr.");
        for (int z : {a, b})
            if (z >= 0)
                bildSetzen(z, false);
        Meldung(QStringLiteral("Fehlerhafte Eingabe!\r\n") + grund +
                    (welches.isEmpty() ? QString() : QStringLiteral("\r\n") + welches),
                MB::Critical, QStringLiteral("Bitte korrigieren"));
        if (a >= 0 && m_nummernfelder[std::size_t(a)])
            m_nummernfelder[std::size_t(a)]->setFocus();
        return;
    }
    if (m.Importdatei.isEmpty()) {
        m.Importdatei = FileOpen(QStringLiteral("Abgleichsdatei angeben"), {}, AbgleichStartordner());
        if (m.Importdatei.isEmpty())
            return;
    }

    // The file is read whole before anything changes: one that is gone or
    // unreadable now leaves the table and the plan as they are.
    const AbgleichdateiArt art = AbgleichdateiUntersuchen(m.Importdatei);
    AbgleichLesung lesung;
    AbgleichLeseoptionen optionen = m_leseoptionen;
    if (!m_gelesen) {
        optionen.trennzeichen = Trennzeichen;
        optionen.textbegrenzung = optTextbegJA->isChecked();
    }
    // The header box as it stands: a first line of field names is no record.
    optionen.feldnamen = chkFeldnamen->isChecked();
    optionen.utf8 = art.utf8;
    if (art.zustand == AbgleichdateiZustand::Lesbar)
        lesung = AbgleichdateiLesen(m.Importdatei, optionen, m_gelesen ? m_feldanzahl : Spaltenzahl);
    if (!lesung.gelesen) {
        // Gone or unreadable since the reading: the message names the file.
        const auto zustand = art.zustand == AbgleichdateiZustand::Nullzeichen
                                 ? art.zustand
                                 : AbgleichdateiZustand::NichtLesbar;
        Meldung(AbgleichdateiFehlertext(zustand, m.Importdatei), MB::Critical,
                QStringLiteral("Fehler in Abgleichsdatei"));
        return;
    }
    chkUTF8->setChecked(art.utf8);
    if (art.utf8)
        m.Konfiguration[10] = QStringLiteral("1");
    // A row unticked in the list is no record.
    const QSet<int> abgewaehlt = abgewaehlteZeilen();
    if (!abgewaehlt.isEmpty())
        lesung.datensaetze.removeIf(
            [&abgewaehlt](const AbgleichSatz& satz) { return abgewaehlt.contains(satz.zeile); });
    AbgleichTabelleSchreiben(lesung.datensaetze, f);

    if (!FensterartBekannt(kSchritt3))
        return; // step 3 is not available yet
    FensterHolen(kSchritt3);
    hide();
    FensterZeigen(kSchritt3);
}

void frmAbgleichSchritt02::cmdZurueck_Click()
{
    hide();
    Form<frmAbgleichSchritt01>().zeigen();
}

void frmAbgleichSchritt02::cmdSpeichern_Click()
{
    if (m_liest)
        return;
    auto& k = Modul.Konfiguration;
    k[135] = txtNachname->text().trimmed();
    k[136] = txtVorname->text().trimmed();
    k[137] = txtKlasse->text().trimmed();
    k[138] = txtGeboren->text().trimmed();
    k[2] = txtTrennzeichen->text().trimmed();
    k[4] = FlagText(optTextbegJA->isChecked());
    k[5] = FlagText(optTextbegNein->isChecked());
    k[10] = HakenText(chkUTF8);
    DefaultKonfigurationSpeichern();
    FormularSpeichern(this);
    Meldung(QStringLiteral("Gespeichert!"), MB::Information, QStringLiteral("Einstellungen Abgleich"));
}
