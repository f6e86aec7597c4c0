// Names, paths, filters and values of the directory interface, without a store.
#include "platform/adsi/adsfilter.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/adssicherheit.h"

#include <QTest>

namespace {
QByteArray zahl(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// A self-relative descriptor whose DACL holds `eintraege` read entries for
// Everyone; the owner SID is either absent or the SID of the first entry.
QByteArray beschreibung(int eintraege, bool besitzerInListe)
{
    const QByteArray jeder = AdsSidBinaer(QStringLiteral("S-1-1-0"));
    QByteArray inhalt;
    for (int i = 0; i < eintraege; ++i)
        inhalt += zahl(0, 2) + zahl(quint32(8 + jeder.size()), 2) + zahl(0x20094, 4) + jeder;
    const QByteArray liste =
        zahl(2, 2) + zahl(quint32(8 + inhalt.size()), 2) + zahl(quint32(eintraege), 2) + zahl(0, 2) + inhalt;
    const quint32 besitzer = besitzerInListe ? 20 + 8 + 8 : 0;
    return zahl(1, 2) + zahl(0x8004, 2) + zahl(besitzer, 4) + zahl(0, 8) + zahl(20, 4) + liste;
}
} // namespace

class TestAdsNamen : public QObject {
    Q_OBJECT
private slots:
    void dnEscapen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("Komma") << QStringLiteral("Müller, Hans") << QStringLiteral("Müller\\, Hans");
        QTest::newRow("Raute vorn") << QStringLiteral("#1") << QStringLiteral("\\#1");
        QTest::newRow("Raute innen") << QStringLiteral("a#1") << QStringLiteral("a#1");
        QTest::newRow("Anfuehrung") << QStringLiteral("\"x\"") << QStringLiteral("\\\"x\\\"");
        QTest::newRow("Leerzeichen Rand") << QStringLiteral(" a ") << QStringLiteral("\\ a\\ ");
        QTest::newRow("Sonderzeichen")
            << QStringLiteral("a+b;c<d>e=f\\g") << QStringLiteral("a\\+b\\;c\\<d\\>e\\=f\\\\g");
    }
    void dnEscapen()
    {
        QFETCH(QString, wert);
        QFETCH(QString, escaped);
        QCOMPARE(AdsDnEscapen(wert), escaped);
        QList<AdsRdn> t;
        QVERIFY(
            AdsDnZerlegen(QStringLiteral("CN=") + escaped + QStringLiteral(",OU=5a,DC=schule,DC=local"), t));
        QCOMPARE(t.size(), 4);
        QCOMPARE(t.first().wert, wert);
        QCOMPARE(t.at(1).wert, QStringLiteral("5a"));
    }

    void dnZerlegenFormen()
    {
        QList<AdsRdn> t;
        // Hex escapes are UTF-8 bytes; type names any case; blanks around parts.
        QVERIFY(AdsDnZerlegen(QStringLiteral("cn=J\\C3\\BCrgen , ou=Klasse 5\\2Ca ,dc=x"), t));
        QCOMPARE(t.at(0).typ, QStringLiteral("CN"));
        QCOMPARE(t.at(0).wert, QStringLiteral("Jürgen"));
        QCOMPARE(t.at(1).wert, QStringLiteral("Klasse 5,a"));
        QCOMPARE(AdsDnSchluessel(QStringLiteral("CN=Jürgen,OU=Klasse 5\\,a,DC=x")),
                 AdsDnSchluessel(QStringLiteral("cn=J\\C3\\BCrgen , ou=Klasse 5\\2Ca ,dc=x")));
        QCOMPARE(AdsDnEltern(QStringLiteral("CN=a\\,b,OU=c,DC=d")), QStringLiteral("OU=c,DC=d"));
        QCOMPARE(AdsDnErstesRdn(QStringLiteral("CN=a\\,b,OU=c,DC=d")), QStringLiteral("CN=a\\,b"));
        QVERIFY(AdsDnUnter(QStringLiteral("CN=x,OU=c,DC=d"), QStringLiteral("ou=C,dc=D")));
        QVERIFY(!AdsDnUnter(QStringLiteral("CN=x,OU=cc,DC=d"), QStringLiteral("OU=c,DC=d")));
        // An escaped comma belongs to the value: "x,OU=c" lies directly below DC=d.
        QVERIFY(!AdsDnUnter(QStringLiteral("CN=x\\,OU=c,DC=d"), QStringLiteral("OU=c,DC=d")));
        QVERIFY(AdsDnUnter(QStringLiteral("CN=x\\,OU=c,DC=d"), QStringLiteral("dc=D")));
        QCOMPARE(AdsDnsAusDn(QStringLiteral("DC=schule,DC=local")), QStringLiteral("schule.local"));
        QCOMPARE(AdsDnAusDns(QStringLiteral("schule.local")), QStringLiteral("DC=schule,DC=local"));
    }

