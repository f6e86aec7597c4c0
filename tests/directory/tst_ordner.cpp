// Folder operations on the embedded file server: creation with parents, the
// write test, deletion, moves with every exit-code class of the copy tool and
// the nesting refusal, deleting old files, counting and deleting trees with
// the deletion statistics and the size warning.
#include "core/debuglog.h"
#include "core/fortschritt.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "platform/fileserver/eingebettet.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"
#include "support/testdomaene.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>
#include <tuple>

namespace {

const QString DC = QStringLiteral("DC01");

// A domain whose copy tool cannot be started.
class OhneKopierprogramm : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    VerschiebeErgebnis robocopy(const QString&, const QString&, const VerschiebeOptionen&,
                                const QString&) override
    {
        VerschiebeErgebnis e;
        e.gestartet = false;
        e.fehler = QStringLiteral("Programm nicht gefunden");
        return e;
    }
};

class Anzeige : public FortschrittsAnzeige {
public:
    void textSetzen(Wartefenster f, const QString& text) override
    {
        if (f == Wartefenster::GeduldLoeschen)
            texte << text;
    }
    void bereichSetzen(Wartefenster, int, int) override {}
    void fortschrittSetzen(Wartefenster, int) override {}
    void verbergen(Wartefenster) override {}
    void sanduhr(bool) override {}
    void groessenWarnungAnzeigen(bool an) override { warnung << an; }
    QStringList texte;
    QList<bool> warnung;
};

// The embedded domain: DC01 with the share Daten on D:\Daten; a fresh
// deletion statistic and a recorder for the wait window.
struct Domaene : TestDomaene {
    Anzeige anzeige;
    explicit Domaene(bool ohneKopierprogramm = false)
    {
        if (ohneKopierprogramm) {
            auto ohne = std::make_shared<OhneKopierprogramm>(fs->domaenenOrdner());
            GELINGT(ohne->standardAnlegen());
            DateiserverSetzen(ohne);
            fs = ohne.get();
        }
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Daten"), DC));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Daten"), QStringLiteral("D:\\Daten"), {}, -1, 0}));
        LoeschStatistik = {};
        FortschrittsAnzeigeSetzen(&anzeige);
    }
    ~Domaene() { FortschrittsAnzeigeSetzen(nullptr); }
    void datei(const QString& pfad, qint64 groesse)
    {
        QVERIFY(fs->dateiSchreiben(pfad, QByteArray(groesse, 'x'), DC).ok());
    }
    void ordner_(const QString& pfad) { QVERIFY(fs->ordnerErstellen(pfad, DC).ok()); }
    bool da(const QString& pfad) { return fs->ordnerExistiert(pfad, DC) || fs->dateiExistiert(pfad, DC); }
};

// The file servers where a deletion is done but its reply lost: with
// `verloren` they answer no check of the given folders from then on.
class LoeschenOhneAntwort : public Ordnerpruefungsfehler {
public:
    LoeschenOhneAntwort(const QString& ordner, const QStringList& stumm, bool verloren)
        : Ordnerpruefungsfehler(ordner, stumm), m_verloren(verloren)
    {
        aktiv = !verloren;
    }
    DateiErgebnis ordnerLoeschen(const QString& pfad, const QString& server = {},
                                 bool erzwingen = false) override
    {
        const DateiErgebnis r = EingebetteteDomaene::ordnerLoeschen(pfad, server, erzwingen);
        if (!m_verloren || !r.ok())
            return r;
        aktiv = true;
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, QStringLiteral("Verbindung getrennt"));
    }

private:
    bool m_verloren;
};

} // namespace

class TestOrdner : public QObject {
    Q_OBJECT
private slots:
    void anlegen()
    {
        Domaene d;
        QCOMPARE(OrdnerAnlegen(QStringLiteral("\\\\DC01\\Daten\\7a\\ab12")), QStringLiteral("OK"));
        QVERIFY(d.da(QStringLiteral("D:\\Daten\\7a\\ab12")));
        QCOMPARE(OrdnerAnlegen(QStringLiteral("\\\\DC01\\Daten\\7a\\ab12")), QString());
        QCOMPARE(OrdnerAnlegen(QStringLiteral("D:\\Neu\\x\\y\\")), QStringLiteral("OK"));
        QVERIFY(d.da(QStringLiteral("D:\\Neu\\x\\y")));
        QCOMPARE(OrdnerAnlegen(QStringLiteral("\\\\DC01\\Fehlt\\a\\b")),
                 QStringLiteral("Pfad nicht gefunden"));
        // Nothing to create below: never "OK" unless the folder is there.
        for (const char* p : {"", "Q:", "Q:\\"})
            QCOMPARE(OrdnerAnlegen(QString::fromLatin1(p)), QStringLiteral("Pfad nicht gefunden"));
        // A server that is not named in full or does not answer proves
        // nothing: the path is named as not checkable, with the reason.
        for (const char* p : {"\\\\DC01", "\\\\NIEMAND\\"}) {
            const QString r = OrdnerAnlegen(QString::fromLatin1(p));
            QVERIFY2(r.contains(QStringLiteral(" nicht prüfbar - ")), qPrintable(r));
        }
        QCOMPARE(OrdnerAnlegen(QStringLiteral("D:\\")), QString());
        QVERIFY(DebuglogTexte().isEmpty());

        QVERIFY(OrdnerAnlegenRekursiv(QStringLiteral("\\\\DC01\\Daten\\r1\\r2")).ok());
        QVERIFY(d.da(QStringLiteral("D:\\Daten\\r1\\r2")));
        QVERIFY(OrdnerAnlegenRekursiv(QStringLiteral("D:\\r3\\r4")).ok());
        QCOMPARE(OrdnerAnlegenRekursiv(QStringLiteral("\\\\DC01\\Fehlt\\a")).nummer,
                 VBFehler::PfadNichtGefunden);
        QCOMPARE(OrdnerAnlegenRekursiv(QStringLiteral("Q:\\a")).nummer, VBFehler::PfadNichtGefunden);
    }

