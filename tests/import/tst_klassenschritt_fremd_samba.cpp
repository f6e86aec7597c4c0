// The class step's exchange base on a host that is no server of the domain,
// seen from that host: an SMB listener for it, in a network namespace of the
// test's own, gets neither a connection nor a session setup from the refused
// step nor from a later file operation on that path. As a check on the check,
// it does get one once the path is the configured exchange base.
#include "hlp_klassenschritt.h"

#include "import/frmUserimportKlassen.h"
#include "support/dateiserverumgebung.h"
#include "support/lauscher.h"
#include "support/smblauscher.h"

#include <QCheckBox>

class TstKlassenschrittFremd : public QObject {
    Q_OBJECT
private slots:
    void fremderServerOhneVerbindung()
    {
        DateiserverUmgebung u(true, QStringLiteral("klassfremd"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        ImportFensterEintragen();
        frmImportUserText* t = KlassenschrittImportLesen(*u.programm, true);
        QVERIFY(t);
        Startzaehler start;
        StartknopfErsetzen(*t, start);
        Form<frmImport>().txtContainer->setText(QStringLiteral("LDAP://") + u.basisDn);
        FensterZeigen(QStringLiteral("frmUserimportKlassen"));
        auto* f = qobject_cast<frmUserimportKlassen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportKlassen")));
        QVERIFY(f);
        const QString vorher = Modul.Konfiguration[18];
        PrivaterNetzraum netz;
        if (!netz.aktiv())
            QSKIP(qPrintable(QStringLiteral("kein eigener Netz-Namensraum: ") + netz.grund()));
        SmbLauscher fremd;
        QVERIFY2(fremd.ok(), qPrintable(fremd.fehler()));
        const QString basis = QStringLiteral("\\\\") + fremd.adresse() + QStringLiteral("\\Tausch");
        f->chkKlassenverzeichnis->setChecked(true);
        f->txtOrdnerKlassenverzeichnis->setText(basis);
        u.meldungen().antworten = {MB::AntwortNo};
        f->cmdFertig->click();
        QCoreApplication::processEvents();
        QVERIFY(!u.fs().ordnerExistiert(basis));
        QCOMPARE(fremd.verbindungenBisJetzt(), 0);
        QCOMPARE(fremd.sitzungen(), 0);
        const QStringList m = u.meldungen().abholen();
        QVERIFY2(
            m.join(u'\n').contains(u'"' + fremd.adresse() + QStringLiteral("\" ist kein Server der Domäne")),
            qPrintable(m.join(u'\n')));
        QCOMPARE(Modul.Konfiguration[18], vorher);
        QCOMPARE(start.gedrueckt, 0);

        Modul.Konfiguration[18] = basis;
        QVERIFY(!u.fs().ordnerExistiert(basis));
        QVERIFY(fremd.verbindungenBisJetzt() > 0);
    }
};

QTEST_MAIN(TstKlassenschrittFremd)
#include "tst_klassenschritt_fremd_samba.moc"
