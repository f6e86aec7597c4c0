// "Gruppen anlegen" on the embedded domain and, when the test script started
// one, on the Samba domain controller: scope, names, failures, the comma in a
// name, the container picker and the window state.
#include "gruppenumgebung.h"

#include "app/frmDirectoryAuswahl.h"
#include "core/state.h"
#include "groups/frmGruppenAnlegen.h"
#include "groups/gruppeanlegen.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Turns the messages shown since the last call into strings of the form "style|title|first line",
// for example "64|Gruppenname fehlt|Bitte Gruppennamen angeben!". Text after the first line break
// is cut off, so the tests don't depend on error details that differ between directories.
QStringList gezeigt(MeldungsSkript& s)
{
    QStringList t;
    for (const auto& g : s.gezeigt)
        t << QString::number(g.stil) + u'|' + g.titel + u'|' + g.text.section(QStringLiteral("\r\n"), 0, 0);
    // Without emptying the record, the next comparison would see the old messages again.
    s.gezeigt.clear();
    return t;
}

} // namespace

// Creates groups through the window "Gruppen anlegen" and reads them back from the directory. The
// first three tests run once per backend row: vorbereiten() fills m_u, fenster() points the form
// at that row's container, and the message script tells what the user was shown. The last two
// tests work on a local TestDomaene instead and look at the form's own behaviour. cleanup() takes
// down windows, environment and backend in that order.
class TstGruppenAnlegen : public QObject {
    Q_OBJECT

    std::unique_ptr<Gruppenumgebung> m_u;

    void backends() { GruppenBackends(); }

    // Prepares the row's domain; false when the row is skipped.
    bool vorbereiten() { return GruppenumgebungVorbereiten(m_u, QStringLiteral("gruppen"), false); }

