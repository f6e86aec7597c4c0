#pragma once
// A school's embedded domain for the setup wizard: the domain SCHULE
// (DC=schule,DC=local) with the domain controller DC01 and the member server
// FS01 (drives C and D, listed among the servers of the site), the wizard's
// and the app's windows entered by name, and helpers that answer a modal
// window (input box, picker) once it is open.

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/state.h"
#include "settings/settings.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace einrichtung {

inline const QString D = QStringLiteral("DC=schule,DC=local");
inline const QString Sites = QStringLiteral("CN=Servers,CN=Default-First-Site-Name,CN=Sites,CN=Configuration,") + D;

struct Schule : TestDomaene {
    explicit Schule(bool mitFs01 = true)
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        AppFensterEintragen();
        SettingsFensterEintragen();
        if (mitFs01) {
            GELINGT(fs->rechnerAnlegen(QStringLiteral("FS01"), Rechnerart::Server,
                                       {QStringLiteral("C"), QStringLiteral("D")}));
            ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=FS01"));
        }
    }
    ~Schule() { FensterRegister::alleEntladen(); }

    QStringList texte() const { return meldungen.texte(); }
};

// Runs `tun` with the window of that name once it is shown (a modal window
// opened by the code under test); gives up after five seconds.
inline void beiFenster(const QString& name, std::function<void(QWidget*)> tun)
{
    auto* t = new QTimer;
    t->setInterval(10);
    auto* zaehler = new int(0);
    QObject::connect(t, &QTimer::timeout, [t, name, tun, zaehler] {
        QWidget* w = FensterRegister::finden(name);
        if ((w && w->isVisible()) || ++*zaehler > 500) {
            t->stop();
            t->deleteLater();
            delete zaehler;
            if (w && w->isVisible())
                tun(w);
        }
    });
    t->start();
}

// Answers the next input box with the text (or cancels it when `abbrechen`).
inline void eingeben(const QString& text, bool abbrechen = false)
{
    beiFenster(QStringLiteral("frmInputbox"), [text, abbrechen](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(text);
        w->findChild<QPushButton*>(abbrechen ? QStringLiteral("cmdZurueck") : QStringLiteral("cmdWeiter"))->click();
    });
}

inline QList<QStringList> zeilen()
{
    return Form<frmProtokoll>().zeilenWerte();
}

} // namespace einrichtung
