#include "app/frmHilfeLoginnamen.h"

#include "core/loginname.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmHilfeLoginnamen::frmHilfeLoginnamen()
{
    setObjectName(QStringLiteral("frmHilfeLoginnamen"));
    setWindowTitle(QStringLiteral("Individuelle Loginnamen"));
    auto* rahmen = new QGroupBox(QStringLiteral("Wie werden individuelle Loginnamen aufgebaut?"), this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(rahmen);
    int zeile = 0;
    auto text = [&](const QString& t) {
        auto* l = new QLabel(t, rahmen);
        l->setWordWrap(true);
        g->addWidget(l, zeile++, 0, 1, 2);
    };
    auto code = [&](const QString& c, const QString& t) {
        auto* lc = new QLabel(c, rahmen);
        QFont f = lc->font();
        f.setBold(true);
        lc->setFont(f);
        g->addWidget(lc, zeile, 0);
        g->addWidget(new QLabel(t, rahmen), zeile++, 1);
    };
    text(QStringLiteral("Sie können Ihre Loginnamen auch nach persönlichen Wünschen aufbauen lassen. Der Kavrilon "
                        "verwendet drei Buchstaben als Platzhalter:"));
    code(QStringLiteral("N"), QStringLiteral("steht für den Nachnamen des Users"));
    code(QStringLiteral("V"), QStringLiteral("steht für den Vornamen des Users"));
    code(QStringLiteral("K"), QStringLiteral("steht für die Klasse (Gruppe) des Users"));
    text(QStringLiteral("Diese Platzhalter müssen in eckigen Klammern stehen. Mit einer folgenden Zahl bzw. dem \"*\" "
                        "kann die Länge bestimmt werden. "));
    code(QStringLiteral("[V3]"), QStringLiteral("steht für die ersten 3 Buchstaben des Vornamens"));
    code(QStringLiteral("[N*]"), QStringLiteral("steht für die volle Länge des Nachnames"));
    code(QStringLiteral("[T2]"), QStringLiteral("Tag Geburtsdatum 2-stellig"));
    code(QStringLiteral("[M2]"), QStringLiteral("Monat Geburtsdatum 2-stellig"));
    code(QStringLiteral("[J2] oder [J4]"), QStringLiteral("Jahr Geburtsdatum 2- bzw. 4-stellig"));
    text(QStringLiteral("Alle sonstigen Zeichen der vorgegebenen Maske werden direkt übernommen."));
    txtLogin = new QLineEdit(QStringLiteral("[V3].[N*].[K*]-2022"), rahmen);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    g->addWidget(new QLabel(QStringLiteral("Beispiel:"), rahmen), zeile, 0);
    g->addWidget(txtLogin, zeile++, 1);
    lblErgebnis = new QLabel(LoginnameTeil(QString::fromUtf8(BeispielNachname), QString::fromUtf8(BeispielVorname),
                                           QString::fromUtf8(BeispielKlasse), txtLogin->text(),
                                           QString::fromUtf8(BeispielGeboren)),
                             rahmen);
    lblErgebnis->setObjectName(QStringLiteral("lblErgebnis"));
    QFont f = lblErgebnis->font();
    f.setBold(true);
    lblErgebnis->setFont(f);
    g->addWidget(new QLabel(QStringLiteral("ergibt  den Loginnamen:"), rahmen), zeile, 0);
    g->addWidget(lblErgebnis, zeile++, 1);
    g->setColumnStretch(1, 1);

    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(rahmen, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    l->addLayout(unten);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
}
