#pragma once
// The domain the group tests work in, one data row each: the embedded one
// with an OU "Gruppen", or an OU of the test's own on the Samba domain
// controller of the test script. Names get a suffix there, since account
// names are unique in the whole domain.

#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/adsnamen.h"
#include "support/sambatest.h"
#include "support/testdomaene.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

struct Gruppenumgebung {
    std::unique_ptr<TestDomaene> eingebettet;
    std::unique_ptr<SambaTest> samba;
    QString containerDn;
    QString suffix;

    MeldungsSkript& skript() { return eingebettet ? eingebettet->meldungen : *samba->meldungen; }
    TestProgrammordner& programm() { return eingebettet ? eingebettet->ordner : *samba->ordner; }
    QString container() const { return LdapPfad(containerDn); }
    QString n(const QString& name) const { return name + suffix; }
};

// The column "art" with the rows "eingebettet" and "samba".
inline void GruppenBackends()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("eingebettet") << QStringLiteral("eingebettet");
    QTest::newRow("samba") << QStringLiteral("samba");
}

// The domain of that kind: "samba" an OU ou of its own on the Samba DC (with
// the debug log when asked), else the embedded one; nullptr when the OU
// cannot be made.
inline std::unique_ptr<Gruppenumgebung> GruppenumgebungHerstellen(const QString& art, const QString& ou,
                                                                  bool debuglog)
{
    auto u = std::make_unique<Gruppenumgebung>();
    if (art == u"samba") {
        u->samba = std::make_unique<SambaTest>(SambaOptionen{.ou = ou, .debuglog = debuglog});
        if (!u->samba->ok())
            return nullptr;
        u->containerDn = u->samba->ouDn();
        u->suffix = QStringLiteral("-") + QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    } else {
        u->eingebettet = std::make_unique<TestDomaene>();
        const QString wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        u->containerDn = ObjektAnlegen(wurzel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"))
                             .DistinguishedName();
    }
    return u;
}

// The current row's domain in u (see GruppenumgebungHerstellen); false when
// the row is skipped: no DC, or the OU is missing.
inline bool GruppenumgebungVorbereiten(std::unique_ptr<Gruppenumgebung>& u, const QString& ou, bool debuglog)
{
    QFETCH(QString, art);
    if (art == u"samba" && !SambaVerfuegbar())
        return false;
    u = GruppenumgebungHerstellen(art, ou, debuglog);
    return u != nullptr;
}
