// Shares: creation with Everyone's full share access, the name in use by a
// share of the same or of another folder, deletion (system shares refused),
// the local folder behind a share and the counts for the server pickers.
#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

// A call without a server has to end up on this one too: anlegen() passes std::nullopt and then
// looks for the share here.
const QString DC = QStringLiteral("DC01");

// Adds the folders that the tests share. They must exist before a share is made, because a missing
// folder is refused: D:\Fehlt is not in the list, and fehlerDesServers() gets "24" for it.
struct Domaene : TestDomaene {
    Domaene()
    {
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12", "D:\\Klassen"})
            ORDNER_DA(fs->ordnerErstellen(QString::fromLatin1(p), DC));
    }
};

// Takes the first entry for the SID and gives std::nullopt when there is none. A comparison with
// std::optional(Recht::Vollzugriff) therefore fails for a missing entry as well as for a wrong
// right.
std::optional<Recht> freigaberecht(Dateiserver& fs, const QString& server, const QString& name,
                                   const QString& sid)
{
    for (const RechteEintrag& e : fs.freigaberechte(server, name)) {
        if (e.sid == sid)
            return e.recht;
    }
    return std::nullopt;
}

// A file server that creates shares but cannot set their rights.
class OhneFreigaberechte : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    // Only the setting of rights is replaced; creating folders and shares and reading rights stay
    // those of the base class. Rights that come with a share's creation can thus still be read,
    // while a later correction fails.
    RechteErgebnis freigaberechteSetzen(const QString&, const QString&, const RechteAuftrag&) override
    {
        // rechteNichtGesetzt() looks for this text inside the result of FreigabeAnlegen, so the
        // two must be changed together.
        return {5, QStringLiteral("Zugriff verweigert")};
    }
};

// Shortens FreigabeAnlegen to the arguments that vary here. The tests must call it as ::anlegen,
// since inside the class the plain name finds the test slot TestFreigaben::anlegen(). The limit is
// passed by reference because the call may fill it in.
QString anlegen(const std::optional<QString>& server, const QString& pfad, const QString& name,
                const QString& beschreibung, std::optional<int>& max)
{
    return FreigabeAnlegen(server, pfad, name, std::nullopt, beschreibung, max);
}

} // namespace

