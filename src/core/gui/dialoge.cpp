#include "core/gui/dialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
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
