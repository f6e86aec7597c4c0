#include "schoolyear/rueckgaengigrahmen.h"

#include "app/hauptmenue.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/versetzungslauf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// Where the two undos' texts differ.
struct Texte {
    QString frage;      // the first question
    QString frageTitel; // its caption
    QString keineDatei; // the message when there is no undo file
    QString vorAnzahl;  // the second question up to the count of users
    QString lauf;       // log folder, log name and header
    QString undoDatei;  // the undo file in the messages
    QStringList fenster; // the windows whose saved states give the undo its settings
};

Texte texte(Rueckgaengigrahmen::Art art)
{
    const bool a = art == Rueckgaengigrahmen::Abgleich;
    Texte t;
    t.frage = a ? QStringLiteral("Wollen Sie den zuletzt ausgeführten Abgleich wieder rückgängig machen?")
                : QStringLiteral("Wollen Sie die zuletzt ausgeführte Versetzung wieder rückgängig machen?");
    t.frageTitel =
        a ? QStringLiteral("Stornierung letzer Abgleich") : QStringLiteral("Stornierung letze Versetzung");
    t.keineDatei = a ? QStringLiteral("Noch kein Abgleich vorhanden!")
                     : QStringLiteral("Noch keine Versetzung vorhanden!");
    t.vorAnzahl = a ? QStringLiteral("Den bereits ausgeführten Abgleich von ")
                    : QStringLiteral("Die bereit ausgeführte Versetzung von ");
    t.lauf = a ? QStringLiteral("Abgleich") : QStringLiteral("Versetzung");
    t.undoDatei = a ? QStringLiteral("Abgleichlog") : QStringLiteral("Versetzungslog");
    t.fenster = a ? QStringList{QStringLiteral("frmAbgleichSchritt03"), QStringLiteral("frmAbgleichSchritt04")}
                  : QStringList{QStringLiteral("frmVersetzungSchritt02")};
    return t;
}

// The files besides the undo file the undo takes its settings from: the
// configuration and the saved states of the run's windows.
QStringList einstellungsdateien(const Texte& t)
{
    QStringList d{DefaultKonfigurationPfad()};
    for (const QString& f : t.fenster)
        d << FormularzustandsdateiVon(f);
    return d;
}

} // namespace

Rueckgaengigrahmen::Rueckgaengigrahmen(Art art) : m_art(art) {}

Rueckgaengigrahmen::~Rueckgaengigrahmen()
{
    if (!m_laeuft)
        return;
    VersetzungLaeuftSetzen(false);
    // The undo moved pupils back: an open planning window counts its
    // classes anew from the directory.
    if (auto* plan = qobject_cast<frmVersetzungSchritt01*>(
            FensterRegister::finden(QStringLiteral("frmVersetzungSchritt01"))))
        plan->ListenAktualisieren();
}

std::optional<QByteArray> Rueckgaengigrahmen::dateiLesen(const QString& pfad) const
{
    if (VersetzungLaeuft())
        return std::nullopt;
    const Texte t = texte(m_art);
    if (Meldung(t.frage, 36, t.frageTitel) != MB::AntwortYes)
        return std::nullopt;
    // The settings the undo works with are read from the program's own
    // files only: one that is refused would leave them empty, so nothing
    // is undone and the message names the file, the reason and the mend.
    for (const QString& d : einstellungsdateien(t)) {
        if (const QString grund = EigeneDateiPruefen(d); !grund.isEmpty()) {
            Meldung(EigeneDateiVerweigert(d, grund) + QStringLiteral("\r\nEs wurde nichts rückgängig gemacht."),
                    16, QStringLiteral("Rückgängig"));
            return std::nullopt;
        }
    }
    // The undo file is the program's own, or nothing is undone.
    EigeneDateiGelesen datei = EigeneDateiLesen(pfad);
    if (datei.verweigert()) {
        Meldung(datei.meldung(pfad) + QStringLiteral("\r\nEs wurde nichts rückgängig gemacht."), 16,
                QStringLiteral("Rückgängig"));
        return std::nullopt;
    }
    if (!datei.gelesen()) {
        Meldung(t.keineDatei, 0, QString());
        return std::nullopt;
    }
    return std::move(datei.inhalt);
}

