// The shared file-server cases against the Samba domain controller's file
// service over SMB. Skipped when the test script started no domain controller.

#include "hlp_vertrag.h"
#include "smbumgebung.h"

#include "platform/adsi/ads.h"
#include "support/testteile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

namespace {
// Why a case cannot hold on the test server; empty when it can. Quotas need
// a file system that keeps them: the first setting of the case is tried.
QString ausgelassen(const QString& fall, SmbUmgebung& u)
{
    if (fall != QStringLiteral("Quotas"))
        return {};
    QuotaEinstellungen v;
    v.status = 1;
    v.standardLimit = 500.0 * 1048576;
    v.standardWarnung = 400.0 * 1048576;
    v.warnungProtokollieren = true;
    const DateiErgebnis f = u.fs().quotaEinstellungenSetzen(u.server(), u.laufwerk(), v);
    return f.ok() ? QString() : QStringLiteral("keine Datenträgerkontingente auf dem Test-DC: ") + f.text;
}

// The right to change for `trustee`, inherited below the folder.
RechteAuftrag aendernVererbbar(const QString& trustee)
{
    RechteAuftrag a;
    a.aktion = RechteAktion::Hinzufuegen;
    a.trustee = trustee;
    a.recht = Recht::Aendern;
    a.vererbbar = true;
    return a;
}
} // namespace

class VertragSmb : public QObject {
    Q_OBJECT
    std::unique_ptr<SmbTestdienst> m_dienst;
    std::unique_ptr<SmbDateiserver> m_anderes;

    // A second backend with its own connection to the test's server: another
    // program working on the same shares.
    SmbDateiserver& anderesProgramm(SmbUmgebung& u)
    {
        m_anderes = std::make_unique<SmbDateiserver>(SmbZugang::ausAnmeldename(
            qEnvironmentVariable("KAV_LDAP_BINDDN"), SambaKennwort(), m_dienst->domaene));
        m_anderes->serverpruefungSetzen(SmbDateiserver::nurServer({u.server()}));
        return *m_anderes;
    }

private slots:
    void initTestCase()
    {
        m_dienst = std::make_unique<SmbTestdienst>();
        if (!m_dienst->grund.isEmpty())
            DIENST_FEHLT(m_dienst->grund);
    }
    void cleanupTestCase()
    {
        m_anderes.reset();
        m_dienst.reset();
    }

    void faelle_data() { VertragsfaelleZeilen(); }
    void faelle()
    {
        QFETCH(int, nummer);
        const VertragsFall fall = Vertragsfaelle().at(nummer);
        SmbUmgebung u(*m_dienst);
        QVERIFY2(u.ok, "Arbeitsfreigabe Daten konnte nicht angelegt werden");
        if (const QString grund = ausgelassen(fall.name, u); !grund.isEmpty())
            QSKIP(qPrintable(grund));
        fall.pruefen(u);
    }

    // Shares another program adds or removes meanwhile (here a second
    // backend with its own connection): a name it took is refused and its
    // share stays as it is; a name it freed can be used again; a share it
    // removed is not brought back by a change.
    void freigabenEinesAnderenProgramms()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        SmbDateiserver& anderes = anderesProgramm(u);
        Dateiserver& fs = u.fs();
        const QString name = QStringLiteral("kt%1$").arg(QRandomGenerator::global()->bounded(1000000));
        for (const char* o : {"eins", "zwei"})
            QVERIFY(fs.ordnerErstellen(u.basisLokal() + u'\\' + QLatin1String(o), u.server()).ok());
        // Both backends know the shares as they are now.
        QVERIFY(!fs.freigabe(u.server(), name));
        QVERIFY(!anderes.freigabe(u.server(), name));

        const Freigabe fremd{name, u.basisLokal() + QStringLiteral("\\eins"), QStringLiteral("fremd"), -1, 0};
        QCOMPARE(anderes.freigabeAnlegen(u.server(), fremd), Freigabefehler::Erfolg);
        Freigabe eigen{name, u.basisLokal() + QStringLiteral("\\zwei"), QStringLiteral("eigen"), -1, 0};
        QCOMPARE(fs.freigabeAnlegen(u.server(), eigen), Freigabefehler::NameVergeben);
        auto gelesen = anderes.freigabe(u.server(), name);
        QVERIFY(gelesen);
        QCOMPARE(gelesen->beschreibung, QStringLiteral("fremd"));
        QVERIFY(gelesen->pfad.endsWith(QStringLiteral("\\eins"), Qt::CaseInsensitive));

