#include "app/frmInputbox.h"

#include "core/gui/dialoge.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInputbox::frmInputbox()
{
    setWindowTitle(QStringLiteral(" Eingabe"));

    lblCaption = new QLabel(QStringLiteral("Bitte erfassen Sie hier Ihre Eingabe:"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    QFont fett = lblCaption->font();
    fett.setBold(true);
    lblCaption->setFont(fett);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));

    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setForegroundRole(QPalette::PlaceholderText);

    cmdWeiter = new QPushButton(QStringLiteral("OK  "), this);
    cmdWeiter->setObjectName(QStringLiteral("cmdWeiter"));
    cmdZurueck = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));
    // Enter acts through the text field only, so it never reaches a button twice.
    for (QPushButton* knopf : {cmdWeiter, cmdZurueck})
        knopf->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdWeiter);
    knoepfe->addWidget(cmdZurueck);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(18, 16, 18, 14);
    gesamt->addWidget(lblCaption);
    gesamt->addWidget(txtInput);
    gesamt->addWidget(lblHinweis);
    gesamt->addStretch();
    gesamt->addSpacing(8);
    gesamt->addLayout(knoepfe);
    resize(440, sizeHint().height());
    setMinimumWidth(360);

    connect(cmdWeiter, &QPushButton::clicked, this, &frmInputbox::weiter);
    connect(txtInput, &QLineEdit::returnPressed, this, &frmInputbox::weiter);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmInputbox::zurueck);
    txtInput->setFocus();
}

namespace {
bool g_abgebrochen = false;
} // namespace

bool frmInputbox::letzteAbgebrochen()
{
    return g_abgebrochen;
}

QString frmInputbox::fragen(const QString& titel, const QString& eingabeaufforderung, const QString& hinweis,
                            const QString& vorgabe, QWidget* besitzer)
{
    Modul.EingabeErgebnis.clear();
    g_abgebrochen = true;
    FensterRegister::entladen(QStringLiteral("frmInputbox"));
    frmInputbox& box = Form<frmInputbox>();
    if (!titel.isEmpty())
        box.setWindowTitle(titel);
    // A long title ("Klassen-OU wird angelegt in: LDAP://…") widens the box
    // so the title bar shows it whole.
    box.setMinimumWidth(qMax(box.minimumWidth(), FensterbreiteFuerTitel(box.windowTitle())));
    if (!eingabeaufforderung.isEmpty())
        box.lblCaption->setText(eingabeaufforderung);
    box.lblHinweis->setText(hinweis);
    box.txtInput->setText(vorgabe);
    box.txtInput->selectAll();
    box.modalZeigen(besitzer ? besitzer : QApplication::activeWindow());
    return Modul.EingabeErgebnis;
}

void frmInputbox::weiter()
{
    Modul.EingabeErgebnis = txtInput->text().trimmed();
    if (Modul.EingabeErgebnis.isEmpty()) {
        Meldung(QStringLiteral("Sie haben keine Eingabe vorgenommen!"), MB::Critical,
                QStringLiteral("Fehlende Eingabe"));
        txtInput->setFocus();
        return;
    }
    g_abgebrochen = false;
    close();
}

void frmInputbox::zurueck()
{
    Modul.EingabeErgebnis = QStringLiteral("Abbruch");
    g_abgebrochen = true;
    close();
}

