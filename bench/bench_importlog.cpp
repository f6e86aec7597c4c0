// Deleting the users of an import log on the embedded domain: 1,000 log
// entries (the number may be given as the first argument), each with an
// account, a home folder on its hidden share and a profile folder with a
// ".V6" beside it, deleted in the passes of the import-log run with every
// folder option ticked.
#include "benchumgebung.h"

#include "cleanup/importlogdatei.h"
#include "cleanup/importlogloeschen.h"
#include "directory/ordner.h"
#include "platform/fileserver/dateiserver.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 1000);
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path(), true))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();
    Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile$\\");

    QElapsedTimer t;
    t.start();
    const QString klassenOu = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=7b"));
    if (klassenOu.isEmpty())
        return 1;
    AdsObjekt klasse = AdsBinden(klassenOu);
    fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc);
    fs.ordnerErstellen(QStringLiteral("D:\\Profile"), dc);
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0});
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0});
    QByteArray log;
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
        if (!u.SetInfo())
            return 1;
        log += (login + QStringLiteral(";\\\\DC01\\Homes\\") + login +
                QStringLiteral(";\\\\DC01\\Profile$\\") + login + u';' + login + QStringLiteral("$\r\n"))
                   .toLatin1();
    }
    std::printf("%d Logeinträge mit Konto, Home, Freigabe und zwei Profilordnern angelegt: %lld ms\n", anzahl,
                static_cast<long long>(t.elapsed()));

    t.restart();
    const Logeintraege l = LogeintraegeLesen(log);
    const qint64 lesen = t.elapsed();
    UserLoeschOptionen optionen;
    t.restart();
    const ImportlogErgebnis e = ImportlogUserLoeschen(l.eintraege, optionen, false);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    const int uebrig =
        int(AdsSuchen(u'<' + klasse.ADsPath() + QStringLiteral(">;(objectCategory=person);ADsPath;subtree"))
                .datensaetze.size());
    std::printf(
        "Log gelesen: %lld ms; %d Einträge gelöscht (Homes %d, Profile %d, übrig %d, %lld Dateien, %lld "
        "Ordner): %lld ms = %.1f Einträge/s (Ziel: keines vorgegeben)\n",
        static_cast<long long>(lesen), int(l.eintraege.size()), e.homes, e.profile, uebrig,
        static_cast<long long>(LoeschStatistik.Dateien), static_cast<long long>(LoeschStatistik.Ordner),
        static_cast<long long>(ms), l.eintraege.size() * 1000.0 / ms);
    MeldungsAnzeigeSetzen(nullptr);
    return e.homes == anzahl && e.profile == anzahl && uebrig == 0 ? 0 : 1;
}
