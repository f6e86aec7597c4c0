/*
 * Edits the program's basic settings on nine tab pages and distributes them to the places they are
 * kept in. aufbauen creates the controls, laden fills them from Modul, its Konfiguration entries
 * and the domain's account policies, and speichern takes them back into Modul and Konfiguration
 * before it writes the files. The entry numbers used in laden and speichern have to agree.
 * m_richtlinienGeladen keeps each policy field's text as last read or written, and both ways of
 * saving policies send only fields that differ from it. Servers of network base folders are
 * checked before anything is stored.
 */
#include "settings/frmEinstellungen.h"
#include "app/steuerelemente.h"

#include "app/frmMain.h"
#include "core/einstellungen.h"
#include "core/exchangezeilen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "directory/uncpfade.h"
#include "settings/kontorichtlinien.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Design value of the database password: the default of its setting.
const QString DatenbankPasswortVorgabe = QStringLiteral("Pulvastr7341");

QPixmap markenBild(bool ok)
{
    QPixmap bild(16, 16);
    // A new pixmap has undefined content, so it needs the transparent fill before anything is
    // drawn on it.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ok ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xc6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    if (ok) {
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return bild;
}

// Marks start hidden, because a value counts as neither good nor bad until it has been checked;
// markeSetzen then shows one of the pair.
QLabel* marke(QWidget* eltern, const char* name, bool ok)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(markenBild(ok));
    l->setFixedSize(18, 18);
    l->hide();
    return l;
}

// Small picture button beside a field: "?" for help, "…" for a picker.
QToolButton* knopf(QWidget* eltern, const QString& name, const QString& text, const QString& tipp)
{
    auto* k = new QToolButton(eltern);
    k->setObjectName(name);
    k->setText(text);
    k->setToolTip(tipp);
    k->setAutoRaise(false);
    k->setFixedSize(24, 22);
    return k;
}

QString hilfeTipp()
{
    return QStringLiteral("Hilfe zur Einstellung");
}

// A mark pair beside a field.
QWidget* markenPaar(QWidget* eltern, QLabel* ok, QLabel* nein)
{
    auto* w = new QWidget(eltern);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The marks were created as children of the frame and move into the pair's own widget here,
    // which becomes their parent.
    ok->setParent(w);
    nein->setParent(w);
    l->addWidget(ok);
    l->addWidget(nein);
    // The fixed width keeps the column in place while both marks are hidden. It fits one mark of
    // 18 pixels, as only one of the two shows at a time.
    w->setFixedWidth(20);
    return w;
}

// A check box from a line, as a number: "1"/"0" or a truth value; anything
// else leaves the box as it is.
void kastenLaden(QCheckBox* k, const QString& wert)
{
    if (const auto w = KontrollkaestchenLesen(wert))
        k->setChecked(*w != 0);
}

// An option button from a line read as a truth value. Unselecting the selected
// button of a frame is not possible; it then stays selected.
void optionLaden(QRadioButton* o, const QString& wert)
{
    if (const auto w = WahrheitswertLesen(wert))
        o->setChecked(*w);
}

// The base folder of a path that continues with placeholders.
QString basisordner(const QString& pfad)
{
    QString o = pfad;
    o.remove(QStringLiteral("%OU%\\"));
    o.remove(QStringLiteral("%Klasse%\\"));
    o.remove(QStringLiteral("%Username%\\"));
    return o;
}

QString mitBackslash(const QString& pfad)
{
    if (!pfad.isEmpty() && !pfad.endsWith(u'\\'))
        return pfad + u'\\';
    return pfad;
}

// The value is limited while it still has 64 bits and narrowed afterwards, so 3000000000 becomes
// 2147483647 and does not wrap to a negative number.
qint32 mbZahl(const QString& text)
{
    const qint64 w = GanzzahlGerundet(ZahlAmAnfang(text));
    return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), w, qint64(std::numeric_limits<qint32>::max())));
}

// Why a file cannot be replaced, as the system words it.
QString schreibfehler(const QString& pfad)
{
    // Called after a write has failed, to learn the reason by opening the same target once more.
    // QSaveFile works on a temporary file and cancelWriting discards it, so the existing file
    // keeps its content. If the second attempt opens, the cause is no longer visible and a general
    // sentence is returned.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    f.cancelWriting();
    return QStringLiteral("Die Datei konnte nicht geschrieben werden");
}

QString adsFehlertext(const AdsFehler& f)
{
    return QString::number(f.nummer) + CRLF + f.text;
}

} // namespace

// laden writes straight into the controls, so they have to exist first.
frmEinstellungen::frmEinstellungen()
{
    aufbauen();
    laden();
}

