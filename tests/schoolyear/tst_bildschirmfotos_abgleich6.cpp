// Pictures of the comparison planner, the plan preview (a school of 600
// pupils with new pupils, leavers, moved pupils and pupils kept in their
// class) and the comparison's result window.
#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "core/state.h"
#include "groups/groups.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/abgleichzustand.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/schoolyear.h"
#include "support/bildschirmfoto.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// There are 31 surnames here and 27 first names below. The result window's test passes these two
// lengths as plain numbers, so they have to be changed there when a name is added or removed.
const char* const kNachnamen[] = {
    "Müller",   "Schmidt",  "Schneider",  "Fischer", "Weber",  "Meyer",   "Wagner",   "Becker",
    "Schulz",   "Hoffmann", "Schäfer",    "Koch",    "Bauer",  "Richter", "Klein",    "Wolf",
    "Schröder", "Neumann",  "Zimmermann", "Braun",   "Krüger", "Hofmann", "Hartmann", "Lange",
    "Schmitt",  "Werner",   "Krause",     "Özdemir", "Yilmaz", "Nowak",   "Lehmann"};
const char* const kVornamen[] = {"Lena",  "Mia",   "Emma", "Hannah", "Sofia", "Leon", "Paul", "Ben",  "Finn",
                                 "Jonas", "Elias", "Noah", "Lea",    "Marie", "Luca", "Emil", "Ida",  "Ella",
                                 "Mats",  "Ayşe",  "Can",  "Zoe",    "Jan",   "Tim",  "Lina", "Nele", "Ole"};

// A login as the school writes it: lower case, umlauts spelt out.
QString login(const QString& text)
{
    // Lowering the text first means that only the small letters need replacing: Özdemir becomes
    // özdemir and then oezdemir.
    QString t = text.toLower();
    t.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe"));
    t.replace(QStringLiteral("ü"), QStringLiteral("ue")).replace(QStringLiteral("ş"), QStringLiteral("s"));
    return t;
}

// The index wraps round, so i may be any number from 0 up, but n must not exceed the length of the
// list. The literals are UTF-8; reading them as Latin-1 would garble the umlauts.
QString name(const char* const* liste, int n, int i)
{
    return QString::fromUtf8(liste[i % n]);
}

} // namespace

// The domain with its 600 accounts is built once and serves the whole class. The planner test
// needs it together with the import rows; the result window is filled by hand and no comparison is
// run for it.
class TstBildschirmfotosAbgleich6 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

