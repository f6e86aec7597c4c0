// Reading the comparison file into ListView1, ImportDaten and the summary.
#include "schoolyear/frmAbgleichSchritt02.h"

#include "app/frmProtokoll.h"
#include "core/fortschritt.h"
#include "core/gui/fensterstatus.h"
#include "core/importtextdatei.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "schoolyear/frmAbgleichSchritt01.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Marks the window busy for the length of a reading, also on early returns.
struct Sperre {
    // Bound to the window's m_liest, which the read, forward and save buttons check before they do
    // anything.
    bool& flag;
    explicit Sperre(bool& f) : flag(f) { flag = true; }
    ~Sperre() { flag = false; }
};

const QString kTitelFehler = QStringLiteral("Fehler in Abgleichsdatei");

} // namespace

// First reading, with the field numbers taken from the stored settings; cmdEinlesen_Click passes
// true instead and keeps those typed. The result is that of einlesen.
bool frmAbgleichSchritt02::Laden()
{
    m_geladen = true;
    return einlesen();
}

void frmAbgleichSchritt02::cmdEinlesen_Click()
{
    if (m_liest)
        return; // one reading at a time
    FormularSpeichern(this);
    // The window can be closed while einlesen runs; the pointer then turns null and the tab strip
    // is left alone.
    QPointer<frmAbgleichSchritt02> selbst(this);
    einlesen(true);
    if (selbst)
        sevTabStrip1->setCurrentIndex(0);
}