class TestFreigaben : public QObject {
    Q_OBJECT
private slots:
    void anlegen()
    {
        Domaene d;
        std::optional<int> max;
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Homes\\ab12"), QStringLiteral("ab12$"),
                           QStringLiteral("Home von ab12"), max),
                 QStringLiteral("OK"));
        // The limit went in empty and comes back as -1, the value that the share itself then holds
        // in maxBenutzer.
        QCOMPARE(max, std::optional<int>(-1));
        const auto f = d.fs->freigabe(DC, QStringLiteral("ab12$"));
        QVERIFY(f);
        QCOMPARE(f->pfad, QStringLiteral("D:\\Homes\\ab12"));
        QCOMPARE(f->beschreibung, QStringLiteral("Home von ab12"));
        QCOMPARE(f->maxBenutzer, -1);
        QCOMPARE(freigaberecht(*d.fs, DC, QStringLiteral("ab12$"), Sid::Jeder),
                 std::optional(Recht::Vollzugriff));
        // Creation writes no log line of its own; the callers log the result.
        QVERIFY(DebuglogTexte().isEmpty());

        // Without a server: the computer the program runs on.
        std::optional<int> zehn = 10;
        QCOMPARE(::anlegen(std::nullopt, QStringLiteral("D:\\Klassen"), QStringLiteral("Klassen"),
                           QStringLiteral("K"), zehn),
                 QStringLiteral("OK"));
        // Looking on DC01 shows which server the empty argument was resolved to. A limit that was
        // given, here 10, is stored and handed back unchanged, unlike the empty one above.
        QCOMPARE(d.fs->freigabe(DC, QStringLiteral("Klassen"))->maxBenutzer, 10);
        QCOMPARE(zehn, std::optional<int>(10));
    }

    // Callers tell the outcomes apart by the string alone: a refusal by the server gives its
    // number as text, no answer gives an empty string, and neither equals "OK".
    void fehlerDesServers()
    {
        Domaene d;
        std::optional<int> max;
        // A folder that does not exist: the server's number, passed on.
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Fehlt"), QStringLiteral("x"), QString(), max),
                 QStringLiteral("24"));
        // A server that does not answer: nothing came back.
        GELINGT(d.fs->rechnerOnlineSetzen(DC, false));
        // D:\Homes exists in the fixture, so the empty result can only come from the server being
        // offline.
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Homes"), QStringLiteral("Homes"), QString(), max),
                 QString());
    }

    void rechteNichtGesetzt()
    {
        Domaene d;
        auto ohne = std::make_shared<OhneFreigaberechte>(d.fs->domaenenOrdner());
        GELINGT(ohne->standardAnlegen());
        // From here on FreigabeAnlegen works with the server that cannot set rights. This has to
        // come before the first ::anlegen, or the call would go to the fixture's own server and
        // find nothing wrong.
        DateiserverSetzen(ohne);
        // The fixture's domain holds the folder already (58); made when it does not.
        std::ignore = ohne->ordnerErstellen(QStringLiteral("D:\\Homes"), DC);
        std::optional<int> max;
        // A new share gets Everyone's full access with its creation.
        ORDNER_DA(ohne->ordnerErstellen(QStringLiteral("D:\\Neu"), DC));
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Neu"), QStringLiteral("Neu"), QString(), max),
                 QStringLiteral("OK"));
        const QList<RechteEintrag> neu = ohne->freigaberechte(DC, QStringLiteral("Neu"));
        // Exactly one entry: Everyone's full access stands alone, with no default entry beside it.
        QCOMPARE(neu.size(), 1);
        QCOMPARE(neu[0].sid, QString(Sid::Jeder));
        QCOMPARE(neu[0].recht, Recht::Vollzugriff);
        // The folder's own share, found with the server's default access:
        // Everyone's access missing is an error, never "OK" or a number a
        // caller could take for success.
        QCOMPARE(ohne->freigabeAnlegen(DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}),
                 Freigabefehler::Erfolg);
        // Name and folder match the existing share, the case that gives "22" in
        // nameFuerDenselbenOrdner(). Here the correction of the rights fails, so a text naming
        // share, server and cause takes the number's place.
        const QString r = ::anlegen(DC, QStringLiteral("D:\\Homes"), QStringLiteral("Homes"), QString(), max);
        QVERIFY2(r.startsWith(QStringLiteral("FEHLER! Freigabe Homes auf DC01")), qPrintable(r));
        QVERIFY(r.contains(QStringLiteral("Zugriff verweigert")));
        QVERIFY(FreigabeOhneRecht(r));
        // A share name in use by another folder is no missing right.
        ORDNER_DA(ohne->ordnerErstellen(QStringLiteral("D:\\Anders"), DC));
        // A name clash is also reported with a text that starts with "FEHLER!", so
        // FreigabeOhneRecht must go by more than that prefix.
        QVERIFY(!FreigabeOhneRecht(
            ::anlegen(DC, QStringLiteral("D:\\Anders"), QStringLiteral("Homes"), QString(), max)));
    }

    // When the name already belongs to the same folder, the share is brought to the wanted state
    // instead of being made again: description, limit and Everyone's right are replaced, and "22"
    // tells the caller that it was there before.
    void nameFuerDenselbenOrdner()
    {
        Domaene d;
        std::optional<int> max;
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Homes\\ab12"), QStringLiteral("ab12"),
                           QStringLiteral("alt"), max),
                 QStringLiteral("OK"));
        // Everyone is lowered to reading first, so that the full access found below can only come
        // from the second ::anlegen.
        GELINGT(d.fs->freigaberechteSetzen(DC, QStringLiteral("ab12"),
                                           RechteAuftrag{RechteAktion::Setzen, Sid::Jeder, Recht::Lesen, true,
                                                         Schutz::Unveraendert, false}));
        // Same folder, written in other letter case and with a trailing backslash.
        std::optional<int> fuenf = 5;
        QCOMPARE(::anlegen(DC, QStringLiteral("d:\\homes\\AB12\\"), QStringLiteral("AB12"),
                           QStringLiteral("Home von ab12"), fuenf),
                 QStringLiteral("22"));
        const auto f = d.fs->freigabe(DC, QStringLiteral("ab12"));
        QCOMPARE(f->beschreibung, QStringLiteral("Home von ab12"));
        QCOMPARE(f->maxBenutzer, 5);
        QCOMPARE(freigaberecht(*d.fs, DC, QStringLiteral("ab12"), Sid::Jeder),
                 std::optional(Recht::Vollzugriff));
        // The callers' way on: delete and create again.
        QCOMPARE(FreigabeLoeschen(QStringLiteral("ab12"), DC), 0);
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Homes\\ab12"), QStringLiteral("ab12"),
                           QStringLiteral("neu"), fuenf),
                 QStringLiteral("OK"));
    }

    void nameFuerAnderenOrdner()
    {
        Domaene d;
        std::optional<int> max;
        QCOMPARE(::anlegen(DC, QStringLiteral("D:\\Klassen"), QStringLiteral("ab12"),
                           QStringLiteral("Klassen"), max),
                 QStringLiteral("OK"));
        // The read right marks the share. Had the refused call corrected rights as it does for the
        // same folder, full access would be found at the end.
        GELINGT(d.fs->freigaberechteSetzen(DC, QStringLiteral("ab12"),
                                           RechteAuftrag{RechteAktion::Setzen, Sid::Jeder, Recht::Lesen, true,
                                                         Schutz::Unveraendert, false}));
        const QString ergebnis = ::anlegen(DC, QStringLiteral("D:\\Homes\\ab12"), QStringLiteral("ab12"),
                                           QStringLiteral("Home von ab12"), max);
        // "OK" and "22" are the two answers after which the wanted folder is shared under the
        // name. A clash must give neither, or a caller would go on with a share that leads to
        // D:\Klassen.
        QVERIFY(ergebnis != QLatin1String("OK") && ergebnis != QLatin1String("22"));
        QVERIFY2(ergebnis.startsWith(QLatin1String("FEHLER!")) &&
                     ergebnis.contains(QLatin1String("D:\\Klassen")) &&
                     ergebnis.contains(QLatin1String("D:\\Homes\\ab12")),
                 qPrintable(ergebnis));
        // FreigabeAnlegen logs a clash itself, once and with the very text it returns, although a
        // successful creation logs nothing.
        QCOMPARE(DebuglogTexte(), QStringList{ergebnis});
        // The other folder's share stays as it was, rights included.
        const auto f = d.fs->freigabe(DC, QStringLiteral("ab12"));
        QCOMPARE(f->pfad, QStringLiteral("D:\\Klassen"));
        QCOMPARE(f->beschreibung, QStringLiteral("Klassen"));
        QCOMPARE(freigaberecht(*d.fs, DC, QStringLiteral("ab12"), Sid::Jeder), std::optional(Recht::Lesen));
        // A system share's name is a clash too.
        QVERIFY(::anlegen(DC, QStringLiteral("D:\\Homes"), QStringLiteral("c$"), QString(), max)
                    .startsWith("FEHLER!"));
    }

    void loeschen()
    {
        Domaene d;
        std::optional<int> max;
        ::anlegen(DC, QStringLiteral("D:\\Homes"), QStringLiteral("Homes"), QString(), max);
        // The share was made as "Homes" and is deleted as "homes": the name is matched without
        // regard to letter case.
        QCOMPARE(FreigabeLoeschen(QStringLiteral("homes"), DC), 0);
        QVERIFY(!d.fs->freigabe(DC, QStringLiteral("Homes")));
        // Deleting a share only ends the sharing; the folder behind it must stay.
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Homes"), DC));
        // A share that is not there gives -1 without a log line. The unreachable server below
        // gives -1 as well but writes one, so the return value alone does not separate the two
        // cases.
        QCOMPARE(FreigabeLoeschen(QStringLiteral("Homes"), DC), -1);
        QVERIFY(DebuglogTexte().isEmpty());

        GELINGT(d.fs->rechnerOnlineSetzen(DC, false));
        QCOMPARE(FreigabeLoeschen(QStringLiteral("Homes"), DC), -1);
        QCOMPARE(DebuglogTexte(), QStringList{"FEHLER! Share: Homes auf DC01 konnte nicht gelöscht werden! "
                                              "(Server nicht erreichbar)"});
    }

    void systemfreigaben_data()
    {
        QTest::addColumn<QString>("name");
        // The rows mix upper and lower case, and a name need not belong to an existing share to be
        // refused.
        for (const char* n : {"ADMIN$", "IPC$", "C$", "d$", "NETLOGON", "sysvol", "print$", "Z$"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void systemfreigaben()
    {
        QFETCH(QString, name);
        Domaene d;
        // Whether the share exists differs from row to row, so the state before is recorded and
        // compared. The refusal goes by the name and gives 2, distinct from the -1 for a share
        // that was not found.
        const bool vorher = d.fs->freigabe(DC, name).has_value();
        QCOMPARE(FreigabeLoeschen(name, DC), 2);
        QCOMPARE(d.fs->freigabe(DC, name).has_value(), vorher);
        QCOMPARE(DebuglogTexte(), QStringList{"FEHLER! Share: " + name +
                                              " auf DC01 ist eine Systemfreigabe und wird nicht gelöscht!"});
    }

    void keineSystemfreigaben()
    {
        // Near misses, each for its own reason: "ab12$" is hidden but ordinary, "CD$" has two
        // letters before the dollar sign, "NETLOGON2" has one character too many and "Admin" lacks
        // the dollar sign. The whole name has to match, not a part of it.
        for (const char* n : {"ab12$", "Homes", "CD$", "NETLOGON2", "Admin"})
            QVERIFY2(!IstSystemfreigabe(QString::fromLatin1(n)), n);
    }

    void lokalerPfad()
    {
        Domaene d;
        std::optional<int> max;
        ::anlegen(DC, QStringLiteral("D:\\Homes"), QStringLiteral("Homes"), QString(), max);
        QCOMPARE(FreigabeLokalerPfad(QStringLiteral("Homes"), DC), QStringLiteral("D:\\Homes"));
        bool ok = false;
        QCOMPARE(FreigabePfad(QStringLiteral("Homes"), QStringLiteral("schule.local"), DC, &ok),
                 QStringLiteral("D:\\Homes"));
        QVERIFY(ok);
        QVERIFY(DebuglogTexte().isEmpty());

        QCOMPARE(FreigabeLokalerPfad(QStringLiteral("Fehlt"), DC), QString());
        // The message ends after the colon and a blank, because the server has no error text to
        // add when a share is simply missing.
        QCOMPARE(DebuglogTexte(),
                 QStringList{"FEHLER! Fehler beim Zugriff auf Freigabe Fehlt aufgetreten: "});
        QCOMPARE(FreigabePfad(QStringLiteral("Fehlt"), QStringLiteral("schule.local"), DC, &ok), QString());
        // The flag is still true from the successful call above, so FreigabePfad must reset it on
        // failure and not merely leave it alone.
        QVERIFY(!ok);
    }

    void zaehlen()
    {
        Domaene d;
        // A member server with the three hidden shares C$, ADMIN$ and IPC$.
        QVERIFY(d.fs->rechnerAnlegen(QStringLiteral("SRV01"), Rechnerart::Server).ok());
        for (const char* n : {"Eins", "Zwei", "Drei"}) {
            ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("C:\\") + QString::fromLatin1(n),
                                            QStringLiteral("SRV01")));
            GELINGT(d.fs->freigabeAnlegen(
                QStringLiteral("SRV01"),
                Freigabe{
                    QString::fromLatin1(n), QStringLiteral("C:\\") + QString::fromLatin1(n), {}, -1, 0}));
        }
        // Without hidden shares only Eins, Zwei and Drei count; with them the next line expects 3
        // + 3 = 6.
        QCOMPARE(FreigabenLesen(QStringLiteral("SRV01"), false), 3);
        QCOMPARE(FreigabenLesen(QStringLiteral("SRV01"), true), 6);
        GELINGT(d.fs->druckerAnlegen(QStringLiteral("SRV01"), QStringLiteral("Laser 1"),
                                     QStringLiteral("Laser1")));
        GELINGT(d.fs->druckerAnlegen(QStringLiteral("SRV01"), QStringLiteral("Laser 2"),
                                     QStringLiteral("Laser2")));
        // This printer has an empty share name. It exists but is not shared, so the count is 2 of
        // 3.
        GELINGT(d.fs->druckerAnlegen(QStringLiteral("SRV01"), QStringLiteral("Lokal"), QString()));
        QCOMPARE(DruckerfreigabenLesen(QStringLiteral("SRV01")), 2);

        GELINGT(d.fs->rechnerOnlineSetzen(QStringLiteral("SRV01"), false));
        // An offline server counts 0, just like the unknown one below. A 0 therefore does not
        // prove that a server has no shares.
        QCOMPARE(FreigabenLesen(QStringLiteral("SRV01"), true), 0);
        QCOMPARE(DruckerfreigabenLesen(QStringLiteral("SRV01")), 0);
        QCOMPARE(FreigabenLesen(QStringLiteral("GIBTESNICHT"), true), 0);
    }
};

QTEST_GUILESS_MAIN(TestFreigaben)
#include "tst_freigaben.moc"
