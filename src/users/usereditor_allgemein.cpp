// Page 1 "&Allgemein" of the user editor: names, contact and the account's dates.

#include "core/state.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

// Builds two groups: the editable user data, which Save_Allgemein reads back from the member
// fields, and the account's dates, which that save does not write. Like the address page it is
// created without a parent and handed to the caller.
QWidget* frmUserEditieren::seiteAllgemein()
{
    auto* seite = Benannt(new QWidget, "SeiteAllgemein");
    QGroupBox* daten = rahmen(seite, "fraUserdaten", QStringLiteral("Userdaten:"));
    txtVorname = Textfeld(daten, "txtVorname");
    txtInitialen = Textfeld(daten, "txtInitialen");
    txtNachname = Textfeld(daten, "txtNachname");
    txtAnzeigename = Textfeld(daten, "txtAnzeigename");
    txtBuero = Textfeld(daten, "txtBuero");
    txtRufnummer = Textfeld(daten, "txtRufnummer");
    txtEmail = Textfeld(daten, "txtEmail");
    txtWWW = Textfeld(daten, "txtWWW");
    txtBeschreibung = Textfeld(daten, "txtBeschreibung");
    txtAbteilung = Textfeld(daten, "txtAbteilung");
    txtInitialen->setMaximumWidth(60);
    auto* g = new QGridLayout(daten);
    struct Zeile {
        const char* name;
        const char* text;
        QWidget* feld;
    };
    // The order of this table decides the rows on screen, whatever the order in which the fields
    // were created above. "Vorname" has to stay first, because row 0 is laid out differently to
    // make room for the initials.
    const Zeile links[] = {{"lblVorname", "Vorname:", txtVorname},
                           {"lblNachname", "Nachname:", txtNachname},
                           {"lblAnzeigename", "Anzeigename:", txtAnzeigename},
                           {"lblBeschreibung", "Beschreibung:", txtBeschreibung},
                           {"lblBuero", "Büro:", txtBuero},
                           {"lblAbteilung", "Abteilung:", txtAbteilung},
                           {"lblRufnummer", "Rufnummer:", txtRufnummer},
                           {"lblEmail", "Email:", txtEmail},
                           {"lblWWW", "Webseite:", txtWWW}};
    int z = 0;
    for (const auto& [name, text, feld] : links) {
        QLabel* l = Beschriftung(daten, name, QString::fromUtf8(text));
        l->setBuddy(feld);
        g->addWidget(l, z, 0);
        // Row 0 covers column 1 only and leaves columns 2 and 3 to the initials' label and field;
        // the other rows span columns 1 to 3.
        g->addWidget(feld, z, 1, 1, z == 0 ? 1 : 3);
        ++z;
    }
    QLabel* li = Beschriftung(daten, "lblInitialen", QStringLiteral("Initialen:"));
    li->setBuddy(txtInitialen);
    g->addWidget(li, 0, 2);
    g->addWidget(txtInitialen, 0, 3);
    // Spare width goes to column 1, so the initials keep their narrow place at the right.
    g->setColumnStretch(1, 1);

    QGroupBox* konto = rahmen(seite, "fraKontodaten", QStringLiteral("Kontodaten:"));
    lblAccountExpires = datum(konto, "lblAccountExpires");
    lblLastLogon = datum(konto, "lblLastLogon");
    lblbadPasswordTime = datum(konto, "lblbadPasswordTime");
    lblWhenCreated = datum(konto, "lblWhenCreated");
    lblWhenChanged = datum(konto, "lblWhenChanged");
    auto* k = new QGridLayout(konto);
    // Reuses the row type for the second group. These labels get no buddy, as the dates beside
    // them take no input.
    const Zeile daten2[] = {{"lblTextAccountExpires", "Konto läuft ab am:", lblAccountExpires},
                            {"lblTextLastLogon", "Letztes Login am:", lblLastLogon},
                            {"lblTextbadPasswordTime", "Letzter fehlerhafter Loginversuch:", lblbadPasswordTime},
                            {"lblTextWhenCreated", "Konto wurde angelegt am:", lblWhenCreated},
                            {"lblTextWhenChanged", "Konto zuletzt geändert am:", lblWhenChanged}};
    // Counts from 0 again, because the account group has a grid of its own.
    z = 0;
    for (const auto& [name, text, feld] : daten2) {
        k->addWidget(Beschriftung(konto, name, QString::fromUtf8(text)), z, 0);
        k->addWidget(feld, z, 1);
        ++z;
    }
    k->setColumnStretch(1, 1);

    auto* s = new QVBoxLayout(seite);
    s->addWidget(daten);
    s->addWidget(konto);
    s->addStretch();
    return seite;
}