bool Rueckgaengigrahmen::pruefen(const QString& pfad, const QByteArray& inhalt)
{
    const Laufart art = m_art == Abgleich ? Laufart::Abgleich : Laufart::Versetzung;
    const Laufpruefung p = Laufpruefen(art, inhalt, pfad);
    if (p.ok) {
        m_kette = p.kette;
        m_dateien = p.dateien;
        m_datei.uebernehmen(p.kette.constFirst(), pfad, p.dateien.constFirst(), p.ergaenzt);
        return true;
    }
    // A later run not yet undone: that one first, nothing changes now. A
    // run that changed nothing: nothing to undo.
    if (!p.spaeter.adsPath.isEmpty() || p.leer) {
        Meldung(p.grund + QStringLiteral("\r\nEs wurde nichts rückgängig gemacht."), 64,
                QStringLiteral("Rückgängig"));
        return false;
    }
    // The last run of this kind, undone whole already: said as before.
    if (!p.kette.isEmpty() && p.kette.constFirst().zustand == Laufzustand::Rueckgaengig) {
        const QDateTime am = p.kette.constFirst().undoneAm;
        // Undone on another computer: named, the file here is a copy left behind.
        QString pc = p.kette.constFirst().undoneRechner;
        if (pc.compare(LaufakteRechner(), Qt::CaseInsensitive) == 0)
            pc.clear();
        if (m_art == Abgleich)
            Meldung(QStringLiteral("Der letzte Abgleich wurde bereits") +
                        (am.isValid() ? QStringLiteral(" am ") + VersetzungZeittext(am.toLocalTime())
                                      : QString()) +
                        (pc.isEmpty() ? QString() : QStringLiteral(" auf PC ") + pc) +
                        QStringLiteral(" rückgängig gemacht!\r\nEs wurde nichts geändert."),
                    64, QStringLiteral("Rückgängig"));
        else
            Meldung(QStringLiteral("Die zuletzt ausgeführte Versetzung wurde bereits rückgängig gemacht") +
                        (pc.isEmpty() ? QString() : QStringLiteral(" (auf PC ") + pc + u')') +
                        QStringLiteral("!\r\nEs wurde nichts geändert."),
                    64, QStringLiteral("Rückgängig"));
        return false;
    }
    Meldung(QStringLiteral("Das ") + texte(m_art).undoDatei + QStringLiteral(" wird nicht gelesen: ") +
                p.grund + QStringLiteral("\r\nEs wurde nichts rückgängig gemacht."),
            16, QStringLiteral("Rückgängig"));
    return false;
}

QString Rueckgaengigrahmen::abschliessen(bool ganz)
{
    if (!ganz)
        return {};
    QStringList fehler;
    // The first is the undo file's own, as its last write left it.
    if (!m_kette.isEmpty())
        if (const QString grund = m_datei.abschliessen(Laufzustand::Rueckgaengig); !grund.isEmpty())
            fehler << grund;
    for (qsizetype i = 1; i < m_kette.size(); ++i) {
        Laufjournaldatei d;
        d.uebernehmen(m_kette.at(i), QString(), QByteArray());
        if (const QString grund = d.abschliessen(Laufzustand::Rueckgaengig); !grund.isEmpty())
            fehler << grund;
    }
    if (fehler.isEmpty())
        return {};
    return QStringLiteral("Eintrag des Laufs im Verzeichnis nicht geschrieben: ") +
           fehler.join(QStringLiteral("; ")) +
           QStringLiteral(" - der Lauf gilt weiter als nicht rückgängig gemacht");
}

