#include "import/frmUserimportKlassen.h"

#include <QLabel>
#include <QVBoxLayout>

frmUserimportKlassen::frmUserimportKlassen()
{
    setObjectName(QStringLiteral("frmUserimportKlassen"));
    setWindowTitle(QStringLiteral("Einstellungen Klassen/Gruppen/Organisationseinheiten"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Klassen / Gruppen / Organisationseinheiten"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addStretch();
}
