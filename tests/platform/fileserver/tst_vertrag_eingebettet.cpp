// The shared file-server cases against the embedded domain.

#include "hlp_vertrag.h"
#include "testumgebung.h"

#include <QTest>

// Each data row carries a number, which picks the shared case to run by its index in the list.
class VertragEingebettet : public QObject {
    Q_OBJECT
private slots:
    void faelle_data() { VertragsfaelleZeilen(); }
    void faelle()
    {
        QFETCH(int, nummer);
        // Local to the call, so every row gets its own environment, destroyed when the case ends.
        EingebetteteUmgebung u;
        QVERIFY(u.tmp.isValid());
        Vertragsfaelle().at(nummer).pruefen(u);
    }
};

QTEST_GUILESS_MAIN(VertragEingebettet)
#include "tst_vertrag_eingebettet.moc"
