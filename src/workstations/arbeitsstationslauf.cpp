/*
 * Reports a run over several workstations in the result window while collecting its errors. The
 * constructor prepares the list and sets the wait cursor, the caller then adds rows and errors,
 * and abschliessen ends the run. Error text is kept apart from the rows and appears only through
 * fehlerbeschreibungZeigen.
 */
#include "workstations/arbeitsstationslauf.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/meldung.h"

#include <QApplication>
#include <QTreeWidget>

Arbeitsstationslauf::Arbeitsstationslauf(const QString& spalte1, const QString& spalte2,
                                         const QString& spalte3)
{
    frmProtokoll& p = Form<frmProtokoll>();
    p.zeigen();
    p.listeVorbereiten({{spalte1, 4000}, {spalte2, 1300}, {spalte3, 6000}, {QString(), -1}});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sanduhr = true;
}

Arbeitsstationslauf::~Arbeitsstationslauf()
{
    // Covers a run that ends without abschliessen. Qt stacks override cursors, so each one set
    // must be restored exactly once; m_sanduhr keeps track of that.
    if (m_sanduhr)
        QApplication::restoreOverrideCursor();
}

void Arbeitsstationslauf::zeile(const QString& text, int bild, const QStringList& spalten)
{
    frmProtokoll& p = Form<frmProtokoll>();
    p.zeileHinzufuegen(text, bild, spalten);
    p.neuZeichnen();
}

// Adds no row to the list; the caller does that with zeile.
void Arbeitsstationslauf::fehler(const QString& fehlerzeile)
{
    ++m_fehler;
    m_fehlertext += fehlerzeile + QStringLiteral("\r\n");
}

void Arbeitsstationslauf::abschliessen()
{
    if (m_sanduhr) {
        QApplication::restoreOverrideCursor();
        m_sanduhr = false;
    }
    frmProtokoll& p = Form<frmProtokoll>();
    lvAutosizeControl(p.ListView1);
    p.neuZeichnen();
}

void Arbeitsstationslauf::fehlerbeschreibungZeigen() const
{
    if (!m_fehlertext.isEmpty())
        Meldung(m_fehlertext, MB::Critical, QStringLiteral("Fehlerbeschreibung:"));
}

// The text in davor is joined directly to the question and must bring its own line break or space.
// With a null window the question is still asked, but Yes unloads nothing.
int SammelaenderungSchliessenFragen(QWidget* fenster, const QString& davor)
{
    const int antwort = Meldung(davor + QStringLiteral("Soll ich die Sammeländerung schließen?"),
                                MB::YesNo | MB::Information, QStringLiteral("Sammeländerung durchgeführt"));
    if (antwort == MB::AntwortYes && fenster)
        FensterRegister::entladen(fenster);
    return antwort;
}
