// The Exchange and terminal-server pages of the user-import window, the
// target container with its picker, and the load and back buttons. The
// Exchange fields are kept and saved with a configuration; the run reads none
// of them.
#include "import/frmImportUserText.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"

#include "app/containerauswahl.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace {

// Calls the handler when the field gets the focus from within the program;
// coming back to the window or closing a pop-up does not count.
class FokusErhalt : public QObject {
public:
    // The field is the filter's parent, so it deletes the filter along with itself and a caller
    // can create one with a bare new and keep no pointer.
    FokusErhalt(QWidget* feld, std::function<void()> handler) : QObject(feld), m_handler(std::move(handler))
    {
        feld->installEventFilter(this);
    }

protected:
    // Watches events without consuming them: each path returns false, so the field still handles
    // its own focus event after the handler has run.
    bool eventFilter(QObject* /*feld*/, QEvent* e) override
    {
        // A handler may open a message box, and closing that box can give the focus back to the
        // field. While the first call is still running, m_aktiv makes this second FocusIn pass
        // through, otherwise the question could come up again from inside itself.
        if (e->type() != QEvent::FocusIn || m_aktiv)
            return false;
        // The cast is valid only because the type was checked above; a FocusIn event is a
        // QFocusEvent.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            return false;
        // Set around the call, not after it, because the handler may block in a dialog that
        // processes further events.
        m_aktiv = true;
        m_handler();
        m_aktiv = false;
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_aktiv = false;
};

// Enabled text and combo fields are white, disabled ones take the button face.
void feldFreigeben(QWidget* feld, bool an)
{
    feld->setEnabled(an);
    // The palette is copied, changed and set back, so the other colour roles of the field stay as
    // they were.
    QPalette p = feld->palette();
    // The button colour is read from the field's own palette. Only the Base role is written below,
    // so switching a field on and off repeatedly gives the same two colours.
    const QColor farbe = an ? QColor(Qt::white) : feld->palette().color(QPalette::Button);
    // All three colour groups get the same value. With Active alone, the background would change
    // when the window loses the focus or the field is disabled.
    p.setColor(QPalette::Active, QPalette::Base, farbe);
    p.setColor(QPalette::Inactive, QPalette::Base, farbe);
    p.setColor(QPalette::Disabled, QPalette::Base, farbe);
    feld->setPalette(p);
}

// Builds a mark from a text character, a green tick for gut and a red cross otherwise, so no image
// resource is needed. Callers place a pair side by side and hide the one that does not apply.
QLabel* bild(QWidget* eltern, const char* name, bool gut)
{
    auto* b = Beschriftung(eltern, name, gut ? QStringLiteral("✔") : QStringLiteral("✘"));
    b->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }")
                         .arg(gut ? QStringLiteral("#008000") : QStringLiteral("#c00000")));
    return b;
}

// Only creates the button with its fixed width and tooltip; what a click does is connected by the
// caller.
QPushButton* hilfeknopf(QWidget* eltern, const char* name)
{
    auto* k = Benannt(new QPushButton(QStringLiteral("?"), eltern), name);
    k->setFixedWidth(26);
    k->setToolTip(QStringLiteral("Hilfe"));
    return k;
}

// A field with its help button on one row.
QWidget* mitHilfe(QWidget* feld, QPushButton* hilfe)
{
    // The row starts without a parent and gets one when the caller adds it to a form. Adding the
    // field to the row's layout also moves it out of its former parent.
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(feld, 1);
    l->addWidget(hilfe);
    return zeile;
}

// Finds the layout that directly holds the control. findChildren also reaches nested layouts,
// while indexOf looks only at a layout's own items. The result is null when no layout holds the
// control or when the one found is not a box layout, so callers must check it.
QBoxLayout* layoutMit(QWidget* fenster, QWidget* steuerelement)
{
    for (QLayout* l : fenster->findChildren<QLayout*>())
        if (l->indexOf(steuerelement) >= 0)
            return qobject_cast<QBoxLayout*>(l);
    return nullptr;
}

const QString kExchangeAus = QStringLiteral("Es werden KEINE Exchange-Postfächer angelegt!");
const QString kExchangeAn = QStringLiteral("Für jeden User wird ein Exchange-Postfach angelegt!");
const QString kExchangeHinweis = QStringLiteral("Der Exchangeserver wird nur noch ab Version 2000 unterstützt!");
const QString kTSAus = QStringLiteral("Es werden KEINE Terminalserver-Einträge vorgenommen!");
const QString kTSAn = QStringLiteral("Für alle importierten User werden Terminalserver-Einträge vorgenommen!");
// Shared by the focus handler and the automatic button, so both ask the same question.
const QString kSuchen = QStringLiteral("Soll ich alle Exchangeeinstellungen automatisch suchen?");
const QString kSuchenTitel = QStringLiteral("Exchangeserver-Einstellungen suchen");

} // namespace

