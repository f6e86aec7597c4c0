#pragma once
// What the tests of the workstation windows share: a school in the embedded
// domain (users of class 7b, workstations of a room), the user chooser's
// hand-over, the result window's rows with their icons, and a fixed clock.

#include "app/frmProtokoll.h"
#include "app/userauswahl.h"
#include "core/state.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/shell/erreichbarkeit.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace stationtest {

inline const QString kDomaenenDn = QStringLiteral("DC=schule,DC=local");

// Creates an OU "7b" below the domain with the users (login = cn).
inline void UserAnlegen(const QStringList& logins)
{
    static int n = 0;
    const QString ou = QStringLiteral("OU=Klasse%1,").arg(++n) + kDomaenenDn;
    ObjektAnlegen(kDomaenenDn, QStringLiteral("organizationalUnit"), ou.section(QLatin1Char(','), 0, 0));
    for (const QString& l : logins)
        ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=") + l, l);
}

// Creates the workstations; those in `aus` are switched off.
inline void RechnerAnlegen(EingebetteteDomaene* fs, const QStringList& namen, const QStringList& aus = {})
{
    for (const QString& n : namen) {
        GELINGT(fs->rechnerAnlegen(n, Rechnerart::Arbeitsstation));
        if (aus.contains(n))
            GELINGT(fs->rechnerOnlineSetzen(n, false));
    }
}

// What the user chooser leaves when it is finished.
inline void Uebergeben(const QStringList& logins)
{
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;
}

// The result window's rows: the icon number, then the values.
inline QList<QStringList> Zeilen()
{
    QList<QStringList> l;
    auto* p = qobject_cast<frmProtokoll*>(FensterRegister::finden(QStringLiteral("frmProtokoll")));
    if (!p)
        return l;
    for (int i = 0; i < p->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* z = p->ListView1->topLevelItem(i);
        QStringList werte{QString::number(z->data(0, Qt::UserRole).toInt())};
        for (int s = 0; s < p->ListView1->columnCount(); ++s)
            werte << z->text(s);
        l << werte;
    }
    return l;
}

inline QStringList Spalten()
{
    auto* p = qobject_cast<frmProtokoll*>(FensterRegister::finden(QStringLiteral("frmProtokoll")));
    return p ? p->spaltenTitel() : QStringList();
}

// Answers like the embedded domain, and also for one computer it does not
// know (a computer that answers the ping but cannot be bound).
class AuchUnbekannt : public Erreichbarkeit {
public:
    AuchUnbekannt(Erreichbarkeit& echt, QString name) : m_echt(echt), m_name(std::move(name)) {}
    Antwort pruefen(const QString& host, QString* fehler) override
    {
        return host == m_name ? Antwort::Online : m_echt.pruefen(host, fehler);
    }

private:
    Erreichbarkeit& m_echt;
    QString m_name;
};

// 3 February 2025, 08:05:09, one second more at each call.
inline std::function<QDateTime()> FesteUhr()
{
    auto t = std::make_shared<QDateTime>(QDate(2025, 2, 3), QTime(8, 5, 9));
    return [t] {
        const QDateTime jetzt = *t;
        *t = t->addSecs(1);
        return jetzt;
    };
}

} // namespace stationtest