namespace {

// Puts the field's text when its trimmed text is not empty; the description
// goes in trimmed, every other value as typed.
void feldSchreiben(AdsObjekt& ldap, Speicherlauf& lauf, const QString& attribut, const QLineEdit* feld,
                   bool getrimmt = false)
{
    // A blank field returns before Put, so nothing is sent for its attribute. With the text " Max
    // " the value goes out with both spaces, or as "Max" when getrimmt is set.
    const QString text = feld->text();
    if (text.trimmed().isEmpty())
        return;
    // A refused value is reported to the run but not returned, so the caller carries on with the
    // next attribute and still reaches its SetInfo.
    if (!ldap.Put(attribut, getrimmt ? text.trimmed() : text))
        lauf.pruefen(ldap);
}

} // namespace

// Shared by Save_Adresse and Save_Allgemein. It only puts the values; the caller must call SetInfo
// afterwards or nothing reaches the directory. The names are LDAP's short ones: l is the city, st
// the state, c the country code.
void frmUserEditieren::adresseSchreiben(AdsObjekt& ldap, Speicherlauf& lauf)
{
    feldSchreiben(ldap, lauf, QStringLiteral("l"), txtStadt);
    feldSchreiben(ldap, lauf, QStringLiteral("st"), txtBundesland);
    feldSchreiben(ldap, lauf, QStringLiteral("postalCode"), txtPLZ);
    feldSchreiben(ldap, lauf, QStringLiteral("streetAddress"), txtStrasse);
    feldSchreiben(ldap, lauf, QStringLiteral("postOfficeBox"), txtPostfach);
    feldSchreiben(ldap, lauf, QStringLiteral("c"), txtLand);
}

// Saves this page and the address in one run: the values are put one by one, then a single SetInfo
// sends them. Fields of other pages are read too, so those pages must have been built before.
void frmUserEditieren::Save_Allgemein()
{
    SpeicherRahmen(
        3,
        [this](AdsObjekt& ldap, Speicherlauf& lauf) {
            // Shared program state, set before the directory is written; it keeps the new script
            // even when the SetInfo below fails. The field is not one of those seiteAllgemein
            // creates.
            Modul.StandardLoginskript = txtLoginskript->text().trimmed();
            feldSchreiben(ldap, lauf, QStringLiteral("sn"), txtNachname);
            feldSchreiben(ldap, lauf, QStringLiteral("givenName"), txtVorname);
            feldSchreiben(ldap, lauf, QStringLiteral("initials"), txtInitialen);
            feldSchreiben(ldap, lauf, QStringLiteral("displayName"), txtAnzeigename);
            feldSchreiben(ldap, lauf, QStringLiteral("physicalDeliveryOfficeName"), txtBuero);
            feldSchreiben(ldap, lauf, QStringLiteral("telephoneNumber"), txtRufnummer);
            feldSchreiben(ldap, lauf, QStringLiteral("mail"), txtEmail);
            feldSchreiben(ldap, lauf, QStringLiteral("wWWHomePage"), txtWWW);
            feldSchreiben(ldap, lauf, QStringLiteral("Description"), txtBeschreibung, true);
            feldSchreiben(ldap, lauf, QStringLiteral("Department"), txtAbteilung);
            // Must come before SetInfo, so that the address goes out with the same write as the
            // names.
            adresseSchreiben(ldap, lauf);
            if (!ldap.SetInfo())
                lauf.pruefen(ldap);
            // Reached after a failed SetInfo as well; the failure is already with the run by then.
            lauf.fortschritt(5);
        },
        1);
}