// Rebuilds the option pages around fields that already exist. The fields must be created before
// this call, since it dereferences them and moves them into new layouts. Those moves have to be
// finished before the old pages are deleted further down, because a page deletes the children it
// still has.
void frmImportUserText::optionenEinrichten()
{
    auto* reiter = findChild<QTabWidget*>(QStringLiteral("tabOptionen"));

    // Container frame with the picker on the general page.
    auto* container = Benannt(
        new QGroupBox(QStringLiteral("Importierte User in  diese Container-OU ablegen:"), this), "fraContainer");
    cmdOUaussuchen = Benannt(new QPushButton(QStringLiteral("..."), container), "cmdOUaussuchen");
    cmdOUaussuchen->setFixedWidth(32);
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    if (auto* seite = reiter ? reiter->widget(0) : nullptr)
        if (auto* form = qobject_cast<QFormLayout*>(seite->layout())) {
            // Stays -1 when txtContainer is not in this form; in that case no row is removed and
            // the frame is simply inserted on top.
            int zeile = -1;
            QFormLayout::ItemRole rolle{};
            form->getWidgetPosition(txtContainer, &zeile, &rolle);
            if (zeile >= 0) {
                // takeRow, unlike removeRow, leaves the widgets alive and hands the layout items
                // to the caller. That is what keeps txtContainer usable for the new frame.
                const QFormLayout::TakeRowResult alt = form->takeRow(zeile);
                if (alt.labelItem) {
                    // The old label is no longer needed because the frame's title replaces it, so
                    // the widget goes as well as its item.
                    delete alt.labelItem->widget();
                    delete alt.labelItem;
                }
                // Deletes the layout item only; the text field it pointed to lives on and is added
                // to the frame below.
                delete alt.fieldItem;
            }
            form->insertRow(0, container);
        }
    auto* cl = new QHBoxLayout(container);
    cl->addWidget(txtContainer, 1);
    cl->addWidget(cmdOUaussuchen);

    // Exchange page.
    auto* exchange = new QWidget;
    // Initial text only: chkExchange_Click replaces it with the on or off message, while the
    // separate label at the bottom of the page keeps showing the notice.
    lblExchange->setText(kExchangeHinweis);
    auto* hinweis = Beschriftung(exchange, "lblExchangeVersion", kExchangeHinweis);
    hinweis->setWordWrap(true);
    cmdHilfeExchangeServer = hilfeknopf(exchange, "cmdHilfeExchangeServer");
    cmdHilfeExchangeOrganisation = hilfeknopf(exchange, "cmdHilfeExchangeOrganisation");
    cmdHilfeExchangeSpeichergruppe = hilfeknopf(exchange, "cmdHilfeExchangeSpeichergruppe");
    cmdHilfeExchangeMailboxcontainer = hilfeknopf(exchange, "cmdHilfeExchangeMailboxcontainer");
    cmdHilfeExchangeSMTP = hilfeknopf(exchange, "cmdHilfeExchangeSMTP");
    cmdAutomatisch = Benannt(new QPushButton(QStringLiteral("Alle Einstellungen automatisch ermitteln"), exchange),
                             "cmdAutomatisch");
    // A combo box has a line edit only when it is editable, hence the null check. The placeholder
    // is not content: currentText stays empty, which cmbExchangeserver_GotFocus relies on.
    if (cmbExchangeserver->currentText().isEmpty() && cmbExchangeserver->lineEdit())
        cmbExchangeserver->lineEdit()->setPlaceholderText(QStringLiteral("[Exchangeservername hier erfassen]"));
    if (cmbExchangeSpeichergruppe->lineEdit())
        cmbExchangeSpeichergruppe->lineEdit()->setPlaceholderText(QStringLiteral("[Hier Speichergruppe erfassen]"));
    auto* ef = new QFormLayout;
    ef->addRow(QStringLiteral("Exchange-Servername:"), mitHilfe(cmbExchangeserver, cmdHilfeExchangeServer));
    ef->addRow(QStringLiteral("Exchange-Organisation / Gruppe:"),
               mitHilfe(txtExchangeOrganisation, cmdHilfeExchangeOrganisation));
    ef->addRow(QStringLiteral("Exchange-Speichergruppe:"),
               mitHilfe(cmbExchangeSpeichergruppe, cmdHilfeExchangeSpeichergruppe));
    ef->addRow(QStringLiteral("Exchange-Mailboxcontainer:"),
               mitHilfe(txtExchangeMailboxstore, cmdHilfeExchangeMailboxcontainer));
    ef->addRow(QStringLiteral("SMTP-Maildomäne:"), mitHilfe(txtExchangeSMTP, cmdHilfeExchangeSMTP));
    auto* grenzen = Benannt(new QGroupBox(QStringLiteral("Speichergrenzwerte festlegen:"), exchange), "fraGrenzen");
    auto* gf = new QFormLayout(grenzen);
    // Puts a limit field and its unit on one row. The stretch at the end keeps the unit next to
    // the narrow field instead of letting it drift to the right edge.
    auto kb = [](QLineEdit* feld) {
        auto* zeile = new QWidget;
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        feld->setMaximumWidth(90);
        l->addWidget(feld);
        l->addWidget(new QLabel(QStringLiteral("kb")));
        l->addStretch();
        return zeile;
    };
    gf->addRow(chkExchangeDefault);
    gf->addRow(QStringLiteral("Maximalgröße Senden:"), kb(txtExchangeOutGoingLimit));
    gf->addRow(QStringLiteral("Maximalgröße Empfangen:"), kb(txtExchangeIncomingLimit));
    gf->addRow(QStringLiteral("Quota - Warnmeldung senden ab:"), kb(txtExchangeStoreQuota));
    gf->addRow(QStringLiteral("Senden verbieten ab:"), kb(txtExchangeOverQuotaLimit));
    gf->addRow(QStringLiteral("Senden/Empfangen verbieten ab:"), kb(txtExchangeHardLimit));
    auto* el = new QVBoxLayout(exchange);
    el->addWidget(chkExchange);
    el->addWidget(lblExchange);
    // The form was built without a parent. Adding it to the page's layout gives its rows their
    // parent, the Exchange page.
    el->addLayout(ef);
    el->addWidget(cmdAutomatisch);
    el->addWidget(grenzen);
    el->addWidget(hinweis);
    el->addStretch();

    // Terminal-server page.
    auto* ts = new QWidget;
    chkTerminalserveraktiv->setText(QStringLiteral(" Terminalserver-Einstellungen für alle importierten User vornehmen"));
    optTSerlauben->setText(QStringLiteral("Terminalserverlogin erlauben"));
    optTSnichterlauben->setText(QStringLiteral("Terminalserverlogin nicht erlauben"));
    auto* homes = Benannt(new QGroupBox(QStringLiteral("Terminalserver Homedirectory"), ts), "fraTSHome");
    chkTSHomeAnlegen = Haken(homes, "chkTSHomeAnlegen", QStringLiteral("anlegen?"), true);
    picTSHomeOK = bild(homes, "picTSHomeOK", true);
    picTSHomeNo = bild(homes, "picTSHomeNo", false);
    // Tick and cross both have a cell in the grid, but the page starts with the tick alone.
    picTSHomeNo->hide();
    auto* hl = new QGridLayout(homes);
    hl->addWidget(new QLabel(QStringLiteral("Pfad zum Homedirectory:")), 0, 0, 1, 3);
    hl->addWidget(txtTerminalserverPfadHomes, 1, 0);
    hl->addWidget(picTSHomeOK, 1, 1);
    hl->addWidget(picTSHomeNo, 1, 2);
    hl->addWidget(chkTSHomeAnlegen, 2, 0);
    auto* profile = Benannt(new QGroupBox(QStringLiteral("Terminalserver Profildirectory"), ts), "fraTSProfil");
    chkTSProfilanlegen = Haken(profile, "chkTSProfilanlegen", QStringLiteral("anlegen?"), true);
    chkTSGemeinsamesProfil = Haken(profile, "chkTSGemeinsamesProfil",
                                   QStringLiteral("Gemeinsames Profil für alle importierten User"));
    picTSProfilOK = bild(profile, "picTSProfilOK", true);
    picTSProfilNo = bild(profile, "picTSProfilNo", false);
    picTSProfilNo->hide();
    auto* pl = new QGridLayout(profile);
    pl->addWidget(new QLabel(QStringLiteral("Pfad zum Profildirectory:")), 0, 0, 1, 3);
    pl->addWidget(txtTerminalserverPfadProfile, 1, 0);
    pl->addWidget(picTSProfilOK, 1, 1);
    pl->addWidget(picTSProfilNo, 1, 2);
    pl->addWidget(chkTSProfilanlegen, 2, 0);
    pl->addWidget(chkTSGemeinsamesProfil, 3, 0, 1, 3);
    auto* anmeldung = Benannt(new QGroupBox(QStringLiteral("Anmeldung am Terminalserver:"), ts), "fraTSLogin");
    auto* al = new QGridLayout(anmeldung);
    al->addWidget(optTSerlauben, 0, 0);
    al->addWidget(optTSnichterlauben, 1, 0);
    al->addWidget(picErlaubt, 0, 1);
    al->addWidget(picVerboten, 1, 1);
    al->setColumnStretch(0, 1);
    auto* laufwerk = new QHBoxLayout;
    laufwerk->addWidget(new QLabel(QStringLiteral("Laufwerk:")));
    cmbTSDrive->setMaximumWidth(70);
    laufwerk->addWidget(cmbTSDrive);
    laufwerk->addStretch();
    auto* tl = new QVBoxLayout(ts);
    tl->addWidget(chkTerminalserveraktiv);
    tl->addWidget(lblTS);
    tl->addWidget(homes);
    tl->addWidget(profile);
    // As with the Exchange form, the drive combo box passes to the new page only here, when its
    // row joins the page layout. This must come before the old page is deleted.
    tl->addLayout(laufwerk);
    tl->addWidget(anmeldung);
    tl->addStretch();

    // The new pages take the places of the first ones.
    if (reiter && reiter->count() >= 3) {
        // Both pages are fetched before a tab is removed, because removing one shifts the indexes
        // of those behind it. For the same reason tab 2 goes before tab 1.
        QWidget* alteExchange = reiter->widget(1);
        QWidget* alteTS = reiter->widget(2);
        reiter->removeTab(2);
        reiter->removeTab(1);
        // removeTab does not delete the page widget, so it is done here. By now the reused fields
        // belong to the new pages, and only leftovers of the old ones go with them.
        delete alteExchange;
        delete alteTS;
        reiter->insertTab(1, exchange, QStringLiteral("Exchange"));
        reiter->insertTab(2, ts, QStringLiteral("Terminalserver"));
        reiter->setMaximumWidth(490);
    }

    // Load and back buttons beside the save button.
    cmdLaden = Benannt(new QPushButton(QStringLiteral(" Feldzuordnung laden"), this), "cmdLaden");
    cmdCancel = Benannt(new QPushButton(QStringLiteral(" Zurück"), this), "cmdCancel");
    if (QBoxLayout* knoepfe = layoutMit(this, cmdSpeichern)) {
        // Inserting at the save button's index puts the load button directly before it; the back
        // button goes to the end of the row.
        knoepfe->insertWidget(knoepfe->indexOf(cmdSpeichern), cmdLaden);
        knoepfe->addWidget(cmdCancel);
    }

    connect(cmdLaden, &QPushButton::clicked, this, &frmImportUserText::cmdLaden_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImportUserText::cmdCancel_Click);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmImportUserText::cmdOUaussuchen_Click);
    // clicked, unlike toggled, does not fire on setChecked. Code that sets one of these boxes
    // itself must call the matching slot to bring labels and dependent fields into line.
    connect(chkExchange, &QCheckBox::clicked, this, &frmImportUserText::chkExchange_Click);
    connect(chkExchangeDefault, &QCheckBox::clicked, this, &frmImportUserText::chkExchangeDefault_Click);
    connect(cmdAutomatisch, &QPushButton::clicked, this, &frmImportUserText::cmdAutomatisch_Click);
    connect(cmdHilfeExchangeSMTP, &QPushButton::clicked, this, &frmImportUserText::cmdHilfeExchangeSMTP_Click);
    connect(chkTerminalserveraktiv, &QCheckBox::clicked, this, &frmImportUserText::chkTerminalserveraktiv_Click);
    connect(chkTSGemeinsamesProfil, &QCheckBox::clicked, this, &frmImportUserText::chkTSGemeinsamesProfil_Click);
    connect(optTSerlauben, &QRadioButton::clicked, this, &frmImportUserText::optTSerlauben_Click);
    connect(optTSnichterlauben, &QRadioButton::clicked, this, &frmImportUserText::optTSnichterlauben_Click);
    new FokusErhalt(cmbExchangeserver, [this] { cmbExchangeserver_GotFocus(); });
}

