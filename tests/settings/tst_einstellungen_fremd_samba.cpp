// The settings window's base folders on a host that is no server of the
// domain, seen from that host: an SMB listener for it, in a network namespace
// of the test's own, gets neither a connection nor a session setup from the
// refused save nor from a later file operation on that path. As a check on
// the check, it does get one once the path is the configured home base.
#include "settings/frmEinstellungen.h"
#include "settings/settings.h"
#include "support/dateiserverumgebung.h"
#include "support/lauscher.h"
#include "support/smblauscher.h"

#include <QLineEdit>
#include <QTest>

class TstEinstellungenFremd : public QObject {
    Q_OBJECT
private slots:
    void fremderServerOhneVerbindung_data()
    {
        QTest::addColumn<QString>("feld");
        for (const char* f : {"txtHome", "txtProfil", "txtTerminalserverPfadHomes"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void fremderServerOhneVerbindung()
    {
        QFETCH(QString, feld);
        DateiserverUmgebung u(true, QStringLiteral("einstfremd"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        SettingsFensterEintragen();
        Modul.PfadHomes = QStringLiteral("\\\\") + u.server + QStringLiteral("\\D$\\") + u.wurzel.mid(3);
        frmEinstellungen& f = Form<frmEinstellungen>();
        PrivaterNetzraum netz;
        if (!netz.aktiv())
            QSKIP(qPrintable(QStringLiteral("kein eigener Netz-Namensraum: ") + netz.grund()));
        SmbLauscher fremd;
        QVERIFY2(fremd.ok(), qPrintable(fremd.fehler()));
        const QString basis = QStringLiteral("\\\\") + fremd.adresse() + QStringLiteral("\\Homes");
        const QString vorher = Modul.PfadHomes;
        for (QLineEdit* e :
             {f.txtHome, f.txtProfil, f.txtTerminalserverPfadHomes, f.txtTerminalserverPfadProfile})
            e->clear();
        f.findChild<QLineEdit*>(feld)->setText(basis);
        f.speichern();
        QVERIFY(!u.fs().ordnerExistiert(basis));
        QCOMPARE(fremd.verbindungenBisJetzt(), 0);
        QCOMPARE(fremd.sitzungen(), 0);
        const QStringList m = u.meldungen().abholen();
        QVERIFY2(
            m.join(u'\n').contains(u'"' + fremd.adresse() + QStringLiteral("\" ist kein Server der Domäne")),
            qPrintable(m.join(u'\n')));
        QCOMPARE(Modul.PfadHomes, vorher);

        Modul.PfadHomes = basis;
        QVERIFY(!u.fs().ordnerExistiert(basis));
        QVERIFY(fremd.verbindungenBisJetzt() > 0);
    }
};

QTEST_MAIN(TstEinstellungenFremd)
#include "tst_einstellungen_fremd_samba.moc"
