/*
 * Puts together the controls of wizard step 2 and steers two things at run time: when the window
 * loads and what typing in the four column number fields sets off. The constructor lets three
 * setup methods create the list page, the settings page and the assignment frame, places them in
 * layouts and connects the buttons last, once they exist. Showing the window passes through
 * setVisible, which calls Laden() as long as m_geladen is false. Keys and focus changes of the
 * number fields arrive in eventFilter, which turns the field into a row index 0 to 3 by way of
 * m_nummernfelder.
 */
#include "schoolyear/frmAbgleichSchritt02.h"

#include "app/bausteine.h"
#include "app/protokollbilder.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "schoolyear/frmAbgleichSchritt01.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The assigned picture (green disc with a tick) or the unassigned one (red disc with a cross).
QPixmap zuordnungsbild(bool zugeordnet)
{
    // The disc is inset by one pixel on each side, so with g = 20 it covers 1 to 19 and its
    // smoothed edge is not cut off. The points of the tick and the cross are fixed for this size;
    // a change of g has to move them too.
    const int g = 20;
    QPixmap bild(g, g);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zugeordnet ? QColor(46, 139, 60) : QColor(200, 40, 40));
    p.drawEllipse(QRectF(1, 1, g - 2, g - 2));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (zugeordnet) {
        p.drawPolyline(QPolygonF({QPointF(5.5, 10.5), QPointF(8.5, 13.5), QPointF(14.5, 6.5)}));
    } else {
        p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    }
    return bild;
}

// The label is fixed at 22 pixels, a little more than the 20 pixel picture, so the grid cell keeps
// its size whatever the layout does.
QLabel* bildfeld(QWidget* eltern, const char* name, bool zugeordnet)
{
    auto* l = Beschriftung(eltern, name, {});
    l->setPixmap(zuordnungsbild(zugeordnet));
    l->setFixedSize(22, 22);
    return l;
}

} // namespace

frmAbgleichSchritt02::frmAbgleichSchritt02()
    : Abgleichschritt(QStringLiteral("frmAbgleichSchritt02"), 2,
                      QStringLiteral("Abgleichsdatei einlesen und Datenfelder zuordnen"))
{
    setWindowTitle(QStringLiteral("Abgleich"));
    m_zeilenbild = QIcon(ProtokollBild(1, 16));

    lblStatus = Beschriftung(picHeader, "lblStatus", {});
    // The status line can hold text from the file. Under the label's automatic format, a line that
    // looks like markup would be rendered instead of shown as it stands.
    lblStatus->setTextFormat(Qt::PlainText);
    // A long line of the file must not widen the window.
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    picHeader->layout()->addWidget(lblStatus);

    sevTabStrip1 = Benannt(new QTabWidget(inhalt()), "sevTabStrip1");
    // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
    // They are filled afterwards, so the controls get the page as their parent.
    auto* seite1 = new QWidget;
    auto* seite2 = new QWidget;
    sevTabStrip1->addTab(seite1, QStringLiteral("&Inhalt Abgleichsdatei"));
    sevTabStrip1->setTabToolTip(0, QStringLiteral("Gefundene Datensätze in der Abgleichsdatei"));
    sevTabStrip1->addTab(seite2, QStringLiteral("Feldtrennzeichen / Einstellungen / Neu einlesen"));
    einrichtenListe(seite1);
    einrichtenEinstellungen(seite2);

    fraInhalt = Benannt(new QGroupBox(QStringLiteral("Inhalt Abgleichsdatei:"), inhalt()), "fraInhalt");
    lblAnzahl = Beschriftung(fraInhalt, "lblAnzahl", QStringLiteral("Datensätze: 0"));
    lblFehler = Beschriftung(fraInhalt, "lblFehler", QStringLiteral("Fehler: 0"));
    lblTrennzeichen = Beschriftung(fraInhalt, "lblTrennzeichen", QStringLiteral("Trennzeichen: KEINES"));
    lblDatenfelder = Beschriftung(fraInhalt, "lblDatenfelder", QStringLiteral("Datenfelder: 0"));
    auto* summe = new QGridLayout(fraInhalt);
    summe->addWidget(lblAnzahl, 0, 0);
    summe->addWidget(lblFehler, 0, 1);
    summe->addWidget(lblTrennzeichen, 1, 0);
    summe->addWidget(lblDatenfelder, 1, 1);

    // Has to run before the layout code below, because it creates fraFelder, which is added to the
    // right-hand column.
    einrichtenFelder();

    cmdSpeichern = Knopf(picFooter, "cmdSpeichern", QStringLiteral("Einstellungen speichern"));
    knopfHinzufuegen(cmdSpeichern);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fraFelder);
    rechts->addWidget(fraInhalt);
    rechts->addStretch();
    auto* l = new QHBoxLayout(inhalt());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sevTabStrip1, 1);
    l->addLayout(rechts);
    resize(1040, 640);

    // These connections need the finished controls: cmdEinlesen comes from
    // einrichtenEinstellungen, cmdSpeichern from the lines above, and cmdWeiter and cmdZurueck
    // from the base class.
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmAbgleichSchritt02::cmdEinlesen_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmAbgleichSchritt02::cmdWeiter_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmAbgleichSchritt02::cmdZurueck_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmAbgleichSchritt02::cmdSpeichern_Click);
}

