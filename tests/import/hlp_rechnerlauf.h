#pragma once
// What the computer-account tests share on every backend: a run of the window
// with its confirmation answered, the rows and caption of the result window,
// and the attributes of a created computer.

#include "app/frmErgebnis.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmAutogenerierungPCs.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

struct Rechnerlauf {
    QString titel;              // caption of the result window
    QList<QStringList> zeilen;  // name, status, message
    bool fensterOffen = false;  // frmAutogenerierungPCs still loaded
};

inline Rechnerlauf RechnerlaufStarten(const QString& container, const QString& praefix, const QString& von,
                                      const QString& bis, const QString& beschreibung = {},
                                      const QString& standort = {})
{
    frmAutogenerierungPCs& f = Form<frmAutogenerierungPCs>();
    f.txtContainer->setText(container);
    f.txtPraefix->setText(praefix);
    f.txtVon->setText(von);
    f.txtBis->setText(bis);
    f.txtBeschreibung->setText(beschreibung);
    f.txtStandort->setText(standort);
    f.cmdRechnerAnlegen->click();
    Rechnerlauf l;
    l.fensterOffen = FensterRegister::finden(QStringLiteral("frmAutogenerierungPCs")) != nullptr;
    if (auto* e = qobject_cast<frmErgebnis*>(FensterRegister::finden(QStringLiteral("frmErgebnis")))) {
        l.titel = e->windowTitle();
        for (int i = 0; i < e->ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* z = e->ListView1->topLevelItem(i);
            l.zeilen << QStringList{z->text(0), z->text(1), z->text(2)};
        }
    }
    return l;
}

// The stored attributes of the computer `name` below the container's DN.
inline QVariantMap RechnerLesen(const QString& containerDn, const QString& name)
{
    AdsObjekt r = AdsBinden(QStringLiteral("LDAP://CN=") + AdsDnEscapen(name) + u',' + containerDn);
    QVariantMap m;
    if (!r.gueltig())
        return m;
    for (const char* a : {"sAMAccountName", "userAccountControl", "description", "location"}) {
        const QVariant v = r.Get(QLatin1String(a));
        if (v.isValid())
            m.insert(QLatin1String(a), v.typeId() == QMetaType::QVariantList ? v.toList().value(0) : v);
    }
    AdsFehlerLoeschen();
    return m;
}