    // Needs a successful vorbereiten() first, because cleanup() leaves m_u empty after each test
    // row.
    frmGruppenAnlegen& fenster()
    {
        frmGruppenAnlegen& f = Form<frmGruppenAnlegen>();
        f.txtContainer->setText(m_u->container());
        return f;
    }

private slots:
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_u.reset();
        // The backend is set for the whole process, so it is put back here; otherwise the next
        // test would start with the one from this row.
        AdsBackendSetzen(nullptr);
    }

    void typUndNamen_data()
    {
        backends();
    }
    void typUndNamen()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        struct Fall {
            const char* option;
            const char* name;
            qlonglong typ;
        };
        // The expected values are signed 32-bit numbers: the top bit marks a security group and a
        // low bit gives the scope. Domain local is -2147483648 + 4 = -2147483644, global adds 2
        // and universal adds 8.
        const Fall faelle[] = {{"optLokal", "Lehrer Sport", -2147483644LL},
                               {"optGlobal", "Fachschaft Mathe", -2147483646LL},
                               {"optUniversal", "Schulleitung", -2147483640LL}};
        frmGruppenAnlegen& f = fenster();
        for (const Fall& fall : faelle) {
            // The option column holds the object name of the radio button. All three cases share
            // one window, so this also covers switching from one scope to the next.
            f.findChild<QRadioButton*>(QLatin1String(fall.option))->setChecked(true);
            // Blanks around the name are dropped.
            const QString name = QLatin1String(fall.name) + m_u->suffix;
            f.txtGruppenname->setText(QStringLiteral("  ") + name + u' ');
            f.cmdAnlegen->click();
            QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("0||") + name + " erfolgreich angelegt!"});
            // Binding by the full name shows two things at once: the group lies directly in the
            // chosen container, and its name has lost the blanks typed around it.
            AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=") + AdsDnEscapen(name) + u',' + m_u->containerDn));
            QVERIFY2(g.gueltig(), qPrintable(g.Fehlertext()));
            QCOMPARE(g.Get(QStringLiteral("cn")).toString(), name);
            QCOMPARE(g.Get(QStringLiteral("sAMAccountName")).toString(), name);
            QCOMPARE(g.Get(QStringLiteral("groupType")).toLongLong(), fall.typ);
            QCOMPARE(g.Get(QStringLiteral("description")).toString(),
                     "Angelegt von Kavrilon am " + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            // The fields stay as they were.
            QCOMPARE(f.txtGruppenname->text(), QStringLiteral("  ") + name + u' ');
        }
    }

    void fehler_data()
    {
        backends();
    }
    // Leads one window through a duplicate name, an emptied container, a container that does not
    // exist and a blank name. The steps build on each other, since each one keeps the field
    // contents left by the step before.
    void fehler()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        frmGruppenAnlegen& f = fenster();
        const QString name = QStringLiteral("Doppelt") + m_u->suffix;
        f.txtGruppenname->setText(name);
        f.cmdAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("0||") + name + " erfolgreich angelegt!"});
        // The same name again.
        f.cmdAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("0||Fehler beim Anlegen der Gruppe")});
        // An emptied container.
        f.txtContainer->clear();
        f.txtGruppenname->setText(QStringLiteral("Ohne Container") + m_u->suffix);
        f.cmdAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("0||Fehler beim Anlegen der Gruppe")});
        // A failed attempt does not put the default container back into the field. That happens
        // only on reopening, as fensterstatus() shows.
        QVERIFY(f.txtContainer->text().isEmpty());
        // A container that is not there: nothing is created anywhere.
        f.txtContainer->setText(LdapPfad(QStringLiteral("OU=Fehlt,") + m_u->containerDn));
        f.cmdAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("0||Fehler beim Anlegen der Gruppe")});
        // A WinNT path finds a group by its account name anywhere in the domain, whatever
        // container it is in. An LDAP lookup in one container could miss a group created
        // elsewhere.
        QVERIFY(!AdsBinden(QStringLiteral("WinNT://") + AdsSystemInformation().DomainShortName + u'/' +
                           QStringLiteral("Ohne Container") + m_u->suffix + QStringLiteral(",group"))
                     .gueltig());
        // A name of blanks only.
        f.txtGruppenname->setText(QStringLiteral("   "));
        f.cmdAnlegen->click();
        // The container field still names the missing OU at this point, yet the message is about
        // the name: the name is checked before the container is used.
        QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("64|Gruppenname fehlt|Bitte Gruppennamen angeben!")});
    }

    // The name is escaped into one relative name: a leading "#" lands as it
    // is; a comma, which account names may not hold, is refused as a whole
    // and creates nothing, neither in the container nor below it.
    void sonderzeichen_data()
    {
        backends();
    }
    void sonderzeichen()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        frmGruppenAnlegen& f = fenster();
        AdsObjekt container = AdsBinden(m_u->container());
        // A "#" at the start of a value has a special meaning in a distinguished name, so this
        // name only works when it is escaped.
        const QString raute = QStringLiteral("#Technik-AG") + m_u->suffix;
        f.txtGruppenname->setText(raute);
        f.cmdAnlegen->click();
        QCOMPARE(gezeigt(m_u->skript()), QStringList{QStringLiteral("0||") + raute + " erfolgreich angelegt!"});
        QList<AdsObjekt> kinder = container.Kinder({QStringLiteral("group")});
        // Counting to exactly one relies on a container that held no groups before this test.
        QCOMPARE(kinder.size(), 1);
        // Both sides go through AdsDnSchluessel because two spellings of a distinguished name,
        // such as different letter case, can mean the same object.
        QCOMPARE(AdsDnSchluessel(AdsDnEltern(kinder.first().DistinguishedName())), AdsDnSchluessel(m_u->containerDn));
        QCOMPARE(kinder.first().Get(QStringLiteral("cn")).toString(), raute);
        QCOMPARE(kinder.first().Get(QStringLiteral("sAMAccountName")).toString(), raute);

        // "cn=Sport" below an OU "Klasse 5a" would be the unescaped reading.
        ObjektAnlegen(m_u->containerDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klasse 5a"));
        const QString komma = QStringLiteral("Sport,OU=Klasse 5a") + m_u->suffix;
        f.txtGruppenname->setText(komma);
        f.cmdAnlegen->click();
        // Fetched before the directory is examined, since the message decides below which result
        // is the right one.
        const QStringList meldung = gezeigt(m_u->skript());
        AdsObjekt unterOu = AdsBinden(LdapPfad(QStringLiteral("OU=Klasse 5a,") + m_u->containerDn));
        QCOMPARE(unterOu.Kinder().size(), 0);
        kinder = container.Kinder({QStringLiteral("group")});
        // Refused means that only the "#" group is there; accepted means two groups, the second
        // with the comma as part of its name. The OU below has to stay empty in both cases.
        if (meldung == QStringList{QStringLiteral("0||Fehler beim Anlegen der Gruppe")}) {
            QCOMPARE(kinder.size(), 1);
        } else {
            // A directory that takes the comma in account names: one relative name in the container.
            QCOMPARE(meldung, QStringList{QStringLiteral("0||") + komma + " erfolgreich angelegt!"});
            QCOMPARE(kinder.size(), 2);
            AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=") + AdsDnEscapen(komma) + u',' + m_u->containerDn));
            QVERIFY2(g.gueltig(), qPrintable(g.Fehlertext()));
            QCOMPARE(g.Get(QStringLiteral("cn")).toString(), komma);
        }
        QFETCH(QString, art);
        // The embedded domain must refuse the comma. A real domain controller may take either
        // branch above.
        if (art == u"eingebettet")
            QCOMPARE(meldung, QStringList{QStringLiteral("0||Fehler beim Anlegen der Gruppe")});
    }

    void fensterstatus()
    {
        TestDomaene d;
        QVERIFY(QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms"))));
        Modul.GruppenContainer = LdapPfad(QStringLiteral("OU=Gruppen,DC=schule,DC=local"));
        {
            frmGruppenAnlegen& f = Form<frmGruppenAnlegen>();
            QCOMPARE(f.txtContainer->text(), Modul.GruppenContainer);
            QVERIFY(f.optLokal->isChecked());
            f.optGlobal->setChecked(true);
            f.txtContainer->setText(LdapPfad(QStringLiteral("OU=Lehrer,DC=schule,DC=local")));
            f.txtGruppenname->setText(QStringLiteral("Fachschaft Deutsch"));
            // Back unloads the window, so f must not be used after this. The enclosing block ends
            // its scope before the second window reuses the name.
            f.cmdBack->click();
        }
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGruppenAnlegen")));
        frmGruppenAnlegen& f = Form<frmGruppenAnlegen>();
        QVERIFY(f.optGlobal->isChecked());
        QVERIFY(!f.optLokal->isChecked());
        QCOMPARE(f.txtContainer->text(), LdapPfad(QStringLiteral("OU=Lehrer,DC=schule,DC=local")));
        // Scope and container survive closing, the group name does not.
        QVERIFY(f.txtGruppenname->text().isEmpty());
        // An emptied container comes back as the default one.
        f.txtContainer->clear();
        FensterRegister::entladen(&f);
        QCoreApplication::processEvents();
        QCOMPARE(Form<frmGruppenAnlegen>().txtContainer->text(), Modul.GruppenContainer);
    }

    void containerauswahl()
    {
        TestDomaene d;
        frmGruppenAnlegen& f = Form<frmGruppenAnlegen>();
        f.cmdOUaussuchen->click();
        // The picker learns from this global name which window to write back to. The path is typed
        // into the picker below instead of being chosen in a tree, so the test covers only the
        // hand-over to f.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmGruppenAnlegen"));
        frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
        QVERIFY(p.isVisible());
        QCOMPARE(p.lblHeader->text(), QStringLiteral("Auswahl Container für User-Objekte"));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("Festlegung der Organisationseinheit für die neue Gruppe"));
        QCOMPARE(p.lblFormular->text(), QStringLiteral("frmGruppenAnlegen"));
        const QString users = LdapPfad(QStringLiteral("CN=Users,DC=schule,DC=local"));
        p.txtContainer->setText(users);
        p.cmdUebernehmen->click();
        QCOMPARE(f.txtContainer->text(), users);
    }
};

QTEST_MAIN(TstGruppenAnlegen)
#include "tst_gruppenanlegen.moc"