void frmAbgleichSchritt02::einrichtenListe(QWidget* seite)
{
    ListView1 = Benannt(new QTreeView(seite), "ListView1");
    // A view does not take ownership of its model, so the model is made a child of the window and
    // lives as long as the window does.
    ListView1Daten = new QStandardItemModel(this);
    ListView1->setModel(ListView1Daten);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    // Lets the view measure one row and use that height for the rest, which keeps long lists
    // quick. It holds only while the rows really are equally high.
    ListView1->setUniformRowHeights(true);
    // With sorting off, a click on a header leaves the rows in the order in which the model holds
    // them.
    ListView1->setSortingEnabled(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Dragging a header changes only the visual order. The model's column indexes stay the same,
    // so a column number must be taken from the model and not from the position on screen.
    ListView1->header()->setSectionsMovable(true);
    ListView1->header()->setStretchLastSection(false);
    // Grid lines between the cells.
    ListView1->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d4d4d4; "
                                            "border-bottom: 1px solid #d4d4d4; }"));
    auto* l = new QVBoxLayout(seite);
    l->addWidget(ListView1);
}

void frmAbgleichSchritt02::einrichtenEinstellungen(QWidget* seite)
{
    Label10 = Beschriftung(seite, "Label10", QStringLiteral("Einstellungen:"));
    Hervorheben(Label10);

    // Radio buttons exclude each other within one parent. The delimiter options and the JA/NEIN
    // pair therefore sit in separate group boxes and can be chosen independently.
    fraTrennzeichen = Benannt(new QGroupBox(QStringLiteral("Feldtrennzeichen:"), seite), "fraTrennzeichen");
    optTab = Option(fraTrennzeichen, "optTab", QStringLiteral("Tabulator"), true);
    optKomma = Option(fraTrennzeichen, "optKomma", QStringLiteral("Komma"));
    optStrichpunkt = Option(fraTrennzeichen, "optStrichpunkt", QStringLiteral("Strichpunkt"));
    optAnderes = Option(fraTrennzeichen, "optAnderes", QStringLiteral("Anderes Trennzeichen:"));
    txtTrennzeichen = Textfeld(fraTrennzeichen, "txtTrennzeichen");
    txtTrennzeichen->setMaximumWidth(60);
    auto* t = new QGridLayout(fraTrennzeichen);
    t->addWidget(optTab, 0, 0);
    t->addWidget(optKomma, 1, 0);
    t->addWidget(optStrichpunkt, 2, 0);
    t->addWidget(optAnderes, 3, 0);
    t->addWidget(txtTrennzeichen, 3, 1, Qt::AlignLeft);
    t->setColumnStretch(2, 1);

    fraTextbegrenzung =
        Benannt(new QGroupBox(QStringLiteral("Textbegrenzung / Codierung:"), seite), "fraTextbegrenzung");
    optTextbegJA = Option(fraTextbegrenzung, "optTextbegJA", QStringLiteral("JA "));
    optTextbegNein = Option(fraTextbegrenzung, "optTextbegNein", QStringLiteral("NEIN"), true);
    QLabel* beispiel = Beschriftung(fraTextbegrenzung, "lblTextbegrenzung",
                                    QStringLiteral("z.B. \"...\"  (Anführungszeichen)"));
    chkUTF8 =
        Haken(fraTextbegrenzung, "chkUTF8", QStringLiteral("Datei ist im UTF-8 Format (Schulverwaltung)"));
    chkFeldnamen = Haken(fraTextbegrenzung, "chkFeldnamen", QStringLiteral("Erste Zeile enthält Feldnamen"));
    auto* b = new QGridLayout(fraTextbegrenzung);
    b->addWidget(optTextbegJA, 0, 0);
    b->addWidget(optTextbegNein, 0, 1);
    b->addWidget(beispiel, 0, 2);
    b->addWidget(chkUTF8, 1, 0, 1, 3);
    b->addWidget(chkFeldnamen, 2, 0, 1, 3);
    b->setColumnStretch(3, 1);

    cmdEinlesen = Knopf(seite, "cmdEinlesen", QStringLiteral("Abgleichsdatei neu einlesen"));

    auto* l = new QVBoxLayout(seite);
    l->addWidget(Label10);
    l->addWidget(fraTrennzeichen);
    l->addWidget(fraTextbegrenzung);
    l->addWidget(cmdEinlesen, 0, Qt::AlignLeft);
    l->addStretch();
}

