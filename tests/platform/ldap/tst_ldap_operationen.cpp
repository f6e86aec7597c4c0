// Directory operations on the Samba domain controller of the test script,
// through the LDAP store: the option "user cannot change the password" in the
// security descriptor, the terminal-server settings in userParameters, and
// the count of operations sent.
// Each test works in an OU of its own, removed afterwards.
#include "hlp_samba.h"

#include "core/debuglog.h"
#include "directory/gruppen.h"
#include "directory/passwortoptionen.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "directory/terminalserver.h"
#include "directory/verschieben.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/adssicherheit.h"
#include "platform/ldap/adsldap.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <optional>

class TstLdapOperationen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<TestOu> m_ou;
    QString m_kennung;

    // The owner (feld 4) or group (feld 8) SID of a self-relative descriptor.
    static QByteArray sid(const QByteArray& sd, int feld)
    {
        if (sd.size() < 20)
            return {};
        const quint32 pos = quint8(sd[feld]) | quint8(sd[feld + 1]) << 8 | quint8(sd[feld + 2]) << 16 |
                            quint32(quint8(sd[feld + 3])) << 24;
        if (pos == 0 || pos + 8 > quint32(sd.size()))
            return {};
        return sd.mid(pos, 8 + 4 * quint8(sd[pos + 1]));
    }

    QString login(const QString& n) const { return QStringLiteral("o") + m_kennung + n; }

    // A user in the test's OU with a password, switched on; its ADsPath.
    QString userAnlegen(const QString& n, const QString& kennwort)
    {
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + login(n));
        u.Put(QStringLiteral("sAMAccountName"), login(n));
        if (!u.SetInfo() || !u.SetPassword(kennwort) || !u.setAccountDisabled(false) || !u.SetInfo()) {
            qWarning() << "userAnlegen" << n << u.Fehlertext();
            return {};
        }
        return u.ADsPath();
    }

