#pragma once
// What the tests of the user chooser and the bulk frame share: a small school
// in the embedded domain (class OUs with users of mixed-case logins, a
// computer and a group inside an OU, an OU with a computer only, a user in
// the domain root, a group with members), the chooser opened, and nodes and
// found lists read back.

#include "baumtest.h"

#include "app/auswahlbaum.h"
#include "app/frmUserAuswahlSammel.h"
#include "core/state.h"
#include "support/gelingt.h"

#include <QListWidget>
#include <QStringList>
#include <QTest>

namespace auswahltest {

struct Schule {
    QString dn, schueler, k5a, k5b, ag, leer;
    QString anton, berta, zeno, carl, rootUser, rechner, gruppeInOu, lehrer;
    Schule()
    {
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        dn = baumtest::domaenenDn();
        schueler = baumtest::ou(dn, QStringLiteral("Schueler"));
        k5a = baumtest::ou(schueler, QStringLiteral("5a"));
        k5b = baumtest::ou(schueler, QStringLiteral("5b"));
        anton = baumtest::user(k5a, QStringLiteral("Anton Albers"), QStringLiteral("Anton"));
        rechner = baumtest::anlegen(k5a, "computer", QStringLiteral("CN=PC5A01"), QStringLiteral("PC5A01$"));
        berta = baumtest::user(k5a, QStringLiteral("berta Brandt"), QStringLiteral("berta"));
        gruppeInOu =
            baumtest::anlegen(k5a, "group", QStringLiteral("CN=Klasse5a"), QStringLiteral("Klasse5a"));
        ag = baumtest::ou(k5a, QStringLiteral("AG"));
        zeno = baumtest::user(k5b, QStringLiteral("Zeno Zander"), QStringLiteral("Zeno"));
        carl = baumtest::user(k5b, QStringLiteral("carl Conrad"), QStringLiteral("carl"));
        leer = baumtest::ou(dn, QStringLiteral("Geraete"));
        baumtest::anlegen(leer, "computer", QStringLiteral("CN=PC01"), QStringLiteral("PC01$"));
        rootUser = baumtest::user(dn, QStringLiteral("Wurzel Wanda"), QStringLiteral("wanda"));
        lehrer = baumtest::anlegen(dn, "group", QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        AdsObjekt g = AdsBinden(LdapPfad(lehrer));
        GELINGT(g.Add(LdapPfad(berta)));
        GELINGT(g.Add(LdapPfad(zeno)));
    }
};

inline frmUserAuswahlSammel& chooser()
{
    frmUserAuswahlSammel& f = Form<frmUserAuswahlSammel>();
    f.zeigen();
    return f;
}

inline QStringList texte(const QListWidget* l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text();
    return aus;
}

inline QListWidgetItem* eintrag(QListWidget* l, const QString& text)
{
    const auto treffer = l->findItems(text, Qt::MatchExactly);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

// Ticks (or clears) the node of the DN as a click on its box does.
inline void haken(QTreeWidget* baum, const QString& dn, bool an = true)
{
    QTreeWidgetItem* k = baumtest::knotenZuDn(baum, dn);
    QVERIFY2(k, qPrintable(dn));
    k->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
}

inline bool angehakt(QTreeWidget* baum, const QString& dn)
{
    QTreeWidgetItem* k = baumtest::knotenZuDn(baum, dn);
    return k && k->checkState(0) == Qt::Checked;
}

// The keys of the node's children in order.
inline QStringList kinder(QTreeWidgetItem* k)
{
    QStringList aus;
    for (int i = 0; k && i < k->childCount(); ++i)
        aus << k->child(i)->data(0, Baumrolle::Schluessel).toString();
    return aus;
}

} // namespace auswahltest
