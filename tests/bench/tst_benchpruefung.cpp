// The benchmarks' checks: a run whose work the directory refused gives no
// figure, and a benchmark's clean-up leaves another's live program folder.
#include "../../bench/dcaufraeumen.h"
#include "../../bench/nachlese.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A pupil moved into 6a: out of 5a's group, into 6a's; leavers disabled.
KontoSoll versetzt(const QString& cn, bool abgaenger = false)
{
    return {QStringLiteral("CN=%1,OU=6a,OU=Neu,DC=s").arg(cn), {QStringLiteral("Klasse6a")},
            {QStringLiteral("Klasse5a")}, abgaenger};
}

// An imported pupil: in its class group and the chosen group.
KontoSoll importiert(const QString& cn)
{
    return {QStringLiteral("CN=%1,OU=7b,DC=s").arg(cn), {QStringLiteral("gg_7b"), QStringLiteral("Alle")}, {}, false};
}

// The end state the run is to leave for `soll`.
Endstand allesGetan(const QList<KontoSoll>& soll)
{
    Endstand e;
    for (const KontoSoll& k : soll) {
        e.konten.insert(k.dn.toLower());
        for (const QString& g : k.drin)
            e.mitglieder[g.toLower()].insert(k.dn.toLower());
        if (k.deaktiviert)
            e.deaktiviert.insert(k.dn.toLower());
    }
    return e;
}

} // namespace

class TestBenchpruefung : public QObject {
    Q_OBJECT
private slots:
    // The whole comparison run and the import: every refused part of a run's
    // work makes the check say it was not done; all done passes.
    void nachlese_data()
    {
        QTest::addColumn<QString>("lauf");
        QTest::addColumn<QString>("verweigert");
        QTest::addColumn<bool>("getan");
        for (const QString& lauf : {QStringLiteral("abgleich"), QStringLiteral("import")}) {
            const QByteArray l = lauf.toLatin1();
            QTest::newRow(l + " alles getan") << lauf << QString() << true;
            QTest::newRow(l + " Konto nicht am Ziel") << lauf << QStringLiteral("konto") << false;
            QTest::newRow(l + " Aufnahme in Gruppe verweigert") << lauf << QStringLiteral("aufnahme") << false;
            QTest::newRow(l + " nicht nachgelesen") << lauf << QStringLiteral("lesen") << false;
            QTest::newRow(l + " nichts verlangt") << lauf << QStringLiteral("leer") << false;
        }
        QTest::newRow("abgleich Austritt aus Gruppe verweigert")
            << QStringLiteral("abgleich") << QStringLiteral("austritt") << false;
        QTest::newRow("abgleich Abgänger nicht deaktiviert")
            << QStringLiteral("abgleich") << QStringLiteral("status") << false;
    }
    void nachlese()
    {
        QFETCH(QString, lauf);
        QFETCH(QString, verweigert);
        QFETCH(bool, getan);
        QList<KontoSoll> soll;
        for (int i = 0; i < 3; ++i)
            soll << (lauf == QLatin1String("abgleich") ? versetzt(QStringLiteral("s%1").arg(i), i == 2)
                                                        : importiert(QStringLiteral("s%1").arg(i)));
        Endstand ist = allesGetan(soll);
        const QString dn = soll.at(2).dn.toLower();
        if (verweigert == QLatin1String("konto"))
            ist.konten.remove(dn);
        else if (verweigert == QLatin1String("aufnahme"))
            ist.mitglieder[soll.at(2).drin.last().toLower()].remove(dn);
        else if (verweigert == QLatin1String("austritt"))
            ist.mitglieder[QStringLiteral("klasse5a")].insert(dn);
        else if (verweigert == QLatin1String("status"))
            ist.deaktiviert.clear();
        else if (verweigert == QLatin1String("lesen"))
            ist.fehler = QStringLiteral("ldapsearch: Zugriff verweigert");
        else if (verweigert == QLatin1String("leer"))
            soll.clear();
        const QString grund = Nachlesen(soll, ist).nichtGetan();
        QCOMPARE(grund.isEmpty(), getan);
    }

    // The clean-up of a benchmark removes its own and its dead runs' program
    // folders, never the live one of the same benchmark on another DC.
    void aufraeumen_laesstFremdenOrdner()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        qputenv("KAV_SMB_LAUFWERK_D", "/srv/d");
        qputenv("KAV_LDAP_URI", "ldap://dc-a");
        const QString eigener = DcAufraeumen::ordnerPraefix(QStringLiteral("import")) + QStringLiteral("tot123");
        qputenv("KAV_LDAP_URI", "ldap://dc-b");
        const QString fremder = DcAufraeumen::ordnerPraefix(QStringLiteral("import")) + QStringLiteral("lebt45");
        // Another benchmark's folder, whose name begins like this one's.
        const QString anderer = QDir(tmp.path()).filePath(QStringLiteral("kt-bench-import-x.abc"));
        for (const QString& o : {eigener, fremder, anderer})
            QVERIFY(QDir().mkpath(o + QStringLiteral("/Logs")));
        qputenv("KAV_LDAP_URI", "ldap://dc-a");
        DcBestand b;
        DcAufraeumen::ProgrammordnerFegen(DcAufraeumen::ordnerPraefix(QStringLiteral("import")), false, b);
        QVERIFY2(b.fehler.isEmpty(), qPrintable(b.fehler));
        QCOMPARE(b.lokal, 1);
        QVERIFY(!QDir(eigener).exists());
        QVERIFY(QDir(fremder).exists());
        QVERIFY(QDir(anderer).exists());
        qunsetenv("TMPDIR");
        qunsetenv("KAV_SMB_LAUFWERK_D");
        qunsetenv("KAV_LDAP_URI");
    }
};

QTEST_MAIN(TestBenchpruefung)
#include "tst_benchpruefung.moc"
