// Deleting users on the embedded domain: 1,000 pupils (the number may be
// given as the first argument), each with a home folder on its hidden share
// and two profile folders, deleted as one list with every option ticked.
#include "benchumgebung.h"

#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "directory/userloeschen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Answers every question with Yes, every message with OK.
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();

    QElapsedTimer t;
    t.start();
    const QString klassenOu = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=7a"));
    if (klassenOu.isEmpty())
        return 1;
    AdsObjekt klasse = AdsBinden(klassenOu);
    fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc);
    fs.ordnerErstellen(QStringLiteral("D:\\Profile"), dc);
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0});
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        const QString home = QStringLiteral("D:\\Homes\\") + login;
        fs.ordnerErstellen(home, dc);
        fs.dateiSchreiben(home + QStringLiteral("\\Referat.docx"), QByteArray(2000, 'x'), dc);
        fs.freigabeAnlegen(dc, Freigabe{login + u'$', home, {}, -1, 0});
        for (const char* v : {"", ".V6"}) {
            const QString p = QStringLiteral("D:\\Profile\\") + login + QLatin1String(v);
            fs.ordnerErstellen(p, dc);
            fs.dateiSchreiben(p + QStringLiteral("\\NTUSER.DAT"), QByteArray(500, 'x'), dc);
        }
        AdsObjekt u = klasse.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\") + login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return 1;
        }
        logins << login;
    }
    std::printf("%d User mit Home, Freigabe und zwei Profilordnern angelegt: %lld ms\n", anzahl,
                static_cast<long long>(t.elapsed()));

    UserLoeschOptionen optionen;
    t.restart();
    const UserLoeschErgebnis e = UserLoeschen(logins, optionen, false);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    const int uebrig = int(AdsSuchen(u'<' + klasse.ADsPath() + QStringLiteral(">;(objectCategory=person);ADsPath;subtree"))
                               .datensaetze.size());
    std::printf("%d User gelöscht (Fehler %d, übrig %d, %lld Dateien, %lld Ordner): %lld ms = %.1f User/s "
                "(Ziel: keines vorgegeben)\n",
                e.bearbeitet, e.fehler, uebrig, static_cast<long long>(LoeschStatistik.Dateien),
                static_cast<long long>(LoeschStatistik.Ordner), static_cast<long long>(ms),
                e.bearbeitet * 1000.0 / ms);
    MeldungsAnzeigeSetzen(nullptr);
    return e.fehler == 0 && uebrig == 0 ? 0 : 1;
}
