// The frame every page save of the user editor runs in: the loaded user,
// wait cursor and wait window, the page's steps, the final message.

#include "app/frmGeduld.h"
#include "core/meldung.h"
#include "users/frmUserEditieren.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

void Speicherlauf::pruefen(AdsObjekt& objekt)
{
    const AdsFehler f = objekt.Fehler();
    objekt.FehlerLoeschen();
    fehler(f.ok() ? AdsLetzterFehler() : f);
}

void Speicherlauf::fehler(const AdsFehler& f)
{
    m_fehlgeschlagen = true;
    m_letzter = f;
}

void Speicherlauf::fortschritt(int wert)
{
    if (QWidget* w = FensterRegister::finden(QStringLiteral("frmGeduld")))
        static_cast<frmGeduld*>(w)->ProgressBar1->setValue(wert);
}

void frmUserEditieren::SpeicherRahmen(int nachFenster,
                                      const std::function<void(AdsObjekt&, Speicherlauf&)>& schritte, int vorBinden)
{
    Speicherlauf lauf;
    AdsFehlerLoeschen();
    // The user this window loaded: the main window's selection may have moved
    // on since, and one user's page must never land on another object.
    const QString pfad = lblADsPath->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.ProgressBar1->setMaximum(5);
    if (vorBinden > 0)
        lauf.fortschritt(vorBinden);
    AdsObjekt ldap = AdsBinden(pfad);
    const bool gebunden = ldap.gueltig();
    if (!gebunden)
        lauf.pruefen(ldap);
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Speichere: ") + pfad.left(40) + QStringLiteral(" ..."));
    if (nachFenster > 0)
        lauf.fortschritt(nachFenster);
    if (gebunden)
        schritte(ldap, lauf);
    QApplication::restoreOverrideCursor();
    geduld.hide();
    // Without the object its name is unknown: the failure is still reported.
    const QString name = gebunden ? ldap.Name() : QString();
    if (!lauf.fehlgeschlagen())
        Meldung(QStringLiteral("User ") + name + QStringLiteral(" erfolgreich gespeichert!"), MB::OK);
    else
        Meldung(QStringLiteral("Fehler beim Speichern des Users ") + name + QStringLiteral(" aufgetreten!") +
                    QStringLiteral("\n\n") + lauf.letzterFehler().text,
                MB::Critical, QStringLiteral("Fehler!"));
}
