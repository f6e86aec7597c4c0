// The user editor's Office 365 save: one change per attribute, several proxy
// addresses turned into one, empty fields clearing, placeholders expanded
// from the user's names, and a directory without part of the schema.
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/state.h"
#include "support/testdomaene.h"
#include "usereditor_schule.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace editortest;

namespace {

void ankreuzen(frmUserEditieren* f, bool an)
{
    for (QCheckBox* k : {f->chkUPN, f->chkProxyaddress, f->chkMail, f->chkTargetaddress, f->chkMailNickname})
        k->setChecked(an);
}

QVariantList werte(const QString& dn, const char* name)
{
    return AdsBinden(LdapPfad(dn)).GetEx(QLatin1String(name));
}

// A domain whose schema lacks the two cloud attributes, with one pupil.
struct OhneSchema : TestDomaene {
    OhneSchema() : TestDomaene({QStringLiteral("targetAddress"), QStringLiteral("mailNickname")})
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(QStringLiteral("OU=Schueler,") + kDomaene, QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=7a"));
        AdsObjekt a = ObjektAnlegen(kKlasse, QStringLiteral("user"), QStringLiteral("CN=Anna Berg"),
                                    QStringLiteral("anna.berg"));
        a.Put(QStringLiteral("givenName"), QStringLiteral("Anna"));
        a.Put(QStringLiteral("sn"), QStringLiteral("Berg"));
        a.SetInfo();
        UsersFensterEintragen();
        Form<frmMain>().txtContainer->setText(LdapPfad(kAnna));
    }
    ~OhneSchema() { FensterRegister::alleEntladen(); }
};

} // namespace

class TstUsereditorOffice365 : public QObject {
    Q_OBJECT

private slots:
    void speichern()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        ankreuzen(f, true);
        f->txtProxyaddress->setText(QStringLiteral("SMTP:%givenName%.%sn%@gym-am-see.de"));
        f->txtUPN->setText(QStringLiteral("%Loginname%@<Domain>"));
        f->txtMailaddress->setText(QStringLiteral("%Loginname%@gym-am-see.de"));
        f->txtTargetaddress->clear();
        f->txtMailNickname->setText(QStringLiteral("  %Loginname% "));
        f->txtLoginskript->setText(QStringLiteral(" schueler.cmd "));
        DebuglogLeeren();
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        f->cmdSpeichern->click();
        const int n = s.meldungen.gezeigt.size();
        QCOMPARE(s.meldungen.gezeigt.at(n - 2).text, QStringLiteral("anna.berg"));
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        // Two proxy addresses became the one expanded address.
        QCOMPARE(werte(kAnna, "proxyAddresses"), QVariantList{QStringLiteral("SMTP:Anna.Berg@gym-am-see.de")});
        // The mark stays as typed, the placeholder is filled.
        QCOMPARE(Schule::attr(kAnna, "userPrincipalName"), QStringLiteral("anna.berg@<Domain>"));
        QCOMPARE(Schule::attr(kAnna, "mail"), QStringLiteral("anna.berg@gym-am-see.de"));
        QCOMPARE(Schule::attr(kAnna, "mailNickname"), QStringLiteral("anna.berg"));
        // The empty field cleared the stored target address.
        QVERIFY(werte(kAnna, "targetAddress").isEmpty());
        QCOMPARE(Modul.StandardLoginskript, QStringLiteral("schueler.cmd"));
        const QStringList log = DebuglogTexte();
        QVERIFY2(log.contains(QStringLiteral("Setze Office365 UPN: anna.berg@<Domain>")), qPrintable(log.join('|')));
        QVERIFY(log.contains(QStringLiteral("Setze Office365 Proxyaddress: SMTP:Anna.Berg@gym-am-see.de")));
    }

    void nichtsAngekreuzt()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        ankreuzen(f, false);
        f->txtMailaddress->clear();
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        f->cmdSpeichern->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        QCOMPARE(Schule::attr(kAnna, "mail"), QStringLiteral("anna.berg@gym-am-see.de"));
        QCOMPARE(werte(kAnna, "proxyAddresses").size(), 2);
    }

    void ohneSchema()
    {
        OhneSchema d;
        auto* f = qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
        QVERIFY(f);
        ankreuzen(f, true);
        f->txtProxyaddress->setText(QStringLiteral("SMTP:anna.berg@gym-am-see.de"));
        f->txtTargetaddress->setText(QStringLiteral("SMTP:anna.berg@gymamsee.mail.onmicrosoft.com"));
        f->txtMailNickname->setText(QStringLiteral("anna.berg"));
        f->txtMailaddress->setText(QStringLiteral("anna.berg@gym-am-see.de"));
        f->txtUPN->setText(QStringLiteral("anna.berg@gym-am-see.de"));
        DebuglogLeeren();
        f->SeiteWaehlen(frmUserEditieren::SeiteOffice365);
        f->cmdSpeichern->click();
        const auto& m = d.meldungen.gezeigt.last();
        QVERIFY2(m.text.startsWith(QStringLiteral("Fehler beim Speichern des Users CN=Anna Berg aufgetreten!")),
                 qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("targetAddress: ")));
        QVERIFY(m.text.contains(QStringLiteral("mailNickname: ")));
        QVERIFY(!m.text.contains(QStringLiteral("proxyAddresses: ")));
        // The other rows are written.
        QCOMPARE(werte(kAnna, "proxyAddresses"), QVariantList{QStringLiteral("SMTP:anna.berg@gym-am-see.de")});
        QCOMPARE(AdsBinden(LdapPfad(kAnna)).Get(QStringLiteral("mail")).toString(),
                 QStringLiteral("anna.berg@gym-am-see.de"));
        QCOMPARE(AdsBinden(LdapPfad(kAnna)).Get(QStringLiteral("userPrincipalName")).toString(),
                 QStringLiteral("anna.berg@gym-am-see.de"));
        const QStringList log = DebuglogTexte();
        bool target = false, nickname = false;
        for (const QString& z : log) {
            target = target || z.startsWith(QStringLiteral("Fehler setzen Targetaddress - anna.berg : "));
            nickname = nickname || z.startsWith(QStringLiteral("Fehler setzen MailNickname - anna.berg : "));
        }
        QVERIFY2(target && nickname, qPrintable(log.join('|')));
    }
};

QTEST_MAIN(TstUsereditorOffice365)
#include "tst_usereditor_office365.moc"
