// Page 7 "&Gruppen" of the user editor: all domain groups and the user's.
// Moving groups into the user's list only changes the screen (the save adds
// the memberships); taking them out removes the user from them at once.

#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace editor;

QWidget* frmUserEditieren::seiteGruppen()
{
    auto* seite = Benannt(new QWidget, "SeiteGruppen");
    QLabel* titel = Beschriftung(seite, "lblGruppen", QStringLiteral("Gruppenmitgliedschaften festlegen"));
    Hervorheben(titel);
    gruppenauswahlAnlegen(seite, knopf, Knopffolge::Paarweise, true);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addLayout(
        gruppenraster(seite, QStringLiteral("User in diese Gruppen übernehmen:"), Knopffolge::Paarweise), 1);
    gruppenknoepfeVerbinden(this);
    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmUserEditieren::cmdAktualisieren_Click);
    return seite;
}

void frmUserEditieren::cmdAktualisieren_Click()
{
    domaenenGruppenZeigen(Modul.Domaene, true);
    GruppenanzahlAnzeigen();
}

void frmUserEditieren::cmdGruppenAlle_Click()
{
    // Names already in the user's list are appended again: the list shows
    // exactly what was moved.
    while (lstGruppen->count() > 0)
        lstExportGruppen->addItem(lstGruppen->takeItem(0));
    GruppenanzahlAnzeigen();
}

void frmUserEditieren::cmdGruppenAlleWeg_Click()
{
    gruppenEntfernen(true);
}

void frmUserEditieren::cmdGruppenWeg1_Click()
{
    gruppenEntfernen(false);
}

void frmUserEditieren::gruppenEntfernen(bool alle)
{
    const QString frage = alle ? QStringLiteral("Soll ich den User wirklich aus allen Gruppen entfernen?")
                               : QStringLiteral("Soll ich den User aus den markierten Gruppen entfernen?");
    const bool ja = Meldung(frage, MB::YesNo + MB::Question, QStringLiteral("User auch aus Gruppen entfernen?")) ==
                    MB::AntwortYes;
    if (!ja) {
        // "<" takes the selected names off the screen only; "<<" keeps the list.
        if (!alle)
            for (int i = lstExportGruppen->count() - 1; i >= 0; --i)
                if (lstExportGruppen->item(i)->isSelected())
                    delete lstExportGruppen->takeItem(i);
        GruppenanzahlAnzeigen();
        return;
    }

    frmGeduld& geduld = Form<frmGeduld>();
    geduld.ProgressBar1->setMaximum(qMax(1, lstExportGruppen->count()));
    geduld.zeigen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The user this window loaded, not the main window's current selection.
    const QString pfad = lblADsPath->text();
    AdsObjekt ldap = AdsBinden(pfad);
    geduld.ProgressBar1->setValue(1);
    geduld.ausgabeSetzen(QStringLiteral("Entferne: ") + pfad.left(40) + QStringLiteral(" ..."));
    const QString login = ldap.gueltig() ? ldap.Get(QStringLiteral("sAMAccountName")).toString() : QString();

    // Groups the user could not leave stay in the list and are reported.
    QStringList fehler;
    for (int i = lstExportGruppen->count() - 1; i >= 0; --i) {
        QListWidgetItem* eintrag = lstExportGruppen->item(i);
        if (!alle && !eintrag->isSelected())
            continue;
        const QString gruppe = eintrag->text();
        geduld.ProgressBar1->setValue(lstExportGruppen->count() - i);
        geduld.ausgabeSetzen(QStringLiteral("Gruppe: ") + gruppe + QStringLiteral(" ..."));
        QString ergebnis;
        if (login.isEmpty())
            ergebnis = ldap.gueltig() ? QStringLiteral("Kein Loginname") : ldap.Fehlertext();
        else
            ergebnis = UserAusGruppeEntfernen(login, gruppe);
        // Every account keeps the domain users' group; its name leaves the list.
        const bool geblieben = ergebnis != QStringLiteral("OK") &&
                               ergebnis != DomaenenBenutzerNichtEntfernbarText(gruppe) &&
                               AdsLetzterFehler().nummer != AdsHr::NichtMitglied;
        AdsFehlerLoeschen();
        if (geblieben)
            fehler.prepend(gruppe + QStringLiteral(": ") + ergebnis);
        else
            delete lstExportGruppen->takeItem(i);
    }
    GruppenanzahlAnzeigen();
    geduld.hide();
    QApplication::restoreOverrideCursor();
    if (!fehler.isEmpty())
        Meldung(QStringLiteral("Der User konnte nicht aus diesen Gruppen entfernt werden:\n\n") +
                    fehler.join(QLatin1Char('\n')),
                MB::Critical, QStringLiteral("Fehler!"));
}

void frmUserEditieren::Save_Gruppen()
{
    if (lstExportGruppen->count() == 0) {
        Meldung(QStringLiteral("Keine Gruppen ausgewählt!"), MB::OK);
        return;
    }
    SpeicherRahmen(1, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        const QString login = ldap.Get(QStringLiteral("sAMAccountName")).toString();
        QStringList fehler;
        qint32 nummer = AdsHr::Intern;
        for (int i = 0; i < lstExportGruppen->count(); ++i) {
            const QString gruppe = lstExportGruppen->item(i)->text();
            lauf.fortschritt(qMin(i + 2, 5));
            if (QWidget* w = FensterRegister::finden(QStringLiteral("frmGeduld")))
                static_cast<frmGeduld*>(w)->ausgabeSetzen(QStringLiteral("Gruppe: ") + gruppe +
                                                          QStringLiteral(" ..."));
            AdsFehlerLoeschen();
            // An existing membership counts as success.
            const QString ergebnis = UserZuGruppeHinzufuegen(login, gruppe);
            if (ergebnis != QStringLiteral("OK")) {
                if (!AdsLetzterFehler().ok())
                    nummer = AdsLetzterFehler().nummer;
                fehler << QStringLiteral("Gruppe ") + gruppe + QStringLiteral(": ") + ergebnis;
            }
        }
        AdsFehlerLoeschen();
        lauf.fortschritt(4);
        lauf.fortschritt(5);
        // Every failed group is named, not only the last one.
        if (!fehler.isEmpty())
            lauf.fehler(AdsFehler{nummer, fehler.join(QLatin1Char('\n'))});
    });
}