void frmAbgleichSchritt02::einrichtenFelder()
{
    fraFelder = Benannt(new QGroupBox(inhalt()), "fraFelder");
    fraFelder->setMaximumWidth(340);
    QLabel* kopf =
        Beschriftung(fraFelder, "lblFelderKopf",
                     QStringLiteral("Datenfelder \"Nachname, Vorname, Klasse, Geboren\" zuordnen"));
    kopf->setWordWrap(true);
    Hervorheben(kopf);
    QLabel* erklaerung = Beschriftung(
        fraFelder, "lblFelderErklaerung",
        QStringLiteral(
            "Zum korrekten Abgleich mit dem bestehenden Klassencontainer werden die nebenstehenden "
            "vier Datenfelder in der Abgleichsdatei benötigt. "));
    erklaerung->setWordWrap(true);
    QLabel* spalte = Beschriftung(fraFelder, "lblFeldNr", QStringLiteral("befindet sich in Feld-Nr:"));

    struct Zeile {
        const char* label;
        const char* feld;
        const char* bild;
        const char* bildNo;
        QString text;
    };
    // The order of this table fixes the row numbers used across the class: 0 surname, 1 first
    // name, 2 class, 3 birth date. m_nummernfelder, bildSetzen, tasteGedrueckt and feldVerlassen
    // rely on it, and so do the index assignments after the loop.
    const Zeile zeilen[] = {
        {"lblNachname", "txtNachname", "picNachname", "picNachnameNo", QStringLiteral("a) Nachname........")},
        {"lblVorname", "txtVorname", "picVorname", "picVornameNo", QStringLiteral("b) Vorname.........")},
        {"lblKlasse", "txtKlasse", "picKlasse", "picKlasseNo", QStringLiteral("c) Klasse (neu)....")},
        {"lblGeboren", "txtGeboren", "picGeboren", "picGeborenNo", QStringLiteral("d) Geburtsdatum....")},
    };
    std::array<QLabel*, 4> bilder{};
    std::array<QLabel*, 4> bilderNo{};
    auto* g = new QGridLayout(fraFelder);
    g->addWidget(kopf, 0, 0, 1, 4);
    g->addWidget(erklaerung, 1, 0, 1, 4);
    g->addWidget(spalte, 2, 1, 1, 3);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = Beschriftung(fraFelder, zeilen[i].label, zeilen[i].text);
        m_nummernfelder[std::size_t(i)] = Textfeld(fraFelder, zeilen[i].feld);
        m_nummernfelder[std::size_t(i)]->setMaximumWidth(48);
        // Makes this window see the field's events before the field does; eventFilter depends on
        // it.
        m_nummernfelder[std::size_t(i)]->installEventFilter(this);
        bilder[std::size_t(i)] = bildfeld(fraFelder, zeilen[i].bild, true);
        bilderNo[std::size_t(i)] = bildfeld(fraFelder, zeilen[i].bildNo, false);
        // Grid rows 0 to 2 hold the heading, the explanation and the column title, so entry i
        // lands in row 3 + i: surname in row 3, birth date in row 6.
        g->addWidget(l, 3 + i, 0);
        g->addWidget(m_nummernfelder[std::size_t(i)], 3 + i, 1);
        g->addWidget(bilder[std::size_t(i)], 3 + i, 2);
        g->addWidget(bilderNo[std::size_t(i)], 3 + i, 3);
    }
    g->setColumnStretch(4, 1);
    // The named members are second pointers to the objects in the arrays, not further widgets.
    // They have no initial value in the class, so nothing may use them before this point.
    txtNachname = m_nummernfelder[0];
    txtVorname = m_nummernfelder[1];
    txtKlasse = m_nummernfelder[2];
    txtGeboren = m_nummernfelder[3];
    picNachname = bilder[0];
    picVorname = bilder[1];
    picKlasse = bilder[2];
    picGeboren = bilder[3];
    picNachnameNo = bilderNo[0];
    picVornameNo = bilderNo[1];
    picKlasseNo = bilderNo[2];
    picGeborenNo = bilderNo[3];
    // Each row starts as unassigned. This has to follow the pointer assignments above, since the
    // picture members are not set earlier.
    for (int i = 0; i < 4; ++i)
        bildSetzen(i, false);
    setTabOrder(txtNachname, txtVorname);
    setTabOrder(txtVorname, txtKlasse);
    setTabOrder(txtKlasse, txtGeboren);
}