        QCOMPARE(anderes.freigabeLoeschen(u.server(), name), Freigabefehler::Erfolg);
        QCOMPARE(fs.freigabeAnlegen(u.server(), eigen), Freigabefehler::Erfolg);
        gelesen = fs.freigabe(u.server(), name);
        QVERIFY(gelesen);
        QCOMPARE(gelesen->beschreibung, QStringLiteral("eigen"));

        QVERIFY(anderes.freigabe(u.server(), name));
        QCOMPARE(fs.freigabeLoeschen(u.server(), name), Freigabefehler::Erfolg);
        QCOMPARE(anderes.freigabeAendern(u.server(), name, QStringLiteral("zurück?"), -1),
                 Freigabefehler::NichtGefunden);
        QVERIFY(!fs.freigabe(u.server(), name));
    }

    // A share changed and deleted by its name in one request each (no
    // look-up first); a name the server does not know is not found.
    void freigabeAendernLoeschenEinGang()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        Dateiserver& fs = u.fs();
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const QString name = QStringLiteral("kt%1$").arg(QRandomGenerator::global()->bounded(1000000));
        QVERIFY(fs.ordnerErstellen(u.basisLokal() + QStringLiteral("\\h"), u.server()).ok());
        QCOMPARE(fs.freigabeAnlegen(u.server(), Freigabe{name, u.basisLokal() + QStringLiteral("\\h"), {}, -1, 0}),
                 Freigabefehler::Erfolg);
        const int vorher = smb.hilfeAnfragenGezaehlt(QStringLiteral("freigabe"));
        QCOMPARE(fs.freigabeAendern(u.server(), name.toUpper(), QStringLiteral("Home"), 3), Freigabefehler::Erfolg);
        QCOMPARE(fs.freigabe(u.server(), name)->beschreibung, QStringLiteral("Home"));
        QCOMPARE(fs.freigabeLoeschen(u.server(), name.toLower()), Freigabefehler::Erfolg);
        QCOMPARE(smb.hilfeAnfragenGezaehlt(QStringLiteral("freigabe")) - vorher, 1); // the check above
        QVERIFY(!fs.freigabe(u.server(), name));
        QCOMPARE(fs.freigabeLoeschen(u.server(), name), Freigabefehler::NichtGefunden);
        QCOMPARE(fs.freigabeAendern(u.server(), name, {}, -1), Freigabefehler::NichtGefunden);
    }

    // A share is deleted without a listing of the server's shares first;
    // one another program added (which this program's share service may not
    // know yet) is deleted after one fresh listing; a name the server does
    // not know is not found.
    void freigabeLoeschenOhneAuflistung()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        SmbDateiserver& anderes = anderesProgramm(u);
        Dateiserver& fs = u.fs();
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const QString eigen = QStringLiteral("kt%1$").arg(QRandomGenerator::global()->bounded(1000000));
        const QString fremd = eigen.chopped(1) + QStringLiteral("f$");
        QVERIFY(fs.ordnerErstellen(u.basisLokal() + QStringLiteral("\\h"), u.server()).ok());
        QCOMPARE(fs.freigabeAnlegen(u.server(), Freigabe{eigen, u.basisLokal() + QStringLiteral("\\h"), {}, -1, 0}),
                 Freigabefehler::Erfolg);
        QVERIFY(fs.freigabe(u.server(), eigen));
        QCOMPARE(anderes.freigabeAnlegen(u.server(),
                                         Freigabe{fremd, u.basisLokal() + QStringLiteral("\\h"), {}, -1, 0}),
                 Freigabefehler::Erfolg);
        const auto auflistungen = [&] { return smb.aufrufeGezaehlt().value(QStringLiteral("auflistungen")).anzahl; };
        int vorher = auflistungen();
        QCOMPARE(fs.freigabeLoeschen(u.server(), eigen), Freigabefehler::Erfolg);
        QCOMPARE(auflistungen() - vorher, 0);
        QVERIFY(!fs.freigabe(u.server(), eigen));
        vorher = auflistungen();
        QCOMPARE(fs.freigabeLoeschen(u.server(), fremd), Freigabefehler::Erfolg);
        QVERIFY(auflistungen() - vorher <= 1);
        QVERIFY(!fs.freigabe(u.server(), fremd));
        // Gone on the server: deleting it again finds nothing.
        QCOMPARE(fs.freigabeLoeschen(u.server(), fremd), Freigabefehler::NichtGefunden);
        QCOMPARE(fs.freigabeLoeschen(u.server(), eigen), Freigabefehler::NichtGefunden);
    }

    // A rights walk whose objects below keep their lists (the right is
    // there already) writes nothing below: one request at its end at most
    // lets go of what its reads held, so nothing stays open in the tree and
    // the folder can be renamed right after.
    void rechtelaufOhneAenderungUnten()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        Dateiserver& fs = u.fs();
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const QString ordner = u.basisLokal() + QStringLiteral("\\p");
        QVERIFY(fs.ordnerErstellen(ordner, u.server()).ok());
        for (const char* o : {"\\a", "\\b", "\\a\\c"}) {
            QVERIFY(fs.ordnerErstellen(ordner + QLatin1String(o), u.server()).ok());
            QVERIFY(fs.dateiSchreiben(ordner + QLatin1String(o) + QStringLiteral("\\d.txt"), "x", u.server()).ok());
        }
        RechteAuftrag a = aendernVererbbar(u.konto(1));
        a.rekursiv = true;
        QVERIFY(fs.rechteSetzen(ordner, a, u.server()).ok());
        const auto schreiben = [&] { return smb.aufrufeGezaehlt().value(QStringLiteral("hilfe:sd_setzen")).anzahl; };
        const int vorher = schreiben();
        QVERIFY(fs.rechteSetzen(ordner, a, u.server()).ok());
        QVERIFY2(schreiben() - vorher <= 1, qPrintable(QString::number(schreiben() - vorher)));
        QVERIFY(fs.ordnerVerschieben(ordner, ordner + QStringLiteral("2"), u.server()).ok());
        QCOMPARE(fs.rechteLesen(ordner + QStringLiteral("2\\a\\c\\d.txt"), u.server()).rechtVon(u.sid(1)),
                 std::optional<Recht>(Recht::Aendern));
    }

    // A new folder with a subfolder and a file put in at once (the file
    // through the share): a right set on the folder right after reaches both.
    void neuerOrdnerGleichGefuellt()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        Dateiserver& fs = u.fs();
        const QString ordner = u.basisLokal() + QStringLiteral("\\neu");
        QVERIFY(fs.ordnerErstellen(ordner, u.server()).ok());
        QVERIFY(fs.ordnerErstellen(ordner + QStringLiteral("\\unter"), u.server()).ok());
        QVERIFY(fs.dateiSchreiben(u.basis() + QStringLiteral("\\neu\\unter\\brief.txt"), "x").ok());
        QVERIFY(fs.rechteSetzen(ordner, aendernVererbbar(u.konto(1)), u.server()).ok());
        QCOMPARE(fs.rechteLesen(u.basis() + QStringLiteral("\\neu\\unter\\brief.txt")).rechtVon(u.sid(1)),
                 std::optional<Recht>(Recht::Aendern));
        QCOMPARE(fs.rechteLesen(ordner + QStringLiteral("\\unter"), u.server()).rechtVon(u.sid(1)),
                 std::optional<Recht>(Recht::Aendern));
    }
    // Several rights on one folder in one go (a pupil's folder after its
    // move: the administrator protecting, the system account, the pupil):
    // the same entries on every object as the single calls one after the
    // other leave, each object below written once, not once a trustee.
    void rechteFolgeEinGang_data()
    {
        QTest::addColumn<bool>("rekursiv");
        QTest::newRow("auf alles darunter, geschützt") << true;
        QTest::newRow("nur der Ordner, vererbt") << false;
    }
    void rechteFolgeEinGang()
    {
        QFETCH(bool, rekursiv);
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        Dateiserver& fs = u.fs();
        const QStringList unten{QStringLiteral("\\unter"), QStringLiteral("\\a.txt"),
                                QStringLiteral("\\b.txt"), QStringLiteral("\\unter\\c.txt")};
        QList<RechteAuftrag> folge;
        for (const auto& [trustee, recht] :
             {std::pair{Sid::Administratoren, Recht::Vollzugriff}, std::pair{Sid::System, Recht::Vollzugriff},
              std::pair{u.konto(1), Recht::Aendern}}) {
            RechteAuftrag a;
            a.aktion = folge.isEmpty() ? RechteAktion::Hinzufuegen : RechteAktion::Setzen;
            a.trustee = trustee;
            a.recht = recht;
            a.schutz = folge.isEmpty() && rekursiv ? Schutz::GeschuetztOhneKopie : Schutz::Unveraendert;
            a.rekursiv = rekursiv;
            folge << a;
        }
        const auto anlegen = [&](const QString& ordner) {
            QVERIFY(fs.ordnerErstellen(ordner, u.server()).ok());
            QVERIFY(fs.ordnerErstellen(ordner + unten.at(0), u.server()).ok());
            for (const QString& datei : unten.mid(1))
                QVERIFY(fs.dateiSchreiben(ordner + datei, "x", u.server()).ok());
        };
        const auto bild = [&](const QString& ordner) {
            QStringList zeilen;
            for (const QString& o : QStringList{QString()} + unten) {
                RechteErgebnis f;
                const Sicherheit s = fs.rechteLesen(ordner + o, u.server(), &f);
                zeilen << o + (s.geschuetzt ? QStringLiteral(" geschützt") : QString()) + f.text;
                for (const RechteEintrag& e : s.eintraege)
                    zeilen << QStringLiteral("  %1 %2 %3 %4")
                                  .arg(e.sid)
                                  .arg(int(e.recht))
                                  .arg(e.vererbt)
                                  .arg(e.vererbbar);
            }
            return zeilen;
        };
        const QString einzeln = u.basisLokal() + QStringLiteral("\\einzeln");
        const QString folgeOrdner = u.basisLokal() + QStringLiteral("\\folge");
        anlegen(einzeln);
        anlegen(folgeOrdner);
        for (const RechteAuftrag& a : folge)
            QVERIFY(fs.rechteSetzen(einzeln, a, u.server()).ok());
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const int vorher = smb.hilfeAnfragenGezaehlt(QStringLiteral("sd_setzen"));
        const QList<RechteErgebnis> ergebnisse = fs.rechteSetzenFolge(folgeOrdner, folge, u.server());
        const int geschrieben = smb.hilfeAnfragenGezaehlt(QStringLiteral("sd_setzen")) - vorher;
        QCOMPARE(ergebnisse.size(), folge.size());
        for (const RechteErgebnis& r : ergebnisse)
            QVERIFY2(r.ok(), qPrintable(r.text));
        QCOMPARE(bild(folgeOrdner), bild(einzeln));
        QVERIFY(bild(folgeOrdner).join(u'\n').contains(u.sid(1)));
        // The folder and the four objects below it, each at most once.
        QVERIFY2(geschrieben <= 1 + int(unten.size()), qPrintable(QString::number(geschrieben)));
    }

    // A list of descriptors read or written in one request: each object
    // answers for itself. One that is missing (removed after the folder was
    // listed) gets its error, the objects before and after it are read or
    // written, and every object said written has the new list.
    void sdListe()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        Dateiserver& fs = u.fs();
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const QStringList namen{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
        const QJsonObject ort{{QStringLiteral("server"), u.server()}, {QStringLiteral("freigabe"), QStringLiteral("D$")}};
        // Read or write, and which object is missing; one folder each.
        const QList<std::pair<bool, int>> faelle{{false, 0}, {false, 1}, {true, 1}, {true, 2}};
        for (const auto& [schreiben, fehlt] : faelle) {
            const QString ordner = u.basisLokal() + QStringLiteral("\\f%1%2").arg(schreiben).arg(fehlt);
            QVERIFY(fs.ordnerErstellen(ordner, u.server()).ok());
            QJsonArray pfade;
            for (qsizetype i = 0; i < namen.size(); ++i) {
                if (i != fehlt)
                    QVERIFY(fs.dateiSchreiben(ordner + u'\\' + namen.at(i), "x", u.server()).ok());
                pfade.append(ordner.mid(3) + u'\\' + namen.at(i)); // below D$
            }
            QJsonObject anfrage = ort;
            anfrage.insert(QStringLiteral("op"), schreiben ? QStringLiteral("sd_setzen") : QStringLiteral("sd"));
            if (!schreiben) {
                anfrage.insert(QStringLiteral("pfade"), pfade);
            } else {
                // The first present object's list with an entry for the first account.
                QJsonObject lesen = ort;
                lesen.insert(QStringLiteral("op"), QStringLiteral("sd"));
                lesen.insert(QStringLiteral("pfad"), pfade.at(fehlt == 0 ? 1 : 0).toString());
                QJsonObject sd = smb.hilfeAnfrage(lesen).value(QStringLiteral("sd")).toObject();
                QJsonArray aces = sd.value(QStringLiteral("aces")).toArray();
                aces.prepend(QJsonObject{{QStringLiteral("sid"), u.sid(1)},
                                         {QStringLiteral("typ"), 0},
                                         {QStringLiteral("flags"), 0},
                                         {QStringLiteral("maske"), double(0x1200a9)}});
                sd.insert(QStringLiteral("aces"), aces);
                QJsonArray eintraege;
                for (const QJsonValue p : std::as_const(pfade))
                    eintraege.append(QJsonObject{{QStringLiteral("pfad"), p}, {QStringLiteral("sd"), sd}});
                anfrage.insert(QStringLiteral("eintraege"), eintraege);
            }
            const QJsonObject antwort = smb.hilfeAnfrage(anfrage);
            QVERIFY2(antwort.value(QStringLiteral("ok")).toBool(),
                     qPrintable(antwort.value(QStringLiteral("text")).toString()));
            const QJsonArray liste = antwort.value(QStringLiteral("liste")).toArray();
            QCOMPARE(liste.size(), namen.size());
            for (qsizetype i = 0; i < namen.size(); ++i) {
                const QJsonObject x = liste.at(i).toObject();
                QCOMPARE(x.value(QStringLiteral("ok")).toBool(), i != fehlt);
                if (i == fehlt)
                    QVERIFY(!x.value(QStringLiteral("text")).toString().isEmpty());
                else if (!schreiben)
                    QVERIFY(!x.value(QStringLiteral("sd")).toObject().value(QStringLiteral("aces")).toArray().isEmpty());
                else
                    QCOMPARE(fs.rechteLesen(ordner + u'\\' + namen.at(i), u.server()).rechtVon(u.sid(1)),
                             std::optional<Recht>(Recht::Lesen));
            }
        }
    }

    // A folder renamed into a folder of other rights takes them over below;
    // into one of the same rights (a pupil's home from class folder to class
    // folder) nothing changes, and only the folder and its parent are read,
    // not the tree below.
    void vererbungNachUmzug_data()
    {
        QTest::addColumn<bool>("andereRechte");
        QTest::addColumn<int>("hoechstensGelesen");
        QTest::newRow("gleiche Rechte") << false << 2;
        QTest::newRow("andere Rechte") << true << 2 + 3;
    }
    void vererbungNachUmzug()
    {
        QFETCH(bool, andereRechte);
        QFETCH(int, hoechstensGelesen);
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        Dateiserver& fs = u.fs();
        const QString alt = u.basisLokal() + QStringLiteral("\\5a"), neu = u.basisLokal() + QStringLiteral("\\6a");
        for (const QString& o : {alt, neu, alt + QStringLiteral("\\s01"), alt + QStringLiteral("\\s01\\unter")})
            QVERIFY(fs.ordnerErstellen(o, u.server()).ok());
        for (const QString& d : {QStringLiteral("\\a.txt"), QStringLiteral("\\unter\\b.txt")})
            QVERIFY(fs.dateiSchreiben(alt + QStringLiteral("\\s01") + d, "x", u.server()).ok());
        if (andereRechte)
            QVERIFY(fs.rechteSetzen(neu, aendernVererbbar(u.konto(1)), u.server()).ok());
        QVERIFY(fs.ordnerVerschieben(alt + QStringLiteral("\\s01"), neu + QStringLiteral("\\s01"), u.server()).ok());
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const int vorher = smb.hilfeAnfragenGezaehlt(QStringLiteral("sd"));
        QVERIFY(fs.vererbungAuffrischen(neu + QStringLiteral("\\s01"), u.server()).ok());
        const int gelesen = smb.hilfeAnfragenGezaehlt(QStringLiteral("sd")) - vorher;
        QVERIFY2(gelesen <= hoechstensGelesen, qPrintable(QString::number(gelesen)));
        const QString datei = neu + QStringLiteral("\\s01\\unter\\b.txt");
        QCOMPARE(fs.rechteLesen(datei, u.server()).rechtVon(u.sid(1)),
                 andereRechte ? std::optional<Recht>(Recht::Aendern) : std::nullopt);
    }

    // Inside a read span a folder's look and listing cost one call each
    // until the program changes something there (a change elsewhere keeps
    // them); once it ends, what another program changed meanwhile is seen.
    void sichtFragtEinmal()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        SmbDateiserver& anderes = anderesProgramm(u);
        Dateiserver& fs = u.fs();
        auto& smb = static_cast<SmbDateiserver&>(fs);
        const auto aufrufe = [&] {
            const auto m = smb.aufrufeGezaehlt();
            return m.value(QStringLiteral("stat")).anzahl + m.value(QStringLiteral("liste")).anzahl;
        };
        const QString ordner = u.basisLokal() + QStringLiteral("\\s");
        const QString fremd = ordner + QStringLiteral("\\fremd");
        const QString brief = u.basis() + QStringLiteral("\\s\\brief.txt");
        const auto stand = [&] {
            QStringList s;
            s << (fs.ordnerPruefen(ordner, u.server()).ok() ? QStringLiteral("s") : QStringLiteral("-"));
            for (const DateiEintrag& e : fs.auflisten(ordner, u.server()))
                s << e.name;
            s << (fs.ordnerExistiert(fremd, u.server()) ? QStringLiteral("fremd da")
                                                        : QStringLiteral("kein fremd"));
            s << (fs.dateiExistiert(brief) ? QStringLiteral("brief da") : QStringLiteral("kein brief"));
            return s.join(u' ');
        };
        QVERIFY(fs.ordnerErstellen(ordner, u.server()).ok());
        {
            const AdsLesespanne spanne;
            int vorher = aufrufe();
            QCOMPARE(stand(), QStringLiteral("s kein fremd kein brief"));
            const int einmal = aufrufe() - vorher;
            QVERIFY(einmal > 0);
            QCOMPARE(stand(), QStringLiteral("s kein fremd kein brief"));
            QVERIFY(fs.ordnerErstellen(u.basisLokal() + QStringLiteral("\\anderswo"), u.server()).ok());
            QVERIFY(fs.dateiSchreiben(u.basis() + QStringLiteral("\\anderswo\\x.txt"), "x").ok());
            vorher = aufrufe();
            QCOMPARE(stand(), QStringLiteral("s kein fremd kein brief"));
            QCOMPARE(aufrufe(), vorher);
            QVERIFY(fs.dateiSchreiben(brief, "x").ok());
            vorher = aufrufe();
            QCOMPARE(stand(), QStringLiteral("s brief.txt kein fremd brief da"));
            QVERIFY(aufrufe() > vorher);
            QVERIFY(anderes.ordnerErstellen(fremd, u.server()).ok());
        }
        QCOMPARE(stand(), QStringLiteral("s fremd brief.txt fremd da brief da"));
    }

    // Folders and files another program changes right after this backend
    // looked at or made them (here a second backend with its own
    // connection): existence and listing show the server as it is now, so a
    // move never takes a folder filled meanwhile for an empty one.
    void ordnerEinesAnderenProgramms()
    {
        SmbUmgebung u(*m_dienst);
        QVERIFY(u.ok);
        SmbDateiserver& anderes = anderesProgramm(u);
        Dateiserver& fs = u.fs();
        const QString leer = u.basisLokal() + QStringLiteral("\\leer");
        const QString weg = u.basisLokal() + QStringLiteral("\\weg");
        const QString datei = u.basis() + QStringLiteral("\\brief.txt");
        QVERIFY(fs.dateiSchreiben(datei, "x").ok());
        QVERIFY(fs.ordnerErstellen(leer, u.server()).ok());
        QVERIFY(fs.ordnerErstellen(weg, u.server()).ok());
        QVERIFY(fs.ordnerExistiert(weg, u.server()));
        QVERIFY(fs.dateiExistiert(datei));
        DateiErgebnis f;
        QVERIFY(fs.auflisten(leer, u.server(), &f).isEmpty());
        QVERIFY(f.ok());

        QVERIFY(anderes.dateiSchreiben(u.basis() + QStringLiteral("\\leer\\fremd.txt"), "fremd").ok());
        QVERIFY(anderes.ordnerLoeschen(weg, u.server()).ok());
        QVERIFY(anderes.dateiLoeschen(datei).ok());

        const QList<DateiEintrag> drin = fs.auflisten(leer, u.server(), &f);
        QVERIFY(f.ok());
        QCOMPARE(drin.size(), 1);
        QCOMPARE(drin.first().name, QStringLiteral("fremd.txt"));
        QVERIFY(!fs.ordnerExistiert(weg, u.server()));
        QVERIFY(!fs.dateiExistiert(datei));
        QVERIFY(fs.auflisten(weg, u.server(), &f).isEmpty());
        QVERIFY(!f.ok());
    }
};

KAV_TEST_MAIN(VertragSmb)
#include "tst_vertrag_smb.moc"
