// The helpers of the single-user window that prepare the input without
// creating anything: previews, group lists, the Office 365 rows, the pickers
// and windows reached by name, and the page buttons.
#include "users/frmUser.h"

#include "app/containerauswahl.h"
#include "app/fensterarten.h"
#include "app/office365felder.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// These strings are the keys under which windows are found by name. FensterknoepfeAnpassen() asks
// with them whether a window kind is known, and the click handlers open the window with the same
// key, so a button and its window have to share one constant.
const QString Verzeichnisauswahl = QStringLiteral("frmDirectoryAuswahl");
const QString Zugriffsgruppen = QStringLiteral("frmZugriffGruppenUser");
const QString Loginnamenfenster = QStringLiteral("frmUserimportLoginnamen");
const QString Quotafenster = QStringLiteral("frmQuota");

} // namespace

// Returns the pattern with its placeholders unresolved. The row number follows the button order in
// verbinden(): 0 proxy address, 1 target address, 2 mail nickname, 3 mail and 4 UPN, the last two
// sharing one pattern. Any other number gives an empty string.
QString Office365Vorgabemuster(int reihe)
{
    switch (reihe) {
    case 0: return QStringLiteral("SMTP:%givenName%.%sn%@<domainname>");
    case 1: return QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.<Routing-Domain des Mandanten>");
    case 2: return QStringLiteral("%givenName%.%sn%");
    case 3:
    case 4: return QStringLiteral("%Loginname%@<domainname>");
    default: return {};
    }
}

// Works on a copy, so the caller's path keeps its placeholders. With class "5a" and login "meier",
// "\\srv\%Klasse%\%Username%" becomes "\\srv\5a\meier". An empty class or login simply removes its
// placeholder.
QString PfadVorschau(const QString& pfad, const QString& klasse, const QString& login, bool mitLogin)
{
    QString p = pfad;
    p.replace(QLatin1String("%Klasse%"), klasse, Qt::CaseSensitive);
    p.replace(QLatin1String("%OU%"), klasse, Qt::CaseSensitive);
    // Matching is case-sensitive, so each accepted spelling needs its own replacement;
    // "%USERNAME%" would stay as it is.
    if (mitLogin) {
        p.replace(QLatin1String("%Username%"), login, Qt::CaseSensitive);
        p.replace(QLatin1String("%username%"), login, Qt::CaseSensitive);
    }
    return p;
}

// ---------------------------------------------------------------- display name

void frmUser::AnzeigenameNachfuehren()
{
    // Two cases keep the field untouched: the user has typed a display name, which sets
    // m_anzeigenameEigen in verbinden(), or the field holds a "%" and so counts as a pattern to be
    // resolved later.
    if (m_anzeigenameEigen || txtDisplayname->text().contains(QLatin1Char('%')))
        return;
    const QString nachname = txtNachname->text().trimmed();
    const QString vorname = txtVorname->text().trimmed();
    // Emptied names (a new user, a template) leave the field for the next names.
    if (nachname.isEmpty() && vorname.isEmpty())
        return;
    // Only filled parts are joined, so no stray comma appears: "Meier" and "Anna" give "Meier,
    // Anna", while "Anna" alone gives "Anna".
    QStringList teile;
    for (const QString& t : {nachname, vorname})
        if (!t.isEmpty())
            teile << t;
    txtDisplayname->setText(teile.join(QStringLiteral(", ")));
}

// ---------------------------------------------------------------- wiring