    // A folder the file server does not answer for, at the call of each
    // routine: making it or its parent, checking a move's target, moving
    // from or into it (alone or as a user's folders moved as one). Nothing
    // is made, copied or removed, and the answer names the folder and the
    // reason. Beside each, its twin where the server answers, as before.
    void nichtPruefbar_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("ordner"); // below D:\Daten: its checks get no answer
        QTest::addColumn<bool>("stumm");
        QTest::addColumn<QString>("antwort"); // the answer's start when the server answers
        const QList<std::tuple<const char*, const char*, const char*, const char*>> faelle{
            {"anlegen, vorhanden", "anlegen belegt", "7a\\belegt", ""},
            {"anlegen, neu", "anlegen neu", "7a\\neu", "OK"},
            {"anlegen, Elternordner", "anlegen neu", "7a", "OK"},
            {"anlegen rekursiv, neu", "rekursiv neu", "7a\\neu", ""},
            {"Zielprüfung, belegt", "zielpruefen belegt", "7a\\belegt",
             "D:\\Daten\\7a\\belegt ist bereits vorhanden und nicht leer"},
            {"Zielprüfung, neu", "zielpruefen neu", "7a\\neu", ""},
            {"Verschieben, Quelle", "verschieben neu", "7a\\alt", "OK"},
            {"Verschieben, Ziel belegt", "verschieben belegt", "7a\\belegt", "Fehler!"},
            {"Umzug, Ziel belegt", "umzug belegt", "7a\\belegt",
             "D:\\Daten\\7a\\belegt ist bereits vorhanden und nicht leer"},
        };
        for (const auto& [name, routine, ordner, antwort] : faelle)
            for (const bool stumm : {false, true})
                QTest::addRow("%s, %s", name, stumm ? "antwortet nicht" : "Server antwortet")
                    << QString::fromUtf8(routine) << QString::fromUtf8(ordner) << stumm
                    << QString::fromUtf8(antwort);
    }
    void nichtPruefbar()
    {
        QFETCH(QString, routine);
        QFETCH(QString, ordner);
        QFETCH(bool, stumm);
        QFETCH(QString, antwort);
        Domaene d;
        const QString basis = QStringLiteral("D:\\Daten\\7a");
        const QString alt = basis + QStringLiteral("\\alt");
        const QString belegt = basis + QStringLiteral("\\belegt");
        const QString neu = basis + QStringLiteral("\\neu");
        d.ordner_(basis);
        d.ordner_(alt);
        d.datei(alt + QStringLiteral("\\a.txt"), 4);
        d.ordner_(belegt);
        d.datei(belegt + QStringLiteral("\\fremd.txt"), 7);
        const QString ziel = routine.endsWith(u"neu") ? neu : belegt;
        const bool zielVorher = d.da(ziel);
        QString r, grund;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*d.fs, QStringList{u'\\' + ordner});
            if (routine.startsWith(u"anlegen")) {
                r = OrdnerAnlegen(ziel);
            } else if (routine.startsWith(u"rekursiv")) {
                r = OrdnerAnlegenRekursiv(ziel).text;
            } else if (routine.startsWith(u"zielpruefen")) {
                bool zielDa = false;
                r = ZielordnerPruefen(ziel, QStringLiteral("D:\\Daten"), &zielDa);
            } else if (routine.startsWith(u"verschieben")) {
                r = OrdnerVerschieben(alt, ziel, {}, &grund);
            } else {
                Ordnerumzug u;
                u.basis = QStringLiteral("D:\\Daten");
                u.teile = {Ordnerumzug::Teil{alt, ziel}};
                r = u.ausfuehren();
            }
        }
        if (!stumm) {
            QVERIFY2(antwort.isEmpty() ? r.isEmpty() : r.startsWith(antwort), qPrintable(r));
            return;
        }
        const QString nichtPruefbar = QStringLiteral("D:\\Daten\\") + ordner +
                                      QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)");
        QVERIFY2((r + u'|' + grund).contains(nichtPruefbar), qPrintable(r + u'|' + grund));
        // Nothing made, copied or removed.
        QCOMPARE(d.da(ziel), zielVorher);
        QVERIFY(d.da(alt + QStringLiteral("\\a.txt")));
        QVERIFY(!d.da(ziel + QStringLiteral("\\a.txt")));
        if (zielVorher)
            QVERIFY(d.da(belegt + QStringLiteral("\\fremd.txt")));
    }

    // A copy to remove or a move to take back where the server does not
    // answer for the target or the source (or for the target only after a
    // deletion whose reply was lost): nothing is removed or copied back on a
    // guess, and the answer names the folder and the reason. Beside each,
    // its twin where the server answers.
    void teilkopieNichtPruefbar_data()
    {
        QTest::addColumn<QString>("routine"); // teilkopie, verloren, zurueck
        QTest::addColumn<bool>("zielDa");     // the target there (empty) before the copy
        QTest::addColumn<QString>("ordner");  // below D:\Daten\7a: its checks get no answer
        QTest::addColumn<bool>("stumm");
        const QList<std::tuple<const char*, const char*, bool, const char*>> faelle{
            {"Teilkopie, Ziel neu", "teilkopie", false, "neu"},
            {"Teilkopie, Ziel war leer da", "teilkopie", true, "neu"},
            {"Teilkopie, Antwort verloren", "verloren", false, "neu"},
            {"Rückweg, Ziel", "zurueck", false, "neu"},
            {"Rückweg, Quelle", "zurueck", false, "alt"},
        };
        for (const auto& [name, routine, zielDa, ordner] : faelle)
            for (const bool stumm : {false, true})
                QTest::addRow("%s, %s", name, stumm ? "antwortet nicht" : "Server antwortet")
                    << QString::fromUtf8(routine) << zielDa << QString::fromUtf8(ordner) << stumm;
    }
    void teilkopieNichtPruefbar()
    {
        QFETCH(QString, routine);
        QFETCH(bool, zielDa);
        QFETCH(QString, ordner);
        QFETCH(bool, stumm);
        Domaene d;
        const QString basis = QStringLiteral("D:\\Daten\\7a");
        const QString alt = basis + QStringLiteral("\\alt");
        const QString neu = basis + QStringLiteral("\\neu");
        d.ordner_(basis);
        d.ordner_(alt);
        d.datei(alt + QStringLiteral("\\a.txt"), 4);
        if (zielDa)
            d.ordner_(neu);
        const QStringList stummFuer = stumm ? QStringList{QStringLiteral("\\7a\\") + ordner} : QStringList();
        const QString text = basis + u'\\' + ordner +
                             QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)");
        if (routine == u"zurueck") {
            // The data moved; a later step failed and takes the move back.
            Ordnerumzug u;
            u.basis = QStringLiteral("D:\\Daten");
            u.teile = {Ordnerumzug::Teil{alt, neu}};
            QCOMPARE(u.ausfuehren(), QString());
            QString rest;
            {
                OrdnerpruefungsfehlerAktiv server(*d.fs, stummFuer);
                rest = u.zurueck();
            }
            if (!stumm) {
                QCOMPARE(rest, QString());
                QVERIFY(d.da(alt + QStringLiteral("\\a.txt")));
                QVERIFY(!d.da(neu));
                return;
            }
            QCOMPARE(rest, QStringLiteral("Kopie in ") + neu + QStringLiteral(" bleibt: ") + text);
            QVERIFY(d.da(neu + QStringLiteral("\\a.txt")));
            QVERIFY(!d.da(alt));
            return;
        }
        // The copy a failed move left in the target.
        if (!zielDa)
            d.ordner_(neu);
        d.datei(neu + QStringLiteral("\\a.txt"), 4);
        DateiErgebnis weg;
        {
            OrdnerpruefungsfehlerAktiv server(
                *d.fs, std::make_shared<LoeschenOhneAntwort>(d.fs->domaenenOrdner(), stummFuer,
                                                             routine == u"verloren"));
            weg = TeilkopieEntfernen(neu, zielDa);
        }
        QVERIFY(d.da(alt + QStringLiteral("\\a.txt")));
        if (!stumm) {
            QVERIFY2(weg.ok(), qPrintable(weg.text));
            QCOMPARE(d.da(neu), zielDa);
            QVERIFY(!d.da(neu + QStringLiteral("\\a.txt")));
            return;
        }
        QVERIFY(!weg.ok());
        QVERIFY2(weg.text.endsWith(text), qPrintable(weg.text));
        // Removed only where the server did it before it fell silent.
        QCOMPARE(d.da(neu + QStringLiteral("\\a.txt")), routine != u"verloren");
    }

    // A folder on the way whose parent the server does not list is no proof
    // that the way holds no link: the target check and the move refuse it,
    // nothing copied. Beside it the answered twin.
    void verknuepfungNichtLesbar_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::newRow("Server antwortet") << false;
        QTest::newRow("Liste ohne Antwort") << true;
    }
    void verknuepfungNichtLesbar()
    {
        QFETCH(bool, stumm);
        Domaene d;
        const QString alt = QStringLiteral("D:\\Daten\\5a\\alt");
        const QString ziel = QStringLiteral("D:\\Archiv\\7a\\neu");
        for (const char* o : {"D:\\Daten\\5a", "D:\\Daten\\5a\\alt", "D:\\Archiv", "D:\\Archiv\\7a"})
            d.ordner_(QString::fromLatin1(o));
        d.datei(alt + QStringLiteral("\\a.txt"), 4);
        Verknuepfungsbefund v;
        QString pruefung, r;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*d.fs, QStringList(), QStringList{QStringLiteral("\\Archiv\\7a")});
            v = VerknuepfungAufPfad(ziel, QStringLiteral("D:\\Archiv"));
            bool zielDa = false;
            pruefung = ZielordnerPruefen(ziel, QStringLiteral("D:\\Archiv"), &zielDa);
            r = OrdnerVerschieben(alt, ziel, QStringLiteral("D:\\Archiv"));
        }
        QVERIFY(v.link.isEmpty());
        if (!stumm) {
            QVERIFY(v.frei());
            QVERIFY2(pruefung.isEmpty(), qPrintable(pruefung));
            QCOMPARE(r, QStringLiteral("OK"));
            QVERIFY(d.da(ziel + QStringLiteral("\\a.txt")));
            return;
        }
        const QString text = QStringLiteral("D:\\Archiv\\7a nicht prüfbar - nicht lesbar: Server antwortet nicht");
        QVERIFY2(v.nichtPruefbar.startsWith(text), qPrintable(v.nichtPruefbar));
        QVERIFY2(pruefung.startsWith(text), qPrintable(pruefung));
        QCOMPARE(r, QStringLiteral("Fehler!"));
        QVERIFY(d.da(alt + QStringLiteral("\\a.txt")));
        QVERIFY(!d.da(ziel));
    }

    void schreibtest()
    {
        Domaene d;
        // Someone's own folder named Schreibtest stays untouched.
        d.ordner_(QStringLiteral("D:\\Daten\\Schreibtest"));
        d.datei(QStringLiteral("D:\\Daten\\Schreibtest\\wichtig.txt"), 10);
        QVERIFY(Schreibtest(QStringLiteral("\\\\DC01\\Daten")));
        QVERIFY(Schreibtest(QStringLiteral("D:\\Daten\\")));
        QVERIFY(d.da(QStringLiteral("D:\\Daten\\Schreibtest\\wichtig.txt")));
        const QList<DateiEintrag> inhalt = d.fs->auflisten(QStringLiteral("D:\\Daten"), DC);
        QCOMPARE(inhalt.size(), 1);

        // In an empty folder the test folder comes and goes.
        d.ordner_(QStringLiteral("D:\\Leer"));
        QVERIFY(Schreibtest(QStringLiteral("D:\\Leer")));
        QVERIFY(d.fs->auflisten(QStringLiteral("D:\\Leer"), DC).isEmpty());

        QVERIFY(!Schreibtest(QStringLiteral("D:\\Fehlt")));
        QVERIFY(!Schreibtest(QString()));
        QVERIFY(OrdnerErreichbar(QStringLiteral("\\\\DC01\\Daten")));
        QVERIFY(!OrdnerErreichbar(QStringLiteral("\\\\DC01\\Fehlt")));
        QVERIFY(!OrdnerErreichbar(QString()));
    }

    void loeschen()
    {
        Domaene d;
        d.ordner_(QStringLiteral("D:\\Weg"));
        d.datei(QStringLiteral("D:\\Weg\\a.txt"), 3);
        OrdnerLoeschen(QStringLiteral("D:\\Weg"));
        QVERIFY(!d.da(QStringLiteral("D:\\Weg")));
        OrdnerLoeschen(QStringLiteral("D:\\Fehlt"));
        d.ordner_(QStringLiteral("D:\\Fest"));
        d.datei(QStringLiteral("D:\\Fest\\ro.txt"), 3);
        GELINGT(d.fs->attributeSetzen(QStringLiteral("D:\\Fest\\ro.txt"), Attribut::Schreibgeschuetzt, DC));
        OrdnerLoeschen(QStringLiteral("D:\\Fest"));
        QVERIFY(d.da(QStringLiteral("D:\\Fest\\ro.txt")));
        QCOMPARE(
            DebuglogTexte(),
            (QStringList{"Erfolgreich entfernter Ordner: D:\\Weg", "Erfolgreich entfernter Ordner: D:\\Fehlt",
                         "Fehler beim Löschen Ordner: D:\\Fest - Zugriff verweigert(70)"}));
    }

    void verschiebenAbgelehnt_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QStringList>("log");
        const QString q = QStringLiteral("D:\\Daten\\5a");
        const auto verschachtelt = [&](const QString& z) {
            return QStringList{"FEHLER! Quellordner: " + q + " liegt im Zielordner bzw. umgekehrt: " + z +
                                   " -> Keine Verschiebung möglich! ",
                               "FEHLER mit Abbruch! Ordner: " + q + " konnte nicht nach: " + z +
                                   " verschoben werden!"};
        };
        QTest::newRow("gleich") << q << "d:\\daten\\5A "
                                << "OK"
                                << QStringList{"Quellordner gleich Zielordner: " + q +
                                               " verschieben unnötig!"};
        QTest::newRow("kein Ziel") << q << " "
                                   << "Fehler!"
                                   << QStringList{"Keinen Zielordner angegeben: " + q +
                                                  " kann nicht verschoben werden!"};
        QTest::newRow("keine Quelle")
            << ""
            << "D:\\x"
            << "Fehler!" << QStringList{"Keinen Quellordner angegeben:  kann nicht verschoben werden!"};
        QTest::newRow("Ziel in Quelle") << q << q + "\\neu"
                                        << "Fehler!" << verschachtelt(q + "\\neu");
        QTest::newRow("andere Schreibweise") << q << "d:\\DATEN\\5A\\neu"
                                             << "Fehler!" << verschachtelt("d:\\DATEN\\5A\\neu");
        QTest::newRow("Quelle in Ziel") << q << "D:\\Daten"
                                        << "Fehler!" << verschachtelt("D:\\Daten");
        QTest::newRow("gleicher Anfang") << q << q + "b"
                                         << "Fehler!" << verschachtelt(q + "b");
        QTest::newRow("Quelle fehlt")
            << "D:\\Daten\\9z"
            << "D:\\Archiv\\9z"
            << ""
            << QStringList{"FEHLER! Fehlender Ordner: D:\\Daten\\9z kann nicht nach: "
                           "D:\\Archiv\\9z verschoben werden, da er nicht existiert!"};
    }
    void verschiebenAbgelehnt()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(QString, ergebnis);
        QFETCH(QStringList, log);
        Domaene d;
        d.ordner_(QStringLiteral("D:\\Daten\\5a"));
        d.datei(QStringLiteral("D:\\Daten\\5a\\a.txt"), 4);
        QCOMPARE(OrdnerVerschieben(quelle, ziel), ergebnis);
        QCOMPARE(DebuglogTexte(), log);
        QVERIFY(d.da(QStringLiteral("D:\\Daten\\5a\\a.txt")));
        QVERIFY(!QFileInfo::exists(d.ordner.datei(QStringLiteral("Logs/Debug/Robocopy_log.txt"))));
    }

    void verschieben()
    {
        Domaene d;
        d.ordner_(QStringLiteral("D:\\Daten\\5a"));
        d.ordner_(QStringLiteral("D:\\Daten\\5a\\leer"));
        d.datei(QStringLiteral("D:\\Daten\\5a\\a.txt"), 4);
        const QString q = QStringLiteral("\\\\DC01\\Daten\\5a");
        const QString z = QStringLiteral("D:\\Archiv\\5a");
        QCOMPARE(OrdnerVerschieben(q, z), QStringLiteral("OK"));
        QVERIFY(d.da(QStringLiteral("D:\\Archiv\\5a\\a.txt")));
        QVERIFY(d.da(QStringLiteral("D:\\Archiv\\5a\\leer")));
        QVERIFY(!d.da(QStringLiteral("D:\\Daten\\5a")));
        const QString logdatei = d.ordner.datei(QStringLiteral("Logs/Debug/Robocopy_log.txt"));
        QCOMPARE(DebuglogTexte(),
                 (QStringList{"OK: Ordner: " + q + " existiert!",
                              "Robocopy.exe \"" + q + "\" \"" + z +
                                  "\" /MOVE /COPY:DATSOU /E /R:2 /W:1 /NFL /NDL /LOG+:\"" + logdatei + "\"",
                              "OK! Ordner: " + q + " erfolgreich nach: " + z + " verschoben!  (1)",
                              "Erfolgreich entfernter Ordner: " + q}));
        QVERIFY(QFileInfo(logdatei).size() > 0);
    }

    // A target that already holds files of its own: the copy's "extra
    // files" are someone else's data, so the move is no success and the
    // source stays whole.
    void verschiebenInFremdeDaten()
    {
        Domaene d;
        d.ordner_(QStringLiteral("D:\\Daten\\5a"));
        d.datei(QStringLiteral("D:\\Daten\\5a\\a.txt"), 4);
        d.ordner_(QStringLiteral("D:\\Archiv"));
        d.ordner_(QStringLiteral("D:\\Archiv\\5a"));
        d.datei(QStringLiteral("D:\\Archiv\\5a\\fremd.txt"), 7);
        QCOMPARE(OrdnerVerschieben(QStringLiteral("D:\\Daten\\5a"), QStringLiteral("D:\\Archiv\\5a")),
                 QStringLiteral("Fehler!"));
        QVERIFY(d.da(QStringLiteral("D:\\Daten\\5a\\a.txt")));
        QVERIFY(d.da(QStringLiteral("D:\\Archiv\\5a\\fremd.txt")));
    }

    // A target that is a link to a folder elsewhere, or has one on its way
    // below the base, is refused like a target of someone else: nothing is
    // copied through it and the source stays. A base that is itself a link
    // (the school's own set-up) passes.
    void verschiebenUeberVerknuepfung_data()
    {
        QTest::addColumn<QString>("link"); // made a link to D:\\Draussen
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("gelandet"); // where the file lands when the move is allowed
        QTest::newRow("Ziel") << "D:\\Archiv\\5a"
                              << "D:\\Archiv\\5a"
                              << "";
        QTest::newRow("Klassenordner") << "D:\\Archiv\\6a"
                                       << "D:\\Archiv\\6a\\5a"
                                       << "";
        QTest::newRow("Grundordner") << "D:\\Archiv"
                                     << "D:\\Archiv\\6a\\5a"
                                     << "D:\\Draussen\\6a\\5a\\a.txt";
    }
    void verschiebenUeberVerknuepfung()
    {
        QFETCH(QString, link);
        QFETCH(QString, ziel);
        QFETCH(QString, gelandet);
        Domaene d;
        d.ordner_(QStringLiteral("D:\\Daten\\5a"));
        d.datei(QStringLiteral("D:\\Daten\\5a\\a.txt"), 4);
        d.ordner_(QStringLiteral("D:\\Draussen"));
        if (link != QLatin1String("D:\\Archiv"))
            d.ordner_(QStringLiteral("D:\\Archiv"));
        QVERIFY(QFile::link(d.fs->ordnerAufPlatte(QStringLiteral("D:\\Draussen"), DC), d.fs->ordnerAufPlatte(link, DC)));
        QCOMPARE(VerknuepfungAufPfad(ziel, QStringLiteral("D:\\Archiv")).frei(), !gelandet.isEmpty());
        QVERIFY(DateiserverAktiv().attributeLesen(link, DC) & Verknuepfungsattribut);
        const QString r = OrdnerVerschieben(QStringLiteral("D:\\Daten\\5a"), ziel, QStringLiteral("D:\\Archiv"));
        if (!gelandet.isEmpty()) {
            QCOMPARE(r, QStringLiteral("OK"));
            QVERIFY(d.da(gelandet));
            return;
        }
        QCOMPARE(r, QStringLiteral("Fehler!"));
        QVERIFY(d.da(QStringLiteral("D:\\Daten\\5a\\a.txt")));
        QCOMPARE(d.fs->auflisten(QStringLiteral("D:\\Draussen"), DC).size(), 0);
        bool zielDa = false;
        QVERIFY(ZielordnerPruefen(ziel, QStringLiteral("D:\\Archiv"), &zielDa).contains(QStringLiteral("Verknüpfung")));
    }

    void verschiebenFehlgeschlagen_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<bool>("ohneProgramm");
        QTest::addColumn<QString>("zeile");
        const QString q = QStringLiteral("D:\\Daten\\5a");
        QTest::newRow("Datei gesperrt (1 + 8)")
            << "D:\\Archiv\\5a" << q + "\\a.txt" << false
            << "FEHLER! Ordner: " + q + " konnte nicht komplett nach: D:\\Archiv\\5a verschoben werden! (9)";
        QTest::newRow("Ordner in Verwendung (32)")
            << "D:\\Archiv\\5a" << q << false
            << "FEHLER! Ordner: " + q +
                   " wird von einem anderen Prozess verwendet und kann nicht verschoben werden! (32)";
        // A share that is not there (a server that does not answer is
        // refused before the copy: not checkable).
        QTest::newRow("fatal (16)")
            << "\\\\DC01\\Fehlt\\5a"
            << "" << false
            << "Fataler FEHLER! Ordner: " + q +
                   " konnte auch per ROBOCOPY nicht  nach: \\\\DC01\\Fehlt\\5a verschoben "
                   "werden! (16)";
        QTest::newRow("nicht gestartet")
            << "D:\\Archiv\\5a"
            << "" << true
            << "Fataler FEHLER! Ordner: " + q +
                   " konnte auch per ROBOCOPY nicht  nach: D:\\Archiv\\5a verschoben werden! "
                   "(Programm nicht gefunden)";
    }
    void verschiebenFehlgeschlagen()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, sperre);
        QFETCH(bool, ohneProgramm);
        QFETCH(QString, zeile);
        Domaene d(ohneProgramm);
        const QString q = QStringLiteral("D:\\Daten\\5a");
        d.ordner_(q);
        d.datei(q + QStringLiteral("\\a.txt"), 4);
        d.datei(q + QStringLiteral("\\b.txt"), 4);
        if (!sperre.isEmpty())
            QVERIFY(d.fs->sperren(sperre, true, DC).ok());
        QCOMPARE(OrdnerVerschieben(q, ziel), QStringLiteral("Fehler!"));
        const QStringList log = DebuglogTexte();
        QCOMPARE(log.size(), 4);
        QCOMPARE(log[2], zeile);
        QVERIFY2(log[3].startsWith("FEHLER mit Abbruch! Ordner: " + q + " konnte nicht nach: " + ziel +
                                   " verschoben werden!"),
                 qPrintable(log[3]));
        // The source stays, every file of it.
        QVERIFY(d.da(q + QStringLiteral("\\a.txt")));
        if (sperre.isEmpty() || sperre == q)
            QVERIFY(d.da(q + QStringLiteral("\\b.txt")));
    }

    void alteDateien()
    {
        Domaene d;
        const QDateTime heute(QDate::currentDate(), QTime(0, 0));
        const QDateTime alt = heute.addDays(-3);
        d.ordner_(QStringLiteral("D:\\Alt"));
        d.ordner_(QStringLiteral("D:\\Alt\\unter"));
        d.datei(QStringLiteral("D:\\Alt\\a.txt"), 10);
        d.datei(QStringLiteral("D:\\Alt\\b.txt"), 20);
        d.datei(QStringLiteral("D:\\Alt\\unter\\c.txt"), 30);
        d.datei(QStringLiteral("D:\\Alt\\unter\\ro.txt"), 40);
        for (const char* p : {"D:\\Alt\\a.txt", "D:\\Alt\\unter\\c.txt", "D:\\Alt\\unter\\ro.txt"})
            GELINGT(d.fs->geaendertSetzen(QString::fromLatin1(p), alt, DC));
        GELINGT(
            d.fs->attributeSetzen(QStringLiteral("D:\\Alt\\unter\\ro.txt"), Attribut::Schreibgeschuetzt, DC));
        AlteDateienLoeschen(QStringLiteral("D:\\Alt"), 4, heute);
        QVERIFY(!d.da(QStringLiteral("D:\\Alt\\a.txt")));
        QVERIFY(!d.da(QStringLiteral("D:\\Alt\\unter\\c.txt")));
        QVERIFY(d.da(QStringLiteral("D:\\Alt\\b.txt")));
        QVERIFY(d.da(QStringLiteral("D:\\Alt\\unter")));
        // A file that cannot be deleted is named in the log and still counted.
        QVERIFY(d.da(QStringLiteral("D:\\Alt\\unter\\ro.txt")));
        QCOMPARE(LoeschStatistik.Dateien, qint64(3));
        QCOMPARE(LoeschStatistik.Groesse, qint64(80));
        QCOMPARE(DebuglogTexte(),
                 QStringList{"FEHLER! Beim Löschen der alten Dateien ist ein Fehler aufgetreten: "
                             "D:\\Alt\\unter\\ro.txt - (Zugriff verweigert)"});
        DebuglogLeeren();
        AlteDateienLoeschen(QStringLiteral("D:\\Fehlt"), 4, heute);
        QCOMPARE(DebuglogTexte(),
                 QStringList{"FEHLER! Beim Löschen der alten Dateien ist ein Fehler aufgetreten: "
                             "D:\\Fehlt\\ - nicht gefunden"});
    }

    void zaehlen()
    {
        Domaene d;
        d.ordner_(QStringLiteral("D:\\Baum"));
        d.ordner_(QStringLiteral("D:\\Baum\\u"));
        d.ordner_(QStringLiteral("D:\\Baum\\u\\v"));
        d.datei(QStringLiteral("D:\\Baum\\x.txt"), 2000);
        d.datei(QStringLiteral("D:\\Baum\\u\\y.txt"), 100);
        d.datei(QStringLiteral("D:\\Baum\\u\\v\\z.txt"), 5);
        LoeschStatistik = {1, 1, 1}; // the operations only add
        DateienZaehlen(QStringLiteral("\\\\DC01\\Daten\\..\\Baum"));
        QCOMPARE(LoeschStatistik.Dateien, qint64(1));
        DateienZaehlen(QStringLiteral("D:\\Baum"));
        QCOMPARE(LoeschStatistik.Dateien, qint64(4));
        QCOMPARE(LoeschStatistik.Ordner, qint64(3));
        QCOMPARE(LoeschStatistik.Groesse, qint64(2106));
        QCOMPARE(d.anzeige.texte, (QStringList{"Zähle Datei Nr: 4 -> z.txt", "Zähle Datei Nr: 4 -> y.txt",
                                               "Zähle Datei Nr: 4 -> x.txt"}));
        QVERIFY(d.da(QStringLiteral("D:\\Baum\\u\\v\\z.txt")));
    }

    void pfadLoeschenOhneFrage()
    {
        Domaene d;
        MeldungsSkript skript;
        // The first folder of a run, with files but no subfolder: no question.
        d.ordner_(QStringLiteral("D:\\Flach"));
        d.datei(QStringLiteral("D:\\Flach\\a.txt"), 3);
        d.datei(QStringLiteral("D:\\Flach\\ro.txt"), 5);
        GELINGT(d.fs->attributeSetzen(QStringLiteral("D:\\Flach\\ro.txt"), Attribut::Schreibgeschuetzt, DC));
        bool warnung = true;
        PfadLoeschen(QStringLiteral("D:\\Flach"), warnung);
        QVERIFY(skript.gezeigt.isEmpty());
        QVERIFY(!d.da(QStringLiteral("D:\\Flach")));
        QVERIFY(warnung);
        // Only what was deleted counts; the question's count stays apart.
        QCOMPARE(LoeschStatistik.Dateien, qint64(2));
        QCOMPARE(LoeschStatistik.Ordner, qint64(1));
        QCOMPARE(LoeschStatistik.Groesse, qint64(8));
        QCOMPARE(d.anzeige.texte.mid(2),
                 (QStringList{"Lösche Datei Nr: 1 -> a.txt", "Lösche Datei Nr: 2 -> ro.txt"}));

        // A later flat folder of the same run is not asked about either: the
        // question looks at the folder's own tree.
        d.ordner_(QStringLiteral("D:\\Zweiter"));
        d.datei(QStringLiteral("D:\\Zweiter\\a.txt"), 3);
        PfadLoeschen(QStringLiteral("D:\\Zweiter"), warnung);
        QVERIFY(skript.gezeigt.isEmpty());
        QVERIFY(!d.da(QStringLiteral("D:\\Zweiter")));
    }

    void pfadLoeschenMitFrage_data()
    {
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<bool>("geloescht");
        QTest::addColumn<bool>("warnungDanach");
        QTest::newRow("Nein") << QList<int>{MB::AntwortNo} << false << true;
        QTest::newRow("Ja, keine Warnungen mehr")
            << QList<int>{MB::AntwortYes, MB::AntwortNo} << true << false;
        QTest::newRow("Ja, weiter warnen") << QList<int>{MB::AntwortYes, MB::AntwortYes} << true << true;
    }
    void pfadLoeschenMitFrage()
    {
        QFETCH(QList<int>, antworten);
        QFETCH(bool, geloescht);
        QFETCH(bool, warnungDanach);
        Domaene d;
        MeldungsSkript skript;
        skript.antworten = antworten;
        d.ordner_(QStringLiteral("D:\\Baum"));
        d.ordner_(QStringLiteral("D:\\Baum\\u"));
        d.datei(QStringLiteral("D:\\Baum\\x.txt"), 2000);
        d.datei(QStringLiteral("D:\\Baum\\u\\y.txt"), 100);
        bool warnung = true;
        PfadLoeschen(QStringLiteral("D:\\Baum"), warnung);

        QCOMPARE(skript.gezeigt.size(), antworten.size());
        QCOMPARE(skript.gezeigt[0].text,
                 QStringLiteral("Wollen Sie wirklich 2 Ordner mit insgesamt 3 kb löschen?"));
        QCOMPARE(skript.gezeigt[0].stil, 52);
        QCOMPARE(skript.gezeigt[0].titel, QStringLiteral("Pfad löschen: D:\\Baum"));
        if (antworten.size() > 1) {
            QCOMPARE(skript.gezeigt[1].text, QStringLiteral("Soll ich weiterhin Löschwarnungen ausgeben?"));
            QCOMPARE(skript.gezeigt[1].stil, 36);
            QCOMPARE(skript.gezeigt[1].titel, QStringLiteral("Löschwarnung abschalten"));
            QCOMPARE(d.anzeige.warnung, QList<bool>{warnungDanach});
        } else {
            QVERIFY(d.anzeige.warnung.isEmpty());
        }
        QCOMPARE(warnung, warnungDanach);
        QCOMPARE(!d.da(QStringLiteral("D:\\Baum")), geloescht);
        QCOMPARE(d.da(QStringLiteral("D:\\Baum\\u\\y.txt")), !geloescht);
        // Only what was deleted counts: both folders and both files.
        QCOMPARE(LoeschStatistik.Ordner, geloescht ? qint64(2) : qint64(0));
        QCOMPARE(LoeschStatistik.Groesse, geloescht ? qint64(2100) : qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestOrdner)
#include "tst_ordner.moc"
