// The rows and closing message of the comparison's undo: a pupil whose step
// fails names the object and the reason in the row; a new pupil counts as
// deleted only when its folders went with the account, else it is a failed
// row. Without a failure the texts stay as they were.
#include "hlp_abgleich.h"
#include "hlp_neueschueler.h"
#include "hlp_versetzungslauf.h"

#include "app/fensterarten.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace lauf;

namespace {

const QString kSchule = QStringLiteral("D:\\Schule");

// anna moves from 5a to 6a with her home (behind her own hidden share) and
// profile; n01 is made new in 6a with both.
struct Schule : TestDomaene {
    Laufschule s;
    Schule()
    {
        vers::dateiserverAnlegen(*this);
        s = anlegen({{QStringLiteral("anna"), QStringLiteral("5a"), QStringLiteral("6a")}}, {});
        uhrSetzen();
        const QString home = kSchule + QStringLiteral("\\Homes\\5a\\anna");
        const QString profil = kSchule + QStringLiteral("\\Profile\\5a\\anna");
        for (const QString& o : {home.section(u'\\', 0, -2), profil.section(u'\\', 0, -2), home, profil,
                                 profil + QStringLiteral(".V2")})
            ORDNER_DA(fs->ordnerErstellen(o, kServer));
        GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\a.txt"), "a", kServer));
        GELINGT(fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("anna$"), home, {}, -1, 0}));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("anna")));
        u.setHomeDirectory(QStringLiteral("\\\\DC01\\anna$"));
        u.setProfile(vers::Profile + QStringLiteral("5a\\anna"));
        GELINGT(u.SetInfo());
        Modul.PlanEintraege << neue::neuerSchueler(
            QStringLiteral("n01"), QStringLiteral("6a"), LdapPfad(s.klassenNeu.value(QStringLiteral("6a"))),
            vers::Homes + QStringLiteral("6a\\n01"), vers::Profile + QStringLiteral("6a\\n01"));
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        Modul.PasswoerterVerschluesseln = false;
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abgleich::schritt04Homes(vers::Homes);
        s4.optDatenAlle->setChecked(true);
        s4.chkCreateProfile->setChecked(true);
        s4.txtProfil->setText(vers::Profile);
        s4.chkProfileStrukturieren->setChecked(true);
        s4.chkGemeinsamesProfil->setChecked(false);
        s4.optDatenProfilJa->setChecked(true);
        s4.chkV2->setChecked(true);
        s4.chkKlassenverzeichnis->setChecked(false);
        s4.optRechteBeibehalten->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
    }
    // The run, every question answered, the log not shown.
    void laufen()
    {
        meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(lauf.ausfuehren());
    }
    // The undo; its messages.
    QStringList rueckgaengig()
    {
        meldungen.abholen();
        meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
        return meldungen.abholen();
    }
};

// The message of the row of `login` ("-" when none).
QString zeileVon(const QString& login)
{
    const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return l->topLevelItem(i)->text(5);
    return QStringLiteral("-");
}

} // namespace

class TestAbgleichRueckzeilen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        FensterRegister::alleEntladen();
        VersetzungsplanUhrSetzen({});
        LogUhrSetzen({});
    }

    // A folder of the run that cannot go (locked): the row names it and the
    // reason, the closing message counts the pupil once by its account (moved
    // back, deleted) and its row among the failed.
    void zeilenUndSchluss_data()
    {
        QTest::addColumn<QString>("gesperrt"); // below the school's folder ("" none)
        QTest::addColumn<QString>("anna");     // the start of her row
        QTest::addColumn<QString>("n01");
        QTest::addColumn<QString>("meldung");
        const QString gut = QStringLiteral("User und dessen Verzeichnisse wurden entfernt!");
        QTest::newRow("alles gut") << QString() << QStringLiteral("OK") << gut
                                   << QStringLiteral(
                                          "1 User wurden rückversetzt\r\n1 neu angelegte User wurden "
                                          "wieder gelöscht\r\n0 User wurden übergangen, da gleiche "
                                          "Klasse");
        QTest::newRow("Home gesperrt")
            << QStringLiteral("\\Homes\\6a\\anna")
            << QStringLiteral("Fehler bei der Rückversetzung! - Home: ") + kSchule +
                   QStringLiteral("\\Homes\\5a\\anna nicht verschoben - ")
            << gut
            << QStringLiteral(
                   "1 User wurden rückversetzt\r\n1 neu angelegte User wurden wieder gelöscht\r\n0 "
                   "User wurden übergangen, da gleiche Klasse\r\n1 User mit Fehlern!");
        QTest::newRow("Home des Neuen gesperrt")
            << QStringLiteral("\\Homes\\6a\\n01") << QStringLiteral("OK")
            << QStringLiteral("User gelöscht! - Homedirectory: ")
            << QStringLiteral(
                   "1 User wurden rückversetzt\r\n1 neu angelegte User wurden wieder gelöscht\r\n0 "
                   "User wurden übergangen, da gleiche Klasse\r\n1 User mit Fehlern!");
    }
    void zeilenUndSchluss()
    {
        QFETCH(QString, gesperrt);
        QFETCH(QString, anna);
        QFETCH(QString, n01);
        QFETCH(QString, meldung);
        Schule d;
        d.laufen();
        if (!gesperrt.isEmpty())
            QVERIFY(d.fs->sperren(kSchule + gesperrt, true, kServer).ok());
        const QStringList m = d.rueckgaengig();
        if (!gesperrt.isEmpty())
            QVERIFY(d.fs->sperren(kSchule + gesperrt, false, kServer).ok());
        QVERIFY2(m.contains(QStringLiteral("0||Gesamtzeit: 00:00:00\r\n") + meldung),
                 qPrintable(m.join(u'\n')));
        QVERIFY2(zeileVon(QStringLiteral("anna")).startsWith(anna),
                 qPrintable(zeileVon(QStringLiteral("anna"))));
        QVERIFY2(zeileVon(QStringLiteral("n01")).startsWith(n01),
                 qPrintable(zeileVon(QStringLiteral("n01"))));
    }
};

QTEST_MAIN(TestAbgleichRueckzeilen)
#include "tst_abgleich_rueckzeilen.moc"