void frmUser::verbinden()
{
    // The clicked signal comes from the user, not from setChecked(). Loading a configuration
    // therefore does not run these handlers, and the states that depend on the boxes have to be
    // set by AbhaengigkeitenAnpassen().
    connect(chkCreateHome, &QCheckBox::clicked, this, &frmUser::chkCreateHome_Click);
    connect(frmchkHome, &QCheckBox::clicked, this, &frmUser::frmchkHome_Click);
    connect(optProfil_anlegen, &QRadioButton::clicked, this, &frmUser::optProfil_anlegen_Click);
    connect(optGemeinsamesProfil, &QRadioButton::clicked, this, &frmUser::optGemeinsamesProfil_Click);
    connect(optEintragloeschen, &QRadioButton::clicked, this, &frmUser::optEintragloeschen_Click);
    connect(chkGeb_Passwort, &QCheckBox::clicked, this, &frmUser::chkGeb_Passwort_Click);
    // Unlike the clicked signals around it, textChanged also fires when code sets or clears the
    // field, so the slot must cope with an empty text.
    connect(txtGeboren, &QLineEdit::textChanged, this, &frmUser::txtGeboren_Change);
    connect(chkPW_aendern, &QCheckBox::clicked, this, &frmUser::chkPW_aendern_Click);
    connect(chkPW_naechstesLogin, &QCheckBox::clicked, this, &frmUser::chkPW_naechstesLogin_Click);
    // Enter in the logon-script field moves on to the next control.
    connect(txtLoginskript, &QLineEdit::returnPressed, this,
            [] { TastenSenden(QStringLiteral("{TAB}"), false); });
    connect(optSchueler, &QRadioButton::clicked, this, &frmUser::optRolle_Click);
    connect(optLehrer, &QRadioButton::clicked, this, &frmUser::optRolle_Click);
    connect(optKonto_Aktiviert, &QRadioButton::clicked, this, &frmUser::optKonto_Aktiviert_Click);
    connect(optKonto_Deaktiviert, &QRadioButton::clicked, this, &frmUser::optKonto_Deaktiviert_Click);
    connect(optAm, &QRadioButton::clicked, this, &frmUser::optAm_Click);
    connect(optNie, &QRadioButton::clicked, this, &frmUser::optNie_Click);
    connect(optUserLimit, &QRadioButton::clicked, this, &frmUser::optUserLimit_Click);
    connect(chkDiskquota, &QCheckBox::clicked, this, &frmUser::chkDiskquota_Click);
    connect(chkTerminalserveraktiv, &QCheckBox::clicked, this, &frmUser::chkTerminalserveraktiv_Click);
    for (QLineEdit* f : {txtNachname, txtVorname})
        f->installEventFilter(this);
    // textEdited reports typing only. With textChanged, the setText() in AnzeigenameNachfuehren()
    // would set the flag itself and the display name would stop following after its first update.
    connect(txtDisplayname, &QLineEdit::textEdited, this, [this] { m_anzeigenameEigen = true; });
    for (QLineEdit* f : {txtNachname, txtVorname})
        connect(f, &QLineEdit::textEdited, this, &frmUser::AnzeigenameNachfuehren);

    // The preview lasts as long as the mouse button is held, which clicked cannot express because
    // it comes after the release. eventFilter() therefore watches press and release separately.
    for (QPushButton* k : {cmdAufloesenHome, cmdAufloesenProfil, cmdPfadAufloesenAD})
        k->installEventFilter(this);

    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmUser::cmdAktualisieren_Click);
    gruppenknoepfeVerbinden(this);

    office365->schalterRegel([this](bool ein) { Office365Umschalten(ein); });
    // The position in this list is the row number passed to Office365Vorgabe(). It has to match
    // the titles and fields there and the cases in Office365Vorgabemuster().
    const QList<QToolButton*> vorgaben = {cmdProxyaddress, cmdTargetaddress, cmdMailNickname, cmdMailadress,
                                          cmdUPN};
    for (int i = 0; i < vorgaben.size(); ++i) {
        // This window always offers the plain default, whatever the field holds.
        QObject::disconnect(vorgaben.at(i), &QToolButton::clicked, office365, nullptr);
        // The index is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(vorgaben.at(i), &QToolButton::clicked, this, [this, i] { Office365Vorgabe(i); });
    }

    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmUser::cmdOUaussuchen_Click);
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, &frmUser::cmdListeBearbeiten_Click);
    connect(cmdLoginnamen, &QPushButton::clicked, this, &frmUser::cmdLoginnamen_Click);
    connect(Command1, &QPushButton::clicked, this, &frmUser::Command1_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmUser::cmdBack_Click);

    // Each button is paired with the page it leads to, not with the page it sits on. A new page
    // needs its neighbours' entries adjusted as well.
    const std::pair<QPushButton*, int> seiten[] = {
        {cmdWeiter1, SeitePfade},    {cmdWeiter2, SeiteGruppen},          {cmdWeiter3, SeiteKonto},
        {cmdWeiter4, SeiteDiskquota}, {cmdWeiter5, SeiteTerminalserver}, {cmdZurueck2, SeiteName},
        {cmdZurueck3, SeitePfade},   {cmdZurueck4, SeiteGruppen},         {cmdZurueck5, SeiteKonto},
        {cmdZurueck6, SeiteDiskquota}};
    // The page is copied into the capture because the table is local to this function and does not
    // outlive it.
    for (const auto& [knopf, seite] : seiten)
        connect(knopf, &QPushButton::clicked, this, [this, s = seite] { SeiteWaehlen(s); });
}

