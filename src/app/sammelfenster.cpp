/*
 * Provides the common window for bulk changes: a list of users taken over from the chooser, a
 * progress bar, and a loop that applies one change per user. starten takes the program-wide run
 * slot through SammelLaufAusfuehren, sets the run flags and calls cmdStart_Click, which leads to
 * sammelLauf. That loop processes pending events after each user, so closing, cancelling or
 * deletion can arrive in the middle of a run. Such requests only set flags; the loop reads them
 * before the next user, and starten carries out the rest once the run is over.
 */
#include "app/sammelfenster.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/userauswahl.h"
#include "core/debuglog.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kontoname.h"
#include "directory/suche.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kChooser = QStringLiteral("frmUserAuswahlSammel");
const QString CrLf = QStringLiteral("\r\n");

void wertSetzen(QProgressBar* balken, int wert)
{
    // QProgressBar ignores a value outside its range, so it is clamped: 12 in a range of 0 to 10
    // shows as 10.
    balken->setValue(qBound(balken->minimum(), wert, balken->maximum()));
}

void maximumSetzen(QProgressBar* balken, int maximum)
{
    balken->setRange(0, qMax(0, maximum));
}

// The bulk run working now (one at a time, see SammelLaufAusfuehren).
bool laufAktiv = false;
// Becomes null by itself if the window is destroyed while the slot is still taken; both places
// that read it allow for that.
QPointer<QWidget> laufFenster;

// The question before a run stops; true on Yes.
bool abbrechenBestaetigt()
{
    return Meldung(QStringLiteral("Sammeländerung wirklich abbrechen?"), MB::YesNo,
                   QStringLiteral("Abbruch der Aktion")) == MB::AntwortYes;
}

// The summary's lines: the first line, the error count.
QString zusammenfassungText(const QString& ersteZeile, int fehler)
{
    return ersteZeile + CrLf + QString::number(fehler) + QStringLiteral(" Fehler aufgetreten");
}

} // namespace

