// List and tree files: any content fills a list and a tree, and what the tree
// holds then is written and read back to the same nodes.
#include "core/gui/listendateien.h"
#include "fuzz_gemeinsam.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {
int knoten(const QTreeWidget& b)
{
    int n = 0;
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&b));
    while (*it) {
        ++n;
        ++it;
    }
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzz::anwendung();
    const QString pfad = fuzz::datei(fuzz::bytes(daten, groesse));
    QListWidget liste;
    ListeLaden(&liste, pfad);
    QTreeWidget baum;
    if (TreeLaden(&baum, pfad)) {
        const QString wieder = fuzz::datei({}, QStringLiteral("baum.dat"));
        fuzz::pruefen(TreeSpeichern(&baum, wieder), "tree not written");
        QTreeWidget zweiter;
        fuzz::pruefen(TreeLaden(&zweiter, wieder), "written tree not read");
        fuzz::pruefen(knoten(zweiter) == knoten(baum), "tree read back with other nodes");
    }
    return 0;
}
