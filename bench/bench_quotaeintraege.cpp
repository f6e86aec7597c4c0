// The quota entries list of a volume on the embedded domain: 5,000 pupils
// (the number may be given as the first argument), each with a home folder
// on DC01 D:\Homes holding a file the pupil owns and a quota entry on D:.
// Prints the time the layer takes to list the entries and the time the
// entries window takes to read them into its list, with entries per second.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/bench_quotaeintraege
#include "benchumgebung.h"

#include "app/fenster.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "quota/frmQuotaEntries.h"
#include "schritt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 5000, 10);
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path(), true))
        return 1;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();

    QElapsedTimer t;
    t.start();
    const QString schuelerOu = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=Schueler"));
    if (schuelerOu.isEmpty())
        return 1;
    AdsObjekt ou = AdsBinden(schuelerOu);
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc));
    QuotaEinstellungen v;
    v.status = 2;
    v.standardLimit = 500 * 1048576.0;
    v.standardWarnung = 400 * 1048576.0;
    SCHRITT(fs.quotaEinstellungenSetzen(dc, QStringLiteral("D:"), v));
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return 1;
        }
        const QString konto = Modul.Domaene + u'\\' + login;
        const QString home = QStringLiteral("D:\\Homes\\") + login;
        SCHRITT(fs.ordnerErstellen(home, dc));
        SCHRITT(
            fs.dateiSchreiben(home + QStringLiteral("\\Referat.docx"), QByteArray(2000 + i % 1000, 'x'), dc));
        SCHRITT(fs.besitzerSetzen(home, konto, true, dc));
        if (!fs.quotaEintragAnlegen(dc, QStringLiteral("D:"), konto).ok()) {
            std::fprintf(stderr, "Quota %s\n", qPrintable(login));
            return 1;
        }
    }
    std::printf("%d User mit Home und Quotaeintrag auf D: angelegt: %lld ms\n", anzahl,
                static_cast<long long>(t.elapsed()));

    t.restart();
    const QList<QuotaEintrag> liste = fs.quotaEintraege(dc, QStringLiteral("D:"));
    const qint64 schicht = t.elapsed();
    std::printf("Dateiserver-Schicht: %lld Einträge in %lld ms (%.0f Einträge/s)\n",
                static_cast<long long>(liste.size()), static_cast<long long>(schicht),
                schicht > 0 ? liste.size() * 1000.0 / schicht : 0.0);

    frmQuotaEntries& f = Form<frmQuotaEntries>();
    t.restart();
    f.QuotaEintraegeEinlesen(QStringLiteral("d:\\"));
    const qint64 fenster = t.elapsed();
    const int zeilen = f.lv1->topLevelItemCount();
    std::printf("Einträge-Liste (frmQuotaEntries) d:\\: %d Einträge in %lld ms (%.0f Einträge/s); "
                "Ziel: lesbar ohne Minuten Wartezeit\n",
                zeilen, static_cast<long long>(fenster), fenster > 0 ? zeilen * 1000.0 / fenster : 0.0);
    FensterRegister::alleEntladen();
    return zeilen == anzahl ? 0 : 1;
}
