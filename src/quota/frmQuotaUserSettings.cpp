/*
 * Builds a window for one account's disk-quota entry on one volume and writes back a changed limit
 * and warning level. The constructor creates the controls and connects the buttons; fuellen then
 * reads the entry, fills the fields and shows the window, so it has to run before cmdOK_Click.
 * Volume and account are kept nowhere but in the labels lblLaufwerk and lblUser, from which
 * cmdOK_Click takes them again. The two option buttons decide whether the number fields can be
 * used, and saving goes by the same choice. Saving and cancelling both end by unloading the
 * window.
 */
#include "quota/frmQuotaUserSettings.h"

#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "directory/quotabenutzer.h"
#include "quota/quotabilder.h"
#include "core/quotaregeln.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each lamp is drawn once here and starts hidden; fuellen shows the one that fits the entry.
// Picture and label are both 32 pixels, so nothing is scaled or cut.
QLabel* marke(QWidget* eltern, const char* name, int bild)
{
    QLabel* l = Beschriftung(eltern, name, QString());
    l->setPixmap(QuotaMarke(bild, 32));
    l->setFixedSize(32, 32);
    l->hide();
    return l;
}

// Changes a copy of the label's font and sets it back, as QWidget::font() cannot be edited in
// place. It returns the same label so that it can wrap the creating call.
QLabel* fett(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmQuotaUserSettings::frmQuotaUserSettings()
{
    setObjectName(QStringLiteral("frmQuotaUserSettings"));
    setWindowTitle(QStringLiteral("Diskquota Einstellungen für ..."));

    QLabel* kopf = fett(Beschriftung(this, "lblHeader", QStringLiteral("Diskquota User bearbeiten")));
    QFont f = kopf->font();
    // Scaled from the font in use instead of set to a fixed size: 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);

    lblLaufwerk = fett(Beschriftung(this, "lblLaufwerk", QString()));
    // The placeholder stands only until fuellen puts the account name here; cmdOK_Click uses this
    // text as the login, so the label must hold the bare name.
    lblUser = fett(Beschriftung(this, "lblUser", QStringLiteral("%Username%")));
    lblQuotaUsed = Beschriftung(this, "lblQuotaUsed", QString());
    lblQuotaRemaining = Beschriftung(this, "lblQuotaRemaining", QString());
    picGruen = marke(this, "picGruen", QuotaBild::Gruen);
    picGelb = marke(this, "picGelb", QuotaBild::Gelb);
    picRot = marke(this, "picRot", QuotaBild::Rot);
    optDiskUsage[0] = Option(this, "optDiskUsage(0)", QStringLiteral("Plattenplatz &nicht beschränken"));
    optDiskUsage[1] = Option(this, "optDiskUsage(1)", QStringLiteral("&Plattenplatz beschränken auf:"));
    txtLimitDiskSpace = Textfeld(this, "txtLimitDiskSpace");
    txtWarningLevel = Textfeld(this, "txtWarningLevel");
    for (QLineEdit* t : {txtLimitDiskSpace, txtWarningLevel}) {
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(110);
    }
    cmdOK = Benannt(new QPushButton(QStringLiteral("Eintrag speichern"), this), "cmdOK");
    cmdCancel = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "cmdCancel");
    // In a Qt dialog, Enter presses an auto-default button; switched off, Enter in a number field
    // neither saves nor cancels.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* wer = new QGridLayout;
    wer->addWidget(Beschriftung(this, "lblLaufwerkText", QStringLiteral("Laufwerk:")), 0, 0);
    wer->addWidget(lblLaufwerk, 0, 1);
    wer->addWidget(Beschriftung(this, "lblUserText", QStringLiteral("User:")), 1, 0);
    wer->addWidget(lblUser, 1, 1);
    wer->addWidget(Beschriftung(this, "lblUsedText", QStringLiteral("Plattenplatz verbraucht:")), 2, 0);
    wer->addWidget(lblQuotaUsed, 2, 1);
    wer->addWidget(Beschriftung(this, "lblRemainingText", QStringLiteral("Restquota noch frei:")), 3, 0);
    wer->addWidget(lblQuotaRemaining, 3, 1);
    wer->setColumnStretch(1, 1);
    // Qt layouts give hidden widgets no room, so the single visible lamp sits at the top whichever
    // it is, and the stretch takes the rest.
    auto* bilder = new QVBoxLayout;
    bilder->addWidget(picGruen);
    bilder->addWidget(picGelb);
    bilder->addWidget(picRot);
    bilder->addStretch(1);
    auto* stand = new QHBoxLayout;
    stand->addLayout(wer, 1);
    stand->addLayout(bilder);

    auto* grenzen = new QGridLayout;
    grenzen->addWidget(optDiskUsage[0], 0, 0, 1, 3);
    grenzen->addWidget(optDiskUsage[1], 1, 0);
    grenzen->addWidget(txtLimitDiskSpace, 1, 1);
    grenzen->addWidget(Beschriftung(this, "lblMB1", QStringLiteral("MB")), 1, 2);
    auto* warnung = Beschriftung(this, "lblWarnschwelle", QStringLiteral("Warnschwelle setzen auf:"));
    warnung->setIndent(22);
    grenzen->addWidget(warnung, 2, 0);
    grenzen->addWidget(txtWarningLevel, 2, 1);
    grenzen->addWidget(Beschriftung(this, "lblMB2", QStringLiteral("MB")), 2, 2);
    // Column 3 holds no widget; it takes the spare width so that the fields and their "MB" stay
    // together on the left.
    grenzen->setColumnStretch(3, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdCancel);
    knoepfe->addWidget(cmdOK);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(kopf);
    gesamt->addSpacing(6);
    gesamt->addLayout(stand);
    gesamt->addSpacing(10);
    gesamt->addLayout(grenzen);
    gesamt->addStretch(1);
    gesamt->addLayout(knoepfe);
    resize(460, 330);

    // The clicked signal comes from the user's click and not from setChecked, so fuellen has to
    // set the state of the fields itself.
    connect(optDiskUsage[0], &QRadioButton::clicked, this, [this] { optDiskUsage_Click(0); });
    connect(optDiskUsage[1], &QRadioButton::clicked, this, [this] { optDiskUsage_Click(1); });
    connect(cmdOK, &QPushButton::clicked, this, &frmQuotaUserSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQuotaUserSettings::cmdCancel_Click);
}