    void dnFehler_data()
    {
        QTest::addColumn<QString>("dn");
        QTest::newRow("Backslash am Ende") << QStringLiteral("CN=a\\");
        QTest::newRow("ohne =") << QStringLiteral("CN=a,OUx");
        QTest::newRow("leerer Teil") << QStringLiteral("CN=a,,DC=b");
        QTest::newRow("leerer Wert") << QStringLiteral("CN=,DC=b");
        QTest::newRow("offene Anfuehrung") << QStringLiteral("CN=\"a,DC=b");
        QTest::newRow("falsches Hex") << QStringLiteral("CN=\\C3\\ZZ,DC=b");
        QTest::newRow("kaputtes UTF-8") << QStringLiteral("CN=\\C3,DC=b");
        QTest::newRow("Anfuehrung innen") << QStringLiteral("CN=a\"b,DC=b");
    }
    void dnFehler()
    {
        QFETCH(QString, dn);
        QList<AdsRdn> t;
        QVERIFY(!AdsDnZerlegen(dn, t));
        QVERIFY(AdsDnSchluessel(dn).isEmpty());
    }

    void pfade_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("dn");
        QTest::addColumn<QString>("domaene");
        QTest::addColumn<QString>("name");
        using P = AdsPfad;
        QTest::newRow("ns") << "LDAP:" << int(P::LdapNamespace) << ""
                            << ""
                            << ""
                            << "";
        QTest::newRow("dn") << "LDAP://OU=5a,DC=x" << int(P::LdapObjekt) << ""
                            << "OU=5a,DC=x"
                            << ""
                            << "";
        QTest::newRow("server dn") << "LDAP://dc01.x/OU=5a,DC=x" << int(P::LdapObjekt) << "dc01.x"
                                   << "OU=5a,DC=x"
                                   << ""
                                   << "";
        QTest::newRow("dn mit /") << "LDAP://CN=a/b,DC=x" << int(P::LdapObjekt) << ""
                                  << "CN=a/b,DC=x"
                                  << ""
                                  << "";
        QTest::newRow("rootdse") << "LDAP://rootDSE" << int(P::LdapRootDse) << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("server rootdse") << "LDAP://DC01/RootDSE" << int(P::LdapRootDse) << "DC01"
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("winnt domaene") << "WinNT://SCHULE" << int(P::WinntDomaene) << ""
                                       << ""
                                       << "SCHULE"
                                       << "";
        QTest::newRow("winnt user") << "WinNT://SCHULE/ab12,user" << int(P::WinntKonto) << ""
                                    << ""
                                    << "SCHULE"
                                    << "ab12";
        QTest::newRow("winnt rechner") << "WinNT://PC01,computer" << int(P::WinntComputer) << ""
                                       << ""
                                       << ""
                                       << "PC01";
        QTest::newRow("freigabe") << "WinNT://DC01/lanmanserver/Homes" << int(P::WinntFreigabe) << "DC01"
                                  << ""
                                  << ""
                                  << "Homes";
        QTest::newRow("freigabe domaene")
            << "WinNT://SCHULE/DC01/LanmanServer/Homes$" << int(P::WinntFreigabe) << "DC01"
            << ""
            << "SCHULE"
            << "Homes$";
        QTest::newRow("freigaben") << "WinNT://DC01/LanmanServer" << int(P::WinntFreigaben) << "DC01"
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("lokal") << "WinNT://SCHULE/PC01/Administratoren,group" << int(P::WinntLokal) << "PC01"
                               << ""
                               << "SCHULE"
                               << "Administratoren";
        QTest::newRow("fremd") << "GC://x" << int(P::Ungueltig) << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("leerer server") << "LDAP:///DC=x" << int(P::Ungueltig) << ""
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("winnt leerer teil") << "WinNT://SCHULE//x" << int(P::Ungueltig) << ""
                                           << ""
                                           << ""
                                           << "";
    }
    void pfade()
    {
        QFETCH(QString, pfad);
        QFETCH(int, art);
        const AdsPfad p = AdsPfadZerlegen(pfad);
        QCOMPARE(int(p.art), art);
        if (art == AdsPfad::Ungueltig)
            return;
        QTEST(p.server, "server");
        QTEST(p.dn, "dn");
        QTEST(p.domaene, "domaene");
        QTEST(p.name, "name");
    }

    void filterParsen_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("ok");
        QTest::newRow("einfach") << "(cn=a)" << true;
        QTest::newRow("verschachtelt") << "(&(|(a=1)(b=2))(!(c=3)))" << true;
        QTest::newRow("Leerraum") << " ( & (a=1) (b=2) ) " << true;
        QTest::newRow("Bitregel") << "(userAccountControl:1.2.840.113556.1.4.803:=2)" << true;
        QTest::newRow("escape") << "(cn=a\\2ab\\28)" << true;
        QTest::newRow("offen") << "(cn=a" << false;
        QTest::newRow("zu viel") << "(cn=a))" << false;
        QTest::newRow("leeres und") << "(&)" << false;
        QTest::newRow("ohne Operator") << "(cn)" << false;
        QTest::newRow("Klammer im Wert") << "(cn=a(b)" << false;
        QTest::newRow("schlechtes escape") << "(cn=a\\zz)" << false;
        QTest::newRow("escape mit Vorzeichen") << "(cn=a\\-1)" << false;
        QTest::newRow("escape mit Leerzeichen") << "(cn=a\\ 1)" << false;
        QTest::newRow("unbekannte Regel") << "(a:1.2.3:=1)" << false;
        QTest::newRow("in der Kette") << "(memberOf:1.2.840.113556.1.4.1941:=CN=x\\2c y,DC=z)" << true;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Stern in >=") << "(a>=1*)" << false;
    }
    void filterParsen()
    {
        QFETCH(QString, filter);
        QFETCH(bool, ok);
        AdsFilterKnoten k;
        AdsFehler f;
        QCOMPARE(AdsFilterParsen(filter, k, &f), ok);
        if (!ok)
            QCOMPARE(f.nummer, AdsHr::FilterUnbekannt);
    }

    void filterAuswerten_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("trifft");
        QTest::newRow("gleich Fall") << "(SN=müller)" << true;
        QTest::newRow("teil") << "(sn=M*l*r)" << true;
        QTest::newRow("teil zu lang") << "(sn=Müllerr*)" << false;
        QTest::newRow("teil ueberlappt") << "(sn=Mül*ler)" << true;
        QTest::newRow("teil nicht ueberlappend") << "(sn=Müll*ller)" << false;
        QTest::newRow("zahl") << "(userAccountControl=514)" << true;
        QTest::newRow("zahl >=") << "(userAccountControl>=600)" << false;
        QTest::newRow("bit und") << "(userAccountControl:1.2.840.113556.1.4.803:=514)" << true;
        QTest::newRow("bit und teil") << "(userAccountControl:1.2.840.113556.1.4.803:=3)" << false;
        QTest::newRow("bit oder") << "(userAccountControl:1.2.840.113556.1.4.804:=3)" << true;
        QTest::newRow("mehrwertig") << "(objectClass=PERSON)" << true;
        QTest::newRow("kategorie kurz") << "(objectCategory=user)" << true;
        QTest::newRow("kategorie dn") << "(objectCategory=cn=person,cn=schema,cn=configuration,dc=x)" << true;
        QTest::newRow("fehlt") << "(mail=*)" << false;
        QTest::newRow("nicht fehlt") << "(!(mail=x))" << true;
        QTest::newRow("binaer") << "(logonHours=\\01\\02)" << true;
        QTest::newRow("dn wert") << "(manager=cn=chef , dc=x)" << true;
        // Characters beyond U+FFFF are one character of the value, not two "?".
        QTest::newRow("jenseits BMP") << QStringLiteral("(cn=\u015e\U0001F600)") << true;
        QTest::newRow("jenseits BMP teil") << QStringLiteral("(cn=*\U0001F600)") << true;
        QTest::newRow("jenseits BMP anderes") << QStringLiteral("(cn=\u015e\U0001F601)") << false;
    }
    void filterAuswerten()
    {
        QFETCH(QString, filter);
        QFETCH(bool, trifft);
        AdsAttributliste e;
        e.setzen(QStringLiteral("sn"), QStringLiteral("Müller"));
        e.setzen(QStringLiteral("userAccountControl"), QVariant::fromValue<qlonglong>(514));
        e.setzen(QStringLiteral("objectClass"),
                 QVariantList{QStringLiteral("top"), QStringLiteral("person"),
                              QStringLiteral("organizationalPerson"), QStringLiteral("user")});
        e.setzen(QStringLiteral("objectCategory"),
                 QStringLiteral("CN=Person,CN=Schema,CN=Configuration,DC=x"));
        e.setzen(QStringLiteral("logonHours"), QByteArray("\x01\x02", 2));
        e.setzen(QStringLiteral("manager"), QStringLiteral("CN=Chef,DC=x"));
        e.setzen(QStringLiteral("cn"), QStringLiteral("\u015e\U0001F600"));
        AdsFilterKnoten k;
        QVERIFY(AdsFilterParsen(filter, k));
        QCOMPARE(AdsFilterTrifft(k, e), trifft);
    }

    void sqlBedingung_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("filter");
        QTest::newRow("und") << "objectCategory = 'person' AND objectClass = 'user' AND sAMAccountName = 'ab'"
                             << "(&(objectCategory=person)(objectClass=user)(sAMAccountName=ab))";
        QTest::newRow("oder nicht") << "a='1' OR NOT b='2'"
                                    << "(|(a=1)(!(b=2)))";
        QTest::newRow("klammern") << "(a='1' OR b='2') AND c=3"
                                  << "(&(|(a=1)(b=2))(c=3))";
        QTest::newRow("ungleich") << "a<>'x'"
                                  << "(!(a=x))";
        QTest::newRow("groesser") << "a>5"
                                  << "(&(a>=5)(!(a=5)))";
        QTest::newRow("stern und klammer") << "cn='a*(b)'"
                                           << "(cn=a*\\28b\\29)";
        QTest::newRow("doppeltes hochkomma") << "cn='O''Neil'"
                                             << "(cn=O'Neil)";
        // Two hex digits after the backslash stay an escape; a lone backslash is a character.
        QTest::newRow("hex bleibt") << "cn='a\\2ab\\5cc'"
                                    << "(cn=a\\2ab\\5cc)";
        // An ordering takes "*" as a plain character (found by fuzzing).
        QTest::newRow("kleiner mit stern") << "a<'x*'"
                                           << "(&(a<=x\\2a)(!(a=x\\2a)))";
        QTest::newRow("backslash allein") << "cn='a\\x\\4'"
                                          << "(cn=a\\5cx\\5c4)";
    }
    void sqlBedingung()
    {
        QFETCH(QString, where);
        QFETCH(QString, filter);
        QString f;
        QVERIFY(AdsSqlBedingungZuFilter(where, f));
        QCOMPARE(f, filter);
        AdsFilterKnoten k;
        QVERIFY(AdsFilterParsen(f, k));
    }

    void sqlFehler()
    {
        QString f;
        AdsFehler e;
        for (const char* w : {"a='1", "a='1' AND", "a", "(a='1'", "a = = 'b'", "a='1' b='2'"}) {
            QVERIFY2(!AdsSqlBedingungZuFilter(QString::fromLatin1(w), f, &e), w);
            QCOMPARE(e.nummer, AdsHr::SucheFehlerhaft);
        }
    }

    // Nesting far beyond any real query is refused instead of exhausting the stack.
    void tiefeVerschachtelung()
    {
        const int n = 200000;
        AdsFilterKnoten k;
        AdsFehler e;
        QVERIFY(!AdsFilterParsen(QString(QStringLiteral("(&")).repeated(n) + QStringLiteral("(a=1)") +
                                     QString(QLatin1Char(')')).repeated(n),
                                 k, &e));
        QCOMPARE(e.nummer, AdsHr::FilterUnbekannt);
        QVERIFY(!AdsFilterParsen(QString(QStringLiteral("(!")).repeated(n) + QStringLiteral("(a=1)") +
                                     QString(QLatin1Char(')')).repeated(n),
                                 k));
        QString f;
        QVERIFY(!AdsSqlBedingungZuFilter(QString(QLatin1Char('(')).repeated(n) + QStringLiteral("a='1'") +
                                             QString(QLatin1Char(')')).repeated(n),
                                         f, &e));
        QCOMPARE(e.nummer, AdsHr::SucheFehlerhaft);
        QVERIFY(!AdsSqlBedingungZuFilter(QStringLiteral("NOT ").repeated(n) + QStringLiteral("a='1'"), f));
        // Ordinary nesting still works.
        QVERIFY(AdsFilterParsen(QString(QStringLiteral("(&")).repeated(50) + QStringLiteral("(a=1)") +
                                    QString(QLatin1Char(')')).repeated(50),
                                k));
        QVERIFY(AdsSqlBedingungZuFilter(QStringLiteral("NOT ").repeated(50) + QStringLiteral("a='1'"), f));
    }

    // Denying the password change never yields a broken descriptor: a list
    // that would pass its 16-bit size, or a SID lying inside the list, is refused.
    void kennwortSperreNurGanz_data()
    {
        QTest::addColumn<int>("eintraege");
        QTest::addColumn<bool>("besitzerInListe");
        QTest::addColumn<bool>("moeglich");
        QTest::newRow("klein") << 3 << false << true;
        QTest::newRow("Liste an der Grenze") << 3273 << false << false;
        QTest::newRow("Besitzer in der Liste") << 3 << true << false;
    }
    void kennwortSperreNurGanz()
    {
        QFETCH(int, eintraege);
        QFETCH(bool, besitzerInListe);
        QFETCH(bool, moeglich);
        const QByteArray sd = beschreibung(eintraege, besitzerInListe);
        QVERIFY(AdsSicherheitsbeschreibungGueltig(sd));
        const QByteArray neu = AdsKennwortAendernVerweigern(sd);
        QCOMPARE(!neu.isEmpty(), moeglich);
        if (moeglich) {
            QVERIFY(AdsSicherheitsbeschreibungGueltig(neu));
            QVERIFY(AdsKennwortAendernVerweigert(neu));
        }
    }

    // A system list that shares its place with the access list cannot stay
    // where it is when the access list moves: refused, never written broken.
    void kennwortSperreGemeinsameListe()
    {
        // Header (self-relative, SACL and DACL present, both at 20), one empty list.
        const QByteArray sd = QByteArray::fromHex("01001480"
                                                  "00000000"
                                                  "00000000"
                                                  "14000000"
                                                  "14000000"
                                                  "02000800"
                                                  "00000000");
        QVERIFY(AdsSicherheitsbeschreibungGueltig(sd));
        const QByteArray neu = AdsKennwortAendernVerweigern(sd);
        QVERIFY2(neu.isEmpty(), neu.toHex().constData());
    }

    void sids()
    {
        const QString s = QStringLiteral("S-1-5-21-1004336348-1177238915-682003330-512");
        const QByteArray b = AdsSidBinaer(s);
        QCOMPARE(b.size(), 28);
        QCOMPARE(AdsSidText(b), s);
        QCOMPARE(AdsSidRid(s), 512);
        QVERIFY(AdsSidBinaer(QStringLiteral("X-1-5")).isEmpty());
        QVERIFY(AdsSidText(QByteArray("\x01\x05", 2)).isEmpty());
        QCOMPARE(AdsBekannteSid(QStringLiteral("Jeder")), QStringLiteral("S-1-1-0"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("Everyone")), QStringLiteral("S-1-1-0"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("NT-AUTORITÄT\\SYSTEM")), QStringLiteral("S-1-5-18"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("Authentifizierte Benutzer")), QStringLiteral("S-1-5-11"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("Authenticated Users")), QStringLiteral("S-1-5-11"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("SCHULE\\Administratoren")), QStringLiteral("S-1-5-32-544"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("domänen-admins"), QStringLiteral("S-1-5-21-1-2-3")),
                 QStringLiteral("S-1-5-21-1-2-3-512"));
        QCOMPARE(AdsBekannteSid(QStringLiteral("Domain Admins")), QString());
        QCOMPARE(AdsBekannteRid(QStringLiteral("Domain Users")), 513);
        QCOMPARE(AdsBekannteRid(QStringLiteral("5a")), -1);
        const QString dom = QStringLiteral("S-1-5-21-1-2-3");
        QCOMPARE(AdsBekannterName(QStringLiteral("S-1-5-32-544")),
                 QStringLiteral("VORDEFINIERT\\Administratoren"));
        QCOMPARE(AdsBekannterName(QStringLiteral("S-1-5-18")), QStringLiteral("NT-AUTORITÄT\\SYSTEM"));
        QCOMPARE(AdsBekannterName(QStringLiteral("S-1-1-0")), QStringLiteral("Jeder"));
        QCOMPARE(AdsBekannterName(dom + QStringLiteral("-512"), dom), QStringLiteral("Domänen-Admins"));
        QCOMPARE(AdsBekannterName(dom + QStringLiteral("-1105"), dom), QString());
        QCOMPARE(AdsBekannterName(QStringLiteral("S-1-5-21-9-9-9-512"), dom), QString());
    }

    void grosseZahlen()
    {
        AdsGrosseZahl z = AdsGrosseZahl::aus(AdsNiemals);
        QCOMPARE(z.HighPart, 2147483647);
        QCOMPARE(z.LowPart, -1);
        QCOMPARE(z.wert(), AdsNiemals);
        z = AdsGrosseZahl::aus(QVariant::fromValue<qlonglong>((6LL << 32) - 1));
        QCOMPARE(z.HighPart, 5);
        QCOMPARE(z.LowPart, -1);
        QVERIFY(!AdsGrosseZahl::aus(QVariant()).gesetzt);
        const QDateTime d(QDate(2022, 6, 18), QTime(4, 0), Qt::UTC);
        QCOMPARE(AdsDatumAusFiletime(AdsFiletimeAusDatum(d)), d);
        QVERIFY(!AdsDatumAusFiletime(0).isValid());
        QVERIFY(!AdsDatumAusFiletime(AdsNiemals).isValid());
    }

    void werteWandeln()
    {
        QVariant a;
        QVERIFY(AdsWertWandeln(AdsSyntax::Zahl, QStringLiteral("514"), a));
        QCOMPARE(a.toLongLong(), 514LL);
        QVERIFY(AdsWertWandeln(AdsSyntax::Zahl, QVariant::fromValue<qlonglong>(0x80000002LL), a));
        QCOMPARE(a.toLongLong(), -2147483646LL);
        QVERIFY(!AdsWertWandeln(AdsSyntax::Zahl, QStringLiteral("abc"), a));
        QVERIFY(!AdsWertWandeln(AdsSyntax::Zahl, QVariant::fromValue<qlonglong>(1LL << 40), a));
        QVERIFY(AdsWertWandeln(AdsSyntax::Wahrheit, QStringLiteral("Wahr"), a));
        QVERIFY(a.toBool());
        QVERIFY(!AdsWertWandeln(AdsSyntax::Binaer, QStringLiteral("x"), a));
        QVERIFY(AdsWertWandeln(AdsSyntax::Zeit, QStringLiteral("20220618040000.0Z"), a));
        QCOMPARE(a.toDateTime(), QDateTime(QDate(2022, 6, 18), QTime(4, 0), Qt::UTC));
        QVERIFY(AdsAttributSuchen(QStringLiteral("SAMACCOUNTNAME")));
        QCOMPARE(AdsAttributSuchen(QStringLiteral("samaccountname"))->name, QStringLiteral("sAMAccountName"));
        QVERIFY(!AdsAttributSuchen(QStringLiteral("gibtsnicht")));
        QCOMPARE(AdsFehlerMachen(AdsHr::KeinObjekt).text,
                 QStringLiteral("Auf dem Server ist kein solches Objekt vorhanden."));
        QCOMPARE(AdsHrAusLdap(68), AdsHr::ObjektVorhanden);
        QCOMPARE(static_cast<quint32>(AdsHr::SchonMitglied), 0x80070562u);
    }
};

QTEST_GUILESS_MAIN(TestAdsNamen)
#include "tst_adsnamen.moc"
