/*
 * Sets up a throwaway embedded domain in a temporary folder and resolves the two test accounts
 * without any directory behind them. The constructor builds the domain first, then the folder and
 * its share, and last makes its trustee checker the active one. That checker is shared state
 * beyond the object: the destructor takes it away again, so two environments alive at once would
 * disturb each other. The overrides return the fixed names and hand the calls to the domain.
 */
#pragma once
// The embedded domain prepared for the file-server tests: DC01 with an empty
// share "Daten" on D:\Daten, and the accounts SCHULE\ab12 and SCHULE\cd34
// known through the trustee hook.

#include "hlp_vertrag.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class EingebetteteUmgebung : public VertragsUmgebung {
public:
    static inline const QString DomaenenSid = QStringLiteral("S-1-5-21-111-222-333");

    EingebetteteUmgebung()
    {
        domaene = std::make_unique<EingebetteteDomaene>(tmp.path() + QStringLiteral("/Domaene"));
        GELINGT(domaene->standardAnlegen());
        ORDNER_DA(domaene->ordnerErstellen(QStringLiteral("D:\\Daten"), QStringLiteral("DC01")));
        GELINGT(domaene->freigabeAnlegen(
            QStringLiteral("DC01"),
            Freigabe{QStringLiteral("Daten"), QStringLiteral("D:\\Daten"), {}, -1, 0}));
        auto pruefer = std::make_shared<StandardTrusteePruefer>(QStringLiteral("SCHULE"), DomaenenSid);
        pruefer->hookSetzen([](const QString& t) -> std::optional<TrusteeInfo> {
            const QStringList namen{QStringLiteral("ab12"), QStringLiteral("cd34")};
            for (int i = 0; i < namen.size(); ++i) {
                // The first account gets the SID ending in -1105, the second -1106; sid() spells
                // out the same two endings and must change with this.
                const QString sid = DomaenenSid + QStringLiteral("-%1").arg(1105 + i);
                const QString name = t.section(QLatin1Char('\\'), -1);
                const QString vorne =
                    t.contains(QLatin1Char('\\')) ? t.section(QLatin1Char('\\'), 0, 0) : QString();
                // "schule\AB12" and plain "ab12" both match, while "ANDERE\ab12" has a foreign
                // prefix and falls through to nullopt.
                if (t == sid ||
                    (name.compare(namen[i], Qt::CaseInsensitive) == 0 &&
                     (vorne.isEmpty() || vorne.compare(QStringLiteral("SCHULE"), Qt::CaseInsensitive) == 0)))
                    return TrusteeInfo{sid, QStringLiteral("SCHULE\\") + namen[i]};
            }
            return std::nullopt;
        });
        TrusteePrueferSetzen(pruefer);
    }
    ~EingebetteteUmgebung() override { TrusteePrueferSetzen(nullptr); }

    Dateiserver& fs() override { return *domaene; }
    QString server() const override { return QStringLiteral("DC01"); }
    QString laufwerk() const override { return QStringLiteral("D:"); }
    QString basis() const override { return QStringLiteral("\\\\DC01\\Daten"); }
    QString basisLokal() const override { return QStringLiteral("D:\\Daten"); }
    QString unbekannterServer() const override { return QStringLiteral("SRV99"); }
    QString konto(int n) const override
    {
        return n == 1 ? QStringLiteral("SCHULE\\ab12") : QStringLiteral("SCHULE\\cd34");
    }
    QString sid(int n) const override
    {
        return DomaenenSid + (n == 1 ? QStringLiteral("-1105") : QStringLiteral("-1106"));
    }
    bool sperren(const QString& pfad, bool an) override { return domaene->sperren(pfad, an).ok(); }
    bool verknuepfen(const QString& link, const QString& ziel) override
    {
        // QFile::link takes the existing target first and the new link second, the reverse of this
        // method's parameters.
        return QFile::link(domaene->ordnerAufPlatte(ziel, server()), domaene->ordnerAufPlatte(link, server()));
    }

    // Declared before domaene so that it is destroyed after it: the domain lets go of its files
    // before the folder is removed.
    QTemporaryDir tmp;
    std::unique_ptr<EingebetteteDomaene> domaene;
};
