// Office 365 attributes: the pattern table and the attributes written, with
// the directory's names, on a directory with and without the mail schema.
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/office365.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/eingebettet.h"
#include "support/adsweiterleitung.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

const QString kDomaene = QStringLiteral("DC=schule,DC=local");
const QString kUser = QStringLiteral("LDAP://CN=amei,CN=Users,") + kDomaene;

struct Domaene : TestDomaene {
    explicit Domaene(const QStringList& gesperrt = {}) : TestDomaene(gesperrt)
    {
        Modul.Konfiguration[123] = QStringLiteral("1");
        Modul.Konfiguration[125] = QStringLiteral("1");
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,") + kDomaene)
                          .Create(QStringLiteral("user"), QStringLiteral("CN=amei"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("amei"));
        u.Put(QStringLiteral("givenName"), QStringLiteral("Änne"));
        u.Put(QStringLiteral("sn"), QStringLiteral("Meier"));
        u.Put(QStringLiteral("proxyAddresses"),
              QVariantList{QStringLiteral("SMTP:alt@schule.de"), QStringLiteral("smtp:alt2@schule.de")});
        if (!u.SetInfo())
            qWarning("user: %s", qPrintable(u.Fehlertext()));
    }
};

// The embedded domain with two faults to order: the search for the names
// fails, or the first commit that touches one attribute fails.
class Stoerer : public AdsWeiterleitung {
public:
    bool sucheScheitert = false;
    QString aendernScheitert; // attribute; the first change of it fails once
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        for (const AdsAenderung& x : a)
            if (!aendernScheitert.isEmpty() &&
                x.attribut.compare(aendernScheitert, Qt::CaseInsensitive) == 0) {
                aendernScheitert.clear();
                return AdsFehlerMachen(AdsHr::NichtBereit, x.attribut);
            }
        return m_innen->aendern(s, dn, a);
    }
    AdsFehler suchen(const QString& s, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        if (sucheScheitert && suche.attribute.contains(QStringLiteral("givenName")))
            return AdsFehlerMachen(AdsHr::NichtBereit, QStringLiteral("Suche"));
        return m_innen->suchen(s, suche, treffer);
    }
};

Stoerer* stoererEinsetzen()
{
    auto s = std::make_unique<Stoerer>();
    Stoerer* zeiger = s.get();
    AdsBackendSetzen(std::move(s));
    return zeiger;
}

QVariant wert(const char* name)
{
    AdsObjekt u = AdsBinden(kUser);
    return u.Get(QString::fromLatin1(name));
}

} // namespace

