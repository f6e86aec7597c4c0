// The policy button of the settings window against the Samba domain
// controller of the test script. Only the two lockout durations change; the
// lockout threshold stays at 0, so the durations have no effect on tests that
// run at the same time. The old values are written back afterwards.
#include "support/sambatest.h"

#include "core/state.h"
#include "platform/ldap/adsldap.h"
#include "settings/frmEinstellungen.h"
#include "settings/kontorichtlinien.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class TstRichtlinienSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;
    QMap<QString, qint64> m_vorher;

    QString domaene() const { return AdsSystemInformation().DomainShortName; }

private slots:
    void init()
    {
        SAMBA_EINRICHTEN(m_s);
        AdsFehler fehler;
        const QMap<QString, qint64> alle = KontorichtlinienLesen(domaene(), &fehler);
        QVERIFY2(alle.contains(QStringLiteral("AutoUnlockInterval")), qPrintable(fehler.text));
        QVERIFY(alle.contains(QStringLiteral("LockoutObservationInterval")));
        QCOMPARE(alle.value(QStringLiteral("MaxBadPasswordsAllowed")), 0);
        m_vorher.insert(QStringLiteral("AutoUnlockInterval"), alle.value(QStringLiteral("AutoUnlockInterval")));
        m_vorher.insert(QStringLiteral("LockoutObservationInterval"),
                        alle.value(QStringLiteral("LockoutObservationInterval")));
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        if (!m_vorher.isEmpty()) {
            const AdsFehler f = KontorichtlinienSchreiben(domaene(), m_vorher);
            QVERIFY2(f.ok(), qPrintable(f.text));
            QCOMPARE(KontorichtlinienLesen(domaene()).value(QStringLiteral("AutoUnlockInterval")),
                     m_vorher.value(QStringLiteral("AutoUnlockInterval")));
        }
        m_vorher.clear();
        m_s.reset();
    }

    void schreibtDieSperrdauern()
    {
        Modul.Domaene = domaene();
        frmEinstellungen& f = Form<frmEinstellungen>();
        QCOMPARE(f.txtAutoUnlockInterval->text(),
                 KontorichtlinieAnzeige(QStringLiteral("AutoUnlockInterval"), m_vorher.value("AutoUnlockInterval")));
        const QString schwelle = f.txtMaxBadPasswordsAllowed->text();
        QCOMPARE(schwelle, QStringLiteral("0"));
        // The lockout duration may not be shorter than the counter's reset time.
        f.txtAutoUnlockInterval->setText(QStringLiteral("47"));
        f.txtLockoutObservationIntervall->setText(QStringLiteral("41"));
        f.cmdRichtlinien->click();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        QVERIFY2(m_s->meldungen->gezeigt.first().text == QStringLiteral("Erfolgreich gespeichert!"),
                 qPrintable(m_s->meldungen->gezeigt.first().text));
        const QMap<QString, qint64> jetzt = KontorichtlinienLesen(domaene());
        QCOMPARE(jetzt.value(QStringLiteral("AutoUnlockInterval")), 47 * 60);
        QCOMPARE(jetzt.value(QStringLiteral("LockoutObservationInterval")), 41 * 60);
        QCOMPARE(jetzt.value(QStringLiteral("MaxBadPasswordsAllowed")), 0);
        // Reopened, the window shows the minutes entered.
        FensterRegister::alleEntladen();
        frmEinstellungen& neu = Form<frmEinstellungen>();
        QCOMPARE(neu.txtAutoUnlockInterval->text(), QStringLiteral("47"));
        QCOMPARE(neu.txtLockoutObservationIntervall->text(), QStringLiteral("41"));
    }
};

QTEST_MAIN(TstRichtlinienSamba)
#include "tst_richtlinien_samba.moc"