// Receives the events of the controls on which verbinden() installed the filter. It only adds
// behaviour: the result comes from the base class, so the controls still handle their own events.
// Selecting the text is queued because the filter runs before the field has processed the focus
// change, which could otherwise undo the selection.
bool frmUser::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (auto* knopf = qobject_cast<QPushButton*>(objekt)) {
        if (ereignis->type() == QEvent::MouseButtonPress)
            VorschauDruecken(knopf);
        else if (ereignis->type() == QEvent::MouseButtonRelease)
            VorschauLoslassen(knopf);
    } else if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
        // The name fields select their whole text when they get the focus.
        if (ereignis->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return Fenster::eventFilter(objekt, ereignis);
}

void frmUser::showEvent(QShowEvent* e)
{
    // Done at each showing, so the buttons reflect the window kinds known at that moment.
    FensterknoepfeAnpassen();
    Fenster::showEvent(e);
}

void frmUser::AbhaengigkeitenAnpassen()
{
    // Reads the current choices and derives the enabled and visible states from them without
    // changing a choice, so it can be repeated after any change made by code.
    const bool home = chkCreateHome->isChecked();
    txtHome->setEnabled(home);
    cmbHomeDrive->setEnabled(home);
    const bool versionen = optProfil_anlegen->isChecked();
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6, chkXP})
        c->setEnabled(versionen);
    // Only the option that deletes the entry locks the profile path; a shared profile still needs
    // one, although its version boxes are disabled.
    txtProfil->setEnabled(!optEintragloeschen->isChecked());
    cmbUseranzahl->setEnabled(optUserLimit->isChecked());
    txtExpiration->setEnabled(optAm->isChecked());
    const bool quota = chkDiskquota->isChecked();
    // The list type is spelled out because the controls have different classes and the compiler
    // could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{txtKontingent, txtWarnschwelle, Drive1})
        w->setEnabled(quota);
    const bool ts = chkTerminalserveraktiv->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtTSHomePfad, txtTSProfilPfad, cmbTSDrive})
        w->setEnabled(ts);
    picTSHomeOK->setVisible(ts);
    picTSProfilOK->setVisible(ts);
    picTSHomeNo->setVisible(!ts);
    picTSProfilNo->setVisible(!ts);
    const bool office = chkOffice365_aktivieren->isChecked();
    for (QLineEdit* f : {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN})
        f->setEnabled(office);
    picAktiviert->setVisible(optKonto_Aktiviert->isChecked());
    // Both pictures hang on the same option, so exactly one of them is meant to show even if
    // neither option is selected.
    picDeaktiviert->setVisible(!optKonto_Aktiviert->isChecked());
    imgSchueler->setVisible(optSchueler->isChecked());
    imgLehrer->setVisible(!optSchueler->isChecked());
    // The count matches the groups the configuration or a template put in.
    GruppenanzahlAnzeigen();
}

