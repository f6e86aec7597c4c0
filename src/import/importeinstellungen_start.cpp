// The import settings window's way into the import: the start button with its
// checks of folders, domain and container and the choice of the import file,
// the wizard button, the access list and the click rules of the path page.
#include "import/frmImport.h"
#include "import/frmImportUserText.h"

#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "directory/grundordner.h"
#include "app/pfadregeln.h"
#include "app/zugriffsliste.h"
#include "platform/adsi/ads.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Fehler = QStringLiteral("Fehler!");

const QString ZugriffgruppenFenster = QStringLiteral("frmZugriffgruppen");
const QString AssistentFenster = QStringLiteral("frmImportAssistent01");

} // namespace

void frmImport::startEinrichten()
{
    cmdImportStart->setToolTip(QStringLiteral("Importdatei öffnen"));
    connect(cmdImportStart, &QPushButton::clicked, this, &frmImport::cmdImportStart_Click);
    connect(cmdImportassistent, &QPushButton::clicked, this, &frmImport::cmdImportassistent_Click);
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, &frmImport::cmdListeBearbeiten_Click);
    // The access-group picker and the wizard come with their own windows.
    cmdListeBearbeiten->setEnabled(FensterartBekannt(ZugriffgruppenFenster));
    cmdImportassistent->setEnabled(FensterartBekannt(AssistentFenster));
    PfadregelnVerbinden(this);
}

void frmImport::ZugriffslisteAufbauen(const QString& loginname)
{
    ::ZugriffslisteAufbauen(loginname, ZugriffsoptionenAusFenster(this));
}

void frmImport::cmdListeBearbeiten_Click()
{
    FensterZeigen(ZugriffgruppenFenster);
}

void frmImport::cmdImportassistent_Click()
{
    if (FensterZeigen(AssistentFenster))
        hide();
}

void ImportdateiUebergeben(const QString& datei)
{
    Modul.ImportdateiUebergabe = datei;
}

QString ImportdateiUebergabe()
{
    return Modul.ImportdateiUebergabe;
}

void frmImport::cmdImportStart_Click()
{
    auto& m = Modul;
    // The rights table; the run fills it again for every user.
    ZugriffslisteAufbauen(PlanEintragLesen(1).Loginname);

    if (!GrundordnerPruefen({txtHome->text(), chkCreateHome->isChecked(), txtProfil->text(),
                             chkCreateProfile->isChecked(), chkGemeinsamesProfil->isChecked()}))
        return;

    if (DomainDNSName(txtRechner->text()).isEmpty()) {
        Meldung(QStringLiteral("Server bzw. Domänenname überprüfen!") + CrLf + txtRechner->text(), MB::Critical,
                Fehler);
        txtRechner->setFocus();
    }

    if (!AdsBinden(txtContainer->text()).gueltig()) {
        Meldung(QStringLiteral("LDAP-Container überprüfen!") + CrLf + txtContainer->text(), MB::Critical, Fehler);
        txtContainer->setFocus();
        return;
    }

    // The file handed over for this start (the login-list generator's), else
    // the one the user chooses now: never a file another window left in the
    // shared state (the comparison's pupil list).
    QString datei = std::exchange(m.ImportdateiUebergabe, QString());
    if (datei.isEmpty())
        datei = DateiOeffnenDialog(QStringLiteral("Importdatei angeben"),
                                   ProgrammUnterpfad(QStringLiteral("Import")),
                                   QStringLiteral("Text (*.txt *.asc *.csv);;Alle (*.*)"));
    if (datei.isEmpty())
        return;

    // The login-name rules of the run; with no scheme chosen the last one stays.
    for (const int n : {1, 2, 10, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        if (opt[n]->isChecked())
            m.LoginnamenSchema = qint16(n);
    }
    m.LoginnameIndividuell = opt[12]->isChecked() ? txtIndividuell->text() : QString();
    m.UmlauteErsetzen = chkUmlaute->isChecked();
    m.Konfiguration[12] = QString::number(m.LoginnamenSchema);
    m.Konfiguration[13] = HakenText(chkUmlaute);

    // An import window open on another file reads this one afresh.
    if (auto* t =
            qobject_cast<frmImportUserText*>(FensterRegister::finden(QStringLiteral("frmImportUserText")));
        t && t->Geladen()) {
        if (!t->DateiOeffnen(datei))
            return;
    } else {
        m.Importdatei = datei;
    }
    FensterZeigen(QStringLiteral("frmImportUserText"));
}
