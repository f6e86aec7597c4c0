// The workstation interface against both backends: the embedded domain's
// workstations and, over DCE/RPC, the Samba domain controller standing in for
// a workstation (its BUILTIN domain holds the local groups, its shutdown
// script records the orders). A case one backend cannot serve is skipped
// with its reason.
#include "../ldap/hlp_samba.h"
#include "smbumgebung.h"

#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/smb_arbeitsstation.h"
#include "platform/ldap/ldapverbindung.h"
#include "support/gelingt.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What a case needs of a backend.
class Stand {
public:
    virtual ~Stand() = default;
    virtual Arbeitsstationen& ws() = 0;
    virtual QString rechner() const = 0; // answers
    virtual QString gruppe() const = 0;  // a local group
    virtual QString konto() const = 0;   // "DOMAIN\login" of a test account
    // Empty means the backend can run. Cases ask this before they touch ws(), because an
    // SmbTestdienst that gave up early has no file server and perhaps no accounts.
    virtual QString grund() const { return {}; }
    // The password of the test account (embedded: the local Administrator).
    virtual AktionsErgebnis passwortSetzen(const QString& passwort) = 0;
    // Tells by trying the password, not by reading back what was stored.
    virtual bool passwortGilt(const QString& passwort) = 0;
    // The last shutdown order as recorded, empty when none.
    virtual QString abschaltung() = 0;
};

class EingebettetStand : public Stand {
public:
    // m_d takes its path from m_ordner, so m_ordner has to stay declared before it.
    EingebettetStand() : m_d(m_ordner.path() + QStringLiteral("/Domaene"))
    {
        GELINGT(m_d.rechnerAnlegen(QStringLiteral("PC01"), Rechnerart::Arbeitsstation));
    }
    Arbeitsstationen& ws() override { return m_d; }
    QString rechner() const override { return QStringLiteral("PC01"); }
    QString gruppe() const override { return QStringLiteral("Hauptbenutzer"); }
    // This stand installs no trustee hook, so a built-in name serves as the account.
    QString konto() const override { return QStringLiteral("VORDEFINIERT\\Benutzer"); }
    AktionsErgebnis passwortSetzen(const QString& p) override
    {
        return m_d.adminPasswortSetzen(rechner(), p);
    }
    bool passwortGilt(const QString& p) override { return m_d.adminPasswortPruefen(rechner(), p); }
    QString abschaltung() override { return m_d.letzteAbschaltung(rechner()); }

private:
    QTemporaryDir m_ordner;
    EingebetteteDomaene m_d;
};

class SambaStand : public Stand {
public:
    // d.fs is null when the service could not start; grund() then ends the case before m_ws is
    // used.
    explicit SambaStand(SmbTestdienst& d) : m_d(d), m_ws(d.fs) {}
    Arbeitsstationen& ws() override { return m_ws; }
    QString rechner() const override { return m_d.server; }
    QString gruppe() const override { return QStringLiteral("Guests"); }
    QString konto() const override { return m_d.konten.value(0); }
    QString grund() const override { return m_d.grund; }
    AktionsErgebnis passwortSetzen(const QString& p) override
    {
        // The RID path on the test account, never on the domain's Administrator.
        const quint32 rid = m_d.sids.value(0).section(u'-', -1).toUInt();
        // The RID is the last part of the SID: "S-1-5-21-111-222-333-1105" gives 1105.
        const AktionsErgebnis e = m_ws.kontoPasswortSetzen(rechner(), rid, p);
        // The account was made without a password, so disabled: enabled
        // once it has one, for the bind to tell the password.
        if (e.ok() && !m_aktiv) {
            const QString dn =
                QStringLiteral("CN=%1,%2").arg(m_d.konten.value(0).section(u'\\', 1), m_d.ou->dn());
            // 512 marks a normal account, without the bit for disabled. m_aktiv keeps the outcome,
            // so a change that failed is tried again with the next password; the caller still gets
            // the result of setting the password, and a failed change shows up in passwortGilt().
            m_aktiv = m_d.ou->verbindung().aendern(
                dn, {{LdapAenderung::Ersetzen, QStringLiteral("userAccountControl"), {"512"}}});
        }
        return e;
    }
    bool passwortGilt(const QString& p) override
    {
        // A new connection for every question, bound as the test account, so that the answer
        // depends on this password alone and not on the administrator's open connection.
        LdapEinstellung e = SambaEinstellung();
        e.bindName = m_d.konten.value(0);
        LdapVerbindung v;
        return v.verbinden(e, p);
    }
    QString abschaltung() override
    {
        QFile f(qEnvironmentVariable("KAV_SAMBA_DIR", QStringLiteral("/tmp/kav-samba")) +
                QStringLiteral("/log/abschaltung.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Trimming drops the newline at the end, which would otherwise make the last piece empty.
        // An empty log still splits into one empty piece, so last() has something to return.
        const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
        return QString::fromUtf8(zeilen.last());
    }

private:
    SmbTestdienst& m_d;
    RpcArbeitsstationen m_ws;
    bool m_aktiv = false;
};

} // namespace

// Runs the same cases against both backends: the global data row names the backend, and stand()
// builds a matching Stand for each case. The embedded domain is new every time, while the Samba
// service is kept for all cases, so what one case changes there is still seen by the next.
class TstArbeitsstationenRpc : public QObject {
    Q_OBJECT

