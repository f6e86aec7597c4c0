/*
 * Arranges the caller's quota widgets in a grid and adds the labels between them; the grid is
 * returned without a parent, so the caller has to install it in a widget or another layout.
 */
#include "app/quotaraster.h"

#include "app/fenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QGridLayout* Quotaraster(QWidget* eltern, QCheckBox* schalter, QLineEdit* kontingent, QLineEdit* warnschwelle,
                         QComboBox* laufwerk, int laufwerkSpalten)
{
    auto* g = new QGridLayout;
    g->addWidget(schalter, 0, 0, 1, 3);
    g->addWidget(Beschriftung(eltern, "lblKontingent", QStringLiteral("Standard-Kontingent:")), 1, 0);
    g->addWidget(kontingent, 1, 1);
    g->addWidget(Beschriftung(eltern, "lblKontingentMB", QStringLiteral("MB")), 1, 2);
    g->addWidget(Beschriftung(eltern, "lblWarnschwelle", QStringLiteral("Standard-Warnschwelle:")), 2, 0);
    g->addWidget(warnschwelle, 2, 1);
    g->addWidget(Beschriftung(eltern, "lblWarnschwelleMB", QStringLiteral("MB")), 2, 2);
    g->addWidget(Beschriftung(eltern, "lblDrive", QStringLiteral("Speicher beschränken auf Laufwerk:")), 3,
                 0);
    g->addWidget(laufwerk, 3, 1, 1, laufwerkSpalten);
    // Stretching the column behind the units keeps labels, fields and "MB" close together at the
    // left.
    g->setColumnStretch(3, 1);
    return g;
}
