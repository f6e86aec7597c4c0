// Users into local groups with the users bound on the Samba domain controller
// ("WinNT://" + its domain + "/" + login + ",user") and the workstations
// embedded: success rows, log lines and members for the DC's accounts; an
// account the DC does not know and a login no account can bear fail with a
// text and add nobody; a switched-off workstation fails for each user.
#include "rechnertest.h"
#include "stationtest.h"

#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"
#include "support/sambatest.h"
#include "workstations/frmSammel_Hauptbenutzer.h"
#include "workstations/workstations.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace stationtest;

namespace {

// Names the DC's accounts by the SID the directory gives them, as the
// program's own resolver does once the platform is wired at start-up.
class DcKonten : public TrusteePruefer {
public:
    std::optional<TrusteeInfo> aufloesen(const QString& trustee) override
    {
        const QString login = trustee.section(u'\\', 1);
        AdsObjekt u = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login +
                                QStringLiteral(",user"));
        const QVariant sid = u.gueltig() ? u.Get(QStringLiteral("objectSid")) : QVariant();
        AdsFehlerLoeschen();
        const QString text = AdsSidText(sid.typeId() == QMetaType::QVariantList ? sid.toList().value(0).toByteArray()
                                                                                 : sid.toByteArray());
        if (text.isEmpty())
            return std::nullopt;
        return TrusteeInfo{text, trustee};
    }
};

} // namespace

class TstLokalegruppenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    QTemporaryDir m_rechnerOrdner;
    std::shared_ptr<EingebetteteDomaene> m_ws;

    // An account in the test's OU; its login.
    QString userAnlegen(const QString& name)
    {
        const QString login = QStringLiteral("lg") + m_s->kennung + name;
        AdsObjekt u = AdsBinden(m_s->ouPfad()).Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (!u.SetInfo())
            qWarning("User %s: %s", qPrintable(login), qPrintable(u.Fehlertext()));
        return login;
    }

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }

    void init()
    {
        SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("lokalegruppen"), .domaene = true);
        // The directory is the DC's; the workstations are the embedded ones.
        m_ws = std::make_shared<EingebetteteDomaene>(m_rechnerOrdner.path() + QStringLiteral("/Domaene"));
        GELINGT(m_ws->rechnerAnlegen(QStringLiteral("PC01"), Rechnerart::Arbeitsstation));
        GELINGT(m_ws->rechnerAnlegen(QStringLiteral("PC02"), Rechnerart::Arbeitsstation));
        GELINGT(m_ws->rechnerOnlineSetzen(QStringLiteral("PC02"), false));
        ArbeitsstationenSetzen(m_ws);
        TrusteePrueferSetzen(std::make_shared<DcKonten>());
        SammelaenderungUhrSetzen(FesteUhr());
    }

    void cleanup()
    {
        ArbeitsstationenSetzen(nullptr);
        TrusteePrueferSetzen(nullptr);
        SammelaenderungUhrSetzen({});
        FensterUndEmpfaengerEntladen();
        m_s.reset();
        m_ws.reset();
    }

    void userAufSamba()
    {
        const QString anna = userAnlegen(QStringLiteral("anna"));
        const QString ben = userAnlegen(QStringLiteral("ben"));
        const QString fehlt = QStringLiteral("lg") + m_s->kennung + QStringLiteral("fehlt");
        const QString ungueltig = QStringLiteral("lg/") + m_s->kennung;
        auto* f =
            static_cast<frmSammel_Hauptbenutzer*>(FensterHolen(QStringLiteral("frmSammel_Hauptbenutzer")));
        f->lstWorkstations->addItems({"PC01", "PC02"});
        Uebergeben({anna, fehlt, ungueltig, ben});
        f->Form_Activate();
        m_s->meldungen->antworten = {MB::AntwortYes, MB::AntwortOK, MB::AntwortNo};
        f->cmdStart_Click();

        const QList<QStringList> z = Zeilen();
        QVERIFY2(z.size() == 8, qPrintable(z.isEmpty() ? QString() : z.first().join(u'|')));
        const QString fehl = QStringLiteral("nicht aufgenommen!");
        QCOMPARE(z.at(0), (QStringList{"2", "PC01/Hauptbenutzer", anna, "erfolgreich aufgenommen!", "o.k."}));
        QCOMPARE(z.at(3), (QStringList{"2", "PC01/Hauptbenutzer", ben, "erfolgreich aufgenommen!", "o.k."}));
        for (int i : {1, 2}) {
            QCOMPARE(z.at(i).mid(0, 4), (QStringList{"1", "PC01/Hauptbenutzer", i == 1 ? fehlt : ungueltig, fehl}));
            QVERIFY2(!z.at(i).at(4).isEmpty() && z.at(i).at(4) != u"o.k.", qPrintable(z.at(i).at(4)));
        }
        for (int i = 4; i < 8; ++i)
            QCOMPARE(z.at(i).at(4), QStringLiteral("Der Netzwerkpfad wurde nicht gefunden."));
        QCOMPARE(m_ws->lokaleGruppeMitglieder(QStringLiteral("PC01"), QStringLiteral("Hauptbenutzer")),
                 (QStringList{Modul.Domaene + u'\\' + anna, Modul.Domaene + u'\\' + ben}));
        const QStringList m = m_s->meldungen->abholen();
        QVERIFY2(m.last().startsWith("68|Sammeländerung durchgeführt|4 User auf 2 Workstations in lokale "
                                     "Hauptbenutzergruppe gesetzt!\r\n6 Fehler aufgetreten"),
                 qPrintable(m.join(u'\n')));
        const QByteArray log = m_s->ordner->lesen(QStringLiteral("Logs/Sammelaenderung.txt"));
        QCOMPARE(log.count("erfolgreich aufgenommen!"), 2);
        QCOMPARE(log.count("FEHLER - nicht gesetzt!"), 6);
        QVERIFY(log.startsWith("2025_02_03__08:05:09;PC01/Hauptbenutzer;" + anna.toLatin1() +
                               ";erfolgreich aufgenommen!\r\n"));
    }
};

QTEST_MAIN(TstLokalegruppenSamba)
#include "tst_lokalegruppen_samba.moc"
