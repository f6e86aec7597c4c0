/*
 * Builds and runs the online-update window, which compares the installed version with the one on
 * an FTP server and replaces the program file on request. A check fetches the version file and
 * fills daten; the update reuses daten or runs the check first, then downloads the program,
 * verifies it and swaps it in. Both work through the same client, whose progress callback handles
 * events during a transfer, so the flag laeuft bars a second run and closing. Closing saves the
 * settings, asks, and starts the main program.
 */
#include "updater/frmOnlineupdate.h"

#include "core/meldung.h"
#include "core/state.h"
#include "platform/ftp/ftp.h"
#include "platform/shell/programm.h"
#include "updater/versionsregeln.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

const QString kAktuell = QStringLiteral("Lokale Version ist aktuell - kein Update nötig!");
const QString kVeraltet = QStringLiteral("Lokale Version ist veraltet - Update empfohlen!");
// On lblVersion red means outdated, green current and yellow not checked yet; on lblAusgabeUpdate
// yellow marks an available update and green a finished one.
const QColor kRot(255, 0, 0);
const QColor kGruen(0, 255, 0);
const QColor kGelb(255, 255, 0);
const QString kKeinServer = QStringLiteral("Kein Updateserver eingestellt!");
const QString kUnverschluesseltWarnung = QStringLiteral(
    "WARNUNG: unverschlüsselte Verbindung erlaubt (Einstellung \"Unverschlüsselte Verbindung erlauben\") - "
    "bietet der Server kein TLS an, gehen Passwort und Programmdatei im Klartext über das Netz");

// The number at the start of the text, rounded; 0 when it begins with none.
int zahlAmAnfang(const QString& text)
{
    // Leading blanks, a sign and a decimal point are accepted, and whatever follows the number is
    // ignored: "8080 (Proxy)" gives 8080, ".5" gives 1 after rounding.
    static const QRegularExpression muster(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+)))"));
    const auto m = muster.match(text);
    if (!m.hasMatch())
        return 0;
    const double wert = m.captured(1).toDouble();
    // The size is tested before the conversion because a value outside the range of int cannot be
    // converted; "99999999999" therefore gives 0. std::lround rounds a half away from zero, so 2.5
    // becomes 3.
    return std::abs(wert) > 2147483647.0 ? 0 : int(std::lround(wert));
}

// This helper and the two after it set the object name along with the control, so each can be
// found by its name, and the parent widget owns and deletes it.
QLabel* beschriftung(const QString& text, const char* name, QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* feld(const char* name, QWidget* eltern)
{
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QLatin1String(name));
    return f;
}

QCheckBox* kasten(const QString& text, const char* name, QWidget* eltern)
{
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The picture of the first tab: a screen with a download arrow.
QPixmap bild()
{
    QPixmap p(220, 180);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(40, 60, 110), 3));
    m.setBrush(QColor(225, 235, 250));
    m.drawRoundedRect(20, 10, 180, 120, 8, 8);
    m.setBrush(QColor(60, 90, 160));
    m.drawRect(95, 130, 30, 20);
    m.drawRoundedRect(60, 150, 100, 12, 4, 4);
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(30, 150, 60));
    m.drawRect(98, 30, 24, 45);
    const QPointF spitze[] = {{80, 75}, {140, 75}, {110, 110}};
    m.drawPolygon(spitze, 3);
    return p;
}

} // namespace

// The controls must exist before laden fills them, and laden also creates the client that the
// button handlers use. Closing does not delete the object; its owner does that.
frmOnlineupdate::frmOnlineupdate(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOnlineupdate"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    aufbauen();
    laden();
}

// The wait cursor belongs to the whole application, so a window destroyed while busy has to take
// it back or it would stay on the other windows.
frmOnlineupdate::~frmOnlineupdate()
{
    zeiger(false);
}