// Switches the page's fields with the check box and then passes on to chkExchangeDefault_Click,
// because the limit fields depend on both boxes.
void frmImportUserText::chkExchange_Click()
{
    const bool an = chkExchange->isChecked();
    if (an)
        Modul.ExchangeAktiv = QStringLiteral("True"); // unchecking keeps the value
    lblExchange->setText(an ? kExchangeAn : kExchangeAus);
    for (QWidget* f : {static_cast<QWidget*>(cmbExchangeserver), static_cast<QWidget*>(txtExchangeOrganisation),
                       static_cast<QWidget*>(cmbExchangeSpeichergruppe),
                       static_cast<QWidget*>(txtExchangeMailboxstore), static_cast<QWidget*>(txtExchangeSMTP)})
        feldFreigeben(f, an);
    chkExchangeDefault->setEnabled(an);
    chkExchangeDefault_Click();
}

// The limits can be edited only with Exchange on and the default box off. With Exchange on and
// default checked they are locked; with Exchange off they are locked whatever the default box
// says.
void frmImportUserText::chkExchangeDefault_Click()
{
    const bool standard = chkExchangeDefault->isChecked();
    const bool exchange = chkExchange->isChecked();
    for (QLineEdit* f : {txtExchangeOutGoingLimit, txtExchangeIncomingLimit, txtExchangeStoreQuota,
                         txtExchangeOverQuotaLimit, txtExchangeHardLimit})
        feldFreigeben(f, exchange && !standard);
}

