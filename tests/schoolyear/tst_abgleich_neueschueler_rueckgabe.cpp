// The undo of a comparison run that made a new pupil gives back exactly what
// stood before the run, also where the run used or replaced something that
// was there: a share of the pupil's name on its own old home (made anew on
// the new home by the run), an empty home folder of the pupil's name (used,
// with the pupil's rights set on it), and a class exchange folder holding
// files (the run shares it). The whole state before the run and after its
// undo is compared, on the embedded domain and file server.
#include "hlp_neueschueler.h"
#include "hlp_schnappschuss.h"
#include "hlp_versetzungseinstellungen.h"
#include "hlp_versetzungslauf.h"

#include "platform/fileserver/trustee.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace neue;

namespace {

const QString kServer = QStringLiteral("DC01");
const QString kPlatte = QStringLiteral("D:\\Schule");
const QString kLogin = QStringLiteral("schueler01");

// DC01 with D:\Schule shared as "Schule" (Homes, Profile, Tausch), the class
// OU 6a below the new school year with its class group, the new pupil schueler01 planned into it
// with home (hidden share), profile and the class exchange folders (normal
// share) on.
struct Schule : TestDomaene {
    QString neu;
    Schule()
    {
        vers::dateiserverAnlegen(*this);
        Modul.PasswoerterVerschluesseln = false;
        const QString s = lauf::ouAnlegen(lauf::domaene(), QStringLiteral("Schueler"));
        neu = lauf::ouAnlegen(s, QStringLiteral("Klassen2026"));
        // The class group the exchange folder's rights name.
        lauf::gruppeAnlegen(lauf::ouAnlegen(neu, QStringLiteral("6a")), QStringLiteral("Klasse6a"));
        ORDNER_DA(fs->ordnerErstellen(kPlatte + QStringLiteral("\\Tausch"), kServer));
        formulareSetzen(LdapPfad(s), LdapPfad(neu), vers::Homes, vers::Profile);
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.chkKlassenverzeichnis->setChecked(true);
        s4.txtOrdnerKlassenverzeichnis->setText(QStringLiteral("\\\\DC01\\Schule\\Tausch"));
        s4.optNormal->setChecked(true);
    }
    void laufen()
    {
        planSetzen({eintrag(kLogin, QStringLiteral("6a"), LdapPfad(neu), vers::Homes, vers::Profile)});
        meldungen.antworten = Antworten;
        QVERIFY(neue::laufen());
        QCOMPARE(Modul.PlanEintraege.at(0).Status, QStringLiteral("Neu angelegt"));
    }
    QStringList stand() const { return schnappschuss::stand(*fs, kPlatte, kServer); }
};

} // namespace

class TstAbgleichNeueSchuelerRueckgabe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup() { abgleich::aufraeumen(); }

    // What stood before the run, and the line of the state the run changed
    // (it must differ after the run: the case reaches the step).
    void wieVorher_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("geaendert");
        QTest::newRow("nichts") << "" << "Freigabe schueler01$";
        // Made anew on the new home: the old share with its folder,
        // description, limit and right comes back.
        QTest::newRow("Freigabe des Namens auf altem Home") << "Freigabe" << "Freigabe schueler01$";
        // Used as the pupil's home: its rights as they were.
        QTest::newRow("leerer Home") << "Home" << kPlatte + QStringLiteral("\\Homes\\6a\\schueler01");
        // Shared by the run: the share goes, the folder and its files stay.
        QTest::newRow("Tauschordner mit Dateien") << "Tausch" << "Freigabe 6a";
    }
    void wieVorher()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, geaendert);
        Schule d;
        if (vorher == u"Freigabe") {
            const QString alt = kPlatte + QStringLiteral("\\Homes\\5a\\") + kLogin;
            ORDNER_DA(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Homes\\5a"), kServer));
            ORDNER_DA(d.fs->ordnerErstellen(alt, kServer));
            GELINGT(d.fs->dateiSchreiben(alt + QStringLiteral("\\heft.txt"), "alt", kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{kLogin + u'$', alt, QStringLiteral("alt"), 2, 0}));
            RechteAuftrag lesen;
            lesen.trustee = Sid::Benutzer;
            lesen.recht = Recht::Lesen;
            GELINGT(d.fs->freigaberechteSetzen(kServer, kLogin + u'$', lesen));
        } else if (vorher == u"Home") {
            ORDNER_DA(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Homes\\6a"), kServer));
            ORDNER_DA(d.fs->ordnerErstellen(kPlatte + QStringLiteral("\\Homes\\6a\\") + kLogin, kServer));
        } else if (vorher == u"Tausch") {
            const QString tausch = kPlatte + QStringLiteral("\\Tausch\\6a");
            ORDNER_DA(d.fs->ordnerErstellen(tausch, kServer));
            GELINGT(d.fs->dateiSchreiben(tausch + QStringLiteral("\\plan.txt"), "6a", kServer));
        }
        const QStringList stand = d.stand();
        d.laufen();
        const auto zeile = [&geaendert](const QStringList& l) {
            for (const QString& z : l)
                if (z.startsWith(geaendert + u' ') || z.startsWith(geaendert + u'='))
                    return z;
            return QString();
        };
        QVERIFY2(zeile(d.stand()) != zeile(stand), qPrintable(geaendert + u'\n' + laufLog().join(u'\n')));

        lauf::neustart();
        QVERIFY(!QTest::currentTestFailed());
        d.meldungen.antworten.clear();
        AbgleichRueckgaengig();
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == stand, qPrintable(abnahme::unterschied(stand, nachher, QTest::currentDataTag()) +
                                              u'\n' + laufLog().join(u'\n') + u'\n' +
                                              AnsiDateiLesen(AbgleichlogPfad()).join(u'\n')));
    }
};

QTEST_MAIN(TstAbgleichNeueSchuelerRueckgabe)
#include "tst_abgleich_neueschueler_rueckgabe.moc"
