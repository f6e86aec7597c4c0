#pragma once
// What the tests of the directory trees (main window, container picker) share:
// objects created by name, nodes found by key or DN, the node count, a
// configuration that is no first start, the main window shown, and the input
// box answered from a script.

#include "app/fenster.h"
#include "app/frmInputbox.h"
#include "app/frmMain.h"
#include "core/gui/listendateien.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace baumtest {

// The DN of the current directory's domain.
inline QString domaenenDn()
{
    return AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
}

// Creates the object below elternDn; its DN.
inline QString anlegen(const QString& elternDn, const char* klasse, const QString& rdn,
                       const QString& login = {})
{
    return ObjektAnlegen(elternDn, QString::fromLatin1(klasse), rdn, login).DistinguishedName();
}

inline QString ou(const QString& elternDn, const QString& name)
{
    return anlegen(elternDn, "organizationalUnit", QStringLiteral("OU=") + AdsDnEscapen(name));
}

inline QString user(const QString& elternDn, const QString& name, const QString& login)
{
    return anlegen(elternDn, "user", QStringLiteral("CN=") + AdsDnEscapen(name), login);
}

// Whether an object of that DN exists (the failure of the look-up forgotten).
inline bool gibtEs(const QString& dn)
{
    AdsObjekt o = AdsBinden(LdapPfad(dn));
    AdsFehlerLoeschen();
    return o.gueltig();
}

// The first node, depth first, for which passt holds.
inline QTreeWidgetItem* knotenSuchen(QTreeWidget* baum, const std::function<bool(const QString&)>& passt)
{
    QTreeWidgetItem* gefunden = nullptr;
    std::function<void(QTreeWidgetItem*)> gehen = [&](QTreeWidgetItem* k) {
        if (passt(k->data(0, Baumrolle::Schluessel).toString()))
            gefunden = k;
        for (int i = 0; i < k->childCount() && !gefunden; ++i)
            gehen(k->child(i));
    };
    for (int i = 0; i < baum->topLevelItemCount() && !gefunden; ++i)
        gehen(baum->topLevelItem(i));
    return gefunden;
}

// The node with that key (an ADsPath).
inline QTreeWidgetItem* knoten(QTreeWidget* baum, const QString& schluessel)
{
    return knotenSuchen(baum, [&](const QString& s) { return s == schluessel; });
}

// The node whose key names that DN, whatever the server part of the key.
inline QTreeWidgetItem* knotenZuDn(QTreeWidget* baum, const QString& dn)
{
    return knotenSuchen(baum, [&](const QString& s) {
        return s.compare(QStringLiteral("LDAP://") + dn, Qt::CaseInsensitive) == 0 ||
               s.endsWith(QLatin1Char('/') + dn, Qt::CaseInsensitive);
    });
}

inline int knotenAnzahl(QTreeWidget* baum)
{
    int n = 0;
    knotenSuchen(baum, [&n](const QString&) {
        ++n;
        return false;
    });
    return n;
}

// A configuration file that is no first start.
inline void konfiguriert(const TestDomaene& d)
{
    d.ordner.schreiben(QStringLiteral("Config/default.cfg"),
                       "Default-Konfigurationsdatei Kavrilon 2023 angelegt am 01.08.2023\r\n");
}

inline frmMain& hauptfenster()
{
    frmMain& m = Form<frmMain>();
    m.zeigen();
    return m;
}

// Handles the next prompts in order, each when its box is there.
inline void boxen(QList<std::function<void(frmInputbox*)>> schritte)
{
    if (schritte.isEmpty())
        return;
    QTimer::singleShot(0, [schritte] {
        auto* box = qobject_cast<frmInputbox*>(FensterRegister::finden(QStringLiteral("frmInputbox")));
        auto rest = schritte;
        const auto schritt = rest.takeFirst();
        boxen(rest);
        if (box)
            schritt(box);
    });
}

// Answers the next prompts in order; "<Abbruch>" presses cancel, "<Rahmen>"
// closes the box by its frame.
inline void eingaben(const QStringList& antworten)
{
    QList<std::function<void(frmInputbox*)>> schritte;
    for (const QString& a : antworten)
        schritte << [a](frmInputbox* box) {
            if (a == u"<Abbruch>") {
                box->cmdZurueck->click();
            } else if (a == u"<Rahmen>") {
                box->close();
            } else {
                box->txtInput->setText(a);
                box->cmdWeiter->click();
            }
        };
    boxen(schritte);
}

} // namespace baumtest