// Runs through FokusErhalt when the focus enters the field. A server name already present ends it
// at once, so the question appears only for an empty field; answering no brings a reminder to type
// the name.
void frmImportUserText::cmbExchangeserver_GotFocus()
{
    if (!cmbExchangeserver->currentText().isEmpty())
        return;
    if (Meldung(kSuchen, MB::YesNo + MB::Question, kSuchenTitel) == MB::AntwortYes)
        ExchangeEinstellungenEinlesen();
    else
        Meldung(QStringLiteral("Bitte den Exchangeserver erfassen!"), MB::OK, QString());
}

// Asks even when a server is already entered, and a no leaves everything as it is, without the
// reminder of the focus handler.
void frmImportUserText::cmdAutomatisch_Click()
{
    if (Meldung(kSuchen, MB::YesNo + MB::Question, kSuchenTitel) == MB::AntwortYes)
        ExchangeEinstellungenEinlesen();
}

void frmImportUserText::cmdHilfeExchangeSMTP_Click()
{
    // The percent names are shown to the user literally; nothing is substituted in this text.
    Meldung(QStringLiteral("Hier geben Sie die gewünschte SMTP-Maildomäne an. Per Default wird der auf dem Exchange "
                           "angegebene SMTP-Name verwendet\r\n"
                           "Default ist: %username%@%domain%\r\n"
                           "(Beibehalten empfohlen!)"),
            MB::OK, QStringLiteral("Server mit Exchange"));
}

