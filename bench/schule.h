#pragma once
// What the tree benchmarks share: a school of class OUs with users in the
// embedded domain, silent message boxes and a node count of a tree.

#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"

#include <QElapsedTimer>
#include <QList>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

// Message boxes are answered without a dialog.
class StilleMeldungen : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int, const QString&) override { return MB::AntwortNo; }
};

inline int knotenAnzahl(const QTreeWidget* baum)
{
    int n = 0;
    std::function<void(const QTreeWidgetItem*)> zaehlen = [&](const QTreeWidgetItem* k) {
        ++n;
        for (int i = 0; i < k->childCount(); ++i)
            zaehlen(k->child(i));
    };
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        zaehlen(baum->topLevelItem(i));
    return n;
}

// 5a ... 10d and beyond: year and letter.
inline QString klasse(int k)
{
    return QStringLiteral("%1%2").arg(5 + k / 26).arg(QChar(u'a' + k % 26));
}

// OU=Schueler below the domain with the class OUs and the users spread over them.
inline void SchuleAnlegen(const QString& domaene, int anzahlUser, int anzahlOus)
{
    QElapsedTimer t;
    t.start();
    AdsObjekt schueler =
        AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    schueler.SetInfo();
    QList<AdsObjekt> klassen;
    for (int k = 0; k < anzahlOus; ++k) {
        AdsObjekt ou = schueler.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse(k));
        ou.SetInfo();
        klassen << AdsBinden(ou.ADsPath());
    }
    for (int i = 0; i < anzahlUser; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt u = klassen[i % anzahlOus].Create(QStringLiteral("user"),
                                                    QStringLiteral("CN=Nachname%1\\, Vorname").arg(i));
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.SetInfo();
    }
    std::printf("Eingebettete Domäne: %d User in %d OUs angelegt (%lld ms)\n", anzahlUser, anzahlOus,
                static_cast<long long>(t.elapsed()));
}

// The folder as program folder with the embedded directory, the school of
// SchuleAnlegen in it; false (said on stderr) when the domain is unreachable.
inline bool EingebetteteSchule(const QString& ordner, int anzahlUser, int anzahlOus)
{
    ProgrammpfadSetzen(ordner);
    AdsBackendSetzen(nullptr);
    const QString domaene = AdsNamespaceLdap().value(0);
    if (domaene.isEmpty()) {
        std::fprintf(stderr, "Domäne nicht erreichbar: %s\n", qPrintable(AdsLetzterFehler().text));
        return false;
    }
    SchuleAnlegen(domaene, anzahlUser, anzahlOus);
    return true;
}