void frmQuotaUserSettings::fuellen(const QString& wurzel, const QString& anmeldename)
{
    // The marks and fields are cleared first, so nothing of an earlier account remains when the
    // new one has no entry.
    picGruen->hide();
    picRot->hide();
    picGelb->hide();
    setWindowTitle(QStringLiteral("Diskquotas für ") + anmeldename);
    lblLaufwerk->setText(wurzel);
    lblUser->setText(anmeldename);
    for (QLabel* l : {lblQuotaUsed, lblQuotaRemaining})
        l->clear();
    txtLimitDiskSpace->clear();
    txtWarningLevel->clear();
    // An account the volume has no entry for still opens the window; saving then fails.
    const std::optional<QuotaEintrag> e = QuotaBenutzerLesen(wurzel, anmeldename);
    // Without an entry a default-built QuotaBenutzerAnzeige stands in, so the option and field
    // state below are set in either case, while the figures and the lamp need a real entry.
    const QuotaBenutzerAnzeige a = e ? QuotaBenutzerAnzeigeBerechnen(double(e->belegt), e->limit, e->warnung)
                                     : QuotaBenutzerAnzeige{};
    if (e) {
        lblQuotaUsed->setText(a.verbraucht);
        txtLimitDiskSpace->setText(a.limitFeld);
        txtWarningLevel->setText(a.warnungFeld);
        lblQuotaRemaining->setText(a.rest);
        (a.bild == QuotaBild::Rot ? picRot : a.bild == QuotaBild::Gelb ? picGelb : picGruen)->show();
    }
    // Index 0 is "no limit" and index 1 "limit to"; the lines below bring the fields into the same
    // state as optDiskUsage_Click would.
    OptionSetzen(optDiskUsage[a.unbegrenzt ? 0 : 1], true);
    if (a.unbegrenzt) {
        txtLimitDiskSpace->clear();
        txtWarningLevel->clear();
    }
    txtLimitDiskSpace->setEnabled(!a.unbegrenzt);
    txtWarningLevel->setEnabled(!a.unbegrenzt);
    zeigen();
}

// Choosing "no limit" empties both fields as well as disabling them. Going back to the limit
// option enables them empty; the earlier numbers are not put back.
void frmQuotaUserSettings::optDiskUsage_Click(int index)
{
    if (index == 0) {
        txtLimitDiskSpace->clear();
        txtWarningLevel->clear();
    }
    txtLimitDiskSpace->setEnabled(index == 1);
    txtWarningLevel->setEnabled(index == 1);
}

void frmQuotaUserSettings::cmdOK_Click()
{
    const QString wurzel = lblLaufwerk->text();
    const QString login = lblUser->text();
    bool ok = true;
    // Both values start as "no limit", so with option 0 checked they are written as they are and
    // the fields are not read.
    double limit = KeinQuotaLimit;
    double warnung = KeinQuotaLimit;
    if (!optDiskUsage[0]->isChecked()) {
        // The fields are read in the format they are shown in ("1.000" is 1,000 MB);
        // an empty warning level field means no warning level, as it is shown.
        const std::optional<double> mbLimit = QuotaZahlLesen(txtLimitDiskSpace->text());
        const std::optional<double> mbWarnung = QuotaZahlLesen(txtWarningLevel->text());
        // Both texts must be readable as numbers. If one is not, nothing is written and the error
        // message below appears, the same one as for a failed write.
        ok = mbLimit && mbWarnung;
        if (ok) {
            limit = QuotaBytesAusMB(*mbLimit);
            warnung = txtWarningLevel->text().trimmed().isEmpty() ? KeinQuotaLimit : QuotaBytesAusMB(*mbWarnung);
        }
    }
    if (ok)
        ok = QuotaBenutzerSetzen(wurzel, login, limit, warnung).ok();
    if (ok)
        Meldung(QStringLiteral("Diskquota für User ") + login + QStringLiteral(" erfolgreich gesetzt!"),
                MB::Information, QString());
    else
        Meldung(QStringLiteral("Fehler beim Setzen der Speicherbegrenzung für User ") + login +
                    QStringLiteral(" aufgetreten!"),
                MB::Critical, QStringLiteral("Fehler!"));
    // Runs after success and failure alike, and last, after the message; another try means opening
    // the window again.
    FensterRegister::entladen(this);
}

void frmQuotaUserSettings::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}
