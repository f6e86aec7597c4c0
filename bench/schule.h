#pragma once
// What the tree benchmarks share: a school of class OUs with users in the
// embedded domain, silent message boxes and a node count of a tree.

#include "../tests/support/schulgenerator.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schritt.h"

#include <QElapsedTimer>
#include <QList>
#include <QSet>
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
    SCHRITT(schueler.SetInfo());
    QList<AdsObjekt> klassen;
    for (int k = 0; k < anzahlOus; ++k) {
        AdsObjekt ou =
            schueler.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse(k));
        SCHRITT(ou.SetInfo());
        klassen << AdsBinden(ou.ADsPath());
    }
    // KAV_BENCH_SCHULE=realistisch: the names of the realistic school of the
    // tests (umlauts, Turkish, Polish and Vietnamese letters, apostrophes,
    // long double names, namesakes) instead of numbered ones.
    const bool realistisch = qEnvironmentVariable("KAV_BENCH_SCHULE") == QLatin1String("realistisch");
    QList<SchulSchueler> namen;
    if (realistisch)
        for (const SchulSchueler& p : SchuleErzeugen(false).schueler)
            if (!p.klasse.isEmpty() && p.nachname.size() <= 64)
                namen << p;
    QSet<QString> cns;
    for (int i = 0; i < anzahlUser; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        QString cn = QStringLiteral("Nachname%1, Vorname").arg(i);
        if (realistisch) {
            const SchulSchueler& p = namen.at(i % namen.size());
            cn = p.nachname + QStringLiteral(", ") + p.vorname;
            for (int n = 2; cns.contains(QString::number(i % anzahlOus) + u'/' + cn.toLower()); ++n)
                cn = p.nachname + QStringLiteral(", ") + p.vorname + QStringLiteral(" %1").arg(n);
            cns.insert(QString::number(i % anzahlOus) + u'/' + cn.toLower());
        }
        AdsObjekt u =
            klassen[i % anzahlOus].Create(QStringLiteral("user"), QStringLiteral("CN=") + AdsDnEscapen(cn));
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (realistisch) {
            const SchulSchueler& p = namen.at(i % namen.size());
            u.Put(QStringLiteral("sn"), p.nachname);
            u.Put(QStringLiteral("givenName"), p.vorname);
            u.Put(QStringLiteral("displayName"), p.vorname + u' ' + p.nachname);
        }
        SCHRITT(u.SetInfo());
    }
    std::printf("Eingebettete Domäne: %d User in %d OUs angelegt%s (%lld ms)\n", anzahlUser, anzahlOus,
                realistisch ? " (Namen der realistischen Schule)" : "", static_cast<long long>(t.elapsed()));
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