void frmUser::FensterknoepfeAnpassen()
{
    cmdOUaussuchen->setEnabled(FensterartBekannt(Verzeichnisauswahl));
    cmdListeBearbeiten->setEnabled(FensterartBekannt(Zugriffsgruppen));
    cmdLoginnamen->setEnabled(FensterartBekannt(Loginnamenfenster));
    Command1->setEnabled(FensterartBekannt(Quotafenster));
}

// ---------------------------------------------------------------- previews

QLineEdit* frmUser::vorschauFeld(QPushButton* knopf) const
{
    // The one place that ties a preview button to its field. The null result for any other button
    // makes both preview methods return without effect.
    if (knopf == cmdAufloesenHome)
        return txtHome;
    if (knopf == cmdAufloesenProfil)
        return txtProfil;
    if (knopf == cmdPfadAufloesenAD)
        return txtContainer;
    return nullptr;
}

void frmUser::VorschauDruecken(QPushButton* knopf)
{
    QLineEdit* feld = vorschauFeld(knopf);
    if (!feld)
        return;
    // The raw text has to be saved before the field is overwritten, since the resolved path no
    // longer contains the placeholders. One buffer serves all three buttons because the release
    // puts the text back.
    m_vorschau = feld->text();
    // The container path is resolved without the login name, so a user name placeholder stays
    // visible there.
    feld->setText(PfadVorschau(m_vorschau, txtKlasse->text(), txtLoginname->text(), feld != txtContainer));
}

void frmUser::VorschauLoslassen(QPushButton* knopf)
{
    QLineEdit* feld = vorschauFeld(knopf);
    if (!feld)
        return;
    // Relies on the preceding press of the same button having filled m_vorschau.
    feld->setText(m_vorschau);
    feld->update();
}

// ---------------------------------------------------------------- group lists

void frmUser::cmdAktualisieren_Click()
{
    // FormLoad() also calls this directly when the group list is still empty. The count is renewed
    // after the list has been refilled.
    domaenenGruppenZeigen(Modul.Domaene, false);
    GruppenanzahlAnzeigen();
}

// ---------------------------------------------------------------- Office 365

void frmUser::Office365Vorgabe(int reihe)
{
    static const char* const titel[] = {"Proxyaddress Office365", "Targetaddress Office365",
                                        "MailNickname Office365", "Mail Office365", "UserPrincipalName Office365"};
    QLineEdit* felder[] = {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN};
    // Guards the array accesses below; titles and fields share the same row order.
    if (reihe < 0 || reihe > 4)
        return;
    // Only a Yes writes the pattern, and it then replaces whatever the field held.
    if (Meldung(QStringLiteral("Soll ich den Defaultwert setzen?"), MB::YesNo, QString::fromLatin1(titel[reihe])) ==
        MB::AntwortYes)
        felder[reihe]->setText(Office365Vorgabemuster(reihe));
}

