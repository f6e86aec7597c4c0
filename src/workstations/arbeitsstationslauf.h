#pragma once
// The shared parts of the workstation runs that report into the result
// window: its four columns, one row per item with its icon, the error count
// and error text, the columns fitted at the end, the "Fehlerbeschreibung:"
// message and the closing question.

#include <QString>
#include <QStringList>

class QWidget;

namespace Arbeitsstationsbild {
// Icon numbers of the result window's image list.
constexpr int Fehler = 1, Erfolg = 2, ProfileGestartet = 11, StartFehler = 12, NichtErreichbar = 14;
} // namespace Arbeitsstationsbild

class Arbeitsstationslauf {
public:
    // Shows the result window without waiting and prepares its list: the
    // captions of columns 1 to 3 (widths 4000, 1300 and 6000) and a fourth
    // without caption. The hourglass shows until abschliessen().
    explicit Arbeitsstationslauf(const QString& spalte1, const QString& spalte2, const QString& spalte3);
    ~Arbeitsstationslauf();
    Arbeitsstationslauf(const Arbeitsstationslauf&) = delete;
    Arbeitsstationslauf& operator=(const Arbeitsstationslauf&) = delete;

    // Adds a row and repaints the list.
    void zeile(const QString& text, int bild, const QStringList& spalten);
    // A failed item: counted, its line (with CR LF) appended to the error text.
    void fehler(const QString& fehlerzeile);

    // Hourglass off, columns fitted, the result window repainted.
    void abschliessen();
    // The error text as "Fehlerbeschreibung:" (stop icon) when not empty.
    void fehlerbeschreibungZeigen() const;

    int fehlerAnzahl() const { return m_fehler; }
    QString fehlertext() const { return m_fehlertext; }

private:
    int m_fehler = 0;
    QString m_fehlertext;
    bool m_sanduhr = false;
};

// "Soll ich die Sammeländerung schließen?" (Yes and No, information icon,
// title "Sammeländerung durchgeführt"); Yes unloads the window. The text
// before the question may be empty. Returns the answer.
int SammelaenderungSchliessenFragen(QWidget* fenster, const QString& davor = {});
