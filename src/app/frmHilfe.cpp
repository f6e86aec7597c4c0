#include "app/frmHilfe.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmHilfe::frmHilfe()
{
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(QStringLiteral("Hilfe"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("...Hilfe..."));
    QFont f = lblHeader->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblHeader->setFont(f);
    lblHeader->setWordWrap(true);
    txtAusgabe = new QPlainTextEdit(this);
    txtAusgabe->setObjectName(QStringLiteral("txtAusgabe"));
    txtAusgabe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAusgabe->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A help text is read, selected and copied, never typed into.
    txtAusgabe->setReadOnly(true);
    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(txtAusgabe, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    l->addLayout(unten);
    resize(520, 400);

    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
}

void frmHilfe::zeigenMit(const QString& ueberschrift, const QString& text)
{
    frmHilfe& h = Form<frmHilfe>();
    h.zeigen();
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    h.txtAusgabe->setPlainText(t);
    h.lblHeader->setText(ueberschrift);
}
