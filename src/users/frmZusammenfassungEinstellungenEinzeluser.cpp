#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include "app/steuerelemente.h"
#include "core/state.h"
#include "users/frmUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString Trenner = QStringLiteral(" | ");

// The switches of the pupil or teacher, each put in front of those before.
QString sonstigesText(const frmUser& f)
{
    QStringList teile;
    const std::pair<const QCheckBox*, const char*> versionen[] = {
        {f.chkV2, ".V2"}, {f.chkV4, ".V4"}, {f.chkV5, ".V5"}, {f.chkV6, ".V6"}};
    for (const auto& [kasten, text] : versionen)
        if (kasten->isChecked())
            teile << QString::fromLatin1(text);
    if (f.chkDiskquota->isChecked())
        teile << QStringLiteral("Diskquota (") + f.txtKontingent->text() + QStringLiteral(" MB auf ") +
                     f.Drive1->currentText() + QLatin1Char(')');
    if (f.chkOffice365_aktivieren->isChecked())
        teile << QStringLiteral("Office 365 AKTIV! ");
    QString s;
    for (const QString& t : teile)
        s = t + Trenner + s;
    return s;
}

} // namespace

QString GruppenZusammenfassung(const QListWidget* liste)
{
    QString s;
    for (int i = 0; i < liste->count(); ++i)
        s = liste->item(i)->text() + Trenner + s;
    return s;
}

frmZusammenfassungEinstellungenEinzeluser::frmZusammenfassungEinstellungenEinzeluser()
{
    setObjectName(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser"));
    setWindowTitle(QStringLiteral("Zusammenfassung"));

    auto* kopf = Benannt(new QFrame(this), "picHeader");
    kopf->setAutoFillBackground(true);
    QPalette kf = kopf->palette();
    kf.setColor(QPalette::Window, QColor(68, 109, 140));
    kf.setColor(QPalette::WindowText, Qt::white);
    kopf->setPalette(kf);
    auto* kopfLayout = new QVBoxLayout(kopf);
    kopfLayout->setContentsMargins(14, 10, 14, 10);
    kopfLayout->setSpacing(0);
    const std::pair<const char*, QString> kopfzeilen[] = {
        {"lblHeader1", QStringLiteral("Zusammenfassung der")},
        {"lblHeader2", QStringLiteral("Einstellungen User anlegen")}};
    for (const auto& [name, text] : kopfzeilen) {
        QLabel* l = Beschriftung(kopf, name, text);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        l->setFont(f);
        l->setPalette(kf);
        kopfLayout->addWidget(l);
    }

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(14);
    raster->setVerticalSpacing(8);
    raster->setColumnStretch(1, 1);
    struct Zeile {
        const char* beschriftung;
        const char* name;
        QLabel** wert;
    };
    const Zeile zeilen[] = {{"Loginname:", "lblLoginname", &lblLoginname},
                            {"Homedirectory:", "lblHome", &lblHome},
                            {"Profildirectory:", "lblProfil", &lblProfil},
                            {"OU:", "lblOU", &lblOU},
                            {"Gruppen:", "lblGruppen", &lblGruppen},
                            {"Passwort:", "lblPasswort", &lblPasswort},
                            {"Loginskript:", "lblLoginskript", &lblLoginskript},
                            {"Sonstiges:", "lblSonstiges", &lblSonstiges}};
    int r = 0;
    for (const Zeile& z : zeilen) {
        QLabel* b = Beschriftung(this, (QByteArray(z.name) + "Titel").constData(),
                                 QString::fromUtf8(z.beschriftung));
        QFont fb = b->font();
        fb.setBold(true);
        b->setFont(fb);
        QLabel* wert = Beschriftung(this, z.name, QStringLiteral("..."));
        wert->setWordWrap(true);
        wert->setTextFormat(Qt::PlainText);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        *z.wert = wert;
        raster->addWidget(b, r, 0, Qt::AlignTop);
        raster->addWidget(wert, r, 1);
        ++r;
    }

    cmdCancel = Benannt(new QPushButton(QStringLiteral("Zurück"), this), "cmdCancel");
    cmdWeiter = Benannt(new QPushButton(QStringLiteral("Weiter mit diesen Einstellungen"), this), "cmdWeiter");
    cmdCancel->setAutoDefault(false);
    cmdWeiter->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdCancel);
    knoepfe->addWidget(cmdWeiter);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(14, 12, 14, 12);
    inhalt->setSpacing(14);
    inhalt->addLayout(raster);
    inhalt->addStretch();
    inhalt->addLayout(knoepfe);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(0, 0, 0, 0);
    gesamt->setSpacing(0);
    gesamt->addWidget(kopf);
    gesamt->addLayout(inhalt, 1);
    resize(640, 340);

    connect(cmdWeiter, &QPushButton::clicked, this, &frmZusammenfassungEinstellungenEinzeluser::cmdWeiter_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmZusammenfassungEinstellungenEinzeluser::cmdCancel_Click);
    Fuellen();
}

void frmZusammenfassungEinstellungenEinzeluser::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        Fuellen();
    Fenster::showEvent(e);
}

void frmZusammenfassungEinstellungenEinzeluser::Fuellen()
{
    // Reading a control loads the single-user window (without showing it) when needed.
    const frmUser& f = Form<frmUser>();
    lblLoginname->setText(f.txtLoginname->text());
    lblHome->setText(f.txtHome->text());
    lblProfil->setText(f.txtProfil->text());
    // The start password in clear: the operator checks it before it is set.
    lblPasswort->setText(f.txtPasswort->text());
    lblLoginskript->setText(f.txtLoginskript->text());
    lblOU->setText(f.txtContainer->text());
    lblGruppen->setText(GruppenZusammenfassung(f.lstExportGruppen));
    if (f.optGemeinsamesProfil->isChecked())
        lblProfil->setText(f.txtProfil->text() + QStringLiteral(" (Gemeinsames Profil - wird nur eingetragen)"));
    if (f.optEintragloeschen->isChecked())
        lblProfil->setText(QStringLiteral("ohne serverbasiertes Profilverzeichnis"));
    lblSonstiges->setText(sonstigesText(f));
}

void frmZusammenfassungEinstellungenEinzeluser::cmdWeiter_Click()
{
    Modul.AbbruchGewuenscht = false;
    FensterRegister::entladen(this);
}

void frmZusammenfassungEinstellungenEinzeluser::cmdCancel_Click()
{
    Modul.AbbruchGewuenscht = true;
    FensterRegister::entladen(this);
}