void frmOnlineupdate::aufbauen()
{
    setWindowTitle(QStringLiteral("Online-Update Kavrilon"));
    // 12180 by 7950 twips.
    resize(812, 530);

    sevXPForm1 = beschriftung(QStringLiteral("Online-Update Kavrilon"), "sevXPForm1", this);
    sevXPForm1->setAutoFillBackground(true);
    {
        QPalette p = sevXPForm1->palette();
        p.setColor(QPalette::Window, QColor(40, 60, 110));
        p.setColor(QPalette::WindowText, Qt::white);
        sevXPForm1->setPalette(p);
        QFont f = sevXPForm1->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        sevXPForm1->setFont(f);
        sevXPForm1->setContentsMargins(10, 6, 10, 6);
    }

    Label2 =
        beschriftung(QStringLiteral("Das Online-Update-Tool hält Ihr Administrationsprogramm Kavrilon 2023 "
                                    "auf dem neuesten Stand."),
                     "Label2", this);
    Label2->setWordWrap(true);

    sevTabStrip1 = new QTabWidget(this);
    sevTabStrip1->setObjectName(QStringLiteral("sevTabStrip1"));
    auto* seiteUpdate = new QWidget;
    Picture1 = beschriftung(QString(), "Picture1", seiteUpdate);
    Picture1->setPixmap(bild());
    Picture1->setAlignment(Qt::AlignCenter);
    auto* lu = new QVBoxLayout(seiteUpdate);
    lu->addWidget(Picture1);
    sevTabStrip1->addTab(seiteUpdate, QStringLiteral("Online-Update"));

    auto* seiteEinst = new QWidget;
    sevLabel5 = beschriftung(
        QStringLiteral("Falls nötig können Sie hier Einstellungen zu Ihrem Proxyserver vornehmen..."),
        "sevLabel5", seiteEinst);
    sevLabel5->setWordWrap(true);
    chkSocks4 = kasten(QStringLiteral("Socks4 Proxy"), "chkSocks4", seiteEinst);
    chkSocks5 = kasten(QStringLiteral("Socks5 Proxy"), "chkSocks5", seiteEinst);
    chkHttpProxy = kasten(QStringLiteral("HTTP Proxy"), "chkHttpProxy", seiteEinst);
    // Ticked before the signals are connected at the end of this method, so no handler runs yet.
    // HTTP is the starting state, which laden changes only when SOCKS5 was saved.
    chkHttpProxy->setChecked(true);
    sevLabel2 = beschriftung(QStringLiteral("ProxyPort:"), "sevLabel2", seiteEinst);
    txtProxyPort = feld("txtProxyPort", seiteEinst);
    txtProxyPort->setText(ProxyportVorgabe(false));
    sevLabel3 = beschriftung(QStringLiteral("ProxyHostname / -IP:"), "sevLabel3", seiteEinst);
    txtProxyHostname = feld("txtProxyHostname", seiteEinst);
    chkProxyAuthentifizierung =
        kasten(QStringLiteral("ProxyAuthentifizierung aktivieren"), "chkProxyAuthentifizierung", seiteEinst);
    lblProxyUsername = beschriftung(QStringLiteral("ProxyUsername:"), "lblProxyUsername", seiteEinst);
    txtProxyUsername = feld("txtProxyUsername", seiteEinst);
    lblProxyPassword = beschriftung(QStringLiteral("ProxyPassword:"), "lblProxyPassword", seiteEinst);
    txtProxyPassword = feld("txtProxyPassword", seiteEinst);
    txtProxyPassword->setEchoMode(QLineEdit::Password);
    lblServer = beschriftung(QStringLiteral("Updateserver:"), "lblServer", seiteEinst);
    txtServer = feld("txtServer", seiteEinst);
    txtServer->setToolTip(QStringLiteral("Name oder Adresse des Updateservers, wahlweise mit \":Port\""));
    lblBenutzer = beschriftung(QStringLiteral("Benutzer:"), "lblBenutzer", seiteEinst);
    txtBenutzer = feld("txtBenutzer", seiteEinst);
    lblPasswort = beschriftung(QStringLiteral("Passwort:"), "lblPasswort", seiteEinst);
    txtPasswort = feld("txtPasswort", seiteEinst);
    txtPasswort->setEchoMode(QLineEdit::Password);
    chkUnverschluesselt =
        kasten(QStringLiteral("Unverschlüsselte Verbindung erlauben"), "chkUnverschluesselt", seiteEinst);
    chkUnverschluesselt->setToolTip(
        QStringLiteral("Nur für Server ohne TLS: Passwort und Programmdatei gehen dann ungeschützt über das Netz"));

    auto* le = new QVBoxLayout(seiteEinst);
    auto* server = new QFormLayout;
    server->addRow(lblServer, txtServer);
    server->addRow(lblBenutzer, txtBenutzer);
    server->addRow(lblPasswort, txtPasswort);
    server->addRow(chkUnverschluesselt);
    le->addLayout(server);
    auto* trenner = new QFrame(seiteEinst);
    trenner->setFrameShape(QFrame::HLine);
    trenner->setFrameShadow(QFrame::Sunken);
    le->addWidget(trenner);
    le->addWidget(sevLabel5);
    auto* socks = new QHBoxLayout;
    socks->addWidget(chkSocks4);
    socks->addWidget(chkSocks5);
    socks->addWidget(chkHttpProxy);
    socks->addStretch();
    le->addLayout(socks);
    auto* proxy = new QFormLayout;
    proxy->addRow(sevLabel3, txtProxyHostname);
    proxy->addRow(sevLabel2, txtProxyPort);
    proxy->addRow(chkProxyAuthentifizierung);
    proxy->addRow(lblProxyUsername, txtProxyUsername);
    proxy->addRow(lblProxyPassword, txtProxyPassword);
    le->addLayout(proxy);
    le->addStretch();
    sevTabStrip1->addTab(seiteEinst, QStringLiteral("Einstellungen"));
    // The index counts tabs in the order they were added, so 1 is the settings page; a tab
    // inserted before it would take over this tooltip.
    sevTabStrip1->setTabToolTip(1, QStringLiteral("Einstellung Proxy und SSL"));

    Label3 = beschriftung(
        QStringLiteral("Bitte stellen Sie sicher, dass Zugriff auf das Internet besteht und keine "
                       "Firewall-Einstellungen das Online-Update verhindern."),
        "Label3", this);
    Label3->setWordWrap(true);
    {
        QFont f = Label3->font();
        f.setBold(true);
        Label3->setFont(f);
    }
    LabelLokal = beschriftung(QStringLiteral("Lokal installierte Version:"), "LabelLokal", this);
    lblVersion = beschriftung(QStringLiteral("V. 1.0.0"), "lblVersion", this);
    lblVersion->setFrameShape(QFrame::Box);
    lblVersion->setAlignment(Qt::AlignCenter);
    // A label paints its background only with this set; without it the colours given through farbe
    // would not show.
    lblVersion->setAutoFillBackground(true);
    lblVersion->setMinimumHeight(28);
    {
        QFont f = lblVersion->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        lblVersion->setFont(f);
    }
    farbe(lblVersion, kGelb);
    LabelInternet =
        beschriftung(QStringLiteral("Aktuelle Updateversion im Internet:"), "LabelInternet", this);
    lblAusgabeUpdate = beschriftung(
        QStringLiteral("??? Aktuell Online ???       >>> Check Update  <<< Bitte hier doppelklicken..."),
        "lblAusgabeUpdate", this);
    lblAusgabeUpdate->setFrameShape(QFrame::Box);
    lblAusgabeUpdate->setAlignment(Qt::AlignCenter);
    lblAusgabeUpdate->setWordWrap(true);
    lblAusgabeUpdate->setAutoFillBackground(true);
    lblAusgabeUpdate->setMinimumHeight(96);
    {
        QFont f = lblAusgabeUpdate->font();
        f.setPointSizeF(f.pointSizeF() * 1.3);
        lblAusgabeUpdate->setFont(f);
    }
    // QLabel has no double-click signal, so eventFilter catches the event and starts the version
    // check.
    lblAusgabeUpdate->installEventFilter(this);
    lblHinweis = beschriftung(QString(), "lblHinweis", this);
    lblHinweis->setAlignment(Qt::AlignCenter);
    lblHinweis->setWordWrap(true);
    {
        QPalette p = lblHinweis->palette();
        p.setColor(QPalette::WindowText, kRot);
        lblHinweis->setPalette(p);
        QFont f = lblHinweis->font();
        f.setPointSizeF(f.pointSizeF() * 1.3);
        lblHinweis->setFont(f);
    }

    picStatus = new QFrame(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    lblStatus = beschriftung(QStringLiteral("......"), "lblStatus", picStatus);
    ProgressBar1 = new QProgressBar(picStatus);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The range matches the percentages that fortschritt passes on unchanged.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    cmdCancel = new QPushButton(QStringLiteral("Abbruch"), picStatus);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* ls = new QHBoxLayout(picStatus);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(lblStatus);
    ls->addWidget(ProgressBar1, 1);
    ls->addWidget(cmdCancel);
    picStatus->hide();

    Line3D1 = new QFrame(this);
    Line3D1->setObjectName(QStringLiteral("Line3D1"));
    Line3D1->setFrameShape(QFrame::HLine);
    Line3D1->setFrameShadow(QFrame::Sunken);
    cmdStart = new QPushButton(QStringLiteral("Online-Update starten"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdEnde = new QPushButton(QStringLiteral("Updatefunktion beenden und Kavrilon starten"), this);
    cmdEnde->setObjectName(QStringLiteral("cmdEnde"));
    // cmdEnde lies beside cmdStart in the bottom row and takes its place once there is nothing
    // left to update or an error has ended the attempt.
    cmdEnde->hide();

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label3);
    rechts->addSpacing(8);
    rechts->addWidget(LabelLokal);
    rechts->addWidget(lblVersion);
    rechts->addSpacing(8);
    rechts->addWidget(LabelInternet);
    rechts->addWidget(lblAusgabeUpdate);
    rechts->addWidget(lblHinweis);
    rechts->addStretch();
    rechts->addWidget(picStatus);

    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(14);
    mitte->addWidget(sevTabStrip1, 1);
    mitte->addLayout(rechts, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdStart);
    unten->addWidget(cmdEnde);

    auto* innen = new QVBoxLayout;
    innen->setContentsMargins(10, 8, 10, 10);
    innen->setSpacing(8);
    innen->addWidget(Label2);
    innen->addLayout(mitte, 1);
    innen->addWidget(Line3D1);
    innen->addLayout(unten);
    auto* alles = new QVBoxLayout(this);
    alles->setContentsMargins(0, 0, 0, 0);
    alles->setSpacing(0);
    alles->addWidget(sevXPForm1);
    alles->addLayout(innen, 1);

    // clicked fires for the user's action only, not for setChecked, so laden calls
    // proxyfelderZeigen itself after restoring the box.
    connect(chkProxyAuthentifizierung, &QCheckBox::clicked, this, [this] { proxyfelderZeigen(); });
    // SOCKS5 and HTTP exclude each other: ticking one unticks the other, and unticking one ticks
    // the other. The port follows in proxyartWechseln, which both boxes reach through the toggled
    // signal of chkSocks5.
    connect(chkSocks5, &QCheckBox::toggled, this, [this](bool an) { proxyartWechseln(an); });
    connect(chkHttpProxy, &QCheckBox::toggled, this, [this](bool an) { chkSocks5->setChecked(!an); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { updateStarten(); });
    connect(cmdEnde, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { abbrechen(); });

    // Subtracting the window's own centre from the screen's centre gives its top left corner. The
    // available area leaves out taskbars, and without a primary screen the position stays with the
    // window system.
    if (const QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmOnlineupdate::laden()
{
    const Updateeinstellungen e = UpdateeinstellungenLesen();
    txtProxyHostname->setText(e.proxyHostname);
    txtProxyUsername->setText(e.proxyUsername);
    txtProxyPassword->setText(e.proxyPassword);
    chkProxyAuthentifizierung->setChecked(e.proxyAuth != 0);
    chkSocks5->setChecked(e.socks5 != 0);
    chkSocks4->setChecked(e.socks4 != 0);
    // The port is set after the SOCKS5 box because changing that box may run proxyartWechseln,
    // which can replace the port; set last, the saved port wins. An empty one gets the default of
    // the saved proxy type.
    txtProxyPort->setText(e.port.isEmpty() ? ProxyportVorgabe(e.socks5 != 0) : e.port);
    txtServer->setText(e.server);
    txtBenutzer->setText(e.benutzer);
    txtPasswort->setText(e.passwort);
    chkUnverschluesselt->setChecked(e.unverschluesseltErlauben != 0);
    proxyfelderZeigen();

    installiert = InstallierteVersion();
    // Without the setting the updater's own folder is the program folder (both lie there).
    ordner = Programmverzeichnis();
    if (ordner.isEmpty()) {
        ordner = Modul.Programmpfad;
        // Paths are built as ordner plus a slash, so trailing slashes are cut: "/opt/x//" becomes
        // "/opt/x". The length test keeps a lone "/" as it is.
        while (ordner.size() > 1 && ordner.endsWith(u'/'))
            ordner.chop(1);
    }
    lblVersion->setText(installiert);

    // The callback captures this window and touches its progress bar and label, so the client must
    // not report progress after the window is gone.
    klient = std::make_unique<FtpKlient>();
    klient->fortschrittSetzen([this](int prozent) { fortschritt(prozent); });
}

// Collects the settings from the controls as they stand; closeEvent calls it. The server name
// loses surrounding blanks, while user names and passwords are kept exactly as typed, since a
// blank may belong to them.
void frmOnlineupdate::einstellungenSchreiben()
{
    Updateeinstellungen e;
    e.port = txtProxyPort->text();
    e.proxyHostname = txtProxyHostname->text();
    e.proxyUsername = txtProxyUsername->text();
    e.proxyPassword = txtProxyPassword->text();
    e.proxyAuth = chkProxyAuthentifizierung->isChecked() ? 1 : 0;
    e.socks5 = chkSocks5->isChecked() ? 1 : 0;
    e.socks4 = chkSocks4->isChecked() ? 1 : 0;
    e.server = txtServer->text().trimmed();
    e.benutzer = txtBenutzer->text();
    e.passwort = txtPasswort->text();
    e.unverschluesseltErlauben = chkUnverschluesselt->isChecked() ? 1 : 0;
    UpdateeinstellungenSchreiben(e);
}

// Shows or hides the proxy's user name and password with their labels. The texts stay in the
// hidden fields, so einstellungenSchreiben still saves them.
void frmOnlineupdate::proxyfelderZeigen()
{
    const bool an = chkProxyAuthentifizierung->isChecked();
    for (QLineEdit* f : {txtProxyUsername, txtProxyPassword}) {
        f->setEnabled(an);
        f->setVisible(an);
    }
    lblProxyUsername->setVisible(an);
    lblProxyPassword->setVisible(an);
}

void frmOnlineupdate::proxyartWechseln(bool socks)
{
    {
        // The blocker keeps this change from being reported back to chkSocks5, whose own change is
        // just being handled.
        const QSignalBlocker sperre(chkHttpProxy);
        chkHttpProxy->setChecked(!socks);
    }
    // Only an empty port, 21 or the default of the other proxy type is replaced by the new type's
    // default; a different number is taken as the user's choice and stays.
    const QString port = txtProxyPort->text().trimmed();
    if (port.isEmpty() || port == QStringLiteral("21") || port == ProxyportVorgabe(!socks))
        txtProxyPort->setText(ProxyportVorgabe(socks));
}

// Hands the client what the fields show now, saved or not, so a changed server works without
// reopening the window. It has to run before verbinden. With unencrypted connections allowed, each
// call also writes the warning to the update log.
void frmOnlineupdate::serverAnKlient()
{
    klient->serverSetzen(txtServer->text(), txtBenutzer->text(), txtPasswort->text());
    const bool unverschluesselt = chkUnverschluesselt->isChecked();
    klient->unverschluesseltErlauben(unverschluesselt);
    if (unverschluesselt)
        UpdateLogZeile(1, kUnverschluesseltWarnung);
}

QString frmOnlineupdate::titelzeile() const
{
    return sevXPForm1->text();
}

void frmOnlineupdate::titel(const QString& text)
{
    sevXPForm1->setText(text);
    // The steps that follow a new title block the event loop, so the label is painted at once; a
    // normal update would wait until they are over.
    sevXPForm1->repaint();
}

void frmOnlineupdate::farbe(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// Qt keeps override cursors on a stack, so one set twice would need two restores. beschaeftigt
// lets the first true push and the first false pop, and repeated calls do nothing; nested callers
// such as updateStarten and versionPruefen can therefore both switch it on.
void frmOnlineupdate::zeiger(bool an)
{
    if (an == beschaeftigt)
        return;
    beschaeftigt = an;
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The client calls this from inside a running transfer. Handling events here also lets in
// double-clicks, the start button and attempts to close; these are turned away by laeuft, which
// must stay set until the transfer has returned.
void frmOnlineupdate::fortschritt(int prozent)
{
    ProgressBar1->setValue(prozent);
    lblStatus->setText(QStringLiteral("Download ...: ") + QString::number(prozent) + QStringLiteral("%"));
    repaint();
    // The cancel button is handled here, while the download runs.
    QCoreApplication::processEvents();
}

// During a download this runs inside fortschritt, with the transfer still on the call stack below
// it. It therefore only disconnects and leaves cleaning up to the methods that started the
// transfer. The title changes only if trennen reports 1.
void frmOnlineupdate::abbrechen()
{
    if (Meldung(QStringLiteral("Soll der Vorgang abgebrochen werden?"), MB::YesNo | MB::Question,
                QStringLiteral("Abbruch FTP Aktion")) != MB::AntwortYes)
        return;
    if (klient && klient->trennen() == 1)
        titel(QStringLiteral("Abgebrochen!"));
}

void frmOnlineupdate::zustandAktuell()
{
    titel(kAktuell);
    lblHinweis->setText(kAktuell);
    farbe(lblVersion, kGruen);
    // The application's button colour takes the label back to a neutral look after an earlier
    // yellow or green.
    farbe(lblAusgabeUpdate, QApplication::palette().color(QPalette::Button));
    cmdStart->hide();
    cmdEnde->show();
}

void frmOnlineupdate::zustandVeraltet()
{
    farbe(lblVersion, kRot);
    farbe(lblAusgabeUpdate, kGelb);
    titel(kVeraltet);
    lblHinweis->setText(kVeraltet);
    cmdStart->setFocus();
}

// Reports a failure that ends the attempt: after the message only cmdEnde is offered. It does not
// reset laeuft; a caller that has set the flag must do so itself through its ende.
void frmOnlineupdate::laufzeitfehler(int nummer, const QString& beschreibung)
{
    // The reason stands in the text too: a long title line is cut off.
    Meldung(QStringLiteral("Fehler aufgetreten! ") + QStringLiteral("\r\n") + beschreibung, MB::OK | MB::Critical,
            QStringLiteral("Fehler: ") + QString::number(nummer) + QStringLiteral(" - ") + beschreibung);
    zeiger(false);
    picStatus->hide();
    cmdStart->hide();
    cmdEnde->show();
}

bool frmOnlineupdate::versionsdateiHolen(const QString& ziel)
{
    // The temporary file lies in the target folder so that the rename stays within one file system
    // and swaps the file in one step. The previous version file remains whole if the download
    // breaks off. When no temporary file can be created, the download goes straight to the target.
    QTemporaryFile t(ordner + QStringLiteral("/.") + kVersionsdatei + QStringLiteral(".XXXXXX"));
    if (!t.open())
        return klient->herunterladen(kVersionsdatei, ziel) == 1;
    const QString temp = t.fileName();
    t.close();
    // From here the method itself answers for the file: it is renamed on success and removed on
    // any failure.
    t.setAutoRemove(false);
    const bool ok =
        klient->herunterladen(kVersionsdatei, temp) == 1 &&
        std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData()) == 0;
    if (!ok)
        QFile::remove(temp);
    return ok;
}

// Returns true once the version file has been fetched and evaluated, whichever version is newer.
// On a failed attempt false comes back with the reason in grundDerPruefung, which updateStarten
// shows; a check already running also gives false but leaves the reason untouched.
bool frmOnlineupdate::versionPruefen()
{
    if (laeuft)
        return false;
    grundDerPruefung.clear();
    grundGemeldet = false;
    if (txtServer->text().trimmed().isEmpty()) {
        // Nothing to connect to: said at once, without an attempt.
        grundDerPruefung = kKeinServer;
        // Tells updateStarten that the user has already seen this reason, so the same failure does
        // not bring up a second message.
        grundGemeldet = true;
        titel(kKeinServer);
        Meldung(kKeinServer + QStringLiteral("\r\nBitte tragen Sie den Updateserver auf der Seite "
                                             "\"Einstellungen\" ein."),
                MB::OK | MB::Exclamation, QStringLiteral("Online-Update"));
        return false;
    }
    // Set before the first network step because events are handled during the download; a second
    // double-click then returns at the top.
    laeuft = true;
    picStatus->show();
    zeiger(true);
    // A failed check ends with its reason in the title line, not with the
    // connecting text.
    const auto ende = [this](qint16 stufe) {
        // The number names the step that failed: 2 connecting or logging in, 3 the folder, 4
        // preparing, 5 the download. updateStarten numbers its steps differently, with 3 for the
        // login and 6 for replacing the program.
        grundDerPruefung = klient->letzterFehler();
        UpdateLogZeile(stufe, grundDerPruefung);
        titel(QStringLiteral("Abfrage fehlgeschlagen: ") + grundDerPruefung);
        zeiger(false);
        laeuft = false;
        return false;
    };
    serverAnKlient();
    titel(QStringLiteral("... verbinde mit dem Updateserver ...!"));
    // The order is fixed: login needs the connection, and the folder change and the preparation
    // need the login. The || skips the login when connecting has failed.
    if (klient->verbinden() != 1 || klient->anmelden() != 1)
        return ende(2);
    if (klient->ordnerWechseln(kServerordner) != 1)
        return ende(3);
    if (klient->uebertragungVorbereiten(kVersionsdatei) != 1)
        return ende(4);
    titel(QStringLiteral("... hole Informationen zum aktuellen Update ...!"));
    const QString datei = ordner + u'/' + kVersionsdatei;
    if (!versionsdateiHolen(datei))
        return ende(5);
    // The connection is ended before any message box waits for the user; an update that follows
    // connects anew.
    klient->trennen();
    titel(QStringLiteral("Aktuellste Version Kavrilon2023 erfolgreich abgefragt!"));
    lblAusgabeUpdate->setText(VersionsdateiLesen(datei, daten));
    // The label holds the installed version for the comparison, and a finished update writes the
    // new version there, so a later check compares against what was just installed.
    installiert = lblVersion->text();
    // A version that cannot be read is told; an unreadable installed one
    // counts as older, an unreadable server version never as newer.
    for (const QString& v : {installiert, daten.serverversion})
        if (!VersionLesen(v))
            Meldung(QStringLiteral("Die Versionsnummer \"") + v.trimmed() +
                        QStringLiteral("\" ist nicht lesbar."),
                    MB::OK | MB::Critical, QStringLiteral("Fehler: 13 - Typen unverträglich"));
    if (VersionVergleichen(installiert, daten.serverversion) == Versionsvergleich::Aelter)
        zustandVeraltet();
    else
        zustandAktuell();
    picStatus->hide();
    ProgressBar1->setValue(0);
    lblStatus->setText(QStringLiteral("..."));
    zeiger(false);
    laeuft = false;
    return true;
}

void frmOnlineupdate::proxySetzen()
{
    if (!chkProxyAuthentifizierung->isChecked())
        return;
    const QString host = txtProxyHostname->text().trimmed();
    // Text after the number is ignored, and a field without a number gives port 0.
    const int port = zahlAmAnfang(txtProxyPort->text());
    const QString benutzer = txtProxyUsername->text().trimmed();
    const QString kennwort = txtProxyPassword->text().trimmed();
    if (chkSocks5->isChecked()) {
        klient->socks5ProxySetzen(host, port, benutzer, kennwort);
        return;
    }
    // There is no FTP-proxy log-in here: the proxy is an HTTP proxy that
    // tunnels the connections, and the question shows its answer code.
    klient->httpProxySetzen(host, port, benutzer, kennwort);
    Meldung(QString::number(klient->proxyAbfrage()), MB::OK, QStringLiteral("Sovrakel"));
}

// Downloads the program, checks it against the published checksum and swaps it in; the installed
// file is not touched before the backup step. On false, grund holds the reason, and laufzeit is
// true only when the backup or the replacement failed, not for a bad download.
bool frmOnlineupdate::programmErsetzen(QString& grund, bool& laufzeit)
{
    laufzeit = false;
    const QString programm = ordner + u'/' + kProgrammdatei;
    // The download lands beside the program under a temporary name.
    QTemporaryFile t(ordner + QStringLiteral("/.") + kProgrammdatei + QStringLiteral(".XXXXXX"));
    if (!t.open()) {
        grund = QStringLiteral("Temporäre Datei nicht anlegbar in ") + ordner;
        return false;
    }
    const QString temp = t.fileName();
    t.close();
    // Automatic removal is switched off because the file must outlive t under its new name; the
    // guard below takes over the clean-up.
    t.setAutoRemove(false);
    // Its destructor deletes the temporary file on each early return, so the failure branches need
    // no clean-up of their own.
    struct Aufraeumen {
        QString pfad;
        ~Aufraeumen()
        {
            if (!pfad.isEmpty())
                QFile::remove(pfad);
        }
    } aufraeumen{temp};

    if (klient->herunterladen(kProgrammdatei, temp) != 1) {
        grund = klient->letzterFehler();
        return false;
    }
    // The checksum published beside the program file.
    QByteArray summenText;
    if (klient->herunterladen(kPruefsummendatei, summenText, 64 * 1024) != 1) {
        grund = QStringLiteral("Prüfsumme nicht geladen: ") + klient->letzterFehler();
        return false;
    }
    const QString soll = PruefsummeLesen(summenText, kProgrammdatei);
    if (soll.isEmpty()) {
        grund = QStringLiteral("Keine Prüfsumme für ") + kProgrammdatei + QStringLiteral(" in ") +
                kPruefsummendatei;
        return false;
    }
    const qint64 groesse = QFileInfo(temp).size();
    // The size is compared before the hash so that a download cut short is reported with both byte
    // counts, not just as a wrong checksum.
    if (groesse != klient->dateigroesse()) {
        grund = QStringLiteral("Größe stimmt nicht: ") + QString::number(groesse) +
                QStringLiteral(" statt ") + QString::number(klient->dateigroesse()) +
                QStringLiteral(" Bytes");
        return false;
    }
    QFile f(temp);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the device to its end in blocks, so the program file is not held in memory as
    // a whole.
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f)) {
        grund = QStringLiteral("Download nicht lesbar");
        return false;
    }
    f.close();
    // toHex gives lower-case digits and the comparison respects case, so PruefsummeLesen has to
    // deliver the checksum in lower case.
    if (QString::fromLatin1(hash.result().toHex()) != soll) {
        grund = QStringLiteral("Prüfsumme stimmt nicht überein");
        return false;
    }

    // Executable like the old program.
    const bool alt = QFileInfo::exists(programm);
    // The temporary file is created for its owner alone and without the right to execute. It gets
    // the old program's rights or, on a first installation, reading and executing for all and
    // writing for the owner (0755).
    const QFile::Permissions rechte = alt ? QFile::permissions(programm)
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther;
    QFile::setPermissions(temp, rechte);
    const QString sicherung = ordner + u'/' + Sicherungskopie(UpdaterJetzt());
    // QFile::rename does not overwrite, so an existing file of the backup's name stops the update
    // here with the program still in place. Moving the old program away also frees its name for
    // the next rename.
    if (alt && !QFile::rename(programm, sicherung)) {
        laufzeit = true;
        grund = QStringLiteral("Sicherungskopie nicht anlegbar: ") + sicherung;
        return false;
    }
    if (!QFile::rename(temp, programm)) {
        // The old program goes back to its name, so a failed replacement does not leave the folder
        // without one.
        if (alt)
            QFile::rename(sicherung, programm);
        laufzeit = true;
        grund = QStringLiteral("Programmdatei nicht ersetzbar: ") + programm;
        return false;
    }
    // The temporary name no longer exists after the rename, so the guard has nothing left to
    // delete.
    aufraeumen.pfad.clear();
    return true;
}

// Runs the whole update. If no check has supplied a server version yet, it makes the check itself
// and asks before going on; after an earlier successful check the click starts without a question.
// Connection and login failures bring up a message, later server errors go to the log.
void frmOnlineupdate::updateStarten()
{
    if (laeuft)
        return;
    zeiger(true);
    if (daten.serverversion.isEmpty() || lblVersion->text().isEmpty()) {
        const bool gelesen = versionPruefen();
        if (daten.serverversion.isEmpty()) {
            // No version to offer: no question with a blank version.
            zeiger(false);
            // A check that succeeded but found no version is an error in the server's file; a
            // failed check shows its own reason, unless it has already done so.
            if (gelesen)
                laufzeitfehler(13, QStringLiteral("Die Versionsdatei des Updateservers nennt keine Version"));
            else if (!grundGemeldet)
                Meldung(QStringLiteral("Die Version auf dem Updateserver konnte nicht abgefragt werden:\r\n") +
                            grundDerPruefung,
                        MB::OK | MB::Critical, QStringLiteral("Download starten"));
            return;
        }
        // versionPruefen has switched the wait cursor off at its end, so it is switched on again
        // here.
        zeiger(true);
        const int antwort = Meldung(QStringLiteral("Update auf Version ") + daten.serverversion +
                                        QStringLiteral("\r\njetzt starten?"),
                                    MB::YesNo | MB::Question, QStringLiteral("Download starten"));
        zeiger(false);
        if (antwort != MB::AntwortYes)
            return;
    }
    // Set only now because versionPruefen above would refuse to run with the flag already on. From
    // here each way out must pass through ende, or the window could neither be closed nor start
    // another run.
    laeuft = true;
    const auto ende = [this] {
        zeiger(false);
        laeuft = false;
    };
    installiert = lblVersion->text();
    const Versionsvergleich vergleich = VersionVergleichen(installiert, daten.serverversion);
    // A download needs a version to compare with, so an unreadable one on the server ends the
    // update here.
    if (vergleich == Versionsvergleich::ServerUnlesbar) {
        laufzeitfehler(13, QStringLiteral("Versionsnummer des Updateservers nicht lesbar"));
        return ende();
    }
    if (vergleich == Versionsvergleich::NichtAelter) {
        zustandAktuell();
        repaint();
        return ende();
    }
    zustandVeraltet();
    repaint();
    picStatus->show();

    serverAnKlient();
    // The proxy has to be known to the client before verbinden opens the connection.
    proxySetzen();
    const auto grundbox = [this] {
        // A failure of the encryption also names what the client found.
        const int grund = klient->verbindungsFehlergrund();
        QString text = QStringLiteral("Fehler!\r\n") + FtpGrundText(grund);
        // Reason 99 would show only the text for its number; from 100 on the client's own message
        // is added.
        if (grund >= 100)
            text += QStringLiteral("\r\n") + klient->letzterFehler();
        Meldung(text, MB::OK | MB::Critical, QStringLiteral("FTP Error..."));
    };
    if (klient->verbinden() != 1) {
        UpdateLogZeile(2, klient->letzterFehler());
        grundbox();
        return ende();
    }
    if (klient->anmelden() != 1) {
        UpdateLogZeile(3, klient->letzterFehler());
        grundbox();
        return ende();
    }
    if (klient->ordnerWechseln(kServerordner) != 1) {
        UpdateLogZeile(4, klient->letzterFehler());
        return ende();
    }
    if (klient->uebertragungVorbereiten(kProgrammdatei) != 1) {
        UpdateLogZeile(5, klient->letzterFehler());
        return ende();
    }
    titel(QStringLiteral("Update gestartet ..."));
    lblAusgabeUpdate->setText(QStringLiteral("... Update auf Version\r\n") + daten.serverversion +
                              QStringLiteral("\r\n") + daten.versionsdatum + QStringLiteral("\r\nläuft ..."));
    // A failed connection, login, folder change or preparation returns before this line, so the
    // button stays visible for another try.
    cmdStart->hide();

    QString grund;
    bool laufzeit = false;
    if (!programmErsetzen(grund, laufzeit)) {
        // A failed swap concerns the local files and is shown to the user with number 75; a failed
        // download or check is written to the log.
        if (laufzeit) {
            laufzeitfehler(75, grund);
        } else {
            UpdateLogZeile(6, grund);
        }
        return ende();
    }
    klient->trennen();
    zeiger(false);
    lblHinweis->setText(QStringLiteral("Datei ") + kProgrammdatei + u' ' + daten.serverversion +
                        QStringLiteral(" erfolgreich geladen!"));
    // The label is where checks and updates read the installed version, so a further check in this
    // window finds the new one and not the one it started with.
    lblVersion->setText(daten.serverversion);
    lblAusgabeUpdate->setText(QStringLiteral("Sie sind auf dem neuesten Stand: ") + daten.serverversion +
                              QStringLiteral("\r\nvom ") + daten.versionsdatum);
    titel(QStringLiteral("Update erfolgreich durchgeführt"));
    farbe(lblAusgabeUpdate, kGruen);
    farbe(lblVersion, kGruen);
    picStatus->hide();
    cmdStart->hide();
    cmdEnde->show();
    // The cursor is already back, so this call of zeiger does nothing more; what counts is that
    // laeuft is cleared and the window can be closed.
    ende();
}

bool frmOnlineupdate::eventFilter(QObject* o, QEvent* e)
{
    // The double-click is consumed with true whether or not a check could start; other events go
    // on to the base class.
    if (o == lblAusgabeUpdate && e->type() == QEvent::MouseButtonDblClick) {
        versionPruefen();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void frmOnlineupdate::closeEvent(QCloseEvent* e)
{
    // AlleFensterSchliessen below can reach this window again while its first close event is still
    // being handled; the nested event is accepted without saving or asking a second time.
    if (schliesst) {
        e->accept();
        return;
    }
    // A transfer in progress keeps the window: its end is the cancel button.
    if (laeuft) {
        e->ignore();
        return;
    }
    // Saved before the question, so the settings are kept even if the user answers no and goes on
    // working.
    einstellungenSchreiben();
    if (Meldung(QStringLiteral("Wollen Sie die Updatefunktion beenden\r\n und den Kavrilon 2023 starten?"),
                MB::YesNo | MB::Question, QStringLiteral("Online-Update-Tool schließen")) != MB::AntwortYes) {
        e->ignore();
        zeiger(false);
        return;
    }
    zeiger(true);
    // The path is made absolute so that the start does not depend on the current directory if
    // ordner is relative.
    const QString programm = QDir(ordner).absoluteFilePath(kProgrammdatei);
    // A missing program is passed over without a message.
    if (QFileInfo(programm).isFile())
        ProgrammStarten(programm, {});
    // Must be set before the windows are closed, or a second close event would ask again and start
    // the program twice.
    schliesst = true;
    AlleFensterSchliessen();
    zeiger(false);
    e->accept();
}