class TestOffice365 : public QObject {
    Q_OBJECT
private slots:
    void muster_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("proxy") << "SMTP:%givenName%.%sn%@schule.de"
                               << "SMTP:Änne.Meier@schule.de";
        QTest::newRow("deutsch") << "%Vorname%.%Nachname%@schule.de"
                                 << "Änne.Meier@schule.de";
        QTest::newRow("login") << "%username%|%Username%|%Loginname%|%loginname%"
                               << "amei|amei|amei|amei";
        QTest::newRow("andere schreibweise") << "%GIVENNAME%.%SN%@%USERNAME%"
                                             << "%GIVENNAME%.%SN%@%USERNAME%";
        QTest::newRow("spitze klammern") << "%sn%@<domainname>"
                                         << "Meier@<domainname>";
        QTest::newRow("blanke") << "  %Loginname%@schule.de  "
                                << "amei@schule.de";
        QTest::newRow("nur blanke") << "   "
                                    << "";
        // Blanks left at the end by an empty name go too.
        QTest::newRow("leerer name am ende") << "x %Nachname%"
                                             << "x";
    }
    void muster()
    {
        QFETCH(QString, muster);
        QFETCH(QString, ergebnis);
        const QString nachname =
            QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("leerer name am ende")
                ? QString()
                : QStringLiteral("Meier");
        QCOMPARE(Office365MusterErsetzen(muster, QStringLiteral("Änne"), nachname, QStringLiteral("amei")),
                 ergebnis);
    }

    void attributeSchreiben()
    {
        Domaene d;
        // The window's typed names play no part: the directory's count.
        Office365AttributeSetzen(
            QStringLiteral("amei"), QStringLiteral("%Vorname%.%Nachname%@schule.de"),
            QStringLiteral("%loginname%"), QStringLiteral("SMTP:%username%@schule.mail.example"),
            QStringLiteral("SMTP:%givenName%.%sn%@schule.de"), QStringLiteral("%Loginname%@schule.de"));
        QCOMPARE(wert("userPrincipalName").toString(), QStringLiteral("amei@schule.de"));
        // Every earlier proxy address is gone.
        QCOMPARE(AdsBinden(kUser).GetEx(QStringLiteral("proxyAddresses")),
                 QVariantList{QStringLiteral("SMTP:Änne.Meier@schule.de")});
        QCOMPARE(wert("mail").toString(), QStringLiteral("Änne.Meier@schule.de"));
        QCOMPARE(wert("targetAddress").toString(), QStringLiteral("SMTP:amei@schule.mail.example"));
        QCOMPARE(wert("mailNickname").toString(), QStringLiteral("amei"));
        QVERIFY(!DebuglogText().contains(QStringLiteral("Fehler setzen")));
        QCOMPARE(Modul.Konfiguration[123], QStringLiteral("1"));
        QCOMPARE(Modul.Konfiguration[125], QStringLiteral("1"));
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    void leereMusterAendernNichts()
    {
        Domaene d;
        Office365AttributeSetzen(QStringLiteral("amei"), QStringLiteral("  "), QString(), QString(),
                                 QString(), QStringLiteral("%Loginname%@schule.de"));
        QCOMPARE(AdsBinden(kUser).GetEx(QStringLiteral("proxyAddresses")).size(), 2);
        QVERIFY(!wert("mail").isValid());
        QCOMPARE(wert("userPrincipalName").toString(), QStringLiteral("amei@schule.de"));
    }

    void ohneMailschema()
    {
        Domaene d({QStringLiteral("targetAddress"), QStringLiteral("mailNickname")});
        Office365AttributeSetzen(QStringLiteral("amei"), QStringLiteral("%Loginname%@schule.de"),
                                 QStringLiteral("%loginname%"), QStringLiteral("SMTP:%username%@x.example"),
                                 QString(), QString());
        QCOMPARE(wert("mail").toString(), QStringLiteral("amei@schule.de"));
        const QString log = DebuglogText();
        QVERIFY(log.contains(QStringLiteral(" - Fehler setzen Targetaddress - amei : ")));
        QVERIFY(log.contains(QStringLiteral(" - Fehler setzen MailNickname - amei : ")));
        QVERIFY(!log.contains(QStringLiteral("Fehler setzen Mail -")));
        QCOMPARE(Modul.Konfiguration[123], QStringLiteral("0"));
        QCOMPARE(Modul.Konfiguration[125], QStringLiteral("0"));
    }

    void userFehlt()
    {
        Domaene d;
        Office365AttributeSetzen(QStringLiteral("niemand"), QStringLiteral("%Loginname%@schule.de"),
                                 QString(), QStringLiteral("SMTP:x@y.example"),
                                 QStringLiteral("SMTP:x@schule.de"), QStringLiteral("x@schule.de"));
        const QString log = DebuglogText();
        for (const char* text :
             {"Fehler setzen UPN - niemand : ", "Fehler setzen Proxyaddress - niemand : ",
              "Fehler setzen Mail - niemand : ", "Fehler setzen Targetaddress - niemand : "})
            QVERIFY2(log.contains(QString::fromUtf8(text)), text);
        QVERIFY(!log.contains(QStringLiteral("MailNickname")));
        QCOMPARE(Modul.Konfiguration[123], QStringLiteral("0"));
        QCOMPARE(Modul.Konfiguration[125], QStringLiteral("1"));
        // The existing user is untouched.
        QCOMPARE(AdsBinden(kUser).GetEx(QStringLiteral("proxyAddresses")).size(), 2);
    }

    void nameMitHochkomma()
    {
        Domaene d;
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,") + kDomaene)
                          .Create(QStringLiteral("user"), QStringLiteral("CN=oneil"));
        u.Put(QStringLiteral("sAMAccountName"), QStringLiteral("o'neil"));
        u.Put(QStringLiteral("givenName"), QStringLiteral("Olaf"));
        QVERIFY(u.SetInfo());
        // The quote is part of the login, read as a value of the query.
        Office365AttributeSetzen(QStringLiteral("o'neil"), QString(), QString(), QString(), QString(),
                                 QStringLiteral("%Vorname%@schule.de"));
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://CN=oneil,CN=Users,") + kDomaene)
                     .Get(QStringLiteral("userPrincipalName"))
                     .toString(),
                 QStringLiteral("Olaf@schule.de"));
    }

    // Parentheses in the login are part of the value: the names are found and written.
    void loginMitKlammern_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("klammern") << "kurs(1)";
        QTest::newRow("verkehrt") << "a)b(";
        QTest::newRow("nur klammern") << "()";
    }
    void loginMitKlammern()
    {
        QFETCH(QString, login);
        Domaene d;
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://CN=Users,") + kDomaene)
                          .Create(QStringLiteral("user"), QStringLiteral("CN=sonder"));
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("givenName"), QStringLiteral("Olaf"));
        u.Put(QStringLiteral("sn"), QStringLiteral("Meier"));
        u.Put(QStringLiteral("proxyAddresses"), QVariantList{QStringLiteral("SMTP:alt@schule.de")});
        QVERIFY(u.SetInfo());
        Office365AttributeSetzen(login, QString(), QString(), QString(),
                                 QStringLiteral("SMTP:%Vorname%.%Nachname%@schule.de"),
                                 QStringLiteral("%Vorname%.%Nachname%@schule.de"));
        AdsObjekt nachher = AdsBinden(QStringLiteral("LDAP://CN=sonder,CN=Users,") + kDomaene);
        QCOMPARE(nachher.Get(QStringLiteral("userPrincipalName")).toString(),
                 QStringLiteral("Olaf.Meier@schule.de"));
        QCOMPARE(nachher.GetEx(QStringLiteral("proxyAddresses")),
                 QVariantList{QStringLiteral("SMTP:Olaf.Meier@schule.de")});
        QVERIFY(!DebuglogText().contains(QStringLiteral("Fehler")));
    }

    // The user is there but its names cannot be read: nothing is written.
    void namenNichtLesbar()
    {
        Domaene d;
        stoererEinsetzen()->sucheScheitert = true;
        Office365AttributeSetzen(QStringLiteral("amei"), QStringLiteral("%Vorname%@schule.de"),
                                 QStringLiteral("%loginname%"), QString(),
                                 QStringLiteral("SMTP:%givenName%.%sn%@schule.de"),
                                 QStringLiteral("%Vorname%.%Nachname%@schule.de"));
        QVERIFY(!wert("userPrincipalName").isValid());
        QVERIFY(!wert("mail").isValid());
        QVERIFY(!wert("mailNickname").isValid());
        QCOMPARE(AdsBinden(kUser).GetEx(QStringLiteral("proxyAddresses")).size(), 2);
        QVERIFY(DebuglogText().contains(QStringLiteral("Fehler lesen Vorname/Nachname - amei : ")));
        QCOMPARE(Modul.Konfiguration[125], QStringLiteral("1"));
    }

    // A failed step does not stop its block: the later steps still run, and
    // the block reports its failure.
    void schritteLaufenWeiter()
    {
        Domaene d;
        stoererEinsetzen()->aendernScheitert = QStringLiteral("mail");
        Office365AttributeSetzen(QStringLiteral("amei"), QStringLiteral("%Loginname%@schule.de"), QString(),
                                 QString(), QString(), QString());
        QCOMPARE(wert("mail").toString(), QStringLiteral("amei@schule.de"));
        QVERIFY(DebuglogText().contains(QStringLiteral("Fehler setzen Mail - amei : ")));
    }
};

QTEST_GUILESS_MAIN(TestOffice365)
#include "tst_office365.moc"
