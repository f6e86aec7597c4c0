#include "core/gui/dialoge.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QTranslator>
#include <memory>

namespace {

struct Knopf {
    QMessageBox::StandardButton knopf;
    int antwort;
};

QList<Knopf> knoepfe(int satz)
{
    switch (satz) {
    case MB::OKCancel: return {{QMessageBox::Ok, MB::AntwortOK}, {QMessageBox::Cancel, MB::AntwortCancel}};
    case MB::AbortRetryIgnore:
        return {{QMessageBox::Abort, MB::AntwortAbort},
                {QMessageBox::Retry, MB::AntwortRetry},
                {QMessageBox::Ignore, MB::AntwortIgnore}};
    case MB::YesNoCancel:
        return {{QMessageBox::Yes, MB::AntwortYes},
                {QMessageBox::No, MB::AntwortNo},
                {QMessageBox::Cancel, MB::AntwortCancel}};
    case MB::YesNo: return {{QMessageBox::Yes, MB::AntwortYes}, {QMessageBox::No, MB::AntwortNo}};
    case MB::RetryCancel:
        return {{QMessageBox::Retry, MB::AntwortRetry}, {QMessageBox::Cancel, MB::AntwortCancel}};
    default: // 0, and the button parts 6 and 7 some notices pass: one OK button
        return {{QMessageBox::Ok, MB::AntwortOK}};
    }
}

// A text taller than the screen has room for (the closing box of a run that
// lists every pupil's error) goes into a scrolling area as high as the
// screen allows, so the box's buttons stay on the screen. The box's own
// label keeps the text (hidden), so it is read as before; a text that fits
// leaves the box as it is.
void langenTextRollen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* raster = qobject_cast<QGridLayout*>(box.layout());
    QWidget* eltern = box.parentWidget();
    const QScreen* bildschirm =
        eltern && eltern->screen() ? eltern->screen() : QGuiApplication::primaryScreen();
    if (!label || !raster || !bildschirm)
        return;
    const QRect platz = bildschirm->availableGeometry();
    // The widest box the message box makes on this screen, less its icon
    // and margins.
    const int breitesteBox = platz.width() <= 1024 ? platz.width() : qMin(platz.width() - 480, 1000);
    const int hoechstbreite = qMax(200, breitesteBox - 120);
    QLabel mass;
    mass.setFont(label->font());
    mass.setTextFormat(label->textFormat());
    mass.setText(label->text());
    const int natuerlich = mass.sizeHint().width();
    mass.setWordWrap(true);
    const int textHoehe = mass.heightForWidth(qMin(natuerlich, hoechstbreite));
    // What the box takes besides its text: title bar and frame, margins,
    // spacing and the buttons.
    const auto* knoepfe = box.findChild<QDialogButtonBox*>();
    const QMargins rand = raster->contentsMargins();
    const int rest = 60 + rand.top() + rand.bottom() + 2 * qMax(raster->verticalSpacing(), 6) +
                     (knoepfe ? knoepfe->sizeHint().height() : 40);
    const int hoechsthoehe = platz.height() - rest;
    if (textHoehe <= hoechsthoehe)
        return;
    int zeile = 0, spalte = 0, zeilen = 1, spalten = 1;
    raster->getItemPosition(raster->indexOf(label), &zeile, &spalte, &zeilen, &spalten);
    auto* rollen = new QScrollArea(&box);
    rollen->setObjectName(QStringLiteral("scrMeldung"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* text = new QLabel(label->text());
    text->setObjectName(QStringLiteral("lblMeldung"));
    text->setTextFormat(label->textFormat());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setContentsMargins(0, 0, 4, 0);
    rollen->setWidget(text);
    const int leiste = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rollen);
    rollen->setMinimumWidth(qMin(natuerlich, hoechstbreite) + leiste + 8);
    rollen->setFixedHeight(qMax(100, hoechsthoehe));
    label->hide();
    raster->addWidget(rollen, zeile, spalte, zeilen, spalten);
}

} // namespace

int FensterbreiteFuerTitel(const QString& titel)
{
    // The title bar's icon, its buttons and the frame take about this much.
    constexpr int rahmen = 160;
    QFont schrift = QApplication::font("QMdiSubWindowTitleBar");
    schrift.setBold(true);
    const int breite = QFontMetrics(schrift).horizontalAdvance(titel) + rahmen;
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    const int hoechstens = bildschirm ? bildschirm->availableGeometry().width() - 40 : 1500;
    return qMin(breite, qMax(hoechstens, 400));
}

int QtMeldungsAnzeige::zeigen(const QString& text, int stil, const QString& titel)
{
    QMessageBox box(QApplication::activeWindow());
    // A notice shown between two windows (the wizard's last step and the
    // settings window) is never the program's last window: closing it must
    // not end the program.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setWindowTitle(titel.isEmpty() ? QStringLiteral("Kavrilon") : titel);
    box.setText(text);
    switch (stil & 0x70) {
    case MB::Critical: box.setIcon(QMessageBox::Critical); break;
    case MB::Question: box.setIcon(QMessageBox::Question); break;
    case MB::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MB::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const QList<Knopf> liste = knoepfe(stil & 0x0F);
    QMessageBox::StandardButtons alle;
    for (const Knopf& k : liste)
        alle |= k.knopf;
    box.setStandardButtons(alle);
    // 256 and 512 preselect the second and third button.
    const int vorgewaehlt = (stil >> 8) & 0x3;
    box.setDefaultButton(liste.at(vorgewaehlt < liste.size() ? vorgewaehlt : 0).knopf);
    // A long title ("Default-Einstellungen fehlten und wurden angelegt")
    // widens the box so the title bar shows it whole. Added last: the icon
    // and the buttons lay the box out anew.
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
        raster->addItem(new QSpacerItem(FensterbreiteFuerTitel(box.windowTitle()), 0, QSizePolicy::Minimum),
                        raster->rowCount(), 0, 1, raster->columnCount());
    langenTextRollen(box);
    const auto gedrueckt = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Knopf& k : liste)
        if (k.knopf == gedrueckt)
            return k.antwort;
    // Closed with Esc or the title bar: Cancel where there is one, else the only button.
    for (const Knopf& k : liste)
        if (k.antwort == MB::AntwortCancel)
            return k.antwort;
    return liste.size() == 1 ? liste.first().antwort : 0;
}

QString QtDateiDialogAnzeige::oeffnen(const QString& titel, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titel, start, filter);
}

QString QtDateiDialogAnzeige::speichern(const QString& titel, const QString& start, const QString& filter)
{
    // The callers ask before they replace a file.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titel, start, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDateiDialogAnzeige::ordner(const QString& titel, const QString& start)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titel, start);
}

void DialogeInstallieren()
{
    static QtMeldungsAnzeige meldung;
    static QtDateiDialogAnzeige datei;
    MeldungsAnzeigeSetzen(&meldung);
    DateiDialogAnzeigeSetzen(&datei);
}

bool DialogtexteDeutschLaden()
{
    static QTranslator* uebersetzung = nullptr;
    if (uebersetzung)
        return true;
    auto neu = std::make_unique<QTranslator>();
    if (!neu->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    uebersetzung = neu.release();
    QCoreApplication::installTranslator(uebersetzung);
    return true;
}
