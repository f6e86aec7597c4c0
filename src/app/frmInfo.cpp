#include "app/frmInfo.h"

#include "app/frmGeduld.h"
#include "app/hauptbilder.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "platform/adsi/ads.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

QStringList frmInfo::SysInfoProgramme = {QStringLiteral("/usr/bin/hardinfo2"), QStringLiteral("/usr/bin/hardinfo"),
                                         QStringLiteral("/usr/bin/gnome-system-monitor"),
                                         QStringLiteral("/usr/bin/ksysguard"),
                                         QStringLiteral("/usr/bin/plasma-systemmonitor")};

namespace {

QLabel* wert(QWidget* eltern, const char* name, QGridLayout* g, int zeile, const QString& beschriftung)
{
    g->addWidget(new QLabel(beschriftung, eltern), zeile, 0);
    QLabel* l = Beschriftung(eltern, name, QStringLiteral("?"));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(l, zeile, 1);
    return l;
}

} // namespace

QString frmInfo::LdapVersionen(const QVariantList& werte)
{
    QString aus;
    for (const QVariant& v : werte)
        aus += QStringLiteral("Version ") + v.toString() + QStringLiteral("  ");
    return aus;
}

frmInfo::frmInfo()
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info zu Kavrilon 2023"));
    setWindowIcon(MenueBild(QStringLiteral("computer_info")));

    lblYear = Beschriftung(this, "lblYear", QStringLiteral("2023"));
    QFont gross = lblYear->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 2);
    lblYear->setFont(gross);
    auto* titel = new QLabel(QStringLiteral("Kavrilon"), this);
    titel->setFont(gross);
    lblVersion2 = Beschriftung(this, "lblVersion2", QStringLiteral("Version 1.0.0"));
    lblDatum = Beschriftung(this, "lblDatum", QStringLiteral("12/2021"));
    auto* Label5 = Beschriftung(this, "Label5", QStringLiteral("Aktuelles im Internet: "));
    auto* sevLabel1 = Beschriftung(this, "sevLabel1", QStringLiteral("www.kavrilon.example"));
    sevLabel1->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));

    auto* ad = new QGroupBox(QStringLiteral("Active Directory Info:"), this);
    auto* ga = new QGridLayout(ad);
    lblPDC = wert(ad, "lblPDC", ga, 0, QStringLiteral("Domänencontroller:"));
    lblModus = wert(ad, "lblModus", ga, 1, QStringLiteral("Modus:"));
    lblSitename = wert(ad, "lblSitename", ga, 2, QStringLiteral("LDAP-Versionen:"));
    lblDomaenenname = wert(ad, "lblDomänenname", ga, 3, QStringLiteral("Domänenname:"));
    ga->setColumnStretch(1, 1);
    auto* sys = new QGroupBox(QStringLiteral("Installationsstatus aktives System:"), this);
    auto* gs = new QGridLayout(sys);
    lblOS = wert(sys, "lblOS", gs, 0, QStringLiteral("Betriebssystem:"));
    lblWMI = wert(sys, "lblWMI", gs, 1, QStringLiteral("WMI:"));
    lblADSI = wert(sys, "lblADSI", gs, 2, QStringLiteral("ADSI Version:"));
    lblRechnername = wert(sys, "lblRechnername", gs, 3, QStringLiteral("Rechnername:"));
    gs->setColumnStretch(1, 1);

    cmdSysInfo = new QPushButton(QStringLiteral("&Systeminfo..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdOK = new QPushButton(QStringLiteral("&Schließen   "), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(titel);
    kopf->addWidget(lblYear);
    kopf->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(lblVersion2);
    rechts->addWidget(lblDatum);
    kopf->addLayout(rechts);
    l->addLayout(kopf);
    auto* web = new QHBoxLayout;
    web->addWidget(Label5);
    web->addWidget(sevLabel1);
    web->addStretch(1);
    l->addLayout(web);
    l->addWidget(ad);
    l->addWidget(sys);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdSysInfo);
    unten->addStretch(1);
    unten->addWidget(cmdOK);
    l->addLayout(unten);
    resize(520, 440);

    connect(cmdSysInfo, &QPushButton::clicked, this, &frmInfo::StartSysInfo);
    connect(cmdOK, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });

    // Loading: every value that cannot be read keeps its "?".
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Lese Systeminformationen..."));
    if (!Modul.Versionsdatum.isEmpty())
        lblDatum->setText(Modul.Versionsdatum);
    if (!Modul.Programmversion.isEmpty())
        lblVersion2->setText(Modul.Programmversion);
    AdsBackend* backend = AdsBackendAktuell();
    lblADSI->setText(backend ? backend->name() + QStringLiteral(" (Qt ") + QString::fromLatin1(qVersion()) +
                                   QStringLiteral(")")
                             : QStringLiteral("ADS-Version nicht vorhanden!"));
    AdsFehlerLoeschen();
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://rootDSE"));
    const QString os = Betriebssystem();
    lblWMI->setText(os.trimmed().isEmpty() ? QStringLiteral("WMI ist nicht installiert!")
                                           : QStringLiteral("WMI ist einsatzbereit!"));
    const QString versionen =
        rootDse.gueltig() ? LdapVersionen(rootDse.GetEx(QStringLiteral("supportedLDAPVersion"))) : QString();
    const AdsSystemInfo info = AdsSystemInformation();
    if (!os.isEmpty())
        lblOS->setText(os);
    const QString rechner = Rechnername();
    if (!rechner.isEmpty())
        lblRechnername->setText(rechner);
    if (!info.PDC.isEmpty())
        lblPDC->setText(info.PDC);
    if (!info.DomainShortName.isEmpty()) {
        lblDomaenenname->setText(info.DomainShortName);
        lblModus->setText(info.IsNativeMode ? QStringLiteral("Domäne läuft im NATIVE MODE")
                                            : QStringLiteral("Domäne läuft im MIXED MODE"));
    }
    lblSitename->setText(versionen);
    AdsFehlerLoeschen();
    FensterRegister::entladen(&geduld);
}

void frmInfo::StartSysInfo()
{
    for (const QString& programm : std::as_const(SysInfoProgramme)) {
        const QFileInfo fi(programm);
        if (!fi.isAbsolute() || !fi.isFile() || !fi.isExecutable())
            continue;
        if (QProcess::startDetached(programm, {}))
            return;
        break;
    }
    Meldung(QStringLiteral("Systeminformationen sind momentan nicht verfügbar"), MB::OK, QString());
}
