/*
 * Collects the settings of the wizard's steps, reads the source container, has the plan computed
 * and publishes it for the preview and the run. Constructing the window starts all of this, and
 * the PlanungErfolgt flag keeps planen from working twice until the window is unloaded. The result
 * goes into the shared Modul and Abgleich() state, then into this window's statistics and the list
 * of step 6. The file rows must be read before the result is stored, since storing it replaces the
 * row count that AbgleichDateiLesen relies on.
 */
#include "schoolyear/frmAbgleich_Info.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/abgleichzustand.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmAbgleichSchritt06.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

AbgleichPlanEinstellungen AbgleichPlanEinstellungenLesen()
{
    // The values are copied from the controls at the time of the call, so a later change in a step
    // has no effect until the settings are read again.
    AbgleichPlanEinstellungen e;
    auto& s3 = Form<frmAbgleichSchritt03>();
    auto& s4 = Form<frmAbgleichSchritt04>();
    auto& s5 = Form<frmAbgleichSchritt05>();
    e.ouAlt = s3.txtOUAlt->text();
    e.ouNeu = s3.txtOUNeu->text();
    e.organisationseinheit = s3.chkOrganisationseinheit->isChecked();
    e.home = s4.txtHome->text();
    e.profil = s4.txtProfil->text();
    e.createHome = s4.chkCreateHome->isChecked();
    e.createProfile = s4.chkCreateProfile->isChecked();
    e.homesStrukturieren = s4.chkHomesStrukturieren->isChecked();
    e.profileStrukturieren = s4.chkProfileStrukturieren->isChecked();
    e.gemeinsamesProfil = s4.chkGemeinsamesProfil->isChecked();
    // The button's index is the scheme number: opt[7] checked gives schema 7. With none checked,
    // schema keeps its initial value.
    for (int i = 1; i <= 12; ++i)
        if (s5.opt[std::size_t(i)]->isChecked())
            e.schema = i;
    // The free pattern counts only with scheme 12; text left in the field under another choice is
    // dropped.
    e.individuell = e.schema == 12 ? s5.txtIndividuell->text() : QString();
    e.regeln.umlaute = s5.chkUmlaute->isChecked();
    e.regeln.leerzeichen = s5.chkLeerzeichen->isChecked();
    e.regeln.sonderzeichen = s5.chkSonderzeichen->isChecked();
    e.regeln.zwanzigZeichen = s5.chk20Zeichen->isChecked();
    e.dubletten = s5.chkDubletten->isChecked();
    return e;
}

QList<AbgleichDateizeile> AbgleichDateiLesen()
{
    QList<AbgleichDateizeile> datei;
    // UserAuswahlAnzahl means file rows here only until planen stores the plan's size in it; step
    // 6 restores it before planning again. The minimum guards against a count larger than the
    // list.
    const int n = int(qMin<qsizetype>(Modul.UserAuswahlAnzahl, Modul.ImportDaten.size()));
    datei.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QStringList& f = Modul.ImportDaten.at(i).Felder;
        AbgleichDateizeile z;
        // value() gives an empty string for a missing field, so a short row still fills all six
        // places. The last of them, index 5, is the row's status.
        for (int k = 0; k < 6; ++k)
            z[std::size_t(k)] = f.value(k);
        datei << z;
    }
    return datei;
}

