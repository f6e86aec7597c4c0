#pragma once
// What the program does on workstations: shut them down, add domain accounts
// to their local groups, set the password of their local Administrator and
// clean up old local profiles. The active backend is replaceable: the embedded
// domain simulates its workstations; a real backend drives the real tools.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Outcome of one action: nummer 0 is success; otherwise the error number and
// its description (the numbers the Windows directory interfaces report).
struct AktionsErgebnis {
    qint64 nummer = 0;
    QString text;
    bool ok() const { return nummer == 0; }
};

namespace Aktionsfehler {
constexpr qint64 NetzwerkpfadNichtGefunden = -2147024843; // 0x80070035
constexpr qint64 GruppeNichtGefunden = -2147022676;       // 0x800708AC
constexpr qint64 BenutzerNichtGefunden = -2147022675;     // 0x800708AD
constexpr qint64 BereitsMitglied = -2147023518;           // 0x80070562
constexpr qint64 ZugriffVerweigert = -2147024891;         // 0x80070005
constexpr qint64 NichtUnterstuetzt = -2147467263;         // 0x80004001
} // namespace Aktionsfehler

struct AbschaltAuftrag {
    enum class Modus { Ausschalten, Neustart, Ruhezustand, StandBy, Abmelden, Sperren };
    Modus modus = Modus::Ausschalten;
    bool erzwingen = false;
    QString meldung;   // shown to the user when not empty
    int countdown = 0; // seconds, 0: at once
};

struct LokalesProfil {
    QString name;
    QDateTime zuletztBenutzt;
};

class Arbeitsstationen {
public:
    virtual ~Arbeitsstationen() = default;

    // The computer can be bound (it exists and answers).
    virtual bool vorhanden(const QString& rechner) = 0;
    // The same with the reason of a failure: 0, or the error number and text.
    virtual AktionsErgebnis rechnerPruefen(const QString& rechner);
    // The local group can be bound on the computer: 0, or the error number
    // and text (GruppeNichtGefunden for a group of another name). Here and
    // below a built-in group may be given by its well-known SID
    // ("S-1-5-32-544"), whatever the computer's language names it.
    virtual AktionsErgebnis lokaleGruppePruefen(const QString& rechner, const QString& gruppe);

    // Exit code of the shutdown tool: 0 done, 1 not always done, -1 errors,
    // another number for other failures (53: computer not reachable).
    virtual int herunterfahren(const QString& rechner, const AbschaltAuftrag& auftrag) = 0;

    // Adds a domain account ("DOMAIN\login") to a local group of the computer.
    virtual AktionsErgebnis lokaleGruppeAufnehmen(const QString& rechner, const QString& gruppe,
                                                  const QString& konto) = 0;
    // Members of a local group as stored ("DOMAIN\login" or local names).
    virtual QStringList lokaleGruppeMitglieder(const QString& rechner, const QString& gruppe) = 0;

    // Sets the password of the computer's local account "Administrator".
    virtual AktionsErgebnis adminPasswortSetzen(const QString& rechner, const QString& passwort) = 0;

    // Removes the local profiles not used for at least tage days. Success
    // means that the clean-up ran; what it removed is not reported.
    virtual AktionsErgebnis profileLoeschen(const QString& rechner, int tage) = 0;
    virtual QList<LokalesProfil> lokaleProfile(const QString& rechner) = 0;
};

// A backend that has no workstations: every action fails with NichtUnterstuetzt.
class KeineArbeitsstationen : public Arbeitsstationen {
public:
    bool vorhanden(const QString&) override { return false; }
    AktionsErgebnis rechnerPruefen(const QString&) override;
    AktionsErgebnis lokaleGruppePruefen(const QString&, const QString&) override;
    int herunterfahren(const QString&, const AbschaltAuftrag&) override { return 53; }
    AktionsErgebnis lokaleGruppeAufnehmen(const QString&, const QString&, const QString&) override;
    QStringList lokaleGruppeMitglieder(const QString&, const QString&) override { return {}; }
    AktionsErgebnis adminPasswortSetzen(const QString&, const QString&) override;
    AktionsErgebnis profileLoeschen(const QString&, int) override;
    QList<LokalesProfil> lokaleProfile(const QString&) override { return {}; }
};

Arbeitsstationen& ArbeitsstationenAktiv();
// Installs a backend (nullptr: KeineArbeitsstationen).
void ArbeitsstationenSetzen(std::shared_ptr<Arbeitsstationen> backend);
