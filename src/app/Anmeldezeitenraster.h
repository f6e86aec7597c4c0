#pragma once
// The logon-hours grid that every window with logon hours embeds: the switch
// " Loginzeiten beschränken", the template account's name with its three
// buttons, the legend frame with the two "immer" buttons and 168 hour cells
// (7 days by 24 hours). A cell is allowed (state "0", green, raised) or
// forbidden (state "-1", red, drawn pressed); a mouse button released over a
// cell toggles it, the keyboard never does. The windows differ only in a few
// reactions, which they choose with AnmeldezeitenOptionen.

#include "core/anmeldezeiten.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// What the owning window chooses.
struct AnmeldezeitenOptionen {
    // Template name when configuration entry 85 is empty.
    QString standardName = QStringLiteral("Musteruser");
    // Switching off sets every cell allowed; otherwise the cells keep their states.
    bool ausschaltenSetztErlaubt = true;
    // Ticking the switch creates a missing template account; otherwise it
    // reports the account missing and sets every cell forbidden.
    bool musterAnlegen = true;
    // "Anmeldezeiten des Musterusers einlesen" looks the name up first (and
    // reports a missing account); otherwise it reads the account at once.
    bool musterHolenMitSuche = true;
    // The template-user picker fills the grid as well as the name.
    bool auswahlFuelltRaster = true;

    // The choice of each window with logon hours ("frmImport",
    // "frmImportAssistent07", "frmSammel_Anmeldezeiten",
    // "frmAbgleichSchritt05", "frmUserEditieren"); the defaults for others.
    static AnmeldezeitenOptionen fuerFenster(const QString& fenster);
};

// One hour cell. Its state lives in Tag ("0" or "-1"); colour and look follow it.
class Zeitknopf : public QPushButton {
    Q_OBJECT
public:
    Zeitknopf(int index, QWidget* eltern);
    int index() const { return m_index; }
    QString Tag() const { return m_tag; }
    bool erlaubt() const { return m_tag != QLatin1String("-1"); }
    // Sets state, colour and look together.
    void zustandSetzen(bool erlaubt);
    // Whether the cell is drawn pressed (every forbidden cell is).
    bool gedrueckt() const { return !erlaubt(); }
    QColor Hintergrundfarbe() const;

    static QColor gruen() { return QColor(0, 128, 0); }
    static QColor rot() { return QColor(255, 0, 0); }

signals:
    // A mouse button (any) was released over the cell.
    void losgelassen(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_index;
    QString m_tag = QStringLiteral("0");
};

class Anmeldezeitenraster : public QWidget {
    Q_OBJECT
public:
    explicit Anmeldezeitenraster(const AnmeldezeitenOptionen& optionen = {}, QWidget* eltern = nullptr);

    const AnmeldezeitenOptionen& optionen() const { return m_optionen; }
    void optionenSetzen(const AnmeldezeitenOptionen& o) { m_optionen = o; }

    // Switches the restriction on (name from entry 85 or the default, every
    // control enabled, the cells keep their states) or off (name emptied,
    // everything but the switch disabled).
    void LoginzeitenBeschraenken(bool ja);
    // Fills the cells from the account's logon hours (reading rule; an
    // account without stored hours gives all allowed). An account that cannot
    // be bound: "Musteruser nicht vorhanden!" and the cells stay.
    void PullUserLogonHourRestriction(const QString& domaene, const QString& name);

    // Cell states by button index 0 to 167.
    QString Zustand(int knopf) const;
    bool Erlaubt(int knopf) const;
    void ZelleSetzen(int knopf, bool erlaubt);
    void AlleSetzen(bool erlaubt);
    AnmeldezeitenZustaende Zustaende() const;
    void ZustaendeSetzen(const AnmeldezeitenZustaende& z);
    // The grid as the 21 bytes of logon hours (writing rule).
    QByteArray Anmeldezeiten() const;
    // The cell showing day (0 Sunday) and hour.
    Zeitknopf* Zelle(int tag, int stunde) const;

    // Reactions of the controls; public so that owning windows can run them.
    void chkLoginzeiten_Click();
    void cmdImmerErlaubt_Click();
    void cmdImmerVerboten_Click();
    void cmdMusterHolen_Click();
    void cmdMusterSpeichern_Click();
    void cmdUserSuchen_Click();
    void cmdZeit_MouseUp(int knopf);

    QCheckBox* chkLoginzeiten;
    QLabel* Label30; // "Musteruser:"
    QLineEdit* txtMusteruser;
    QPushButton* cmdUserSuchen;
    QPushButton* cmdMusterHolen;
    QPushButton* cmdMusterSpeichern;
    QLabel* Label23; // hint on the template
    QGroupBox* frameLoginzeiten2;
    QPushButton* cmdImmerErlaubt;
    QPushButton* cmdImmerVerboten;
    QLabel* Label15; // "erlaubt"
    QLabel* Label22; // "verboten"
    QLabel* Shape3;  // green sample
    QLabel* Shape1;  // red sample
    std::array<Zeitknopf*, AnmeldezeitenKnoepfe> cmdZeit{};
    std::array<QLabel*, 25> lblZeit{};
    // Day labels "SO" to "SA", top to bottom.
    std::array<QLabel*, 7> lblTag{};

private:
    void musterNichtGefunden(const QString& name);
    // Modul.Domaene, or the logged-on user's domain while it is empty.
    static QString domaene();

    AnmeldezeitenOptionen m_optionen;
};