// Returns false when the first look finds the file unusable, which leads back to step 1, or when
// the window was closed meanwhile. A cancelled file dialog, a declined question and a file lost
// before the full reading all return true, and the window stays with the list it had.
bool frmAbgleichSchritt02::einlesen(bool erneut)
{
    Sperre sperre(m_liest);
    QPointer<frmAbgleichSchritt02> selbst(this);
    auto& m = Modul;

    // The numbers typed since the load survive a new reading, also when they
    // are not saved yet.
    std::array<QString, 4> nummern;
    // Taken before FormularLaden and put back after it. Otherwise settings 135 to 138 fill the
    // fields, which cmdSpeichern_Click writes in the order last name, first name, class, birth
    // date.
    for (int i = 0; i < 4; ++i)
        nummern[std::size_t(i)] = m_nummernfelder[std::size_t(i)]->text();
    FormularLaden(this);
    for (int i = 0; i < 4; ++i)
        m_nummernfelder[std::size_t(i)]->setText(erneut ? nummern[std::size_t(i)]
                                                        : m.Konfiguration[std::size_t(135 + i)]);
    txtTrennzeichen->setText(m.Konfiguration[2]);
    chkUTF8->setChecked(KontrollkaestchenLesen(m.Konfiguration[10]).value_or(0) == 1);
    // A number above 0 counts as assigned here, since this file's columns are counted only further
    // down.
    for (int i = 0; i < 4; ++i)
        bildSetzen(i, AbgleichZahlwert(m_nummernfelder[std::size_t(i)]->text()) > 0);

    if (m.Importdatei.isEmpty()) {
        m.Importdatei = FileOpen(QStringLiteral("Abgleichsdatei angeben"), {}, AbgleichStartordner());
        if (m.Importdatei.isEmpty())
            return true;
    }

    // The whole file is looked at once: readable, no NUL bytes, its encoding.
    const AbgleichdateiArt art = AbgleichdateiUntersuchen(m.Importdatei);
    if (art.zustand != AbgleichdateiZustand::Lesbar) {
        if (art.zustand == AbgleichdateiZustand::Fehlt)
            Meldung(AbgleichdateiFehlertext(art.zustand, m.Importdatei));
        else
            Meldung(AbgleichdateiFehlertext(art.zustand, m.Importdatei), MB::Critical, kTitelFehler);
        auto& schritt1 = Form<frmAbgleichSchritt01>();
        schritt1.zeigen();
        schritt1.txtAbgleichsdatei->setFocus();
        return false;
    }

    // Delimiter detection on the first line: ties go to the later candidate.
    switch (TrennzeichenErkennen(art.ersteZeile)) {
    // Case 4 is the bar, which has no button of its own and goes through the free text field. With
    // any other result the chosen option stays as it is.
    case 1: optTab->setChecked(true); break;
    case 2: optKomma->setChecked(true); break;
    case 3: optStrichpunkt->setChecked(true); break;
    case 4:
        optAnderes->setChecked(true);
        txtTrennzeichen->setText(QStringLiteral("|"));
        break;
    default: break;
    }

    // The condition asks whether the setting holds a readable truth value, not whether it is true:
    // a stored "false" is applied too, and an unreadable one leaves the button alone.
    if (const auto ja = WahrheitswertLesen(m.Konfiguration[4]))
        OptionSetzen(optTextbegJA, *ja);
    if (const auto nein = WahrheitswertLesen(m.Konfiguration[5]))
        OptionSetzen(optTextbegNein, *nein);

    m.ZielfeldAnzahl = qint16(AbgleichZahlwert(m.Konfiguration[6]));
    // Holds only until the first record of the file is counted below.
    m.Feldanzahl = qint16(AbgleichZahlwert(m.Konfiguration[7]));
    const QStringList spalten = m.Konfiguration[8].split(QLatin1Char(';'));
    // Feldzuordnungen counts from 1 and the split list from 0: "3;1;2" gives entry 1 column 3,
    // entry 2 column 1 and entry 3 column 2. Parts past the 50th are ignored.
    for (int i = 1; i <= qMin<qsizetype>(spalten.size(), 50); ++i)
        m.Feldzuordnungen[std::size_t(i)].Spalte = qint16(AbgleichZahlwert(spalten.at(i - 1)));

    // Read from the buttons only now, so a delimiter detected in the file wins over the stored
    // one. Trimming turns a lone space into no delimiter, which brings the request below but does
    // not stop the reading.
    if (optTab->isChecked())
        Trennzeichen = QStringLiteral("\t");
    else if (optKomma->isChecked())
        Trennzeichen = QStringLiteral(",");
    else if (optStrichpunkt->isChecked())
        Trennzeichen = QStringLiteral(";");
    else if (optAnderes->isChecked())
        Trennzeichen = txtTrennzeichen->text().trimmed();
    lblStatus->clear();
    if (Trennzeichen.isEmpty()) {
        lblStatus->setText(QStringLiteral("Bitte Trennzeichen erfassen!"));
        txtTrennzeichen->setFocus();
    }

    // The encoding is the file's own, found above; so is the text qualifier
    // when the first line holds quotes.
    chkUTF8->setChecked(art.utf8);
    if (art.utf8)
        m.Konfiguration[10] = QStringLiteral("1");
    if (art.ersteZeile.contains(QLatin1Char('"')) || art.ersteZeile.contains(QLatin1Char('\'')))
        optTextbegJA->setChecked(true);

    // A first line of field names is taken as such, by the import's rule.
    if (!chkFeldnamen->isChecked() && ErsteZeileIstKopfzeile(art.ersteZeile, Trennzeichen))
        chkFeldnamen->setChecked(true);

    // The same options serve the first record and the full reading, and are kept afterwards for
    // cmdWeiter_Click, so the preview and the later table split the lines alike.
    AbgleichLeseoptionen optionen;
    optionen.trennzeichen = Trennzeichen;
    optionen.utf8 = art.utf8;
    optionen.feldnamen = chkFeldnamen->isChecked();
    optionen.textbegrenzung = optTextbegJA->isChecked();

    const QStringList erste = AbgleichErsterSatz(m.Importdatei, optionen);
    // The first record sets the column count, capped to fit qint16. spalteVorhanden measures the
    // field numbers against it: with 4 columns, number 5 assigns nothing.
    m.Feldanzahl = qint16(qMin<qsizetype>(erste.size(), 32767));
    Spaltenzahl = m.Feldanzahl;

    // Without a delimiter there is nothing to search for, so the question below comes only when
    // the first line is empty.
    const bool enthalten = Trennzeichen.isEmpty()
                               ? !art.ersteZeile.isEmpty()
                               : art.ersteZeile.contains(Trennzeichen, Qt::CaseInsensitive);
    if (!enthalten) {
        const int antwort = Meldung(QStringLiteral("Trennzeichen nicht in Datei gefunden!\r\n"
                                                   "Soll ich trotzdem die Datei einlesen?"),
                                    MB::YesNo + MB::Question, QStringLiteral("Nur ein Feld pro Datensatz?"));
        // The window may have been closed while the question was open, so this is checked before
        // any member is used.
        if (!selbst)
            return false;
        if (antwort != MB::AntwortYes) {
            zusammenfassen(0);
            return true;
        }
    }

    // The bar ends at the number of selected users, or at 300 when that is 0.
    FortschrittBereich(Wartefenster::Geduld, 0, m.UserAuswahlAnzahl != 0 ? m.UserAuswahlAnzahl : 300);

    // Columns: the header's fields, or "Feld" and the number.
    QStringList koepfe;
    // Without a header line the titles are "Feld1", "Feld2" and so on.
    for (int k = 1; k <= erste.size(); ++k)
        koepfe << (optionen.feldnamen ? erste.at(k - 1) : QStringLiteral("Feld") + QString::number(k));
    // Only the first 35 names are stored, counted from 1; the list itself gets a title for every
    // column.
    for (int k = 1; k <= qMin<qsizetype>(koepfe.size(), 35); ++k)
        m.Feldnamen[std::size_t(k)] = koepfe.at(k - 1);

    // The rows are collected and handed to the list at the end.
    QList<QList<QStandardItem*>> zeilen;
    // Called for each record during AbgleichdateiLesen. A rejected record still moves the status
    // and progress but adds no row. The result tells the reader whether the window still exists.
    auto jeSatz = [&](const AbgleichSatz& satz, bool angenommen, int n) {
        if (optionen.utf8 && !satz.text.isEmpty())
            lblStatus->setText(QStringLiteral("UTF-8 - ") + satz.text);
        if (angenommen) {
            QList<QStandardItem*> zeile;
            zeile.reserve(satz.felder.size());
            for (const QString& feld : satz.felder)
                zeile << new QStandardItem(feld);
            // Only the first cell carries the tick box and the line number; abgewaehlteZeilen
            // looks at column 0 alone.
            if (!zeile.isEmpty()) {
                zeile.first()->setIcon(m_zeilenbild);
                zeile.first()->setCheckable(true);
                zeile.first()->setCheckState(Qt::Checked);
                // The file's line: the forward button leaves out the lines unticked here.
                zeile.first()->setData(satz.zeile, AbgleichZeilennummerRolle);
            }
            zeilen << zeile;
        }
        FortschrittText(Wartefenster::Geduld,
                        QStringLiteral("Bitte Geduld überprüfe - User ") + QString::number(n));
        // The bar moves only for numbers below 1000; the text above goes on counting.
        if (n < 1000)
            FortschrittWert(Wartefenster::Geduld, n);
        return !selbst.isNull();
    };
    const AbgleichLesung lesung = AbgleichdateiLesen(m.Importdatei, optionen, Spaltenzahl, jeSatz);
    if (!selbst) {
        // The items belong to a model only after appendRow, which is not reached here, so they are
        // deleted by hand.
        for (const auto& zeile : zeilen)
            qDeleteAll(zeile);
        FortschrittVerbergen(Wartefenster::Geduld);
        return false; // the window was closed during the reading
    }
    if (!lesung.gelesen) {
        // Gone between the first look and the reading: the list stays.
        FortschrittVerbergen(Wartefenster::Geduld);
        Meldung(AbgleichdateiFehlertext(AbgleichdateiZustand::NichtLesbar, m.Importdatei), MB::Critical,
                kTitelFehler);
        zusammenfassen(0);
        return true;
    }

    // Reached only after a complete reading, so a failed one leaves the earlier state in place.
    // cmdWeiter_Click reads the file again with these options and this column count, and m_gelesen
    // lets it leave out the unticked rows.
    AbgleichVorschauUebernehmen(lesung.datensaetze);
    m_gelesen = true;
    m_leseoptionen = optionen;
    m_feldanzahl = Spaltenzahl;

    // The list is built apart from the view and then shown whole.
    ListView1->hide();
    auto* daten = new QStandardItemModel(this);
    daten->setColumnCount(int(koepfe.size()));
    daten->setHorizontalHeaderLabels(koepfe);
    for (auto& zeile : zeilen)
        daten->appendRow(zeile);
    // The view gets the new model before the old one is deleted, so it does not point at a deleted
    // model. ListView1Daten has to follow, as titelSetzen and abgewaehlteZeilen work through it.
    ListView1->setModel(daten);
    delete ListView1Daten;
    ListView1Daten = daten;
    lvAutosizeControl(ListView1);
    ListView1->show();

    // The progress window goes first, so it does not stand beside the error list.
    FortschrittVerbergen(Wartefenster::Geduld);
    if (!lesung.fehler.isEmpty())
        Meldung(AbgleichFehlerliste(lesung.fehler), MB::Critical,
                QString::number(lesung.fehler.size()) + QStringLiteral(" Fehler in Importdatei!"));
    if (!selbst)
        return false;
    zusammenfassen(int(lesung.fehler.size()));
    return true;
}

// Fills the summary labels after a full reading, and with 0 errors after a declined question or a
// failed one. With no errors the label shows "Fehler: " without a number. A delimiter other than
// comma, semicolon or tab is shown as it stands in the text field, such as the bar.
void frmAbgleichSchritt02::zusammenfassen(int fehler)
{
    auto& m = Modul;
    lblAnzahl->setText(QStringLiteral("Datensätze: ") + QString::number(Modul.DateiDatensatzAnzahl));
    lblFehler->setText(QStringLiteral("Fehler: ") + (fehler > 0 ? QString::number(fehler) : QString()));
    QString trenner;
    if (Trennzeichen == QLatin1String(","))
        trenner = QStringLiteral("Komma [ , ]");
    else if (Trennzeichen == QLatin1String(";"))
        trenner = QStringLiteral("Strichpunkt [ ; ]");
    else if (Trennzeichen == QLatin1String("\t"))
        trenner = QStringLiteral("Tabulator [TAB]");
    else
        trenner = txtTrennzeichen->text();
    lblTrennzeichen->setText(QStringLiteral("Trennzeichen: ") + trenner);
    lblDatenfelder->setText(QStringLiteral("Datenfelder: ") + QString::number(m.Feldanzahl));
}