    std::unique_ptr<SmbTestdienst> m_dienst;

    std::unique_ptr<Stand> stand()
    {
        // The service is made at the first Samba row, so a run of the embedded rows alone needs
        // neither Samba nor the lock file. It has to be kept: a second one in this process would
        // wait for the lock that the first still holds.
        QFETCH_GLOBAL(QString, backend);
        if (backend == QLatin1String("eingebettet"))
            return std::make_unique<EingebettetStand>();
        if (!m_dienst)
            m_dienst = std::make_unique<SmbTestdienst>();
        return std::make_unique<SambaStand>(*m_dienst);
    }

private slots:
    void initTestCase_data()
    {
        // Being global data, these rows make every test function run once per backend. The code
        // compares the value "samba", not the row's name "samba-rpc".
        QTest::addColumn<QString>("backend");
        QTest::newRow("eingebettet") << QStringLiteral("eingebettet");
        QTest::newRow("samba-rpc") << QStringLiteral("samba");
    }
    // Gives up the trustee hook, the test OU and the lock file as soon as the last case is done.
    void cleanupTestCase() { m_dienst.reset(); }

    void vorhanden()
    {
        auto s = stand();
        if (!s->grund().isEmpty())
            DIENST_FEHLT(s->grund());
        QVERIFY(s->ws().vorhanden(s->rechner()));
        QVERIFY(s->ws().rechnerPruefen(s->rechner()).ok());
        // A name that does not resolve, one that looks like an option, one with a blank and one
        // with path parts: all must end in the same error as a computer that is switched off.
        for (const QString& n : {QStringLiteral("kav-unbekannt.invalid"), QStringLiteral("-x"),
                                 QStringLiteral("a b"), QStringLiteral("..\\x")}) {
            QVERIFY2(!s->ws().vorhanden(n), qPrintable(n));
            QCOMPARE(s->ws().rechnerPruefen(n).nummer, Aktionsfehler::NetzwerkpfadNichtGefunden);
        }
    }

    void lokaleGruppe()
    {
        auto s = stand();
        if (!s->grund().isEmpty())
            DIENST_FEHLT(s->grund());
        Arbeitsstationen& ws = s->ws();
        QVERIFY(ws.lokaleGruppePruefen(s->rechner(), s->gruppe()).ok());
        QCOMPARE(ws.lokaleGruppePruefen(s->rechner(), QStringLiteral("Keine-Gruppe-xy")).nummer,
                 Aktionsfehler::GruppeNichtGefunden);
        // This relies on the account not being a member yet. The embedded domain is new here, and
        // the Samba accounts were made for this process; the second attempt below then has to
        // report the membership.
        const AktionsErgebnis e = ws.lokaleGruppeAufnehmen(s->rechner(), s->gruppe(), s->konto());
        QVERIFY2(e.ok(), qPrintable(e.text));
        const QStringList mitglieder = ws.lokaleGruppeMitglieder(s->rechner(), s->gruppe());
        QVERIFY2(mitglieder.contains(s->konto(), Qt::CaseInsensitive), qPrintable(mitglieder.join(u',')));
        QCOMPARE(ws.lokaleGruppeAufnehmen(s->rechner(), s->gruppe(), s->konto()).nummer,
                 Aktionsfehler::BereitsMitglied);
        QCOMPARE(ws.lokaleGruppeAufnehmen(s->rechner(), QStringLiteral("Keine-Gruppe-xy"), s->konto()).nummer,
                 Aktionsfehler::GruppeNichtGefunden);
        // Keeps the domain and replaces only the name, "VORDEFINIERT\Benutzer" becoming
        // "VORDEFINIERT\niemand-kav-xyz", so that the missing account is the cause of the error.
        const QString niemand = s->konto().section(u'\\', 0, 0) + QStringLiteral("\\niemand-kav-xyz");
        QCOMPARE(ws.lokaleGruppeAufnehmen(s->rechner(), s->gruppe(), niemand).nummer,
                 Aktionsfehler::BenutzerNichtGefunden);
        QCOMPARE(
            ws.lokaleGruppeAufnehmen(QStringLiteral("kav-unbekannt.invalid"), s->gruppe(), s->konto()).nummer,
            Aktionsfehler::NetzwerkpfadNichtGefunden);
    }

