/*
 * Sets or removes the attribute Department for the chosen users. The constructor builds the two
 * options and fills laufoptionen for the run of the base class; userAendern then changes one
 * user's account object at a time. It hands a failure back in u.fehler and does not save, since
 * Put and PutEx alone change just the local property cache.
 */
#include "bulk/frmSammel_Abteilung.h"

#include "app/fenster.h"
#include "app/steuerelemente.h"
#include "directory/suche.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

frmSammel_Abteilung::frmSammel_Abteilung()
    : SammelFenster({.name = QStringLiteral("frmSammel_Abteilung"),
                     .titel = QStringLiteral("Konten ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Abteilung (=Klassen-OU) setzen"),
                     .entladen = SammelEntladen::A})
{
    auto* rahmen = new QGroupBox(QStringLiteral("OU als AD-Attribut Abteilung (department) setzen"), inhalt);
    rahmen->setObjectName(QStringLiteral("frmAbteilung_setzen"));
    optAbteilung_setzen = Option(rahmen, "optAbteilung_setzen", QStringLiteral("Eintrag neu setzen"), true);
    optAbteilungEntfernen = Option(rahmen, "optAbteilungEntfernen", QStringLiteral("Eintrag entfernen"));
    auto* r = new QVBoxLayout(rahmen);
    r->addWidget(optAbteilung_setzen);
    r->addWidget(optAbteilungEntfernen);

    QLabel* erklaerung = Beschriftung(
        inhalt, "Label1",
        QStringLiteral("Für jeden ausgewählten User wird der Name der Klassen-OU, in der der User liegt, "
                       "im AD-Attribut Abteilung (department) gespeichert oder dort entfernt."));
    erklaerung->setWordWrap(true);

    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(rahmen);
    l->addWidget(erklaerung);
    l->addStretch(1);

    laufoptionen.bindung = SammelLaufoptionen::Bindung::FindUser;
    laufoptionen.zusammenfassungAnfang = QStringLiteral("Abteilung für ");
    rahmenLaden();
}

void frmSammel_Abteilung::userAendern(SammelUser& u)
{
    // Read again for each user, so the state of the option at that moment decides.
    if (!optAbteilung_setzen->isChecked()) {
        // Clearing removes the attribute itself; the directory does not accept an empty string as
        // a value.
        u.konto.PutEx(AdsPutEx::Leeren, QStringLiteral("Department"), QVariant());
        return;
    }
    // A user whose container cannot be read keeps the department it has.
    const QString klasse = OUvonUser(u.login);
    if (klasse.isEmpty()) {
        u.fehler = QStringLiteral("Klasse (OU) des Users nicht lesbar");
        return;
    }
    // A user in the container "7b" gets the department "7b", whatever stood there before.
    u.konto.Put(QStringLiteral("Department"), klasse);
}