private slots:
    void init()
    {
        if (!SambaVerfuegbar())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        m_ordner = std::make_unique<TestProgrammordner>();
        m_kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        QDir().mkpath(m_ordner->datei(QStringLiteral("Logs/Debug")));
        m_ou = std::make_unique<TestOu>(QStringLiteral("ops"));
        QVERIFY2(m_ou->ok(), qPrintable(m_ou->fehler()));
        AdsBackendSetzen(std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort()));
    }

    void cleanup()
    {
        AdsBackendSetzen(nullptr);
        m_ou.reset();
        m_ordner.reset();
    }

    void passwortKannNichtAendern()
    {
        const QString pfad = userAnlegen(QStringLiteral("pk"), QStringLiteral("Geheim-2023!a"));
        QVERIFY(!pfad.isEmpty());
        const QString dn = AdsBinden(pfad).DistinguishedName();
        auto beschreibung = [&] {
            return AdsBinden(pfad).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        };
        const QByteArray vorher = beschreibung();
        QVERIFY(AdsSicherheitsbeschreibungGueltig(vorher));
        QCOMPARE(PasswortAendernVerweigert(vorher), std::optional<bool>(false));

        const AdsFehler f = PasswortKannNichtAendern(dn, login(QStringLiteral("pk")), true);
        QVERIFY2(f.ok(), qPrintable(f.text));
        const QByteArray verweigert = beschreibung();
        QVERIFY(AdsSicherheitsbeschreibungGueltig(verweigert));
        QCOMPARE(PasswortAendernVerweigert(verweigert), std::optional<bool>(true));
        QVERIFY(AdsKennwortAendernVerweigert(verweigert));
        // Owner and group are kept: only the DACL was written.
        QCOMPARE(sid(verweigert, 4), sid(vorher, 4));
        QCOMPARE(sid(verweigert, 8), sid(vorher, 8));
        QVERIFY(QString::fromLatin1(m_ordner->lesen(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")))
                    .contains(QStringLiteral("OK: ") + login(QStringLiteral("pk"))));
        // The server now refuses the user's own change; an administrator still sets it.
        AdsObjekt u = AdsBinden(pfad);
        QVERIFY(!u.ChangePassword(QStringLiteral("Geheim-2023!a"), QStringLiteral("Geheim-2023!b")));
        QCOMPARE(u.Fehlernummer(), AdsHr::ZugriffVerweigert);
        u.FehlerLoeschen();
        QVERIFY2(u.SetPassword(QStringLiteral("Geheim-2023!c")), qPrintable(u.Fehlertext()));

        QVERIFY(PasswortKannNichtAendern(dn, login(QStringLiteral("pk")), false).ok());
        const QByteArray erlaubt = beschreibung();
        QCOMPARE(PasswortAendernVerweigert(erlaubt), std::optional<bool>(false));
        QVERIFY(!AdsKennwortAendernVerweigert(erlaubt));
        AdsObjekt w = AdsBinden(pfad);
        QVERIFY2(w.ChangePassword(QStringLiteral("Geheim-2023!c"), QStringLiteral("Geheim-2023!d")),
                 qPrintable(w.Fehlertext()));
    }

    // Every operation sent is counted by kind, with the time waited for it.
    // The one rule for privileged groups on a directory with English names:
    // the well-known groups by SID, adminCount, and nesting answered by the
    // server's in-chain match. The test's own groups only are changed.
    void privilegierteGruppen()
    {
        auto gruppe = [&](const QString& n) {
            AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
            AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(n));
            g.Put(QStringLiteral("sAMAccountName"), login(n));
            if (!g.SetInfo())
                qWarning() << "gruppe" << n << g.Fehlertext();
            return g.ADsPath();
        };
        const QString markiert = gruppe(QStringLiteral("mk")), innen = gruppe(QStringLiteral("in")),
                      tief = gruppe(QStringLiteral("tf")), frei = gruppe(QStringLiteral("fr"));
        AdsObjekt m = AdsBinden(markiert);
        QVERIFY(m.Put(QStringLiteral("adminCount"), 1));
        QVERIFY2(m.SetInfo(), qPrintable(m.Fehlertext()));
        QVERIFY2(m.Add(innen), qPrintable(m.Fehlertext()));
        QVERIFY(AdsBinden(innen).Add(tief));
        const QString user = userAnlegen(QStringLiteral("pu"), QStringLiteral("Geheim-2023!a"));
        QVERIFY(AdsBinden(tief).Add(user));

        QVERIFY(
            PrivilegierteGruppeVerweigert(QStringLiteral("Domain Admins")).contains(u"privilegierte Gruppe"));
        QVERIFY(PrivilegierteGruppeVerweigert(QStringLiteral("Administrators"))
                    .contains(u"privilegierte Gruppe"));
        QVERIFY(PrivilegierteGruppeVerweigert(markiert).contains(u"adminCount"));
        // Protected only by the mark: said as such, with how to clear it.
        QVERIFY2(PrivilegierteGruppeVerweigert(tief).contains(
                     QStringLiteral("Mitglied der Gruppe ") + login(QStringLiteral("mk")) +
                     QStringLiteral(", die als geschützt markiert ist (Attribut adminCount gesetzt;")),
                 qPrintable(PrivilegierteGruppeVerweigert(tief)));
        QVERIFY2(PrivilegierteGruppeVerweigert(frei).isEmpty(),
                 qPrintable(PrivilegierteGruppeVerweigert(frei)));
        QVERIFY2(GeschuetztesObjekt(user).contains(QStringLiteral("das Attribut adminCount an ") +
                                                   login(QStringLiteral("mk")) +
                                                   QStringLiteral(" im Verzeichnis entfernen")),
                 qPrintable(GeschuetztesObjekt(user)));
        QVERIFY(!GeschuetztesObjekt(QStringLiteral("Administrator")).isEmpty());
        QVERIFY2(GeschuetztesObjekt(frei).isEmpty(), qPrintable(GeschuetztesObjekt(frei)));
        QVERIFY2(GeschuetztesObjekt(QStringLiteral("LDAP://") + m_ou->dn()).isEmpty(),
                 qPrintable(GeschuetztesObjekt(QStringLiteral("LDAP://") + m_ou->dn())));
    }

    void operationenGezaehlt()
    {
        const QString pfad = userAnlegen(QStringLiteral("oz"), QStringLiteral("Geheim-2023!a"));
        QVERIFY(!pfad.isEmpty());
        const LdapZaehler vorher = LdapZaehlerStand();
        AdsObjekt u = AdsBinden(pfad);
        QVERIFY(u.gueltig());
        const LdapZaehler gelesen = LdapZaehlerStand();
        QCOMPARE(gelesen.anzahl[LdapZaehler::Suche], vorher.anzahl[LdapZaehler::Suche] + 1);
        QCOMPARE(gelesen.anzahl[LdapZaehler::Aendern], vorher.anzahl[LdapZaehler::Aendern]);
        QVERIFY(gelesen.nanosekunden[LdapZaehler::Suche] > vorher.nanosekunden[LdapZaehler::Suche]);
        QVERIFY(u.Put(QStringLiteral("description"), QStringLiteral("gezählt")));
        QVERIFY(u.setLoginScript(QStringLiteral("a.cmd")));
        QVERIFY(u.SetInfo());
        const LdapZaehler geaendert = LdapZaehlerStand();
        QCOMPARE(geaendert.anzahl[LdapZaehler::Aendern], gelesen.anzahl[LdapZaehler::Aendern] + 1);
        QCOMPARE(geaendert.anzahl[LdapZaehler::Suche], gelesen.anzahl[LdapZaehler::Suche]);
        QCOMPARE(geaendert.anzahl[LdapZaehler::Anmeldung], vorher.anzahl[LdapZaehler::Anmeldung]);
    }

    // A move is one rename, nothing read for it when it succeeds; into an OU
    // that is not there it fails as "no such object" and the account stays.
    void verschiebenOhneLesen()
    {
        const QString pfad = userAnlegen(QStringLiteral("ov"), QStringLiteral("Geheim-2023!a"));
        QVERIFY(!pfad.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        AdsObjekt ziel = ou.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Ziel"));
        QVERIFY2(ziel.SetInfo(), qPrintable(ziel.Fehlertext()));
        const QString rdn = QStringLiteral("CN=") + login(QStringLiteral("ov"));
        const QVariant guid = AdsBinden(pfad).Get(QStringLiteral("objectGUID"));
        QVERIFY(guid.isValid());
        const LdapZaehler vorher = LdapZaehlerStand();
        QCOMPARE(UserVerschieben(ziel.ADsPath(), pfad, rdn, guid), QStringLiteral("OK"));
        const LdapZaehler nachher = LdapZaehlerStand();
        QCOMPARE(nachher.anzahl[LdapZaehler::Umbenennen], vorher.anzahl[LdapZaehler::Umbenennen] + 1);
        QCOMPARE(nachher.anzahl[LdapZaehler::Suche], vorher.anzahl[LdapZaehler::Suche]);
        const QString neu = QStringLiteral("LDAP://") + rdn + QStringLiteral(",OU=Ziel,") + m_ou->dn();
        QVERIFY(AdsBinden(neu).gueltig());
        const QString fehlt = QStringLiteral("LDAP://OU=Fehlt,") + m_ou->dn();
        QCOMPARE(UserVerschieben(fehlt, neu, rdn, guid), QString::number(AdsHr::KeinObjekt));
        QVERIFY(AdsBinden(neu).gueltig());
    }

    // Within a read span an entry and a search go to the server once; what
    // changes them is seen at the next read: a write through the program at
    // once (also the back link of a membership, and a move in the group's
    // members and a search's hits), another client's change in the next span
    // or outside one.
    void lesespanne_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("eigene Änderung in der Spanne") << 0;
        QTest::newRow("Mitgliedschaft über die Gruppe in der Spanne") << 1;
        QTest::newRow("anderer Client, nächste Spanne") << 2;
        QTest::newRow("anderer Client, ohne Spanne") << 3;
        QTest::newRow("eigenes Verschieben in der Spanne") << 4;
    }

    void lesespanne()
    {
        QFETCH(int, art);
        const QString pfad = userAnlegen(QStringLiteral("ls"), QStringLiteral("Geheim-2023!s"));
        QVERIFY(!pfad.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(QStringLiteral("lg")));
        g.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("lg")));
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));
        const QString dn = AdsBinden(pfad).DistinguishedName();
        auto beschreibung = [&] { return AdsBinden(pfad).Get(QStringLiteral("description")).toString(); };
        auto mitglied = [&] {
            return AdsTexteAusWert(QVariant(AdsBinden(pfad).GetEx(QStringLiteral("memberOf"))))
                .contains(g.DistinguishedName(), Qt::CaseInsensitive);
        };
        auto gefunden = [&] {
            return AdsSuchen(QStringLiteral("<LDAP://") + m_ou->dn() +
                             QStringLiteral(">;(description=neu);ADsPath;subtree"))
                .datensaetze.size();
        };
        auto mitglieder = [&] {
            return AdsTexteAusWert(QVariant(AdsBinden(g.ADsPath()).GetEx(QStringLiteral("member"))));
        };
        auto perName = [&] {
            const AdsErgebnis e =
                AdsSuchen(QStringLiteral("<LDAP://") + m_ou->dn() + QStringLiteral(">;(sAMAccountName=") +
                          login(QStringLiteral("ls")) + QStringLiteral(");ADsPath;subtree"));
            return e.datensaetze.isEmpty() ? QString()
                                           : e.datensaetze.first().text(QStringLiteral("ADsPath"));
        };
        const QString ziel = QStringLiteral("OU=ziel,") + m_ou->dn();
        if (art == 4) {
            AdsObjekt z = ou.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=ziel"));
            QVERIFY2(z.SetInfo(), qPrintable(z.Fehlertext()));
            QVERIFY(AdsBinden(g.ADsPath()).Add(pfad));
        }
        auto fremdAendern = [&] {
            LdapVerbindung fremd;
            QVERIFY2(fremd.verbinden(SambaEinstellung(), SambaKennwort()), qPrintable(fremd.fehler().text));
            QVERIFY2(fremd.aendern(dn, {{LdapAenderung::Ersetzen, QStringLiteral("description"), {"neu"}}}),
                     qPrintable(fremd.fehler().text));
        };
        std::optional<AdsLesespanne> spanne(std::in_place);
        QCOMPARE(beschreibung(), QString());
        QCOMPARE(gefunden(), 0);
        QCOMPARE(perName().toLower(), pfad.toLower());
        QCOMPARE(mitglieder().size(), art == 4 ? 1 : 0);
        const LdapZaehler vorher = LdapZaehlerStand();
        QCOMPARE(beschreibung(), QString());
        QCOMPARE(mitglied(), art == 4);
        QCOMPARE(gefunden(), 0);
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche], vorher.anzahl[LdapZaehler::Suche]);
        switch (art) {
        case 0: {
            AdsObjekt u = AdsBinden(pfad);
            QVERIFY(u.Put(QStringLiteral("description"), QStringLiteral("neu")));
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
            break;
        }
        case 1: QVERIFY2(AdsBinden(g.ADsPath()).Add(pfad), qPrintable(AdsLetzterFehler().text)); break;
        case 4: QVERIFY(AdsBinden(QStringLiteral("LDAP://") + ziel).MoveHere(pfad).gueltig()); break;
        case 2:
            fremdAendern();
            // The span answers as the directory was when it began.
            QCOMPARE(beschreibung(), QString());
            spanne.reset();
            spanne.emplace();
            break;
        default: spanne.reset(); fremdAendern();
        }
        if (art == 1) {
            QVERIFY(mitglied());
        } else if (art == 4) {
            // The group that names the moved account is read from the span,
            // with the new name.
            const QString neu = QStringLiteral("CN=") + login(QStringLiteral("ls")) + u',' + ziel;
            const qint64 suchen = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
            QCOMPARE(mitglieder().join(u';').toLower(), neu.toLower());
            QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche], suchen);
            QCOMPARE(perName().toLower(), (QStringLiteral("LDAP://") + neu).toLower());
        } else {
            QCOMPARE(beschreibung(), QStringLiteral("neu"));
            QCOMPARE(gefunden(), 1);
        }
    }

    // An entry the span's own modify changed is read back from the span with
    // the modify's values, without the values the server builds on a write
    // (a search for those goes to the server); a state the server derives
    // values from is read from the server. Another client's change between
    // two steps is seen by the next span.
    void eigeneAenderungInSpanne_data()
    {
        QTest::addColumn<bool>("zustand");
        QTest::addColumn<bool>("fremd");
        QTest::addColumn<int>("gesendet");
        QTest::newRow("Beschreibung und Pfad") << false << false << 0;
        QTest::newRow("anderer Client zwischen zwei Schritten") << false << true << 0;
        QTest::newRow("Kontostatus") << true << false << 1;
    }
    void eigeneAenderungInSpanne()
    {
        QFETCH(bool, zustand);
        QFETCH(bool, fremd);
        QFETCH(int, gesendet);
        const QString pfad = userAnlegen(QStringLiteral("ea"), QStringLiteral("Geheim-2023!e"));
        QVERIFY(!pfad.isEmpty());
        const QString dn = AdsBinden(pfad).DistinguishedName();
        auto usnGeaendert = [&] {
            return AdsSuchen(QStringLiteral("<") + pfad + QStringLiteral(">;(objectClass=*);uSNChanged;base"))
                .datensaetze.value(0)
                .wert(QStringLiteral("uSNChanged"))
                .toLongLong();
        };
        std::optional<AdsLesespanne> spanne(std::in_place);
        const qint64 usnVorher = usnGeaendert();
        AdsObjekt u = AdsBinden(pfad);
        QVERIFY(u.Get(QStringLiteral("whenChanged")).isValid());
        if (zustand)
            QVERIFY(u.setAccountDisabled(true));
        QVERIFY(u.Put(QStringLiteral("description"), QStringLiteral("6a <versetzt>")));
        QVERIFY(u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\srv\\Homes\\6a\\ea")));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        if (fremd) {
            LdapVerbindung andere;
            QVERIFY2(andere.verbinden(SambaEinstellung(), SambaKennwort()), qPrintable(andere.fehler().text));
            QVERIFY2(andere.aendern(dn, {{LdapAenderung::Ersetzen, QStringLiteral("department"), {"fremd"}}}),
                     qPrintable(andere.fehler().text));
        }
        const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        AdsObjekt gelesen = AdsBinden(pfad);
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher, gesendet);
        QCOMPARE(gelesen.Get(QStringLiteral("description")).toString(), QStringLiteral("6a <versetzt>"));
        QCOMPARE(gelesen.Get(QStringLiteral("homeDirectory")).toString(), QStringLiteral("\\\\srv\\Homes\\6a\\ea"));
        QCOMPARE(gelesen.AccountDisabled(), zustand);
        QVERIFY(gelesen.Get(QStringLiteral("sAMAccountName")).isValid());
        gelesen.FehlerLoeschen();
        // No value of before the write is given as the entry's now.
        if (gesendet == 0)
            QVERIFY(!gelesen.Eigenschaften().contains(QStringLiteral("uSNChanged"), Qt::CaseInsensitive));
        QVERIFY(usnGeaendert() > usnVorher);
        QCOMPARE(AdsBinden(pfad).Get(QStringLiteral("department")).isValid(), false);
        AdsFehlerLoeschen();
        spanne.reset();
        spanne.emplace();
        QCOMPARE(AdsBinden(pfad).Get(QStringLiteral("department")).toString(),
                 fremd ? QStringLiteral("fremd") : QString());
    }

    // The protection check of a pupil sees the account as it is when the
    // pupil's span begins and every write of the program within it: a mark
    // set by another client after the last span, and a membership of a
    // marked group added within the span, protect it.
    void schutzInSpanne()
    {
        const QString pfad = userAnlegen(QStringLiteral("sp"), QStringLiteral("Geheim-2023!p"));
        QVERIFY(!pfad.isEmpty());
        const QString dn = AdsBinden(pfad).DistinguishedName();
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(QStringLiteral("sm")));
        g.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("sm")));
        QVERIFY(g.Put(QStringLiteral("adminCount"), 1));
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));
        {
            AdsLesespanne spanne;
            QVERIFY2(GeschuetztesObjekt(pfad).isEmpty(), qPrintable(GeschuetztesObjekt(pfad)));
            QVERIFY2(AdsBinden(g.ADsPath()).Add(pfad), qPrintable(AdsLetzterFehler().text));
            QVERIFY(GeschuetztesObjekt(pfad).contains(QStringLiteral("die als geschützt markiert ist")));
            QVERIFY(AdsBinden(g.ADsPath()).Remove(pfad));
            QVERIFY2(GeschuetztesObjekt(pfad).isEmpty(), qPrintable(GeschuetztesObjekt(pfad)));
        }
        LdapVerbindung fremd;
        QVERIFY2(fremd.verbinden(SambaEinstellung(), SambaKennwort()), qPrintable(fremd.fehler().text));
        QVERIFY2(fremd.aendern(dn, {{LdapAenderung::Ersetzen, QStringLiteral("adminCount"), {"1"}}}),
                 qPrintable(fremd.fehler().text));
        AdsLesespanne spanne;
        QVERIFY2(GeschuetztesObjekt(pfad).contains(QStringLiteral("adminCount")),
                 qPrintable(GeschuetztesObjekt(pfad)));
    }

    // The protection check of an account reads it once (its token's groups
    // with it, no security descriptor) and its groups by SID: it never
    // searches every group of the domain through the nesting. A nesting into
    // a marked group is seen by the next check: made by another client
    // between spans, or by the program within the span.
    void schutzOhneKettensuche_data()
    {
        QTest::addColumn<bool>("fremd");
        QTest::addColumn<bool>("klassengruppe"); // the class group checked, not the account
        // The class group a distribution group: outside the account's logon
        // token, so its nesting is found by the full search.
        QTest::addColumn<bool>("verteiler");
        QTest::newRow("anderer Client, nächste Spanne") << true << false << false;
        QTest::newRow("eigene Verschachtelung in der Spanne") << false << false << false;
        QTest::newRow("Gruppe, anderer Client, nächste Spanne") << true << true << false;
        QTest::newRow("Gruppe, eigene Verschachtelung in der Spanne") << false << true << false;
        QTest::newRow("Verteilergruppe, anderer Client") << true << false << true;
        QTest::newRow("Verteilergruppe, eigene Verschachtelung") << false << false << true;
    }

    void schutzOhneKettensuche()
    {
        QFETCH(bool, fremd);
        QFETCH(bool, klassengruppe);
        QFETCH(bool, verteiler);
        const QString pfad = userAnlegen(QStringLiteral("kn"), QStringLiteral("Geheim-2023!k"));
        QVERIFY(!pfad.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        auto gruppe = [&](const QString& n, bool markiert, bool verteilung = false) {
            AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(n));
            g.Put(QStringLiteral("sAMAccountName"), login(n));
            if (markiert)
                g.Put(QStringLiteral("adminCount"), 1);
            if (verteilung)
                g.Put(QStringLiteral("groupType"), 2); // global distribution group
            if (!g.SetInfo())
                qWarning() << "gruppe" << n << g.Fehlertext();
            return AdsBinden(g.ADsPath());
        };
        AdsObjekt klasse = gruppe(QStringLiteral("kk"), false, verteiler),
                  markiert = gruppe(QStringLiteral("km"), true);
        QVERIFY2(klasse.Add(pfad), qPrintable(AdsLetzterFehler().text));
        const QString geprueft = klassengruppe ? klasse.ADsPath() : pfad;
        // What a run reads at its start: the domain's names.
        QVERIFY(!AdsSystemInformation().DomainDN.isEmpty());
        std::optional<AdsLesespanne> spanne(std::in_place);
        LdapSuchartenErfassen(true);
        QVERIFY2(GeschuetztesObjekt(geprueft).isEmpty(), qPrintable(GeschuetztesObjekt(geprueft)));
        const QList<LdapSuchart> arten = LdapSuchartenStand();
        LdapSuchartenErfassen(false);
        qint64 gesendet = 0;
        for (const LdapSuchart& a : arten) {
            QVERIFY2(!a.art.contains(QStringLiteral("1.2.840.113556.1.4.1941")) && !a.art.contains(u"+SD"),
                     qPrintable(a.art));
            gesendet += a.anzahl;
        }
        // The object; for an account its groups by SID too.
        QCOMPARE(gesendet, klassengruppe ? 1 : 2);
        if (fremd) {
            spanne.reset();
            LdapVerbindung v;
            QVERIFY2(v.verbinden(SambaEinstellung(), SambaKennwort()), qPrintable(v.fehler().text));
            QVERIFY2(v.aendern(markiert.DistinguishedName(), {{LdapAenderung::Hinzufuegen,
                                                               QStringLiteral("member"),
                                                               {klasse.DistinguishedName().toUtf8()}}}),
                     qPrintable(v.fehler().text));
            spanne.emplace();
        } else {
            QVERIFY2(markiert.Add(klasse.ADsPath()), qPrintable(AdsLetzterFehler().text));
        }
        QVERIFY2(GeschuetztesObjekt(geprueft).contains(QStringLiteral("Mitglied der Gruppe ") +
                                                       login(QStringLiteral("km")) +
                                                       QStringLiteral(", die als geschützt markiert ist")),
                 qPrintable(GeschuetztesObjekt(geprueft)));
    }

    // A write of the program to another account within the span keeps an
    // account's protection check (its token's groups, its memberships): that
    // account moved, or joining a group (after a change of its state too);
    // a group joining one changes the tokens below it and drops the check.
    void schutzBeiAnderemKonto_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("gesendet");
        QTest::newRow("anderes Konto in Gruppe") << 0 << 0;
        QTest::newRow("anderes Konto nach Zustand in Gruppe") << 1 << 0;
        QTest::newRow("anderes Konto verschoben") << 2 << 0;
        // (the account and its groups by SID read again)
        QTest::newRow("Gruppe in Gruppe") << 3 << 2;
    }
    void schutzBeiAnderemKonto()
    {
        QFETCH(int, art);
        QFETCH(int, gesendet);
        const QString a = userAnlegen(QStringLiteral("ka"), QStringLiteral("Geheim-2023!a"));
        const QString b = userAnlegen(QStringLiteral("kb"), QStringLiteral("Geheim-2023!b"));
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        auto gruppe = [&](const QString& n) {
            AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(n));
            g.Put(QStringLiteral("sAMAccountName"), login(n));
            if (!g.SetInfo())
                qWarning() << "gruppe" << n << g.Fehlertext();
            return AdsBinden(g.ADsPath());
        };
        AdsObjekt g = gruppe(QStringLiteral("kg")), h = gruppe(QStringLiteral("kh"));
        QVERIFY2(g.Add(a), qPrintable(AdsLetzterFehler().text));
        AdsObjekt z = ou.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kz"));
        QVERIFY2(z.SetInfo(), qPrintable(z.Fehlertext()));
        QVERIFY(!AdsSystemInformation().DomainDN.isEmpty());
        AdsLesespanne spanne;
        QVERIFY2(GeschuetztesObjekt(a).isEmpty(), qPrintable(GeschuetztesObjekt(a)));
        QVERIFY(AdsBinden(b).gueltig());
        QVERIFY(AdsBinden(h.ADsPath()).gueltig());
        switch (art) {
        case 1: {
            AdsObjekt u = AdsBinden(b);
            QVERIFY(u.setAccountDisabled(true));
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
            [[fallthrough]];
        }
        case 0: QVERIFY2(AdsBinden(h.ADsPath()).Add(b), qPrintable(AdsLetzterFehler().text)); break;
        case 2: QVERIFY(AdsBinden(QStringLiteral("LDAP://OU=kz,") + m_ou->dn()).MoveHere(b).gueltig()); break;
        default: QVERIFY2(AdsBinden(h.ADsPath()).Add(g.ADsPath()), qPrintable(AdsLetzterFehler().text));
        }
        const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        QVERIFY2(GeschuetztesObjekt(a).isEmpty(), qPrintable(GeschuetztesObjekt(a)));
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher, gesendet);
    }

    // An account the span's own move took elsewhere is read from the span at
    // its new name with its values, without those the server builds on a
    // write; its security descriptor (inherited anew) is asked for alone and
    // is the one of its new place.
    void verschobenInSpanne()
    {
        const QString pfad = userAnlegen(QStringLiteral("vs"), QStringLiteral("Geheim-2023!s"));
        QVERIFY(!pfad.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        AdsObjekt z = ou.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=vz"));
        QVERIFY2(z.SetInfo(), qPrintable(z.Fehlertext()));
        const QString neu = QStringLiteral("LDAP://CN=") + login(QStringLiteral("vs")) + QStringLiteral(",OU=vz,") +
                            m_ou->dn();
        std::optional<AdsLesespanne> spanne(std::in_place);
        const QString guid = AdsBinden(pfad).Get(QStringLiteral("objectGUID")).toByteArray().toHex();
        QVERIFY(AdsBinden(z.ADsPath()).MoveHere(pfad).gueltig());
        const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        AdsObjekt u = AdsBinden(neu);
        QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
        QCOMPARE(u.DistinguishedName().toLower(), neu.mid(7).toLower());
        QCOMPARE(u.Get(QStringLiteral("objectGUID")).toByteArray().toHex(), guid);
        QCOMPARE(u.Get(QStringLiteral("sAMAccountName")).toString(), login(QStringLiteral("vs")));
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher, 0);
        QVERIFY(!u.Eigenschaften().contains(QStringLiteral("uSNChanged"), Qt::CaseInsensitive));
        const QByteArray sd = u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher, 1);
        spanne.reset();
        QCOMPARE(sd, AdsBinden(neu).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray());
        QVERIFY(!sd.isEmpty());
    }

    // Entries read ahead for the span in one request are read from it: the
    // accounts and OUs a group of pupils' checks read, each as its own read
    // gives it.
    void vorauslesenInSpanne()
    {
        const QString a = userAnlegen(QStringLiteral("va"), QStringLiteral("Geheim-2023!v"));
        const QString b = userAnlegen(QStringLiteral("vb"), QStringLiteral("Geheim-2023!w"));
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        const QStringList pfade = {a, b, QStringLiteral("LDAP://") + m_ou->dn()};
        // Name, GUID and descriptor of each, as read now.
        auto lesen = [&pfade] {
            QStringList l;
            for (const QString& p : pfade) {
                AdsObjekt o = AdsBinden(p);
                l << o.DistinguishedName() + u'|' + o.Get(QStringLiteral("objectGUID")).toByteArray().toHex() + u'|' +
                         o.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray().toHex();
            }
            return l;
        };
        const QStringList vorher = lesen();
        AdsLesespanne spanne;
        const qint64 start = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        LdapVorauslesen(pfade);
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - start, 1);
        QCOMPARE(lesen(), vorher);
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - start, 1);
    }

    // An account's state changed within a span drops the account and the
    // searches that test the state or hit the account, not the rest: a
    // group found by name is not asked again, while the search for disabled
    // accounts and the account's own read see the change.
    void zustandInSpanne()
    {
        const QString pfad = userAnlegen(QStringLiteral("zs"), QStringLiteral("Geheim-2023!z"));
        QVERIFY(!pfad.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(QStringLiteral("zg")));
        g.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("zg")));
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));
        auto gesperrt = [&] {
            return AdsSuchen(
                       QStringLiteral("<LDAP://") + m_ou->dn() +
                       QStringLiteral(">;(userAccountControl:1.2.840.113556.1.4.803:=2);ADsPath;subtree"))
                .datensaetze.size();
        };
        AdsLesespanne spanne;
        const QString gruppe = FindGroup(login(QStringLiteral("zg")));
        QVERIFY(gruppe != GruppeNichtGefunden);
        QCOMPARE(gesperrt(), 0);
        QVERIFY(!AdsBinden(pfad).AccountDisabled());
        AdsObjekt u = AdsBinden(pfad);
        QVERIFY(u.setAccountDisabled(true));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        const LdapZaehler vorher = LdapZaehlerStand();
        QCOMPARE(FindGroup(login(QStringLiteral("zg"))), gruppe);
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche], vorher.anzahl[LdapZaehler::Suche]);
        QCOMPARE(gesperrt(), 1);
        QVERIFY(AdsBinden(pfad).AccountDisabled());
    }

    // An account looked up by name for all its attributes (a WinNT bind)
    // answers the same look-up for a few ordinary ones within the span (the
    // trustee's SID for the rights), cut to those; an attribute the server
    // makes on request only (tokenGroups) is asked of it.
    void wenigeAusAllenInSpanne_data()
    {
        QTest::addColumn<QStringList>("attribute");
        QTest::addColumn<int>("gesendet");
        QTest::newRow("Name und SID") << QStringList{QStringLiteral("sAMAccountName"), QStringLiteral("objectSid")}
                                      << 0;
        QTest::newRow("Token") << QStringList{QStringLiteral("sAMAccountName"), QStringLiteral("tokenGroups")}
                               << 1;
    }
    void wenigeAusAllenInSpanne()
    {
        QFETCH(QStringList, attribute);
        QFETCH(int, gesendet);
        const QString pfad = userAnlegen(QStringLiteral("wa"), QStringLiteral("Geheim-2023!w"));
        QVERIFY(!pfad.isEmpty());
        AdsLesespanne spanne;
        const QString domaene = AdsSystemInformation().DomainDN;
        AdsObjekt konto = AdsBinden(QStringLiteral("WinNT://") + AdsSystemInformation().DomainShortName + u'/' +
                                    login(QStringLiteral("wa")) + QStringLiteral(",user"));
        QVERIFY2(konto.gueltig(), qPrintable(konto.Fehlertext()));
        AdsLdapSuche s;
        s.basisDn = domaene;
        s.filter = QStringLiteral("(sAMAccountName=") + login(QStringLiteral("wa")) + u')';
        s.attribute = attribute;
        const LdapZaehler vorher = LdapZaehlerStand();
        QList<AdsAttributliste> treffer;
        QVERIFY(AdsBackendAktuell()->suchen({}, s, treffer).ok());
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher.anzahl[LdapZaehler::Suche], gesendet);
        QCOMPARE(treffer.size(), 1);
        QCOMPARE(treffer.first().erster(QStringLiteral("sAMAccountName")).toString(), login(QStringLiteral("wa")));
        QVERIFY(!treffer.first().enthaelt(QStringLiteral("homeDirectory")));
        if (attribute.contains(QStringLiteral("objectSid")))
            QCOMPARE(AdsSidText(treffer.first().erster(QStringLiteral("objectSid")).toByteArray()),
                     AdsSidText(AdsBinden(pfad).Get(QStringLiteral("objectSid")).toByteArray()));
    }

    // A pupil's class-group step within its span: the group found by name
    // is checked and filled without being looked up by name again (the
    // check's search in another spelling of the same filter, the privileged
    // check of the add by the DN the add's look-up gave). A mark set by
    // another client before the pupil's span refuses the add all the same.
    void klassengruppeInSpanne_data()
    {
        QTest::addColumn<bool>("markiert");
        QTest::newRow("Klassengruppe") << false;
        QTest::newRow("von anderem Client markiert") << true;
    }

    void klassengruppeInSpanne()
    {
        QFETCH(bool, markiert);
        const QString pfad = userAnlegen(QStringLiteral("kg"), QStringLiteral("Geheim-2023!g"));
        QVERIFY(!pfad.isEmpty());
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou->dn());
        const QString name = login(QStringLiteral("kk"));
        AdsObjekt g = ou.Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        g.Put(QStringLiteral("sAMAccountName"), name);
        QVERIFY2(g.SetInfo(), qPrintable(g.Fehlertext()));
        QVERIFY(!AdsSystemInformation().DomainDN.isEmpty());
        if (markiert) {
            AdsLesespanne vorige;
            QVERIFY(KlassengruppeVerweigert(name).isEmpty());
            LdapVerbindung fremd;
            QVERIFY2(fremd.verbinden(SambaEinstellung(), SambaKennwort()), qPrintable(fremd.fehler().text));
            QVERIFY2(fremd.aendern(g.DistinguishedName(),
                                   {{LdapAenderung::Ersetzen, QStringLiteral("adminCount"), {"1"}}}),
                     qPrintable(fremd.fehler().text));
        }
        AdsLesespanne spanne;
        QVERIFY(FindGroup(name) != GruppeNichtGefunden);
        const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        const QString grund = KlassengruppeVerweigert(name);
        // The group's protection read only.
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher, 1);
        const QString r = UserZuGruppeHinzufuegen(login(QStringLiteral("kg")), name);
        // The account and the group by their account names.
        QCOMPARE(LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher, 3);
        if (markiert) {
            QVERIFY2(grund.contains(QStringLiteral("adminCount")), qPrintable(grund));
            QVERIFY2(IstPrivilegierteGruppeVerweigert(r), qPrintable(r));
        } else {
            QCOMPARE(grund, QString());
            QCOMPARE(r, QStringLiteral("OK"));
        }
        QCOMPARE(AdsBinden(g.ADsPath()).IsMember(pfad), !markiert);
    }

    void terminalserverWerte()
    {
        const QString pfad = userAnlegen(QStringLiteral("ts"), QStringLiteral("Geheim-2023!t"));
        QVERIFY(!pfad.isEmpty());
        const QString ergebnis =
            TerminalserverSetzen(pfad, QStringLiteral("\\\\srv\\tshome\\ts"),
                                 QStringLiteral("\\\\srv\\tsprofil\\ts"), QStringLiteral("T:"), false);
        if (ergebnis.contains(QStringLiteral("userParameters is not supported over LDAP"))) {
            // Samba takes userParameters only through its own account manager,
            // never over LDAP. The refusal must be reported, with server and
            // cause, and nothing written.
            QVERIFY(
                ergebnis.startsWith(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen ")));
            QVERIFY(ergebnis.contains(SambaEinstellung().uri()));
            const QString perBefehl = TerminalserverSetzenPerBefehl(
                QStringLiteral("TS01"), login(QStringLiteral("ts")),
                QStringLiteral("\\\\srv\\home\\%username%"), QStringLiteral("\\\\srv\\profil\\%username%"),
                QStringLiteral("U:"), true);
            QVERIFY(
                perBefehl.startsWith(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen ")));
            QVERIFY(perBefehl.contains(QStringLiteral("userParameters")));
            AdsObjekt u = AdsBinden(pfad);
            QVERIFY(!u.Get(QStringLiteral("userParameters")).isValid());
            QSKIP(
                "Samba refuses userParameters over LDAP (Samba bug 8077); the round trip needs a Windows DC");
        }
        QVERIFY2(ergebnis == QStringLiteral("OK"), qPrintable(ergebnis));
        const QString gelesen = AdsBinden(pfad).Get(QStringLiteral("userParameters")).toString();
        TerminalserverEinstellungen soll;
        soll.AllowLogon = false;
        soll.TerminalServicesHomeDirectory = QStringLiteral("\\\\srv\\tshome\\ts");
        soll.TerminalServicesProfilePath = QStringLiteral("\\\\srv\\tsprofil\\ts");
        soll.TerminalServicesHomeDrive = QStringLiteral("T:");
        soll.EnableRemoteControl = 3;
        soll.BrokenConnectionAction = 1;
        soll.MaxConnectionTime = 60;
        soll.MaxDisconnectionTime = 1;
        soll.MaxIdleTime = 10;
        soll.ReconnectionAction = 1;
        // The value comes back as it was written, unit for unit.
        QCOMPARE(gelesen, TerminalserverWerteSchreiben(QString(), soll));
        const TerminalserverEinstellungen ist = TerminalserverWerteLesen(gelesen);
        QCOMPARE(ist.AllowLogon, false);
        QCOMPARE(ist.TerminalServicesHomeDirectory, soll.TerminalServicesHomeDirectory);
        QCOMPARE(ist.TerminalServicesProfilePath, soll.TerminalServicesProfilePath);
        QCOMPARE(ist.TerminalServicesHomeDrive, soll.TerminalServicesHomeDrive);
        QCOMPARE(ist.EnableRemoteControl, 3);
        QCOMPARE(ist.MaxConnectionTime, 60);
        QCOMPARE(ist.MaxIdleTime, 10);

        // The four settings one by one, found by login name, %username% filled in.
        QCOMPARE(TerminalserverSetzenPerBefehl(QStringLiteral("TS01"), login(QStringLiteral("ts")),
                                               QStringLiteral("\\\\srv\\home\\%username%"),
                                               QStringLiteral("\\\\srv\\profil\\%username%"),
                                               QStringLiteral("U:"), true),
                 QStringLiteral("OK"));
        const TerminalserverEinstellungen neu =
            TerminalserverWerteLesen(AdsBinden(pfad).Get(QStringLiteral("userParameters")).toString());
        QCOMPARE(neu.AllowLogon, true);
        QCOMPARE(neu.TerminalServicesHomeDirectory,
                 QStringLiteral("\\\\srv\\home\\") + login(QStringLiteral("ts")));
        QCOMPARE(neu.TerminalServicesProfilePath,
                 QStringLiteral("\\\\srv\\profil\\") + login(QStringLiteral("ts")));
        QCOMPARE(neu.TerminalServicesHomeDrive, QStringLiteral("U:"));
        // What the first call set and the second left alone.
        QCOMPARE(neu.MaxIdleTime, 10);
        QCOMPARE(neu.EnableRemoteControl, 3);
    }
};

QTEST_GUILESS_MAIN(TstLdapOperationen)
#include "tst_ldap_operationen.moc"