void Rueckgaengigrahmen::bereitsZurueck(const QString& text)
{
    const QString grund = abschliessen(true);
    Meldung(text + (grund.isEmpty() ? QString() : QStringLiteral("\r\n") + grund), 64,
            QStringLiteral("Rückgängig"));
}

bool Rueckgaengigrahmen::beschaedigt(int zeile, const QString& grund) const
{
    if (zeile <= 0)
        return false;
    Meldung(QStringLiteral("Das ") + texte(m_art).undoDatei + QStringLiteral(" ist beschädigt (Zeile ") +
                QString::number(zeile) + (grund.isEmpty() ? QString() : QStringLiteral(": ") + grund) +
                QStringLiteral(")!\r\nEs wurde nichts rückgängig gemacht."),
            16, QStringLiteral("Rückgängig"));
    return true;
}

bool Rueckgaengigrahmen::bestaetigen(int laufAnzahl, int gezaehlt)
{
    // One run's count is that run's part only once the undo merges it with
    // the runs it continues.
    m_gefragt = qMax(laufAnzahl >= 0 && m_kette.size() <= 1 ? laufAnzahl : gezaehlt, 0);
    QString frage = texte(m_art).vorAnzahl + QString::number(m_gefragt) +
                    QStringLiteral(" Usern wirklich wieder rückgängig machen?");
    // A run made on another computer or in another program folder: named
    // with its own, so the school knows which run it undoes.
    if (!m_kette.isEmpty() && !LaufakteHier(m_kette.constFirst())) {
        const Laufakte& a = m_kette.constFirst();
        frage += QStringLiteral("\r\n\r\nLauf vom ") + LaufakteStarttext(a) + QStringLiteral(" auf PC ") +
                 (a.rechner.isEmpty() ? QStringLiteral("(unbekannt)") : a.rechner) +
                 QStringLiteral(", Programmordner ") +
                 (a.ordner.isEmpty() ? QStringLiteral("(unbekannt)") : QDir::toNativeSeparators(a.ordner));
    }
    if (Meldung(frage, 36, QStringLiteral("Rückgängig")) != MB::AntwortYes)
        return false;
    VersetzungLaeuftSetzen(true);
    m_laeuft = true;
    // The cancel flag is this run's from here: one left set by an earlier
    // window (a result window closed, Esc in a wizard step) asks nothing.
    Modul.AbbruchGewuenscht = false;
    return true;
}

void Rueckgaengigrahmen::logBeginnen(const QDateTime& start, bool abgerissen, const QString& abgerisseneZeile)
{
    const Texte t = texte(m_art);
    ProtokollDateiname() =
        t.lauf + QLatin1Char('_') + start.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".txt");
    const QString ordner = ProgrammUnterpfad(QStringLiteral("Logs/") + t.lauf);
    QDir().mkpath(ordner);
    m_logPfad = ordner + QLatin1Char('/') + ProtokollDateiname();
    log(VersetzungLogRahmen());
    log(t.lauf + QStringLiteral(" wird rückgängig gemacht!"));
    log(VersetzungLogRahmen());
    log(QString());
    if (abgerissen)
        log(QStringLiteral("FEHLER! Letzte Zeile des ") + t.undoDatei +
            QStringLiteral("s unvollständig - nicht rückgängig gemacht: ") + abgerisseneZeile);
}

void Rueckgaengigrahmen::log(const QString& text) const
{
    LogSchreiben(m_logPfad, text);
}

void Rueckgaengigrahmen::logAnbieten() const
{
    if (Meldung(QStringLiteral("Wollen Sie die ausführliche Protokolldatei ansehen?"), 36,
                QStringLiteral("Logfile ansehen?")) == MB::AntwortYes &&
        BefehlsumgebungAktuell().dateiAnzeigen)
        BefehlsumgebungAktuell().dateiAnzeigen(m_logPfad);
}