// Both directions ask first, and any answer but Yes leaves the boxes and fields as they were.
// Switching on copies the values from the loaded configuration; switching off clears them in the
// form but not in the configuration.
void frmUser::Office365Umschalten(bool ein)
{
    // The order differs from the one in Office365Vorgabe(). This array is only looped over, so it
    // must not be indexed with a row number.
    QLineEdit* felder[] = {txtProxyaddress, txtTargetaddress, txtMailaddress, txtMailNickname, txtUPN};
    if (ein) {
        if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"), MB::YesNoCancel,
                    QStringLiteral("Einstellungen setzen")) != MB::AntwortYes)
            return;
        const auto& k = Modul.Konfiguration;
        // An entry that is no number leaves its box as it is.
        const std::pair<QCheckBox*, int> kaesten[] = {
            {chkMail, 127}, {chkMailNickname, 125}, {chkProxyaddress, 121}, {chkTargetaddress, 123}, {chkUPN, 129}};
        for (const auto& [kasten, eintrag] : kaesten)
            if (const auto wert = KontrollkaestchenLesen(k[eintrag]))
                kasten->setChecked(*wert != 0);
        for (QLineEdit* f : felder)
            f->setEnabled(true);
        // Each text entry directly follows the entry of its box: 121 holds the proxy box and 122
        // its text, up to 129 and 130 for the UPN. konfigurationAnwenden() computes the same pairs
        // as 121 + 2 * i and 122 + 2 * i.
        txtProxyaddress->setText(k[122]);
        txtTargetaddress->setText(k[124]);
        txtMailaddress->setText(k[128]);
        txtMailNickname->setText(k[126]);
        txtUPN->setText(k[130]);
        return;
    }
    if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"), MB::YesNoCancel,
                QStringLiteral("Einstellungen zurücksetzen")) != MB::AntwortYes)
        return;
    for (QCheckBox* c : {chkProxyaddress, chkTargetaddress, chkMailNickname, chkMail, chkUPN})
        c->setChecked(false);
    for (QLineEdit* f : felder) {
        f->setEnabled(false);
        f->clear();
    }
}

// ---------------------------------------------------------------- pickers and windows

void frmUser::cmdOUaussuchen_Click()
{
    ContainerauswahlZeigen(QStringLiteral("frmUser"),
                           QStringLiteral("Festlegung der Organisationseinheit für die importierten User"),
                           true, QStringLiteral("Auswahl Container für User-Objekt"));
}

void frmUser::cmdListeBearbeiten_Click()
{
    // Set before the window is opened, so that it can already read its caller while loading.
    Modul.AufrufendesFormular = QStringLiteral("frmUser");
    FensterZeigen(Zugriffsgruppen);
}

void frmUser::cmdLoginnamen_Click()
{
    Modul.AufrufendesFormular = QStringLiteral("frmUser");
    // Stops at the first empty name, so each click reports one gap: with both names empty, only
    // the first name is asked for, marked yellow and given the focus.
    for (QLineEdit* feld : {txtVorname, txtNachname}) {
        if (!feld->text().isEmpty())
            continue;
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 0));
        feld->setPalette(p);
        Meldung(feld == txtVorname ? QStringLiteral("Vorname erfassen!") : QStringLiteral("Nachname erfassen!"),
                MB::Exclamation);
        feld->setFocus();
        return;
    }
    // Marks this window as the opener: the login-name window then builds this person's login.
    if (QWidget* f = FensterHolen(Loginnamenfenster))
        f->setProperty("Oeffner", objectName());
    if (!FensterZeigen(Loginnamenfenster))
        return;
    // The window is looked up again once it is showing, and the lookup may find nothing, hence the
    // null check below.
    QWidget* fenster = FensterRegister::finden(Loginnamenfenster);
    const int schema = Modul.LoginnamenSchema;
    // Schemes 1 to 11 correspond to radio buttons named "opt1" to "opt11", so scheme 3 selects
    // "opt3". A number outside that range, or a button that does not exist, leaves the window's
    // own selection.
    if (fenster && schema >= 1 && schema <= 11)
        if (auto* o = fenster->findChild<QRadioButton*>(QStringLiteral("opt%1").arg(schema)))
            o->setChecked(true);
}

void frmUser::Command1_Click()
{
    FensterZeigen(Quotafenster);
}

void frmUser::cmdBack_Click()
{
    // The register searches by name, so the result is compared with this very object. Only the
    // registered window is unloaded through the register; any other instance is just closed.
    if (FensterRegister::finden(objectName()) == this)
        FensterRegister::entladen(this);
    else
        close();
}