frmAbgleich_Info::frmAbgleich_Info()
{
    setObjectName(QStringLiteral("frmAbgleich_Info"));
    setWindowTitle(QStringLiteral("Abgleich Schüler-OU mit Textdatei"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Information zum geplanten Abgleich"));
    Hervorheben(lblHeader, 1.3);
    Label5 = Beschriftung(this, "Label5", QStringLiteral(" QUELL-CONTAINER VOR ABGLEICH"));
    Label6 = Beschriftung(this, "Label6", QStringLiteral(" ABGLEICHSDATEI"));
    Label7 = Beschriftung(this, "Label7", QStringLiteral("  ZIEL-CONTAINER NACH ABGLEICH / VERSETZUNG"));
    for (QLabel* l : {Label5, Label6, Label7})
        Hervorheben(l);
    const QString leer = QStringLiteral("0 User (Schüler) in 0 Organisationseinheiten (Klassen)");
    lblQuellOU = Beschriftung(this, "lblQuellOU", QStringLiteral("<Quell-OU>"));
    lblInfoQuellOU = Beschriftung(this, "lblInfoQuellOU", leer);
    lblAbgleichsdatei = Beschriftung(this, "lblAbgleichsdatei", QStringLiteral("Datensätze in Datei:"));
    lblInfoAbgleichsdatei = Beschriftung(this, "lblInfoAbgleichsdatei", leer);
    lblZielOU = Beschriftung(this, "lblZielOU", QStringLiteral("<Ziel-OU>"));
    lblInfoZielOU = Beschriftung(this, "lblInfoZielOU", leer);
    lblNeueintritte = Beschriftung(this, "lblNeueintritte", QStringLiteral("0 Neueintritte"));
    lblAustritte = Beschriftung(this, "lblAustritte", QStringLiteral("0 Austritte"));
    lblVersetzungen = Beschriftung(this, "lblVersetzungen", QStringLiteral("0 Versetzungen"));
    lblSitzenbleiber =
        Beschriftung(this, "lblSitzenbleiber", QStringLiteral("0 bleiben in gleicher Klasse (OU)"));
    // These three show container paths and a file name, and placeholders such as "<Quell-OU>"; as
    // plain text their angle brackets are not taken for markup.
    for (QLabel* l : {lblQuellOU, lblAbgleichsdatei, lblZielOU})
        l->setTextFormat(Qt::PlainText);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    cmdBack = Knopf(this, "cmdBack", QStringLiteral("Weiter zur Detail-Vorschau  "));

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(Label5, r++, 0, 1, 2);
    // A caption leaves r alone and the value beside it advances it: "Quell-OU:" and lblQuellOU
    // share row 1, and lblInfoQuellOU follows in row 2.
    g->addWidget(Beschriftung(this, "Label3", QStringLiteral("Quell-OU:")), r, 0);
    g->addWidget(lblQuellOU, r++, 1);
    g->addWidget(lblInfoQuellOU, r++, 1);
    g->addWidget(Label6, r++, 0, 1, 2);
    g->addWidget(Beschriftung(this, "Label1", QStringLiteral("Datei:")), r, 0);
    g->addWidget(lblAbgleichsdatei, r++, 1);
    g->addWidget(lblInfoAbgleichsdatei, r++, 1);
    g->addWidget(Label7, r++, 0, 1, 2);
    g->addWidget(Beschriftung(this, "Label4", QStringLiteral("Ziel-OU:")), r, 0);
    g->addWidget(lblZielOU, r++, 1);
    g->addWidget(lblInfoZielOU, r++, 1);
    g->addWidget(Beschriftung(this, "Label2", QStringLiteral("Statistik:")), r, 0);
    g->addWidget(lblNeueintritte, r++, 1);
    g->addWidget(lblAustritte, r++, 1);
    g->addWidget(lblVersetzungen, r++, 1);
    g->addWidget(lblSitzenbleiber, r++, 1);
    g->setColumnStretch(1, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(ProgressBar1, 1);
    unten->addWidget(cmdBack);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(unten);
    resize(720, 440);

    connect(cmdBack, &QPushButton::clicked, this, &frmAbgleich_Info::cmdBack_Click);
    // Has to stay last: planen writes to the labels, the progress bar and the button created
    // above.
    planen();
}

void frmAbgleich_Info::planen()
{
    auto& a = Abgleich();
    if (a.PlanungErfolgt)
        return;
    // Set before the work and not after it, so a second call during a message or a long read
    // returns at once. It stays set after a failed read too, until beimEntladen clears it.
    a.PlanungErfolgt = true;
    a.NeueintritteAnzahl = a.AustritteAnzahl = a.VersetzungenAnzahl = a.SitzenbleiberAnzahl = a.PlanZaehler =
        0;

    auto& s6 = Form<frmAbgleichSchritt06>();
    // Emptied before reading, so the rows of an earlier plan do not remain in the preview if the
    // container cannot be read.
    s6.listeLeeren();
    auto& s3 = Form<frmAbgleichSchritt03>();
    if (s3.txtOUNeu->text().trimmed().isEmpty())
        s3.txtOUNeu->setText(s3.txtOUAlt->text());

    auto& m = Modul;
    // With a maximum of 0 the bar would turn into Qt's endless busy display, hence at least 1. The
    // number of file rows serves as an estimate, as the size of the container is not known yet.
    ProgressBar1->setMaximum(qMax<int>(1, m.UserAuswahlAnzahl));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    lblQuellOU->setText(s3.txtOUAlt->text());
    lblZielOU->setText(s3.txtOUNeu->text());
    lblAbgleichsdatei->setText(Form<frmAbgleichSchritt01>().txtAbgleichsdatei->text());
    lblInfoAbgleichsdatei->setText(QString::number(m.DateiDatensatzAnzahl) +
                                   QStringLiteral(" User in Abgleichsdatei gefunden"));
    lblInfoQuellOU->setText(QStringLiteral("Lese ein..."));
    repaint();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AbgleichQuelle quelle = s6.ContainerToListView(s3.txtOUAlt->text(), [this](int n) {
        // Updating at every 200th pupil keeps the drawing cheap. The container may hold more
        // pupils than the file has rows: with a maximum of 450, the call for 600 sets 450.
        if (n % 200 == 0) {
            ProgressBar1->setValue(qMin(n, ProgressBar1->maximum()));
            lblInfoQuellOU->setText(QStringLiteral("Lese ein...") + QString::number(n));
            lblInfoQuellOU->repaint();
        }
    });
    // Taken back before the failure check, so the wait cursor does not stay over the message box.
    QApplication::restoreOverrideCursor();
    // On failure the method ends before the shared plan and the file rows are touched; only the
    // counters are already 0. The disabled button closes this way to the preview.
    if (!quelle.ok) {
        ProgressBar1->hide();
        lblInfoQuellOU->setText(QStringLiteral("Quell-OU konnte nicht gelesen werden"));
        cmdBack->setEnabled(false);
        Meldung(QStringLiteral("Der Quellcontainer kann nicht gelesen werden:\r\n") + s3.txtOUAlt->text() +
                    QStringLiteral("\r\n") + quelle.fehler +
                    QStringLiteral("\r\nBitte in Schritt 3 einen gültigen Quellcontainer wählen."),
                MB::Exclamation, QStringLiteral("Abgleich"));
        return;
    }

    // The file rows are read here, while UserAuswahlAnzahl still counts them.
    const AbgleichPlan plan =
        AbgleichPlanen(quelle.schueler, AbgleichDateiLesen(), AbgleichPlanEinstellungenLesen());
    lblInfoQuellOU->setText(QString::number(quelle.schueler.size()) +
                            QStringLiteral(" User in Quell-OU gefunden"));
    for (const QString& z : plan.debug)
        DebuglogZeile(1, z);
    // Whether each new pupil's target container can be bound, said in the
    // debug log only; a class container the run makes later fails here.
    {
        const AbgleichPlanEinstellungen e = AbgleichPlanEinstellungenLesen();
        const qint16 nummer = e.organisationseinheit ? 293 : 300;
        // Remembers the outcome for each container, so it is bound once but logged for each pupil:
        // 30 new pupils in one class make one bind and 30 lines. A default AdsFehler stands for
        // success.
        QHash<QString, AdsFehler> gebunden;
        for (const PlanEintrag& p : plan.eintraege) {
            if (!IstNeueintritt(p))
                continue;
            if (!gebunden.contains(p.OUNeu)) {
                AdsObjekt ziel = AdsBinden(p.OUNeu);
                gebunden.insert(p.OUNeu, ziel.gueltig() ? AdsFehler{} : ziel.Fehler());
            }
            const AdsFehler f = gebunden.value(p.OUNeu);
            if (f.ok())
                DebuglogZeile(nummer, QStringLiteral("Mit Objekt: ") + p.OUNeu +
                                          QStringLiteral(" erfolgreich verbunden!"));
            else
                DebuglogFehlerzeile(nummer, f.nummer, f.text, p.Loginname);
        }
    }
    // At most 20 of the entries left out are listed, then the rest is counted: 25 entries give 20
    // lines and "... und 5 weitere".
    if (!plan.ausgelassen.isEmpty())
        Meldung(QStringLiteral("Der Plan fasst höchstens %1 Einträge. Nicht geplant wurden:\r\n")
                        .arg(AbgleichPlanGrenze) +
                    plan.ausgelassen.mid(0, 20).join(QStringLiteral("\r\n")) +
                    (plan.ausgelassen.size() > 20
                         ? QStringLiteral("\r\n... und %1 weitere").arg(plan.ausgelassen.size() - 20)
                         : QString()),
                MB::Exclamation, QStringLiteral("Abgleich"));

    // The plan replaces every earlier record; nothing stale stays behind it.
    m.PlanEintraege = plan.eintraege;
    // The count is narrowed to qint16, so AbgleichPlanGrenze must not exceed 32767.
    m.PlanAnzahl = qint16(plan.eintraege.size());
    // State i belongs to file row i. It overwrites field 5, which step 6 sets back to "Neu" before
    // another planning.
    for (int i = 0; i < plan.zeilenzustand.size() && i < m.ImportDaten.size(); ++i) {
        QStringList& f = m.ImportDaten[i].Felder;
        while (f.size() < 6)
            f << QString();
        f[5] = plan.zeilenzustand.at(i);
    }
    a.PlanZaehler = m.PlanAnzahl;
    a.NeueintritteAnzahl = qint16(plan.neueintritte);
    a.AustritteAnzahl = qint16(plan.austritte);
    a.VersetzungenAnzahl = qint16(plan.versetzungen);
    a.SitzenbleiberAnzahl = qint16(plan.sitzenbleiber);
    // From here on the value counts plan records and no longer file rows. The two can differ,
    // because leavers have a record but no row in the file.
    m.UserAuswahlAnzahl = m.PlanAnzahl;
    // Cleared first, so that a shorter list leaves no names of an earlier plan behind. The names
    // start at index 1: the plan's first class goes to Klassenliste[1], and index 0 stays empty.
    m.Klassenliste.fill(QString());
    for (int i = 0; i < plan.klassenliste.size(); ++i)
        m.Klassenliste[std::size_t(i + 1)] = plan.klassenliste.at(i);
    // Replaces the whole collection, so containers of an earlier plan do not linger.
    AbgleichGeplanteOUs() = plan.klassenOUsNeu;

    lblNeueintritte->setText(QString::number(plan.neueintritte) + QStringLiteral(" Neueintritte"));
    lblAustritte->setText(QString::number(plan.austritte) + QStringLiteral(" Austritte"));
    lblVersetzungen->setText(QString::number(plan.versetzungen) + QStringLiteral(" Versetzungen"));
    lblSitzenbleiber->setText(QString::number(plan.sitzenbleiber) +
                              QStringLiteral(" bleiben in gleicher Klassen-OU"));
    lblInfoZielOU->setText(QString::number(m.PlanAnzahl) +
                           QStringLiteral(" User werden sich nach Abgleich in Ziel-OU befinden"));

    // planZeigen takes the records from Modul and only icons and notes from its arguments, so the
    // plan must already be stored; both lists run parallel to the records.
    s6.planZeigen(plan.bilder, plan.hinweise);
    lvAutosizeControl(s6.ListView1);
    ProgressBar1->hide();
    cmdBack->setFocus();
    m_geplant = true;
    // Comes after the list is filled, because the text sends the user to the ticks and notes in
    // the preview. Each of the three counts adds its part only when it is above 0, so a plan
    // without such cases brings no message.
    if (plan.unbestaetigt > 0 || plan.mehrdeutig > 0 || plan.doppelt > 0) {
        QString text;
        if (plan.unbestaetigt > 0)
            text += QString::number(plan.unbestaetigt) + QStringLiteral(" Einträge: ") +
                    AbgleichHinweisUnvollstaendig +
                    QStringLiteral(".\r\nSie werden erst nach Bestätigung (Haken in der Vorschau) "
                                   "bearbeitet.\r\n");
        if (plan.mehrdeutig > 0)
            text += QString::number(plan.mehrdeutig) + QStringLiteral(" Einträge: ") +
                    AbgleichHinweisMehrdeutig + QStringLiteral(".\r\n");
        if (plan.doppelt > 0)
            text += QString::number(plan.doppelt) + QStringLiteral(" Zeilen: ") + AbgleichHinweisDoppelt +
                    QStringLiteral(" (siehe Hinweis).\r\n");
        Meldung(text, MB::Exclamation, QStringLiteral("Abgleich"));
    }
}

void frmAbgleich_Info::cmdBack_Click()
{
    hide();
    // The plan outlives this window, since the records are in Modul and the rows in step 6. The
    // call after this one works with a window name and needs no member of the unloaded window.
    FensterRegister::entladen(this);
    FensterZeigen(QStringLiteral("frmAbgleichSchritt06"));
}

void frmAbgleich_Info::beimEntladen()
{
    // If the flag stayed set, planen would return at once in the next window and leave its labels
    // at their placeholder texts.
    Abgleich().PlanungErfolgt = false;
}