// Builds each page in a block of its own. Object names are part of the behaviour here:
// richtlinienFeld finds the policy fields by them. Values given to the controls are defaults that
// stand until laden replaces them, and some survive when the matching configuration entry is
// empty.
void frmEinstellungen::aufbauen()
{
    setWindowTitle(QStringLiteral("Grundeinstellungen bearbeiten"));

    lblInfo = Beschriftung(this, "lblInfo",
                           QStringLiteral("Diese Grundeinstellungen verwenden alle anderen Programmteile. "
                                          "Sie werden in der Einstellungsdatei Kavrilon.ini gespeichert."));
    lblInfo->setWordWrap(true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto seite = [this](const QString& titel, const QString& zweiterText) {
        auto* w = new QWidget(SSTab1);
        const int i = SSTab1->addTab(w, titel);
        if (!zweiterText.isEmpty())
            SSTab1->setTabToolTip(i, zweiterText);
        return w;
    };
    auto rahmen = [](QWidget* s, const char* name, const QString& titel) {
        auto* g = new QGroupBox(titel, s);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    auto seitenLayout = [](QWidget* s) {
        auto* l = new QVBoxLayout(s);
        l->setContentsMargins(10, 10, 10, 10);
        return l;
    };
    // A row of a checked value: caption, field, its button, its help button
    // (when it has one) and the pair of marks.
    auto pruefzeile = [](QGridLayout* g, int zeile, const QString& text, QWidget* feld, QWidget* knopf,
                         QWidget* hilfe, QLabel* ok, QLabel* nein) {
        // The grid is created on the frame, so its parent widget is the frame, which thereby
        // becomes the parent of the caption and of the pair of marks.
        QWidget* rahmen = g->parentWidget();
        g->addWidget(new QLabel(text, rahmen), zeile, 0);
        g->addWidget(feld, zeile, 1);
        g->addWidget(knopf, zeile, 2);
        // Without a help button column 3 stays empty, and the marks still line up in column 4.
        if (hilfe)
            g->addWidget(hilfe, zeile, 3);
        g->addWidget(markenPaar(rahmen, ok, nein), zeile, 4);
    };

    // ---- Page 1: domain
    {
        QWidget* s = seite(QStringLiteral("&Grundeinstellungen"), QStringLiteral("Grundeinstellungen AD und Pfade"));
        fraAD = rahmen(s, "fraAD", QStringLiteral("Einstellungen Active Directory"));
        txtDomaene = Textfeld(fraAD, "txtDomaene");
        txtDC = Textfeld(fraAD, "txtDC");
        chkAutoErkennung = Haken(fraAD, "chkAutoErkennung", QStringLiteral("Domäne immer automatisch erkennen lassen"));
        txtUserOU = Textfeld(fraAD, "txtUserOU");
        txtLoginskript = Textfeld(fraAD, "txtLoginskript");
        optW2003Server =
            Option(fraAD, "optW2003Server", QStringLiteral("Windows 2003, 2008, 2012, 2016  bzw.2019 Server"));
        optW2000Server = Option(fraAD, "optW2000Server", QStringLiteral("Windows 2000 Server"));
        cmdHilfeDomaene = knopf(fraAD, QStringLiteral("cmdHilfeDomaene"), QStringLiteral("…"),
                                QStringLiteral("Domänencontroller im Netz suchen"));
        cmdHilfeDC = knopf(fraAD, QStringLiteral("cmdHilfeDC"), QStringLiteral("i"),
                           QStringLiteral("Betriebssystem des Domänencontrollers anzeigen"));
        cmdOU_Anlegen = knopf(fraAD, QStringLiteral("cmdOU_Anlegen"), QStringLiteral("…"),
                              QStringLiteral("Organisationseinheit (OU) für die User auswählen"));
        cmdHilfeUserOU = knopf(fraAD, QStringLiteral("cmdHilfeUserOU"), QStringLiteral("?"), hilfeTipp());
        cmdLoginskriptAnlegen = knopf(fraAD, QStringLiteral("cmdLoginskriptAnlegen"), QStringLiteral("…"),
                                      QStringLiteral("Loginskript bearbeiten"));
        cmdHilfeLogin = knopf(fraAD, QStringLiteral("cmdHilfeLogin"), QStringLiteral("?"), hilfeTipp());
        picDomaene = marke(fraAD, "picDomaene", true);
        picDomaeneNo = marke(fraAD, "picDomaeneNo", false);
        picServer = marke(fraAD, "picServer", true);
        picServerNo = marke(fraAD, "picServerNo", false);
        picOU = marke(fraAD, "picOU", true);
        picOUNo = marke(fraAD, "picOUNo", false);
        picLogin = marke(fraAD, "picLogin", true);
        picLoginNo = marke(fraAD, "picLoginNo", false);

        auto* g = new QGridLayout(fraAD);
        pruefzeile(g, 0, QStringLiteral("Domänenname (NETBIOS):"), txtDomaene, cmdHilfeDomaene, nullptr,
                   picDomaene, picDomaeneNo);
        pruefzeile(g, 1, QStringLiteral("Domänencontroller:"), txtDC, cmdHilfeDC, nullptr, picServer,
                   picServerNo);
        g->addWidget(chkAutoErkennung, 2, 1);
        pruefzeile(g, 3, QStringLiteral("Standard-OU für User:"), txtUserOU, cmdOU_Anlegen, cmdHilfeUserOU,
                   picOU, picOUNo);
        pruefzeile(g, 4, QStringLiteral("Standard-Loginskript:"), txtLoginskript, cmdLoginskriptAnlegen,
                   cmdHilfeLogin, picLogin, picLoginNo);
        g->addWidget(new QLabel(QStringLiteral("Servergeneration:"), fraAD), 5, 0);
        g->addWidget(optW2003Server, 5, 1);
        g->addWidget(optW2000Server, 6, 1);
        g->setColumnStretch(1, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fraAD);
        l->addStretch();
    }

    // ---- Page 2: terminal server
    {
        QWidget* s = seite(QStringLiteral("&Terminal Server"), {});
        chkTerminalserverAktiv = Haken(s, "chkTerminalserverAktiv", QStringLiteral("Terminalserver-Einstellungen aktivieren"));
        fraTerminalserver = rahmen(s, "fraTerminalserver", QStringLiteral("Terminalserver-Einstellungen:"));
        cmbHomeDrive = new QComboBox(fraTerminalserver);
        cmbHomeDrive->setObjectName(QStringLiteral("cmbHomeDrive"));
        // Editable, so that laden can show any saved text. In a fixed list setCurrentText would
        // ignore a value that is not among the entries.
        cmbHomeDrive->setEditable(true);
        // Offers the 23 letters from D: to Z:.
        for (char c = 'D'; c <= 'Z'; ++c)
            cmbHomeDrive->addItem(QString(QLatin1Char(c)) + u':');
        cmbHomeDrive->setCurrentText(QStringLiteral("T:"));
        txtTerminalserverPfadHomes = Textfeld(fraTerminalserver, "txtTerminalserverPfadHomes");
        txtTerminalserverPfadProfile = Textfeld(fraTerminalserver, "txtTerminalserverPfadProfile");
        auto* optionen = new QWidget(fraTerminalserver);
        optTSerlauben = Option(optionen, "optTSerlauben", QStringLiteral("Terminalserverlogin erlauben"), true);
        optTSnichterlauben = Option(optionen, "optTSnichterlauben", QStringLiteral("Terminalserverlogin nicht erlauben"));
        auto* ol = new QVBoxLayout(optionen);
        ol->setContentsMargins(0, 0, 0, 0);
        ol->addWidget(optTSerlauben);
        ol->addWidget(optTSnichterlauben);
        picTSHomeOK = marke(fraTerminalserver, "picTSHomeOK", true);
        picTSHomeNo = marke(fraTerminalserver, "picTSHomeNo", false);
        picTSProfilOK = marke(fraTerminalserver, "picTSProfilOK", true);
        picTSProfilNo = marke(fraTerminalserver, "picTSProfilNo", false);
        auto* g = new QGridLayout(fraTerminalserver);
        g->addWidget(new QLabel(QStringLiteral("Laufwerk:"), fraTerminalserver), 0, 0);
        g->addWidget(cmbHomeDrive, 0, 1, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("Pfad zum Homedirectory:"), fraTerminalserver), 1, 0);
        g->addWidget(txtTerminalserverPfadHomes, 1, 1);
        g->addWidget(markenPaar(fraTerminalserver, picTSHomeOK, picTSHomeNo), 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Pfad zum Profildirectory:"), fraTerminalserver), 2, 0);
        g->addWidget(txtTerminalserverPfadProfile, 2, 1);
        g->addWidget(markenPaar(fraTerminalserver, picTSProfilOK, picTSProfilNo), 2, 2);
        g->addWidget(optionen, 3, 1);
        g->setColumnStretch(1, 1);
        lblTS = Beschriftung(s, "lblTS", QStringLiteral("Der Terminalserver wird nur ab Version 5.5 unterstützt!"));
        auto* l = seitenLayout(s);
        l->addWidget(chkTerminalserverAktiv);
        l->addWidget(fraTerminalserver);
        l->addWidget(lblTS);
        l->addStretch();
    }

    // ---- Page 3: disk quota
    {
        QWidget* s = seite(QStringLiteral("&Diskquota"), {});
        auto* fra = rahmen(s, "fraDiskquota", QStringLiteral("Speicherkontingente / Diskquotas:"));
        chkDiskquota = Haken(fra, "chkDiskquota", QStringLiteral(" Speicherplatz für importierte User einschränken"));
        // This text and the 150 below last only until laden puts in the stored quota values.
        txtKontingent = Textfeld(fra, "txtKontingent", QStringLiteral("200"));
        txtWarnschwelle = Textfeld(fra, "txtWarnschwelle", QStringLiteral("150"));
        Drive1 = new QComboBox(fra);
        Drive1->setObjectName(QStringLiteral("Drive1"));
        Drive1->addItems({QStringLiteral("c:"), QStringLiteral("d:")});
        cmdDiskquota = new QPushButton(QStringLiteral("Diskquota Grundeinstellungen"), fra);
        cmdDiskquota->setObjectName(QStringLiteral("cmdDiskquota"));
        auto* g = new QGridLayout(fra);
        g->addWidget(chkDiskquota, 0, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Speicher-Kontingent:"), fra), 1, 0);
        g->addWidget(txtKontingent, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("MB"), fra), 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Speicher-Warnschwelle:"), fra), 2, 0);
        g->addWidget(txtWarnschwelle, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("MB"), fra), 2, 2);
        g->addWidget(new QLabel(QStringLiteral("Speicher beschränken auf Laufwerk:"), fra), 3, 0);
        g->addWidget(Drive1, 3, 1);
        g->addWidget(cmdDiskquota, 4, 0, 1, 2, Qt::AlignLeft);
        g->setColumnStretch(3, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fra);
        l->addStretch();
    }

    // ---- Page 4: account policies
    {
        QWidget* s = seite(QStringLiteral("&Kontenrichtlinien im AD"), {});
        auto* fra = rahmen(s, "fraRichtlinien", QStringLiteral("Kontenrichtlinien im Active Directory"));
        auto* g = new QGridLayout(fra);
        int zeile = 0;
        // Adds one policy row and moves zeile on, so the order of the calls is the order on the
        // page. The field is the return value and the help button comes back through the
        // reference. The object name has to be the one KontorichtlinieFeld gives for the property;
        // otherwise the field is neither filled nor saved.
        auto reihe = [&](const char* name, const QString& text, const QString& einheit, const char* hilfe,
                         QToolButton*& hilfeKnopf) {
            QLineEdit* f = Textfeld(fra, name);
            f->setMaximumWidth(90);
            // Some of these names contain umlauts, so they are read as UTF-8 and not as Latin-1.
            hilfeKnopf = knopf(fra, QString::fromUtf8(hilfe), QStringLiteral("?"), hilfeTipp());
            g->addWidget(new QLabel(text, fra), zeile, 0);
            g->addWidget(f, zeile, 1);
            g->addWidget(new QLabel(einheit, fra), zeile, 2);
            g->addWidget(hilfeKnopf, zeile, 3);
            ++zeile;
            return f;
        };
        txtPasswordHistoryLength = reihe("txtPasswordHistoryLength", QStringLiteral("Passwort-Chronik erzwingen (Anzahl):"),
                                         QStringLiteral("Passw."), "cmdHistory", cmdHistory);
        txtAutoUnlockInterval = reihe("txtAutoUnlockInterval", QStringLiteral("Kontosperrdauer:"), QStringLiteral("min"),
                                      "cmdZeitintervall", cmdZeitintervall);
        txtMinPasswordLength = reihe("txtMinPasswordLength", QStringLiteral("Minimale Passwortlänge:"),
                                     QStringLiteral("Zeichen"), "cmdPasswortlänge", cmdPasswortlaenge);
        txtMaxBadPasswordsAllowed =
            reihe("txtMaxBadPasswordsAllowed", QStringLiteral("Sperrung nach \"x\" Passwort-Fehleingaben:"),
                  QStringLiteral("Mal"), "cmdFehleingaben", cmdFehleingaben);
        txtLockoutObservationIntervall =
            reihe("txtLockoutObservationIntervall", QStringLiteral("Zurücksetzungsdauer des Sperrungszählers:"),
                  QStringLiteral("min"), "cmdRücksetzung", cmdRuecksetzung);
        txtMaxPasswordAge = reihe("txtMaxPasswordAge", QStringLiteral("Maximales Passwortalter:"), QStringLiteral("Tage"),
                                  "cmdPasswortalter", cmdPasswortalter);
        cmdRichtlinien = new QPushButton(QStringLiteral("Kontenrichtlinien jetzt im AD speichern"), fra);
        cmdRichtlinien->setObjectName(QStringLiteral("cmdRichtlinien"));
        cmdRichtlinien->setToolTip(QStringLiteral("Schreibt die geänderten Richtlinien sofort in die Domäne"));
        g->addWidget(cmdRichtlinien, zeile, 0, 1, 4, Qt::AlignLeft);
        g->setColumnStretch(4, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fra);
        l->addStretch();
    }

    // ---- Page 5: logs
    {
        QWidget* s = seite(QStringLiteral("&Logging"), QStringLiteral("Logfiles"));
        auto* fra = rahmen(s, "fraLog", QStringLiteral("Logfiles"));
        txtPfadLog = new QComboBox(fra);
        txtPfadLog->setObjectName(QStringLiteral("txtPfadLog"));
        // Editable for the same reason as the drive list: a saved log folder need not be one of
        // the proposals.
        txtPfadLog->setEditable(true);
        chkDatenbank = Haken(fra, "chkDatenbank", QStringLiteral("Datenbank (Access: Kavrilon.mdb) verwenden "), true);
        // Masked: the password is never shown in clear nor kept in the window-state file.
        txtDatenbankPasswort = Textfeld(fra, "txtDatenbankPasswort", DatenbankPasswortVorgabe);
        txtDatenbankPasswort->setEchoMode(QLineEdit::Password);
        chkPasswortVerschluesselt =
            Haken(fra, "chkPasswortVerschluesselt", QStringLiteral("Kennwörter immer verschlüsselt im Log speichern"));
        auto* g = new QGridLayout(fra);
        g->addWidget(new QLabel(QStringLiteral("Pfad Logfiles:"), fra), 0, 0);
        g->addWidget(txtPfadLog, 0, 1);
        g->addWidget(chkDatenbank, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Datenbankpasswort:"), fra), 2, 0);
        g->addWidget(txtDatenbankPasswort, 2, 1);
        g->addWidget(chkPasswortVerschluesselt, 3, 1);
        g->setColumnStretch(1, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fra);
        l->addStretch();
    }

    // ---- Page 6: password characters
    {
        QWidget* s = seite(QStringLiteral("&Passwort-Einstellungen"), QStringLiteral("Passwortkomplexität einstellen"));
        auto* fra = rahmen(s, "fraPasswort", QStringLiteral("Passwort-Komplexität für automatische Generierung:"));
        // The four options share a parent of their own, which is what makes Qt treat them as one
        // exclusive set.
        auto* arten = new QWidget(fra);
        optKomplex = Option(arten, "optKomplex",
                            QStringLiteral("komplex (Gross- und Kleinbuchstaben, Sonderzeichen und Zahlen)"), true);
        optAlpha = Option(arten, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"));
        optZahlen = Option(arten, "optZahlen", QStringLiteral("nur Zahlen"));
        optBuchstaben = Option(arten, "optBuchstaben", QStringLiteral("nur Buchstaben"));
        auto* al = new QVBoxLayout(arten);
        al->setContentsMargins(0, 0, 0, 0);
        for (QRadioButton* o : {optKomplex, optAlpha, optZahlen, optBuchstaben})
            al->addWidget(o);
        txtZeichen = Textfeld(fra, "txtZeichen", QStringLiteral("8"));
        txtZeichen->setEnabled(false);
        txtZeichen->setMaximumWidth(50);
        txtSonderzeichen = Textfeld(fra, "txtSonderzeichen", QStringLiteral("§$%&/()=?*#+-"));
        btnSonderzeichen = knopf(fra, QStringLiteral("btnSonderzeichen"), QStringLiteral("…"),
                                 QStringLiteral("Vorschlag Sonderzeichen"));
        chkVermeiden = Haken(fra, "chkVermeiden", QStringLiteral("Verwechselbare Zeichen ( iI1l oO0 ;: ) vermeiden"));
        txtVermeiden = Textfeld(fra, "txtVermeiden", QStringLiteral("iIl1|!  :;  oO0"));
        btnZeichenVermeiden = knopf(fra, QStringLiteral("btnZeichenVermeiden"), QStringLiteral("…"),
                                    QStringLiteral("Vorschlag Sonderzeichen"));
        auto* g = new QGridLayout(fra);
        g->addWidget(arten, 0, 0, 1, 3);
        auto* laenge = new QHBoxLayout;
        laenge->addWidget(txtZeichen);
        laenge->addWidget(new QLabel(QStringLiteral("Zeichen lang"), fra));
        laenge->addStretch();
        g->addLayout(laenge, 1, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Nur diese Sonderzeichen verwenden: ......."), fra), 2, 0);
        g->addWidget(txtSonderzeichen, 2, 1);
        g->addWidget(btnSonderzeichen, 2, 2);
        g->addWidget(chkVermeiden, 3, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Diese Zeichen vermeiden:..............................."), fra), 4, 0);
        g->addWidget(txtVermeiden, 4, 1);
        g->addWidget(btnZeichenVermeiden, 4, 2);
        g->setColumnStretch(1, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fra);
        l->addStretch();
    }

    // ---- Page 7: Office 365
    {
        QWidget* s = seite(QStringLiteral("&Office365"), QStringLiteral("Einstellungen Azure AD 365"));
        auto* kopf = new QLabel(QStringLiteral("Office 365 Azure AD Einstellungen (MS Teams)"), s);
        QFont fett = kopf->font();
        fett.setBold(true);
        kopf->setFont(fett);
        office365 = new Office365Felder(office365Reihen(), "chkOffice365_aktivieren", "cmdToggleOnOFF", s);
        office365->setObjectName(QStringLiteral("office365"));
        chkOffice365_aktivieren = office365->schalterKasten;
        cmdToggleOnOFF = office365->schalterKnopf;
        // The named members are only further pointers to the widgets inside office365, matched by
        // position: index 0 is the proxy address row, index 4 the UPN row. Changing the order in
        // office365Reihen without changing these assignments would load and save the patterns
        // under the wrong entries.
        const auto& k = office365->kaesten;
        const auto& f = office365->felder;
        const auto& h = office365->hilfeKnoepfe;
        const auto& v = office365->vorgabeKnoepfe;
        chkProxyaddress = k[0]; txtProxyaddress = f[0]; cmdProxyaddress = h[0]; cmdDefaultProxy = v[0];
        chkTargetaddress = k[1]; txtTargetaddress = f[1]; cmdTargetaddress = h[1]; cmdDefaultTarget = v[1];
        chkMailNickname = k[2]; txtMailNickname = f[2]; cmdMailNickname = h[2]; cmdDefaultNickname = v[2];
        chkMail = k[3]; txtMailaddress = f[3]; cmdMailadress = h[3]; cmdDefaultMail = v[3];
        chkUPN = k[4]; txtUPN = f[4]; cmdUPN = h[4]; cmdDefaultUPN = v[4];
        auto* l = seitenLayout(s);
        l->addWidget(kopf);
        l->addWidget(office365);
        l->addStretch();
    }

    // ---- Page 8: groups
    {
        QWidget* s = seite(QStringLiteral("Gruppen"), QStringLiteral("Grundeinstellungen Gruppen"));
        auto* fra = rahmen(s, "fraGruppen", QStringLiteral("Einstellungen Gruppen"));
        txtGruppenOU = Textfeld(fra, "txtGruppenOU");
        cmdOU_Gruppen = knopf(fra, QStringLiteral("cmdOU_Gruppen"), QStringLiteral("…"),
                              QStringLiteral("Organisationseinheit (OU) für die Gruppen auswählen"));
        cmdHilfeGroupOU = knopf(fra, QStringLiteral("cmdHilfeGroupOU"), QStringLiteral("?"), hilfeTipp());
        picGruppenOUYes = marke(fra, "picGruppenOUYes", true);
        picGruppenOUNo = marke(fra, "picGruppenOUNo", false);

        // Radio buttons exclude each other when they share a parent. The storage place, the group
        // type and the prefix therefore each get their own widget; in a common one, choosing
        // "global" would clear the chosen prefix.
        auto* ablage = new QWidget(fra);
        optGruppenOUStandard = Option(ablage, "optGruppenOUStandard", QStringLiteral("in der Standard-OU für Gruppen"), true);
        optGruppenOUKlassenOU = Option(ablage, "optGruppenOUKlassenOU", QStringLiteral("Gruppe in User- bzw. Klassen-OU anlegen"));
        auto* abl = new QVBoxLayout(ablage);
        abl->setContentsMargins(0, 0, 0, 0);
        abl->addWidget(new QLabel(QStringLiteral("Neue Gruppen (Klassengruppen) werden abgelegt:"), ablage));
        abl->addWidget(optGruppenOUStandard);
        abl->addWidget(optGruppenOUKlassenOU);

        auto* anlegen = rahmen(fra, "fraGruppenAnlegen", QStringLiteral("Gruppen anlegen"));
        chkGruppeKlasse = Haken(anlegen, "chkGruppeKlasse", QStringLiteral("Für jede Klasse eine Gruppe anlegen"), true);
        (new QVBoxLayout(anlegen))->addWidget(chkGruppeKlasse);

        auto* typ = rahmen(fra, "fraGruppentyp", QStringLiteral("Gruppentyp"));
        optLokal = Option(typ, "optLokal", QStringLiteral("domänenlokal"), true);
        optGlobal = Option(typ, "optGlobal", QStringLiteral("global"));
        auto* tl = new QVBoxLayout(typ);
        tl->addWidget(optLokal);
        tl->addWidget(optGlobal);

        auto* praefix = rahmen(fra, "fraPraefix", QStringLiteral("Präfix Gruppenname "));
        optOhnePraefix = Option(praefix, "optOhnePraefix", QStringLiteral("OHNE Präfix (z.B. 5a)"));
        optKlasse = Option(praefix, "optKlasse", QStringLiteral("Klasse<Klassenname> (z.B. Klasse5a)"), true);
        opt_lg = Option(praefix, "opt_lg", QStringLiteral("lg_<Klasse> (z.B. lg_5a)"));
        opt_gg = Option(praefix, "opt_gg", QStringLiteral("gg_<Klasse> (z.B. gg_5a)"));
        auto* pl = new QVBoxLayout(praefix);
        for (QRadioButton* o : {optOhnePraefix, optKlasse, opt_lg, opt_gg})
            pl->addWidget(o);

        auto* g = new QGridLayout(fra);
        g->addWidget(new QLabel(QStringLiteral("Standard-OU für Gruppen:"), fra), 0, 0);
        auto* ou = new QHBoxLayout;
        ou->addWidget(txtGruppenOU, 1);
        ou->addWidget(cmdOU_Gruppen);
        ou->addWidget(cmdHilfeGroupOU);
        ou->addWidget(markenPaar(fra, picGruppenOUYes, picGruppenOUNo));
        g->addLayout(ou, 0, 1, 1, 2);
        g->addWidget(ablage, 1, 0, 1, 3);
        g->addWidget(anlegen, 2, 0);
        g->addWidget(typ, 2, 1);
        g->addWidget(praefix, 2, 2);
        g->setColumnStretch(2, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fra);
        l->addStretch();
    }

    // ---- Page 9: base folders
    {
        QWidget* s = seite(QStringLiteral("Pfade"), QStringLiteral("Pfade Homes und Profile"));
        auto* fra = rahmen(s, "fraPfade", QStringLiteral("Basispfade für Home- und Profilverzeichnisse"));
        txtHome = Textfeld(fra, "txtHome");
        txtProfil = Textfeld(fra, "txtProfil");
        cmdHome_Anlegen = knopf(fra, QStringLiteral("cmdHome_Anlegen"), QStringLiteral("+"),
                                QStringLiteral("Neues Grundverzeichnis für Homedirectories anlegen"));
        cmdHilfeHome = knopf(fra, QStringLiteral("cmdHilfeHome"), QStringLiteral("?"), hilfeTipp());
        cmdProfil_Anlegen = knopf(fra, QStringLiteral("cmdProfil_Anlegen"), QStringLiteral("+"),
                                  QStringLiteral("Neues Grundverzeichnis für Profildirectories anlegen"));
        cmdHilfeProfil = knopf(fra, QStringLiteral("cmdHilfeProfil"), QStringLiteral("?"), hilfeTipp());
        picHome = marke(fra, "picHome", true);
        picHomeNo = marke(fra, "picHomeNo", false);
        picProfil = marke(fra, "picProfil", true);
        picProfilNo = marke(fra, "picProfilNo", false);
        auto* g = new QGridLayout(fra);
        pruefzeile(g, 0, QStringLiteral("Homedirectories (UNC):"), txtHome, cmdHome_Anlegen, cmdHilfeHome,
                   picHome, picHomeNo);
        pruefzeile(g, 1, QStringLiteral("Profildirectories (UNC):"), txtProfil, cmdProfil_Anlegen,
                   cmdHilfeProfil, picProfil, picProfilNo);
        g->setColumnStretch(1, 1);
        auto* l = seitenLayout(s);
        l->addWidget(fra);
        l->addStretch();
    }

    // ---- Below the pages
    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));
    cmdTesten = new QPushButton(QStringLiteral("Einstellungen testen"), this);
    cmdTesten->setObjectName(QStringLiteral("cmdTesten"));
    cmdTesten->setToolTip(QStringLiteral("Prüft die Einstellungen gegen Domäne und Server"));
    cmdSpeichern = new QPushButton(QStringLiteral("Einstellungen speichern  "), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    // Auto-default buttons can react to the Enter key in a dialog; with it off, Enter in a text
    // field does not trigger a save or a return.
    for (QPushButton* k : {cmdZurueck, cmdTesten, cmdSpeichern})
        k->setAutoDefault(false);
    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setRange(0, 6);
    PB1->setValue(0);
    PB1->setTextVisible(false);

    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addWidget(PB1, 1);
    unten->addWidget(cmdTesten);
    unten->addWidget(cmdSpeichern);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(12, 10, 12, 10);
    gesamt->addWidget(lblInfo);
    gesamt->addWidget(SSTab1, 1);
    gesamt->addLayout(unten);
    resize(1040, 470);

    connect(cmdZurueck, &QPushButton::clicked, this, &frmEinstellungen::zurueck);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmEinstellungen::speichern);
    connect(cmdRichtlinien, &QPushButton::clicked, this, &frmEinstellungen::richtlinienSpeichern);
    pruefknoepfeVerbinden();
    seitenfunktionenVerbinden();
    basisfreigabenVerbinden();
    // Clicks only: values set while loading run no handler.
    connect(chkAutoErkennung, &QCheckBox::clicked, this, [this] {
        // Applies the same lock that laden sets in step 9. The click detects nothing itself: the
        // fields keep their texts, and detection runs when the window is loaded with the option
        // on.
        const bool auto_ = chkAutoErkennung->isChecked();
        txtDomaene->setEnabled(!auto_);
        txtDC->setEnabled(!auto_);
    });
    connect(optGruppenOUKlassenOU, &QRadioButton::clicked, this,
            [this] { txtGruppenOU->setText(txtUserOU->text()); });
}

// Fills the controls in steps whose order decides the result, because later steps overwrite
// earlier ones. The setters used here do not emit clicked, so anything a click handler would do,
// such as locking fields, has to be called explicitly. Only step 9 changes program settings; the
// other steps just read them.
void frmEinstellungen::laden()
{
    auto& k = Modul.Konfiguration;

    // 1. Log-folder proposals; the first one is selected.
    QString programmordner = Modul.Programmpfad;
    // Removes the closing slash so that C:/Programm/ leads to C:/Programm/LOGS and not to a
    // doubled slash.
    if (programmordner.endsWith(u'/') && programmordner.size() > 1)
        programmordner.chop(1);
    txtPfadLog->addItem(programmordner + QStringLiteral("/LOGS"));
    txtPfadLog->addItem(QStringLiteral("C:\\Data\\LOGS"));
    txtPfadLog->addItem(QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\Kavrilon$\\LOGS"));
    txtPfadLog->setCurrentIndex(0);

    // 2. Entries taken only when not empty.
    if (!k[117].isEmpty())
        txtPfadLog->setCurrentText(k[117]);
    // The guard keeps the default from aufbauen, here a ticked box, for an entry that was never
    // written.
    if (!k[119].isEmpty())
        kastenLaden(chkDatenbank, k[119]);
    if (!k[118].isEmpty())
        txtDatenbankPasswort->setText(k[118]);
    if (!k[120].isEmpty())
        kastenLaden(chkPasswortVerschluesselt, k[120]);
    if (!k[132].isEmpty())
        kastenLaden(chkVermeiden, k[132]);
    if (!k[134].isEmpty())
        txtVermeiden->setText(k[134]);
    if (!k[140].isEmpty())
        txtGruppenOU->setText(k[140]);
    // A first guess only: step 5 reads both storage options again, and a readable value there has
    // the last word.
    if (!k[145].isEmpty())
        optionLaden(optGruppenOUKlassenOU, k[145]);

    // 3. Office 365: boxes and patterns; an empty pattern empties its field.
    kastenLaden(chkProxyaddress, k[121]);
    txtProxyaddress->setText(k[122]);
    kastenLaden(chkTargetaddress, k[123]);
    txtTargetaddress->setText(k[124]);
    kastenLaden(chkMailNickname, k[125]);
    txtMailNickname->setText(k[126]);
    kastenLaden(chkMail, k[127]);
    txtMailaddress->setText(k[128]);
    kastenLaden(chkUPN, k[129]);
    txtUPN->setText(k[130]);
    kastenLaden(chkOffice365_aktivieren, k[131]);
    // Setting the box does not change the look of the switch beside it, so that is done here from
    // the same entry. A value that cannot be read counts as off.
    schalterAussehenSetzen(WahrheitswertLesen(k[131]).value_or(false));

    // 4. Provisional texts; step 6 replaces them.
    txtProfil->setText(k[34]);
    txtHome->setText(k[26]);
    txtUserOU->setText(k[23]);
    txtLoginskript->setText(k[48]);
    txtDomaene->setText(k[21]);
    txtDC->setText(k[22]);

    // 5. Class-group options; of several selected in one frame the last stays.
    kastenLaden(chkGruppeKlasse, k[139]);
    optionLaden(optGruppenOUStandard, GruppenOptionLesen(135));
    optionLaden(optGruppenOUKlassenOU, GruppenOptionLesen(136));
    optionLaden(optLokal, GruppenOptionLesen(137));
    optionLaden(optGlobal, GruppenOptionLesen(138));
    // The prefix options start with optKlasse selected. If only the gg entry is true, opt_gg takes
    // the selection here and the false values that follow change nothing. If the entries for lg
    // and Klasse are both true, Klasse stays, as it is loaded later.
    optionLaden(opt_gg, GruppenOptionLesen(144));
    optionLaden(opt_lg, k[143]);
    optionLaden(optKlasse, k[142]);
    optionLaden(optOhnePraefix, k[141]);

    // 6. The settings variables.
    chkAutoErkennung->setChecked(Modul.AutoErkennung);
    txtDomaene->setText(Modul.Domaene);
    txtDC->setText(Modul.Domaenencontroller);
    txtHome->setText(Modul.PfadHomes);
    txtProfil->setText(Modul.PfadProfile);
    txtUserOU->setText(Modul.StandardUserOU);
    txtLoginskript->setText(Modul.StandardLoginskript);

    // Terminal server and special characters show what was saved, so that a
    // save keeps them.
    chkTerminalserverAktiv->setChecked(Modul.TerminalserverAktiv);
    // An empty entry keeps the T: set in aufbauen.
    if (!k[94].isEmpty())
        cmbHomeDrive->setCurrentText(k[94]);
    txtTerminalserverPfadHomes->setText(Modul.TerminalserverPfadHomes);
    txtTerminalserverPfadProfile->setText(Modul.TerminalserverPfadProfile);
    if (!k[133].isEmpty())
        txtSonderzeichen->setText(k[133]);
    // Needed because setChecked above runs no click handler; without it the fields would stay
    // enabled although the option is off.
    terminalserverFelderFreigeben(chkTerminalserverAktiv->isChecked());

    // 7. Account policies of the logon domain.
    richtlinienLaden();

    // 8. Disk quota.
    chkDiskquota->setChecked(Modul.DiskquotaAktiviert);
    // The fields hold plain numbers in MB, and speichern turns them back with mbZahl.
    txtKontingent->setText(QString::number(Modul.DiskquotaKontingentMB));
    txtWarnschwelle->setText(QString::number(Modul.DiskquotaWarnschwelleMB));
    quotaFelderFreigeben(chkDiskquota->isChecked());

    // 9. Automatic detection: the directory connection's domain and primary
    // domain controller; a value it cannot tell stays as step 6 set it.
    if (chkAutoErkennung->isChecked()) {
        const AdsSystemInfo info = AdsSystemInformation();
        // The controller's name may come with leading backslashes, so \\DC01 is cut down to DC01.
        // Other code puts its own backslashes in front, as the log proposal in step 1 does.
        QString pdc = info.PDC;
        while (pdc.startsWith(u'\\'))
            pdc.remove(0, 1);
        if (!info.DomainShortName.isEmpty()) {
            // The detected name goes into the running settings as well as the field, so the rest
            // of the program works with it even when the window is closed without saving.
            Modul.Domaene = info.DomainShortName;
            txtDomaene->setText(Modul.Domaene);
        }
        if (!pdc.isEmpty()) {
            Modul.Domaenencontroller = pdc;
            txtDC->setText(pdc);
        }
        // Locked whether or not anything was detected, since the values are not meant to be typed
        // while the option is on.
        txtDC->setEnabled(false);
        txtDomaene->setEnabled(false);
    }
}

// Reads the policies of the domain the machine reports, not of the name in txtDomaene, and makes
// the displayed texts the baseline for later comparisons. Old baseline and old error are dropped
// first, so a failed read cannot leave values behind that would then be written.
void frmEinstellungen::richtlinienLaden()
{
    m_richtlinienGeladen.clear();
    m_richtlinienLadefehler.clear();
    AdsFehler fehler;
    const QMap<QString, qint64> werte = KontorichtlinienLesen(AdsSystemInformation().DomainShortName, &fehler);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        // A property without a field on the page is left out of the baseline and so can never be
        // written from here.
        if (QLineEdit* f = richtlinienFeld(it.key())) {
            f->setText(KontorichtlinieAnzeige(it.key(), it.value()));
            // Keeps the text as the field returns it, because geaenderteRichtlinien compares it
            // with that same field later.
            m_richtlinienGeladen.insert(it.key(), f->text());
        }
    }
    // An error is kept only when not a single value came back; a partial result is used as it is.
    // If the read reported no error of its own, the failure counts as not bound, so the text is
    // never empty in this case.
    if (werte.isEmpty())
        m_richtlinienLadefehler = fehler ? adsFehlertext(fehler) : adsFehlertext(AdsFehlerMachen(AdsHr::NichtGebunden));
}

// Goes from the directory property to the object name of its field and from there to the widget.
// The two names do not always match: the property LockoutObservationInterval belongs to a field
// spelled with a double l at the end. Returns nullptr for an unknown property or a missing widget,
// which every caller checks.
QLineEdit* frmEinstellungen::richtlinienFeld(const QString& eigenschaft) const
{
    const QString name = KontorichtlinieFeld(eigenschaft);
    return name.isEmpty() ? nullptr : findChild<QLineEdit*>(name);
}

// Walks the baseline and not the fields, so a policy that could not be read is never reported as
// changed. The comparison is made on the text: a field loaded as 42 and set to 60 is returned, and
// one set back to 42 is not. Values are converted from the displayed unit by KontorichtlinieWert,
// which also receives mitNieAblaufend.
QMap<QString, qint64> frmEinstellungen::geaenderteRichtlinien(bool mitNieAblaufend) const
{
    QMap<QString, qint64> werte;
    for (auto it = m_richtlinienGeladen.cbegin(); it != m_richtlinienGeladen.cend(); ++it) {
        const QLineEdit* f = richtlinienFeld(it.key());
        if (f && f->text() != it.value())
            werte.insert(it.key(), KontorichtlinieWert(it.key(), f->text(), mitNieAblaufend));
    }
    return werte;
}

// Moves the baseline forward after a successful write, so the same change is not sent twice. Only
// the properties that were written are touched; a changed field that was not part of the write
// still counts as changed.
void frmEinstellungen::richtlinienUebernommen(const QMap<QString, qint64>& geschrieben)
{
    for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it)
        if (const QLineEdit* f = richtlinienFeld(it.key()))
            m_richtlinienGeladen.insert(it.key(), f->text());
}

void frmEinstellungen::quotaFelderFreigeben(bool ein)
{
    txtKontingent->setEnabled(ein);
    txtWarnschwelle->setEnabled(ein);
    Drive1->setEnabled(ein);
}

void frmEinstellungen::terminalserverFelderFreigeben(bool ein)
{
    txtTerminalserverPfadHomes->setEnabled(ein);
    txtTerminalserverPfadProfile->setEnabled(ein);
    cmbHomeDrive->setEnabled(ein);
}

void frmEinstellungen::schalterAussehenSetzen(bool ein)
{
    office365->schalterAussehenSetzen(ein);
}

// After the first check exactly one mark of the pair is visible.
void frmEinstellungen::markeSetzen(QLabel* ok, QLabel* fehler, bool bestanden)
{
    ok->setVisible(bestanden);
    fehler->setVisible(!bestanden);
}

// While the application is shutting down the main window must not be brought up again, so the
// unload ends here in that case.
void frmEinstellungen::beimEntladen()
{
    if (QCoreApplication::closingDown())
        return;
    Form<frmMain>().zeigen();
}

// Leaves without saving: edits in the fields are lost with the window. After entladen no member is
// used, because the window may no longer exist; the end of speichern follows the same rule.
void frmEinstellungen::zurueck()
{
    FensterRegister::entladen(this);
    Form<frmMain>().zeigen();
}

void frmEinstellungen::richtlinienSpeichern()
{
    // Nothing read from the domain when the window loaded: no field is written,
    // and the failure of that read is reported.
    QString fehlertext = m_richtlinienLadefehler;
    if (!m_richtlinienGeladen.isEmpty()) {
        // Takes every changed policy field, while speichern limits itself to four of them, and
        // passes true for mitNieAblaufend where speichern passes false.
        const QMap<QString, qint64> werte = geaenderteRichtlinien(true);
        // Writes to the domain stored in Modul. A name just typed into txtDomaene takes effect
        // here only after speichern has taken it over.
        if (const AdsFehler f = KontorichtlinienSchreiben(Modul.Domaene, werte))
            fehlertext = adsFehlertext(f);
        else
            richtlinienUebernommen(werte);
    }
    if (fehlertext.isEmpty())
        Meldung(QStringLiteral("Erfolgreich gespeichert!"), MB::Information, QStringLiteral("Kontorichtlinien"));
    else
        Meldung(QStringLiteral("Fehler bei der Speicherung!") + CRLF + fehlertext, MB::Critical,
                QStringLiteral("Kontorichtlinien"));
    Modul.PasswoerterVerschluesseln = chkPasswortVerschluesselt->isChecked();
}

// Checks the servers first, and only that part can abandon the save. From step 1 on every step
// runs to the end: failed writes are collected in fehler and shown together, and the window closes
// in either case.
void frmEinstellungen::speichern()
{
    auto& m = Modul;
    auto& k = m.Konfiguration;
    QStringList fehler; // every write that failed, with its error text

    // The base folders' servers get the administrator's credentials. A base
    // that keeps its stored server never stops the save: when that server is
    // refused now, the save says why, keeps the base and neither offers nor
    // tests it. A server named anew must be a domain controller or an enabled
    // computer account of the domain; one made through the machine-account
    // quota is taken only after the administrator confirms it is the school's.
    // A refusal or a No stops the save before anything is kept, tested or made.
    const QList<std::pair<QLineEdit*, QString>> basen = {
        {txtHome, m.PfadHomes},
        {txtProfil, m.PfadProfile},
        {txtTerminalserverPfadHomes, m.TerminalserverPfadHomes},
        {txtTerminalserverPfadProfile, m.TerminalserverPfadProfile}};
    QList<QLineEdit*> gesperrt; // stored bases whose server is refused now
    // Servers accepted during this save, so that two fields naming the same new server lead to one
    // check and at most one question.
    QStringList bestaetigt;
    for (const auto& [feld, gespeichert] : basen) {
        const QString pfad = feld->text().trimmed();
        // A local path such as D:\Homes names no server and needs no check.
        if (!pfad.startsWith(QLatin1String("\\\\")))
            continue;
        const QString server = UNC_Server(pfad).trimmed();
        // Stays empty when the stored path was local or blank, so a move from D:\Homes to a
        // network share always counts as a new server.
        const QString alterServer = gespeichert.trimmed().startsWith(QLatin1String("\\\\"))
                                        ? UNC_Server(gespeichert.trimmed()).trimmed()
                                        : QString();
        // Only the server is compared, without regard to case: another share on \\SRV1 still
        // counts as stored when the settings name \\srv1. An empty server name never counts as
        // stored and goes on to the full check.
        if (!server.isEmpty() && server.compare(alterServer, Qt::CaseInsensitive) == 0) {
            if (const QString grund = DomaenenserverPruefen(server); !grund.isEmpty()) {
                Meldung(
                    QStringLiteral("Der gespeicherte Basisordner ") + pfad +
                        QStringLiteral(" bleibt eingetragen, sein Server erhält aber keine Anmeldedaten:") +
                        CRLF + grund + CRLF + QStringLiteral("Die übrigen Einstellungen werden gespeichert."),
                    MB::Exclamation, QStringLiteral("Basisordner"));
                // Remembered by field, so that the steps for creating and testing folders can pass
                // over it. The path itself is still saved.
                gesperrt << feld;
            }
            continue;
        }
        if (bestaetigt.contains(server, Qt::CaseInsensitive))
            continue;
        // The result has three outcomes: a filled grund is a refusal, a filled rueckfrage needs
        // the administrator's Yes, and with both empty the server is accepted without a question.
        const Einstellungsserver pruefung = EinstellungsserverPruefen(server);
        if (!pruefung.grund.isEmpty()) {
            Meldung(pruefung.grund + CRLF + QStringLiteral("Die Einstellungen wurden nicht gespeichert."),
                    MB::Critical, QStringLiteral("Fehler!"));
            feld->setFocus();
            return;
        }
        if (!pruefung.rueckfrage.isEmpty() &&
            Meldung(pruefung.rueckfrage, MB::YesNo + MB::Exclamation,
                    QStringLiteral("Dateiserver der Schule?")) != MB::AntwortYes) {
            // The cursor goes to the field whose server was declined, so it can be corrected
            // before the next attempt.
            feld->setFocus();
            return;
        }
        bestaetigt << server;
    }

    // 1. The window's control state (the password field is never written).
    const QString zustand = Formularzustandsdatei(this);
    // Taken slightly early, because a file's time stamp can lie a little before the clock value
    // read here. With the start at 12:00:00.000, a stamp of 11:59:59.997 still counts as new.
    const QDateTime vorher = QDateTime::currentDateTime().addMSecs(-5);
    QDir().mkpath(QFileInfo(zustand).path());
    // Has to be known before the write. For a file that was already there only a fresh time stamp
    // proves the write; for a new one its existence is enough.
    const bool zustandVorhanden = QFileInfo::exists(zustand);
    // Its outcome is not taken from the call but read from the file itself in the block below.
    FormularSpeichern(this);
    {
        const QFileInfo info(zustand);
        if (!info.isFile() || (zustandVorhanden && info.lastModified() < vorher))
            fehler << QStringLiteral("Fensterzustand ") + QDir::toNativeSeparators(zustand) + QStringLiteral(": ") +
                          schreibfehler(zustand);
    }

    // 3.
    m.AutoErkennung = chkAutoErkennung->isChecked();

    // 4. Group container.
    if (txtGruppenOU->text().isEmpty() && !WahrheitswertLesen(k[145]).value_or(false)) {
        // Names the container still in force, since Modul is not updated until step 10. The
        // message does not end the save; the remaining steps run after it.
        Meldung(QStringLiteral("Bitte Einstellungen Gruppencontainer: ") + CRLF + m.GruppenContainer + CRLF +
                    QStringLiteral("überprüfen!"),
                MB::Critical, QStringLiteral("Fehler!"));
        markeSetzen(picGruppenOUYes, picGruppenOUNo, false);
        // Index 7 is the eighth page, the groups. It follows from the order of the seite calls in
        // aufbauen, so inserting a page before it shifts this number.
        SSTab1->setCurrentIndex(7);
        txtGruppenOU->setFocus();
    }

    // 5. and 6. Base folders: offered for creation when missing.
    auto ordnerAnbieten = [](const QString& ordner, const QString& titel, const QString& einfach,
                             const QString& rekursiv) {
        // A folder that can be reached needs no offer and causes no message.
        if (OrdnerErreichbar(ordner))
            return;
        if (Meldung(QStringLiteral("Soll ich das Verzeichnis ") + ordner + QStringLiteral(" anlegen?"),
                    MB::YesNo + MB::Question, titel) != MB::AntwortYes)
            return;
        // The direct way is tried first. If it fails, OrdnerAnlegen gets its turn and answers with
        // "OK" or with the text of the error, which is then shown. Neither failure enters the list
        // in fehler, so the save goes on.
        if (DateiserverAktiv().ordnerErstellen(ordner).ok()) {
            Meldung(einfach + ordner + QStringLiteral(" erfolgreich angelegt!"));
            return;
        }
        const QString ergebnis = OrdnerAnlegen(ordner);
        if (ergebnis == QLatin1String("OK"))
            Meldung(rekursiv + ordner + QStringLiteral(" erfolgreich angelegt!"));
        else
            Meldung(QStringLiteral("Fehler beim Anlegen des Verzeichnisses: ") + ordner + CRLF + ergebnis);
    };
    // Taken from the fields and not from Modul, which still holds the previous paths until step 9.
    const QString homeOrdner = basisordner(txtHome->text());
    const QString profilOrdner = basisordner(txtProfil->text());
    const bool homeGesperrt = gesperrt.contains(txtHome);
    const bool profilGesperrt = gesperrt.contains(txtProfil);
    if (!txtHome->text().isEmpty() && !homeGesperrt)
        ordnerAnbieten(homeOrdner, QStringLiteral("Homegrundverzeichnis nicht vorhanden"),
                       QStringLiteral("Homeverzeichnis "), QStringLiteral("Homegrundverzeichnis "));
    if (!txtProfil->text().isEmpty() && !profilGesperrt)
        ordnerAnbieten(profilOrdner, QStringLiteral("Profilverzeichnis nicht vorhanden"),
                       QStringLiteral("Profilverzeichnis "), QStringLiteral("Profilverzeichnis "));

    // 7. and 8. Write tests (an empty home field fails).
    if (!homeGesperrt && !Schreibtest(homeOrdner))
        Meldung(QStringLiteral("Keine Schreibrechte auf Pfad-Home: ") + CRLF + txtHome->text() + CRLF, MB::Critical,
                QStringLiteral("Fehler!"));
    // Unlike the home path, the profile path may be empty and is then not tested. A failed test
    // only shows its message; the path is saved all the same.
    if (!profilOrdner.isEmpty() && !profilGesperrt && !Schreibtest(profilOrdner))
        Meldung(QStringLiteral("Keine Schreibrechte auf Pfad-Profile: ") + CRLF + txtProfil->text() + CRLF,
                MB::Critical, QStringLiteral("Fehler!"));

    // 9. Settings variables.
    m.Domaene = txtDomaene->text().trimmed();
    m.Domaenencontroller = txtDC->text().trimmed();
    // The full path is stored, placeholders included; the shortened form served only the folder
    // checks above. Writing the result back into the field keeps window and settings alike.
    m.PfadHomes = mitBackslash(txtHome->text().trimmed());
    txtHome->setText(m.PfadHomes);
    m.PfadProfile = mitBackslash(txtProfil->text().trimmed());
    txtProfil->setText(m.PfadProfile);
    m.StandardUserOU = txtUserOU->text().trimmed();
    m.StandardLoginskript = txtLoginskript->text().trimmed();
    m.TerminalserverAktiv = chkTerminalserverAktiv->isChecked();
    m.TerminalserverPfadHomes = txtTerminalserverPfadHomes->text().trimmed();
    m.TerminalserverPfadProfile = txtTerminalserverPfadProfile->text().trimmed();
    m.DiskquotaAktiviert = chkDiskquota->isChecked();
    // mbZahl keeps an oversized entry within the 32 bits of the setting.
    m.DiskquotaKontingentMB = mbZahl(txtKontingent->text());
    m.DiskquotaWarnschwelleMB = mbZahl(txtWarnschwelle->text());
    m.PasswoerterVerschluesseln = chkPasswortVerschluesselt->isChecked();

    // 10. Configuration entries. The class-group options go to their own
    // lines, so the comparison's column names and the prefix text stay.
    k[116] = QString::number(m.Useranzahl);
    // The numbers are the same ones laden reads, so a changed number has to change in both places.
    // These assignments must come before step 12, because the file writer is handed only a path
    // and a heading and takes the values from the shared configuration.
    k[23] = m.StandardUserOU;
    k[26] = m.PfadHomes;
    k[22] = m.Domaenencontroller;
    k[34] = m.PfadProfile;
    ExchangeZeilenSetzen();
    k[93] = HakenText(chkTerminalserverAktiv);
    k[94] = cmbHomeDrive->currentText();
    k[95] = txtTerminalserverPfadHomes->text();
    k[96] = txtTerminalserverPfadProfile->text();
    k[117] = txtPfadLog->currentText();
    k[118] = txtDatenbankPasswort->text();
    k[119] = HakenText(chkDatenbank);
    k[120] = HakenText(chkPasswortVerschluesselt);
    k[121] = HakenText(chkProxyaddress);
    k[122] = txtProxyaddress->text();
    k[123] = HakenText(chkTargetaddress);
    k[124] = txtTargetaddress->text();
    k[125] = HakenText(chkMailNickname);
    k[126] = txtMailNickname->text();
    k[127] = HakenText(chkMail);
    k[128] = txtMailaddress->text();
    k[129] = HakenText(chkUPN);
    k[130] = txtUPN->text();
    k[131] = HakenText(chkOffice365_aktivieren);
    k[132] = HakenText(chkVermeiden);
    k[133] = txtSonderzeichen->text();
    k[134] = txtVermeiden->text();
    // GruppenOptionZeile gives the entry an option is written to, and laden reads the same five
    // options through GruppenOptionLesen. The entries 139 to 143 and 145 are addressed directly on
    // both sides. Mixing the two ways would save an option where it is not looked for.
    k[GruppenOptionZeile(135)] = FlagText(optGruppenOUStandard->isChecked());
    k[GruppenOptionZeile(136)] = FlagText(optGruppenOUKlassenOU->isChecked());
    k[GruppenOptionZeile(137)] = FlagText(optLokal->isChecked());
    k[GruppenOptionZeile(138)] = FlagText(optGlobal->isChecked());
    k[139] = HakenText(chkGruppeKlasse);
    k[140] = txtGruppenOU->text();
    // Kept equal to entry 140, just as the wizard's second step sets both when it creates groups.
    m.GruppenContainer = txtGruppenOU->text();
    k[141] = FlagText(optOhnePraefix->isChecked());
    k[142] = FlagText(optKlasse->isChecked());
    k[143] = FlagText(opt_lg->isChecked());
    k[GruppenOptionZeile(144)] = FlagText(opt_gg->isChecked());
    // Holds the same choice as option 136 a second time. Step 4 above and step 2 of laden read it
    // from here.
    k[145] = FlagText(optGruppenOUKlassenOU->isChecked());
    m.ServerVersion = optW2000Server->isChecked() ? QStringLiteral("W2000") : QStringLiteral("W2003");
    k[71] = m.ServerVersion;

    // 11. Settings file, only when it exists.
    const QString ini = m.Programmpfad + QStringLiteral("Kavrilon.ini");
    // A missing Kavrilon.ini is no failure: it is neither created nor reported. Its path is joined
    // without a separator, so Modul.Programmpfad has to end with one.
    if (QFileInfo::exists(ini) && !GrundeinstellungenSpeichern(ini))
        fehler << QStringLiteral("Kavrilon.ini: ") + schreibfehler(ini);

    // 12. Configuration file (the database password goes to the secret store).
    const QString cfg = DefaultKonfigurationPfad();
    // A failure here is only noted, so the account policies are still written after it.
    if (!KonfigurationsdateiSchreiben(cfg, KonfigKopf::Grundeinstellungen))
        fehler << QStringLiteral("Config\\default.cfg: ") + schreibfehler(cfg);

    // 13. Account policies: only fields read from the domain and changed since.
    if (!m_richtlinienGeladen.isEmpty()) {
        // The four names below are the only ones this save sends. The password history and the
        // lockout duration are not among them; the button on the policies page works without this
        // selection.
        const QMap<QString, qint64> alle = geaenderteRichtlinien(false);
        QMap<QString, qint64> werte;
        for (const QString& name : {QStringLiteral("MinPasswordLength"), QStringLiteral("MaxBadPasswordsAllowed"),
                                    QStringLiteral("LockoutObservationInterval"), QStringLiteral("MaxPasswordAge")})
            if (alle.contains(name))
                werte.insert(name, alle.value(name));
        // An AdsFehler counts as true when it holds an error. The domain is the one taken over in
        // step 9, so a name changed in this save already applies. The baseline moves forward only
        // after success, which leaves failed changes marked as changed.
        if (const AdsFehler f = KontorichtlinienSchreiben(m.Domaene, werte))
            fehler << QStringLiteral("Kontenrichtlinien: ") + QString::number(f.nummer) + u' ' + f.text;
        else
            richtlinienUebernommen(werte);
    }

    // 15. Confirmation only when everything was written.
    if (fehler.isEmpty())
        Meldung(QStringLiteral("Einstellungen wurden gespeichert!"), MB::Information, QStringLiteral("Speichern"));
    else
        Meldung(QStringLiteral("Folgende Einstellungen konnten nicht gespeichert werden:") + CRLF +
                    fehler.join(CRLF),
                MB::Critical, QStringLiteral("Speichern"));

    // 16. Close; the unload shows the main window.
    FensterRegister::entladen(this);
    Form<frmMain>().zeigen();
}
