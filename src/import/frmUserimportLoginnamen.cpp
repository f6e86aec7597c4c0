#include "import/frmUserimportLoginnamen.h"

#include <QLabel>
#include <QVBoxLayout>

frmUserimportLoginnamen::frmUserimportLoginnamen()
{
    setObjectName(QStringLiteral("frmUserimportLoginnamen"));
    setWindowTitle(QStringLiteral("Einstellungen Loginnamen"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral(" Erstellung der Loginnamen"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addStretch();
}