void frmImportUserText::chkTerminalserveraktiv_Click()
{
    const bool an = chkTerminalserveraktiv->isChecked();
    lblTS->setText(an ? kTSAn : kTSAus);
    feldFreigeben(txtTerminalserverPfadHomes, an);
    feldFreigeben(txtTerminalserverPfadProfile, an);
    cmbTSDrive->setEnabled(an); // the drive keeps its colour
}

void frmImportUserText::chkTSGemeinsamesProfil_Click()
{
    const QString& pfad = Modul.TerminalserverPfadProfile;
    txtTerminalserverPfadProfile->setText(chkTSGemeinsamesProfil->isChecked() ? pfad
                                                                               : pfad + QStringLiteral("%username%"));
}

// Changes only which of the two pictures is visible; the choice itself stays in the radio buttons.
// optTSnichterlauben_Click is the mirror image, so the two must be changed together.
void frmImportUserText::optTSerlauben_Click()
{
    picErlaubt->show();
    picVerboten->hide();
}

void frmImportUserText::optTSnichterlauben_Click()
{
    picErlaubt->hide();
    picVerboten->show();
}

void frmImportUserText::cmdOUaussuchen_Click()
{
    // No result is taken from the call, so this slot does not write the chosen container into
    // txtContainer itself.
    ContainerauswahlZeigen(
        objectName(), QStringLiteral("Festlegung der Organisationseinheit für die importierten User"), true);
}

void frmImportUserText::cmdCancel_Click()
{
    Modul.Importdatei.clear();
    FensterRegister::entladen(this);
}