    // Built-in groups by their well-known SIDs, whatever the computer names
    // them (the embedded workstation in German, the DC in English).
    void bekannteGruppeNachSid()
    {
        auto s = stand();
        if (!s->grund().isEmpty())
            DIENST_FEHLT(s->grund());
        Arbeitsstationen& ws = s->ws();
        // S-1-5-32-544 is the Administrators group on every Windows computer; the 999 below
        // belongs to no built-in group.
        const AktionsErgebnis admins = ws.lokaleGruppePruefen(s->rechner(), QStringLiteral("S-1-5-32-544"));
        QVERIFY2(admins.ok(), qPrintable(admins.text));
        QCOMPARE(ws.lokaleGruppePruefen(s->rechner(), QStringLiteral("S-1-5-32-999")).nummer,
                 Aktionsfehler::GruppeNichtGefunden);
        // Turns the backend's own group name into its SID. The prefix check makes sure that it is
        // a group of the BUILTIN domain before the SID is used in place of the name.
        const QString sid = AdsBekannteSid(s->gruppe());
        QVERIFY(sid.startsWith(QStringLiteral("S-1-5-32-")));
        const AktionsErgebnis e = ws.lokaleGruppeAufnehmen(s->rechner(), sid, s->konto());
        // On Samba the account is already in the group when lokaleGruppe() has run before, since
        // both share one service; the embedded stand starts without members. Both answers are
        // therefore right.
        QVERIFY2(e.ok() || e.nummer == Aktionsfehler::BereitsMitglied, qPrintable(e.text));
        const QStringList mitglieder = ws.lokaleGruppeMitglieder(s->rechner(), sid);
        QVERIFY2(mitglieder.contains(s->konto(), Qt::CaseInsensitive), qPrintable(mitglieder.join(u',')));
    }

    void passwort()
    {
        auto s = stand();
        if (!s->grund().isEmpty())
            DIENST_FEHLT(s->grund());
        const QString neu = QStringLiteral("Kv-Neu-%1-a9").arg(QRandomGenerator::global()->bounded(100000));
        const AktionsErgebnis e = s->passwortSetzen(neu);
        QVERIFY2(e.ok(), qPrintable(e.text));
        QVERIFY(s->passwortGilt(neu));
        // One character more than the right password: a check that accepts everything, or compares
        // only the start, fails here.
        QVERIFY(!s->passwortGilt(neu + QLatin1Char('x')));
        // Again over the kept connection, with characters beyond ASCII.
        const QString zweites = neu + QStringLiteral("-Äß€");
        const AktionsErgebnis z = s->passwortSetzen(zweites);
        QVERIFY2(z.ok(), qPrintable(z.text));
        QVERIFY(s->passwortGilt(zweites));
        // The first password must have been replaced. It is also the beginning of the second one,
        // so a comparison of the beginning alone would wrongly accept it.
        QVERIFY(!s->passwortGilt(neu));
    }

    void herunterfahren()
    {
        auto s = stand();
        if (!s->grund().isEmpty())
            DIENST_FEHLT(s->grund());
        AbschaltAuftrag a;
        a.modus = AbschaltAuftrag::Modus::Neustart;
        a.erzwingen = true;
        a.countdown = 30;
        a.meldung = QStringLiteral("Bitte speichern");
        QCOMPARE(s->ws().herunterfahren(s->rechner(), a), 0);
        const QString z = s->abschaltung();
        // The embedded domain records the mode as a word, the shutdown script the option it was
        // called with.
        QVERIFY2(z.contains(QStringLiteral("Neustart")) || z.contains(QStringLiteral("-r")), qPrintable(z));
        QVERIFY2(z.contains(QStringLiteral("Bitte")), qPrintable(z));
        // 53 is the Windows code for a network path that was not found; a name that looks like an
        // option gets it too.
        QCOMPARE(s->ws().herunterfahren(QStringLiteral("kav-unbekannt.invalid"), a), 53);
        QCOMPARE(s->ws().herunterfahren(QStringLiteral("-x"), a), 53);
    }

    // What has no remote call is refused, never reported as done.
    void nichtUnterstuetzt()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("samba"))
            QSKIP("die eingebetteten Arbeitsstationen können alles");
        // Without a file server behind it no connection is possible, so the refusals below have to
        // come from the mode itself, before the computer is contacted.
        RpcArbeitsstationen ws(nullptr);
        for (auto m : {AbschaltAuftrag::Modus::Ruhezustand, AbschaltAuftrag::Modus::StandBy,
                       AbschaltAuftrag::Modus::Sperren, AbschaltAuftrag::Modus::Abmelden}) {
            AbschaltAuftrag a;
            a.modus = m;
            QCOMPARE(ws.herunterfahren(QStringLiteral("pc01"), a),
                     RpcArbeitsstationen::NichtUnterstuetztCode);
        }
        QCOMPARE(ws.profileLoeschen(QStringLiteral("pc01"), 90).nummer, Aktionsfehler::NichtUnterstuetzt);
        // With no backend no computer is reachable, so calls that do have a remote counterpart
        // report the missing network path, not a missing feature.
        QVERIFY(!ws.vorhanden(QStringLiteral("pc01")));
        QCOMPARE(ws.adminPasswortSetzen(QStringLiteral("pc01"), QStringLiteral("x")).nummer,
                 Aktionsfehler::NetzwerkpfadNichtGefunden);
    }
};

QTEST_MAIN(TstArbeitsstationenRpc)
#include "tst_arbeitsstationen_rpc.moc"
