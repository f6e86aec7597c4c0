#pragma once
// The frame the undo of the comparison and the undo of the promotion share:
// nothing while a run works, the first question, the undo file read and
// checked (with the message of a damaged file), the question with the count
// of users (which marks the run as working for the frame's life), the run
// log with its header and the offer to show it at the end. The two undos
// differ here in their texts only; how each reads its file stays its own.

#include <QByteArray>
#include <QString>
#include <optional>

class QDateTime;

class Rueckgaengigrahmen {
public:
    enum Art { Abgleich, Versetzung };

    explicit Rueckgaengigrahmen(Art art);
    ~Rueckgaengigrahmen();
    Rueckgaengigrahmen(const Rueckgaengigrahmen&) = delete;
    Rueckgaengigrahmen& operator=(const Rueckgaengigrahmen&) = delete;

    // The undo file at `pfad` as `leser` reads it; none when a run works,
    // the user says no, the configuration or a saved window state the undo
    // takes its settings from is refused (see EigeneDateiLesen), there is
    // no file or it is damaged (each after its message). A damaged file names its first damaged line
    // (beschaedigteZeile) and, where the reader gives one, the reason (grund).
    template <class Daten>
    std::optional<Daten> lesen(const QString& pfad, Daten (*leser)(const QByteArray&)) const
    {
        const std::optional<QByteArray> inhalt = dateiLesen(pfad);
        if (!inhalt)
            return std::nullopt;
        Daten daten = leser(*inhalt);
        QString grund;
        if constexpr (requires(const Daten& d) { d.grund; })
            grund = daten.grund;
        if (beschaedigt(daten.beschaedigteZeile, grund))
            return std::nullopt;
        return daten;
    }

    // The question with the count of users; yes marks the run as working
    // until the frame goes and clears the cancel flag for it.
    bool bestaetigen(const QString& anzahl);
    // Names and opens the run log of the undo (below "Logs/Abgleich" or
    // "Logs/Versetzung") with its header; a last line of the undo file that
    // was left out is named in it.
    void logBeginnen(const QDateTime& start, bool abgerissen, const QString& abgerisseneZeile);
    const QString& logPfad() const { return m_logPfad; }
    void log(const QString& text) const;
    // Asks whether to show the run log and shows it.
    void logAnbieten() const;

private:
    std::optional<QByteArray> dateiLesen(const QString& pfad) const;
    // True, after the message, when the file is damaged at `zeile` (0: it is not).
    bool beschaedigt(int zeile, const QString& grund) const;

    Art m_art;
    QString m_logPfad;
    bool m_laeuft = false;
};