// Hiding never loads anything, and a loaded window is simply shown. While m_geladen is still
// false, each further attempt to show the window calls Laden() again.
void frmAbgleichSchritt02::setVisible(bool sichtbar)
{
    // The first showing loads the window; a file that cannot be read keeps it hidden.
    if (sichtbar && !m_geladen && !Laden())
        return;
    Abgleichschritt::setVisible(sichtbar);
}

// The dialog helper takes the folder before the filter, so the arguments change places here.
QString frmAbgleichSchritt02::FileOpen(const QString& titel, const QString& filter, const QString& ordner)
{
    return DateiOeffnenDialog(titel, ordner, AbgleichDateifilter(filter));
}

bool frmAbgleichSchritt02::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The watched object is compared with the four fields; the index of the match is the row
    // number passed on.
    for (int i = 0; i < 4; ++i) {
        if (objekt != m_nummernfelder[std::size_t(i)])
            continue;
        if (ereignis->type() == QEvent::KeyPress) {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            // The result decides about the key: true swallows it, so the field never sees it, and
            // false lets the field handle it as usual.
            return tasteGedrueckt(i, taste->text(), taste->key(), taste->modifiers());
        }
        if (ereignis->type() == QEvent::FocusOut) {
            // Only a move of the focus within the window counts as leaving the field.
            const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
            // Switching to another window or opening a context menu also takes the focus away,
            // though the user is still busy with this field. The event itself is not swallowed, so
            // the field can finish its own focus handling.
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                feldVerlassen(i);
        }
        break;
    }
    return Abgleichschritt::eventFilter(objekt, ereignis);
}