private slots:
    void initTestCase()
    {
        // The domain has to stand first, since the domain name and the objects created below come
        // from it.
        m_dom = std::make_unique<TestDomaene>();
        AppFensterEintragen();
        GroupsFensterEintragen();
        SchoolyearFensterEintragen();
        const QString domaene = AdsSystemInformation().DomainDN;
        const QString schueler =
            ObjektAnlegen(domaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"))
                .DistinguishedName();
        const QString klassen =
            ObjektAnlegen(schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klassen"))
                .DistinguishedName();
        const int nn = int(std::size(kNachnamen)), vn = int(std::size(kVornamen));
        int nr = 0;
        Modul.ImportDaten.clear();
        // The fifth field joins surname, first name and birth date, such as MüllerLena01.01.2016.
        // The class is left out of it, as it differs between the account and the row for a pupil
        // who moves up. The last field is NEU in every row, also for pupils who have an account.
        auto zeile = [](const QString& n, const QString& v, const QString& k, const QString& g) {
            ImportDatenzeile z;
            z.Felder = {n, v, k, g, n + v + g, QStringLiteral("NEU")};
            Modul.ImportDaten << z;
        };
        // Four grades with three classes of 50 pupils make 600 accounts. Grades 5 to 7 give 450
        // import rows, 45 of them with an unchanged class; the 150 pupils of grade 8 get none.
        for (int stufe = 5; stufe <= 8; ++stufe) {
            for (const char* zug : {"a", "b", "c"}) {
                const QString k = QString::number(stufe) + QLatin1String(zug);
                const QString kdn =
                    ObjektAnlegen(klassen, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + k)
                        .DistinguishedName();
                for (int i = 0; i < 50; ++i, ++nr) {
                    const QString n = name(kNachnamen, nn, nr * 7 + i);
                    const QString v = name(kVornamen, vn, nr * 3 + i / 2);
                    // The running number goes on across the classes and keeps logins unique even
                    // where names repeat. Number 0 is l.mueller0 in 5a, number 50 is e.hoffmann50
                    // in 5b.
                    const QString konto = login(v.left(1) + QLatin1Char('.') + n) + QString::number(nr);
                    // Day and month come from the running number and the year from the grade:
                    // number 50 in grade 5 was born on 23.03.2016. Grade 8 has the year 2013.
                    const QString geboren = QStringLiteral("%1.%2.%3")
                                                .arg(1 + nr % 28, 2, 10, QLatin1Char('0'))
                                                .arg(1 + nr % 12, 2, 10, QLatin1Char('0'))
                                                .arg(2016 - (stufe - 5));
                    AdsObjekt u = AdsBinden(LdapPfad(kdn))
                                      .Create(QStringLiteral("user"), QStringLiteral("CN=") + konto);
                    u.Put(QStringLiteral("sAMAccountName"), konto);
                    u.Put(QStringLiteral("sn"), n);
                    u.Put(QStringLiteral("givenName"), v);
                    u.Put(QStringLiteral("employeeID"), geboren);
                    u.Put(QStringLiteral("homeDirectory"),
                          QStringLiteral("\\\\DC01\\Homes\\") + k + u'\\' + konto);
                    u.Put(QStringLiteral("profilePath"),
                          QStringLiteral("\\\\DC01\\Profile\\") + k + u'\\' + konto);
                    // In ADSI, Create and Put only fill the object's cache; the account enters the
                    // directory with SetInfo.
                    GELINGT(u.SetInfo());
                    // Grade 8 leaves; every tenth pupil repeats the class.
                    if (stufe < 8)
                        zeile(n, v, i % 10 == 0 ? k : QString::number(stufe + 1) + QLatin1String(zug),
                              geboren);
                }
            }
        }
        // Forty rows without an account, spread over 5a to 5c. Their birth year 2017 occurs in no
        // account, so a pupil who happens to share a name with one still differs by the date. The
        // month is a single digit after the fixed 0, which holds because it runs from 1 to 9.
        for (int i = 0; i < 40; ++i)
            zeile(name(kNachnamen, nn, i * 5 + 2), name(kVornamen, vn, i * 11 + 1),
                  QStringLiteral("5") + QChar(u'a' + i % 3),
                  QStringLiteral("%1.0%2.2017").arg(10 + i % 18).arg(1 + i % 9));
        // Counted only after the last row is added: 450 and 40 make 490, well within the 16 bits.
        Modul.DateiDatensatzAnzahl = qint16(Modul.ImportDaten.size());
        Modul.UserAuswahlAnzahl = Modul.DateiDatensatzAnzahl;

        Form<frmAbgleichSchritt01>().txtAbgleichsdatei->setText(
            QStringLiteral("D:\\Schulverwaltung\\Export\\Schueler_2026-27.csv"));
        auto& s3 = Form<frmAbgleichSchritt03>();
        // Old and new container are the same, so pupils change between class units below one
        // parent.
        s3.txtOUAlt->setText(LdapPfad(klassen));
        s3.txtOUNeu->setText(LdapPfad(klassen));
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        s4.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        Form<frmAbgleichSchritt05>().opt[1]->setChecked(true);
        Form<frmAbgleichSchritt05>().chkUmlaute->setChecked(true);
    }

    void cleanupTestCase()
    {
        // The windows are unloaded before the domain they were filled from goes away.
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void planerUndVorschau()
    {
        // State left from earlier is cleared before the planner opens, and the plan has to be made
        // before the preview below can list it.
        AbgleichzustandZuruecksetzen();
        auto& info = Form<frmAbgleich_Info>();
        QVERIFY(info.geplant());
        Aufnehmen(info);
        auto& s6 = Form<frmAbgleichSchritt06>();
        // The preview has one row for each of the 600 accounts, leavers included, and one for each
        // of the 40 new pupils.
        QCOMPARE(s6.ListView1->topLevelItemCount(), 640);
        // Sorted by surname, the kinds stand side by side.
        s6.resize(1280, 640);
        s6.ListView1_ColumnClick(2);
        // Sorting may leave the list scrolled, and the picture is to start at the first row.
        s6.ListView1->scrollToTop();
        Aufnehmen(s6);
    }

    void ergebnisfenster()
    {
        auto& p = AbgleichErgebnisfenster();
        p.laufVorbereiten();
        const QString ziel = QStringLiteral(",OU=Klassen,OU=Schueler,DC=schule,DC=local");
        for (int i = 0; i < 30; ++i) {
            const QString alt = i < 15 ? QStringLiteral("7a") : QStringLiteral("7b");
            const QString neu = i < 15 ? QStringLiteral("8a") : QStringLiteral("8b");
            // The logins carry no number here. They are still unique, because the surname index
            // moves by 7 through 31 names and so does not repeat within 30 rows.
            const QString konto =
                login(name(kVornamen, 27, i * 3).left(1) + u'.' + name(kNachnamen, 31, i * 7));
            // One failed row in each class: m.koch from 7a and j.lange from 7b.
            const bool fehler = i == 6 || i == 21;
            p.schuelerZeile(konto, fehler ? 1 : 0,
                            {alt + QStringLiteral(" -> ") + neu, QStringLiteral("LDAP://OU=") + neu + ziel,
                             QStringLiteral("\\\\DC01\\Profile\\") + neu + u'\\' + konto,
                             QStringLiteral("\\\\DC01\\Homes\\") + neu + u'\\' + konto,
                             fehler ? QStringLiteral("Fehler bei der Versetzung!") : QStringLiteral("OK")});
        }
        // The texts below are fixed and have to agree with the loop: p.neumann is its last row, i
        // = 29, with first name 87 % 27 = 6 and surname 203 % 31 = 17. The 2 errors and the 30
        // users are its counts.
        p.infoSetzen(QStringLiteral("versetzt: 7b -> 8b - p.neumann"));
        p.fehlerSetzen(2);
        p.titelSetzen(QStringLiteral("Fertig! 30 User wurden abgeglichen bzw. versetzt..."));
        // Done after the rows are in, so that the column widths can follow their texts.
        lvAutosizeControl(p.ListView1);
        p.resize(1280, 620);
        Aufnehmen(p);
    }
};

QTEST_MAIN(TstBildschirmfotosAbgleich6)
#include "tst_bildschirmfotos_abgleich6.moc"
