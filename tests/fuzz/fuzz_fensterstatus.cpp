// Window-state files: any content is applied to a window with one control of
// each kind the files know, without harm.
#include "core/gui/fensterstatus.h"
#include "core/state.h"
#include "fuzz_gemeinsam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QWidget>

namespace {
// The window is created once and never deleted, so whatever one input sets in the controls is
// still there for the next. Call fuzz::anwendung() first: Qt aborts when a QWidget is constructed
// without a QApplication.
QWidget* fenster()
{
    static QWidget* w = [] {
        auto* f = new QWidget;
        f->setObjectName(QStringLiteral("frmFuzz"));
        auto benennen = [](QWidget* x, const char* n) { x->setObjectName(QString::fromLatin1(n)); };
        benennen(new QLineEdit(f), "txtName");
        auto* kennwort = new QLineEdit(f);
        kennwort->setEchoMode(QLineEdit::Password);
        benennen(kennwort, "txtKennwort");
        benennen(new QSpinBox(f), "txtZahl");
        benennen(new QDateTimeEdit(f), "txtDatum");
        benennen(new QRadioButton(f), "opt1");
        benennen(new QCheckBox(f), "chk1");
        benennen(new QListWidget(f), "List1");
        auto* kombi = new QComboBox(f);
        // An editable combo box can take text outside its list, while cboListe below offers just
        // "5a" and "5b"; the two cover both cases.
        kombi->setEditable(true);
        benennen(kombi, "cboKlasse");
        auto* liste = new QComboBox(f);
        liste->addItems({QStringLiteral("5a"), QStringLiteral("5b")});
        benennen(liste, "cboListe");
        auto* baum = new QTreeWidget(f);
        // Without root decoration and with three columns the tree looks like a flat table.
        baum->setRootIsDecorated(false);
        baum->setColumnCount(3);
        benennen(baum, "ListView1");
        return f;
    }();
    return w;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzz::anwendung();
    // Each input overwrites the same temporary file, and there is no result to check beyond
    // getting through the call.
    FormularLadenVon(fenster(), fuzz::datei(fuzz::bytes(daten, groesse)));
    return 0;
}