SammelFenster::SammelFenster(const SammelRahmen& rahmen, QWidget* eltern) : Fenster(eltern), m_rahmen(rahmen)
{
    setObjectName(rahmen.name);
    setWindowTitle(rahmen.titel);

    sevXPForm1 = Beschriftung(this, "sevXPForm1", rahmen.titel);
    Hervorheben(sevXPForm1, 1.2);
    sevXPForm1->setAutoFillBackground(true);
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #2d5a8c; color: white; padding: 6px; }"));
    sevLabel2 = Beschriftung(this, "sevLabel2", rahmen.ueberschrift);
    Hervorheben(sevLabel2, 1.3);

    lblAusgewaehlt = Beschriftung(this, "lblAusgewählt", QStringLiteral("Ausgewählt:"));
    lblAnzahl = Beschriftung(this, "lblAnzahl", QStringLiteral("0 User"));
    Hervorheben(lblAnzahl);
    lstUser = new QListWidget(this);
    lstUser->setObjectName(QStringLiteral("lstUser"));
    lstUser->setMinimumWidth(200);
    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    PB1->setMaximumHeight(14);
    cmdAuswahlAendern = Knopf(this, "cmdAuswahlAendern", QStringLiteral("Userauswahl bearbeiten"));
    cmdStart = Knopf(this, "cmdStart", QStringLiteral(">> Sammeländerung starten "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));
    inhalt = new QWidget(this);
    inhalt->setObjectName(QStringLiteral("inhalt"));

    auto* links = new QVBoxLayout;
    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(lblAusgewaehlt);
    anzahl->addWidget(lblAnzahl, 1);
    links->addLayout(anzahl);
    links->addWidget(lstUser, 1);
    links->addWidget(cmdAuswahlAendern);

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addWidget(inhalt, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdStart);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addWidget(sevLabel2);
    gesamt->addLayout(mitte, 1);
    gesamt->addWidget(PB1);
    gesamt->addLayout(unten);

    connect(cmdAuswahlAendern, &QPushButton::clicked, this, [this] { cmdAuswahlAendern_Click(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { starten(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void SammelFenster::rahmenLaden()
{
    // Where both steps run, the later one has the last word on anything both of them set, so the
    // order is part of each window's frame data.
    switch (m_rahmen.laden) {
    case SammelLaden::Nichts: break;
    case SammelLaden::NurZustand: FormularLaden(this); break;
    case SammelLaden::ZustandDannEigene:
        FormularLaden(this);
        eigeneEinrichtung();
        break;
    case SammelLaden::EigeneDannZustand:
        eigeneEinrichtung();
        FormularLaden(this);
        break;
    case SammelLaden::NurEigene: eigeneEinrichtung(); break;
    }
}

void SammelFenster::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    // Draws at once; setText alone would show the new title only when events are next processed,
    // after this user's change.
    sevXPForm1->repaint();
}

void SammelFenster::changeEvent(QEvent* e)
{
    Fenster::changeEvent(e);
    // The event comes when the window gains and when it loses activation; only gaining it matters,
    // as on the way back from the chooser.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void SammelFenster::Form_Activate()
{
    // The run works on the list it started with.
    if (!Modul.UserAuswahlNeu || m_laeuft)
        return;
    const QStringList liste = UserAuswahlUebergabe();
    lstUser->clear();
    maximumSetzen(PB1, int(liste.size()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Keeps the list from being redrawn for every single entry.
    lstUser->setUpdatesEnabled(false);
    for (int i = 0; i < liste.size(); ++i) {
        lstUser->addItem(liste.at(i));
        wertSetzen(PB1, i + 1);
    }
    lstUser->setUpdatesEnabled(true);
    lblAnzahl->setText(QString::number(liste.size()) + QStringLiteral(" User"));
    PB1->setValue(0);
    QApplication::restoreOverrideCursor();
}

void SammelFenster::cmdAuswahlAendern_Click()
{
    // Must be set before the chooser is shown, so that it finds the name of the window that called
    // it.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(kChooser);
}

void SammelFenster::cmdCancel_Click()
{
    if (m_laeuft)
        schliessenWaehrendLauf();
    else
        FensterRegister::entladen(this);
}

void SammelFenster::cmdStart_Click()
{
    sammelLauf(laufoptionen);
}

void SammelFenster::starten()
{
    // The window's own run shows in the window itself.
    if (m_laeuft)
        return;
    SammelLaufAusfuehren(this, [this] {
        m_laeuft = true;
        // A stop request left set would end the new run before its first user.
        m_anhalten = false;
        m_schliessenNachLauf = false;
        m_abbruchVorgemerkt = false;
        // The earlier state is restored afterwards, so a button that was already disabled is not
        // switched on by the run.
        const bool knopfAn = cmdStart->isEnabled();
        cmdStart->setEnabled(false);
        cmdStart_Click();
        m_laeuft = false;
        cmdStart->setEnabled(knopfAn);
    });
    // Deferred deletion waits for this point (see event()).
    if (m_schliessenNachLauf)
        FensterRegister::entladen(this);
    m_anhalten = false;
    m_schliessenNachLauf = false;
    m_abbruchVorgemerkt = false;
    if (m_loeschenNachLauf) {
        m_loeschenNachLauf = false;
        // The deletion event taken during the run counts as delivered: a new
        // one would be dropped. Deleted once control is back in the event loop.
        QTimer::singleShot(0, this, [this] { delete this; });
    }
}

bool SammelLaufAusfuehren(QWidget* fenster, const std::function<void()>& lauf)
{
    if (laufAktiv) {
        const QString name = laufFenster ? laufFenster->windowTitle() : QString();
        Meldung(QStringLiteral("Die Sammeländerung \"") + name + QStringLiteral("\" läuft noch.") + CrLf +
                    QStringLiteral("Bitte warten, bis sie beendet ist."),
                MB::Exclamation, QStringLiteral("Sammeländerung läuft"));
        return false;
    }
    // The slot also guards against nesting: lauf() processes events, so a second window's start
    // can arrive here while the first run is still on the call stack.
    laufAktiv = true;
    laufFenster = fenster;
    lauf();
    laufAktiv = false;
    laufFenster = nullptr;
    return true;
}

bool SammelLaufAbbruchVormerken()
{
    if (!laufAktiv)
        return false;
    // Only a SammelFenster can note the request; for another kind of window the cast gives null,
    // and the true result just says that a run is active.
    if (auto* f = qobject_cast<SammelFenster*>(laufFenster.data()))
        f->abbruchVormerken();
    return true;
}

// Decides before each user whether the run ends. m_anhalten, set by a confirmed close or by
// unloading, ends it without another question. Otherwise the user is asked only if the caller
// wants the program-wide flag checked or a request was noted, and then only if Modul.SammelAbbruch
// is set. A Yes is kept in m_anhalten, which also suppresses the closing summary.
bool SammelFenster::abbruchVorUser(bool flagPruefen)
{
    if (m_anhalten)
        return true;
    if (!flagPruefen && !m_abbruchVorgemerkt)
        return false;
    // One noted request leads to one question at most; after a No a new request is needed.
    m_abbruchVorgemerkt = false;
    if (!SammelAbbruchBestaetigt())
        return false;
    m_anhalten = true;
    return true;
}

bool SammelFenster::zwischenschritt()
{
    // Clicks on close or cancel are handled inside this call, which is why the flag is read only
    // afterwards.
    QCoreApplication::processEvents();
    return !m_anhalten;
}

void SammelFenster::schliessenWaehrendLauf()
{
    // Asked once at a time; a second close while the question is open waits for its answer.
    if (m_anhalten || m_fragt)
        return;
    m_fragt = true;
    const bool ja = abbrechenBestaetigt();
    m_fragt = false;
    if (!ja)
        return;
    // Nothing is closed here: the loop stops before the next user, and starten then unloads the
    // window.
    m_anhalten = true;
    m_schliessenNachLauf = true;
}

void SammelFenster::closeEvent(QCloseEvent* e)
{
    if (!m_laeuft) {
        Fenster::closeEvent(e);
        return;
    }
    // The window has to stay, because the run's loop is still on the call stack and uses its
    // widgets.
    e->ignore();
    schliessenWaehrendLauf();
}

void SammelFenster::reject()
{
    if (m_laeuft)
        schliessenWaehrendLauf();
    else
        Fenster::reject();
}

bool SammelFenster::event(QEvent* e)
{
    // Unloaded from elsewhere during a run: destroyed once the run has ended.
    if (e->type() == QEvent::DeferredDelete && m_laeuft) {
        // Returning true swallows the deletion, since the running loop still works on this object.
        // starten deletes it after the run, which ends before the next user without a question.
        m_loeschenNachLauf = true;
        m_anhalten = true;
        return true;
    }
    return Fenster::event(e);
}

bool SammelFenster::auswahlLeer()
{
    if (lstUser->count() > 0)
        return false;
    Meldung(QStringLiteral("Keine User in Auswahl!"), MB::OK, QString());
    FensterZeigen(kChooser);
    return true;
}

int SammelFenster::zusammenfassung(const QString& ersteZeile, int fehler)
{
    return schlussfrage(zusammenfassungText(ersteZeile, fehler));
}

int SammelFenster::schlussfrage(const QString& text)
{
    const int antwort = Meldung(text + CrLf + QStringLiteral("Soll ich die Sammeländerung schließen?"),
                                MB::YesNo + MB::Information, QStringLiteral("Sammeländerung durchgeführt"));
    // sammelLauf asks this while m_laeuft is still true, so a deletion event arriving before the
    // run ends is held back by event().
    if (antwort == MB::AntwortYes)
        FensterRegister::entladen(this);
    return antwort;
}

QString SammelFenster::userPfad(const QString& login)
{
    // A login that is not allowed as an account name is not searched for and gives the same result
    // as one that was not found.
    return KontonameZulaessig(login) ? FindUser(login) : UserNichtGefunden;
}

bool SammelAbbruchBestaetigt()
{
    if (!Modul.SammelAbbruch)
        return false;
    if (abbrechenBestaetigt())
        return true;
    // After a No the wish is dropped, otherwise the question would come back before every further
    // user.
    Modul.SammelAbbruch = false;
    return false;
}

QString SammelordnerNichtErstellt(const QString& ordner, const QString& grund)
{
    return QStringLiteral("Verzeichnis ") + ordner + QStringLiteral(" konnte nicht erstellt werden") +
           (grund.isEmpty() ? QString() : QStringLiteral(" (") + grund + u')');
}

void SammelordnerEnde(int anzahl, int fehler, const QString& fehlertext)
{
    // A single error is enough for the error message; the number of changed users appears only
    // when there was none.
    if (fehler > 0)
        Meldung(QString::number(fehler) + QStringLiteral(" Fehler aufgetreten!") + CrLf + fehlertext,
                MB::Critical, QStringLiteral("Probleme bei der Sammeländerung der User"));
    else
        Meldung(QStringLiteral("Fertig!") + CrLf + QString::number(anzahl) +
                    QStringLiteral(" User erfolgreich geändert"),
                MB::OK, QString());
}

void SammelFenster::beimEntladen()
{
    if (m_laeuft)
        m_anhalten = true;
    // A brings back the main window without saving, C saves without bringing it back, and every
    // other value does both.
    if (m_rahmen.entladen != SammelEntladen::A)
        FormularSpeichern(this);
    if (m_rahmen.entladen != SammelEntladen::C)
        if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
            haupt->show();
            haupt->raise();
            haupt->activateWindow();
        }
}

SammelErgebnis SammelFenster::sammelLauf(const SammelLaufoptionen& o)
{
    SammelErgebnis erg;
    const int n = lstUser->count();
    erg.anzahl = n;
    const auto maximum = [&] { maximumSetzen(PB1, n + o.maximumZusatz); };

    // The options put the one call of maximum() in one of three places: before the empty test,
    // after it, or after pruefen(). The difference shows when the run ends early, because a later
    // place then leaves the bar's range as it was.
    if (o.leertest != SammelLaufoptionen::Leertest::VorMaximum && !o.maximumNachPruefung)
        maximum();
    if (o.leertest != SammelLaufoptionen::Leertest::Keiner && auswahlLeer()) {
        // Every way out stores the result, since cmdStart_Click drops the returned value. gelaufen
        // is set only once the tests are passed.
        m_letzterLauf = erg;
        return erg;
    }
    if (o.leertest == SammelLaufoptionen::Leertest::VorMaximum && !o.maximumNachPruefung)
        maximum();
    // Otherwise the next activation would make Form_Activate fill the list again from the chooser.
    if (o.auswahlNeuLoeschen && n > 0)
        Modul.UserAuswahlNeu = false;
    if (!pruefen()) {
        m_letzterLauf = erg;
        return erg;
    }
    if (o.maximumNachPruefung)
        maximum();
    // A cancel wish left over from earlier would bring up the question before the first user.
    if (o.abbruchLoeschen)
        Modul.SammelAbbruch = false;
    AdsFehlerLoeschen();
    erg.gelaufen = true;

    const QString wort = m_rahmen.ueberschrift.isEmpty() ? m_rahmen.name : m_rahmen.ueberschrift;
    // n was taken at the start, and item(i) needs the list to keep its entries; this is why
    // Form_Activate does not refill it while m_laeuft is set.
    for (int i = 0; i < n; ++i) {
        if (abbruchVorUser(o.abbruchPruefen)) {
            erg.abgebrochen = true;
            break;
        }
        SammelUser u;
        u.index = i;
        lstUser->setCurrentRow(i);
        u.login = lstUser->item(i)->text();
        // The list shows the user being worked on; drawn now, without yielding.
        wertSetzen(PB1, i + o.wertZusatz);
        PB1->repaint();
        lstUser->repaint();
        // titelAb is the number of the first user: with 1 the third user, i = 2, is shown as "3."
        // and the login. A negative value leaves the title alone.
        if (o.titelAb >= 0)
            titelSetzen(QString::number(i + o.titelAb) + QStringLiteral(". ") + u.login);

        // Stays true when no binding is asked for, so the change still runs; the steps on konto
        // after it apply only to a valid object.
        bool gebunden = true;
        if (o.bindung != SammelLaufoptionen::Bindung::Keine) {
            // A name no account may bear fails as not found and binds nothing.
            QString pfad;
            if (o.bindung == SammelLaufoptionen::Bindung::WinNT) {
                pfad = WinntUserPfad(Modul.Domaene, u.login);
            } else {
                pfad = userPfad(u.login);
                // userPfad reports a miss with a marker text; clearing it lets both kinds of path
                // share the empty test below.
                if (pfad == UserNichtGefunden)
                    pfad.clear();
            }
            if (pfad.isEmpty()) {
                gebunden = false;
                u.fehler = UserNichtGefunden;
            } else {
                u.konto = AdsBinden(pfad);
                if (!u.konto.gueltig()) {
                    gebunden = false;
                    u.fehler = u.konto.Fehlertext();
                    // A failed binding must leave some text, because an empty u.fehler counts as
                    // success further down.
                    if (u.fehler.isEmpty())
                        u.fehler = UserNichtGefunden;
                }
            }
        }
        if (gebunden) {
            if (o.aendern)
                o.aendern(u);
            else
                userAendern(u);
            // The first error wins: a text set by the change itself, then an error number left on
            // the object. SetInfo runs only when both are clear, so after a failed change this
            // step writes nothing.
            if (u.fehler.isEmpty() && u.konto.gueltig() && u.konto.Fehlernummer() != AdsHr::OK)
                u.fehler = u.konto.Fehlertext();
            if (u.fehler.isEmpty() && o.setInfo && u.konto.gueltig() && !u.konto.SetInfo())
                u.fehler = u.konto.Fehlertext();
        }
        if (!u.fehler.isEmpty()) {
            ++erg.fehler;
            // CR LF is replaced before single line feeds, so a pair becomes one blank and the
            // entry stays on one line.
            if (o.fehlerProtokollieren)
                Debuglog(wort + QStringLiteral(": Fehler bei User ") + u.login + QStringLiteral(" - ") +
                         QString(u.fehler).replace(CrLf, QStringLiteral(" ")).replace(u'\n', u' '));
        }
        // Each user handled gets one entry, failed ones included. If a run over 10 users stops
        // before the fourth, 3 entries exist while erg.anzahl remains 10.
        erg.user.append({u.login, u.fehler.isEmpty() ? QStringLiteral("OK") : u.fehler});
        AdsFehlerLoeschen();
        // Closing the window or the result window's cancel take effect before the next user.
        zwischenschritt();
    }
    if (o.nullstellen)
        PB1->setValue(0);

    // Stored before any closing message, so a run that ends without one is recorded too; the paths
    // with a message store it again once the answer is known.
    m_letzterLauf = erg;
    // Stopped by closing the window: it goes without a summary.
    if (o.ende == SammelLaufoptionen::Ende::Nichts || m_anhalten)
        return erg;
    QString text;
    if (o.mitZahlen)
        text = zusammenfassungText(
            o.zusammenfassungAnfang + QString::number(n) + QStringLiteral(" User neu gesetzt!"), erg.fehler);
    else
        text = QStringLiteral("Fertig!");
    // This form only reports, with the style and title from the options; the remaining one goes
    // through schlussfrage, where a Yes unloads the window.
    if (o.ende == SammelLaufoptionen::Ende::Zusammenfassung) {
        erg.antwort = Meldung(text, o.zusammenfassungStil, o.zusammenfassungTitel);
        m_letzterLauf = erg;
        return erg;
    }
    erg.antwort = schlussfrage(text);
    m_letzterLauf = erg;
    return erg;
}
