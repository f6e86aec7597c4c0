// Page 2 "A&dresse" of the user editor: postal address and country.

#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

// Builds the page without a parent, so the caller has to place it in one. The text fields are kept
// as members because adresseSchreiben reads them later, for this page's save and for
// Save_Allgemein.
QWidget* frmUserEditieren::seiteAdresse()
{
    auto* seite = Benannt(new QWidget, "SeiteAdresse");
    QGroupBox* adresse = rahmen(seite, "fraAdresse", QStringLiteral("Adresse:"));
    txtStrasse = Textfeld(adresse, "txtStrasse");
    txtPostfach = Textfeld(adresse, "txtPostfach");
    txtStadt = Textfeld(adresse, "txtStadt");
    txtPLZ = Textfeld(adresse, "txtPLZ");
    txtBundesland = Textfeld(adresse, "txtBundesland");
    txtLand = Textfeld(adresse, "txtLand", QStringLiteral("DE"));
    txtLand->setMaximumWidth(60);
    cmbLand = Benannt(new QComboBox(adresse), "cmbLand");
    cmbLand->setEditable(true);
    // Pressing Enter on typed text does not add it to the list of countries.
    cmbLand->setInsertPolicy(QComboBox::NoInsert);
    cmbLand->setCurrentText(QStringLiteral("[Land hier auswählen]"));
    auto* g = new QGridLayout(adresse);
    struct Zeile {
        const char* name;
        const char* text;
        QWidget* feld;
    };
    // The order here is the row order on screen. The labels are UTF-8 bytes, hence fromUtf8 below
    // for texts such as "Straße:".
    const Zeile zeilen[] = {{"lblStrasse", "Straße:", txtStrasse},   {"lblPostfach", "Postfach:", txtPostfach},
                            {"lblStadt", "Stadt:", txtStadt},        {"lblPLZ", "Postleitzahl:", txtPLZ},
                            {"lblBundesland", "Bundesland:", txtBundesland}};
    int z = 0;
    for (const auto& [name, text, feld] : zeilen) {
        QLabel* l = Beschriftung(adresse, name, QString::fromUtf8(text));
        l->setBuddy(feld);
        g->addWidget(l, z, 0);
        // Spans columns 1 and 2, which the country row splits between txtLand and cmbLand.
        g->addWidget(feld, z, 1, 1, 2);
        ++z;
    }
    // After five rows z is 5, so the country goes below them; a row added to the table moves it
    // down by itself.
    QLabel* ll = Beschriftung(adresse, "lblLand", QStringLiteral("Land:"));
    ll->setBuddy(txtLand);
    g->addWidget(ll, z, 0);
    g->addWidget(txtLand, z, 1);
    g->addWidget(cmbLand, z, 2);
    g->setColumnStretch(2, 1);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(adresse);
    s->addStretch();
    return seite;
}

// adresseSchreiben only puts the values; the one SetInfo afterwards sends them together. The
// country comes from txtLand, cmbLand is not read here.
void frmUserEditieren::Save_Adresse()
{
    SpeicherRahmen(1, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        adresseSchreiben(ldap, lauf);
        if (!ldap.SetInfo())
            lauf.pruefen(ldap);
    });
}
