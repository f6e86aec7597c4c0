#pragma once
// The frame the undo of the comparison and the undo of the promotion share:
// nothing while a run works, the first question, the undo file read and
// checked (with the message of a damaged file), the question with the count
// of users (which marks the run as working for the frame's life), the run
// log with its header and the offer to show it at the end. The two undos
// differ here in their texts only; how each reads its file stays its own.

#include "directory/privilegien.h"
#include "schoolyear/laufakte.h"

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
    // no file, it does not match the record of the last run of its kind not
    // yet undone (Laufpruefen: edited, spliced, foreign, older, of the other
    // kind) or it is damaged (each after its message). A damaged file names
    // its first damaged line (beschaedigteZeile) and, where the reader gives
    // one, the reason (grund). The files of the runs the last one continues
    // are read as well and merged into it (`zusammen(frueher, spaeter)`).
    template <class Daten>
    std::optional<Daten> lesen(const QString& pfad, Daten (*leser)(const QByteArray&),
                               void (*zusammen)(Daten&, const Daten&) = nullptr)
    {
        const std::optional<QByteArray> inhalt = dateiLesen(pfad);
        if (!inhalt || !pruefen(pfad, *inhalt))
            return std::nullopt;
        std::optional<Daten> daten;
        // The earliest run first, each later one merged over it.
        for (qsizetype i = m_dateien.size() - 1; i >= 0; --i) {
            Daten d = leser(m_dateien.at(i));
            QString grund;
            if constexpr (requires(const Daten& x) { x.grund; })
                grund = d.grund;
            if (beschaedigt(d.beschaedigteZeile, grund))
                return std::nullopt;
            if (!daten || !zusammen)
                daten = std::move(d);
            else
                zusammen(*daten, d);
        }
        return daten;
    }

    // The undo file of the run being undone, with its record: writes to it
    // (a mark of the undo) keep the record's digest.
    Laufjournaldatei& datei() { return m_datei; }
    // After the undo: every record of the run (and of the runs it
    // continued) is marked undone when `ganz` (every line went through);
    // otherwise they stay undoable. When a record could not be written, the
    // line that says so with the reason (for the log and the closing
    // message: a run whose record is not marked stays the one to undo
    // first), else empty.
    QString abschliessen(bool ganz);
    // A run found taken back whole already (its file's mark, or every pupil
    // back): its records marked undone, as an undo whose last write failed
    // left them, then the message `text`, with the record's failure if it
    // fails again.
    void bereitsZurueck(const QString& text);

    // The question with the count of pupils (and, for a run made on another
    // computer or in another program folder, that run's); yes marks the run
    // as working until the frame goes and clears the cancel flag for it.
    // The count is the run's own (`laufAnzahl`, from its file; negative when
    // the file has none) when the undo takes back that one run; for a run
    // that continues runs cut off before it, whose files name pupils of
    // each part, and for a file without it, the pupils the undo counted in
    // the files (`gezaehlt`, each once).
    bool bestaetigen(int laufAnzahl, int gezaehlt);
    // The count the question named: the closing count counts the same pupils.
    int gefragt() const { return m_gefragt; }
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
    // True when the file matches its run's record; otherwise false after the
    // message with the reason.
    bool pruefen(const QString& pfad, const QByteArray& inhalt);
    // True, after the message, when the file is damaged at `zeile` (0: it is not).
    bool beschaedigt(int zeile, const QString& grund) const;

    Art m_art;
    QString m_logPfad;
    bool m_laeuft = false;
    int m_gefragt = 0;
    Laufjournaldatei m_datei;
    QList<Laufakte> m_kette;
    QList<QByteArray> m_dateien; // the undo file first, then those of the runs it continues
    // The undo checks its accounts by the run's rule: the groups read once.
    PrivilegierteGruppenJeLauf m_gruppen;
};
