// The settings window's logon-script button: the administrator picks a script
// from the logon share of the domain controller ("\\<dc>\NETLOGON") as the
// file servers list it; the field gets the path relative to that share, and
// on request the script opens in the desktop's text editor.
#include "settings/frmEinstellungen.h"

#include "app/texteditor.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/shell/programm.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <functional>

// Replaceable in tests: how the chooser is run (default: modal exec) and the
// program that opens a script for editing (default: the desktop's opener).
void LoginskriptDialogSetzen(std::function<int(QDialog&)> ausfuehren);
void LoginskriptEditorSetzen(const QString& programm);
void LoginskriptAnlegen(frmEinstellungen& f);

namespace {

std::function<int(QDialog&)>& dialogAusfuehren()
{
    static std::function<int(QDialog&)> a;
    return a;
}

// Deep enough for any sensible logon share; keeps a looping or huge tree in bounds.
constexpr int MaxTiefe = 8;
constexpr int MaxDateien = 5000;

// Every file below the share, relative path with "\" (folders first, as the
// layer sorts them). Only the listing of the share itself reports its error.
void sammeln(const QString& freigabe, const QString& relativ, int tiefe, QStringList& dateien)
{
    const QString pfad = relativ.isEmpty() ? freigabe : freigabe + QLatin1Char('\\') + relativ;
    for (const DateiEintrag& e : DateiserverAktiv().auflisten(pfad)) {
        if (dateien.size() >= MaxDateien)
            return;
        const QString name = relativ.isEmpty() ? e.name : relativ + QLatin1Char('\\') + e.name;
        if (e.ordner) {
            if (tiefe < MaxTiefe)
                sammeln(freigabe, name, tiefe + 1, dateien);
        } else {
            dateien << name;
        }
    }
}

// A small chooser over the share's files with the two filters; nothing
// outside the share can be entered.
class LoginskriptAuswahl : public QDialog {
public:
    LoginskriptAuswahl(const QString& freigabe, const QStringList& dateien, QWidget* eltern)
        : QDialog(eltern), m_dateien(dateien)
    {
        setObjectName(QStringLiteral("dlgLoginskript"));
        setWindowTitle(QStringLiteral("Loginskript auswählen"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(freigabe, this));
        m_liste = new QListWidget(this);
        m_liste->setObjectName(QStringLiteral("lstDateien"));
        layout->addWidget(m_liste);
        m_filter = new QComboBox(this);
        m_filter->setObjectName(QStringLiteral("cboFilter"));
        m_filter->addItem(QStringLiteral("Textdateien (*.vbs;*.bat;*.cmd)"));
        m_filter->addItem(QStringLiteral("Alle Dateien (*.*)"));
        layout->addWidget(m_filter);
        auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
        layout->addWidget(knoepfe);
        connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
            if (m_liste->currentItem())
                accept();
        });
        connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(m_liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(m_filter, &QComboBox::currentIndexChanged, this, &LoginskriptAuswahl::fuellen);
        fuellen();
        resize(420, 360);
    }

    QString gewaehlt() const { return m_liste->currentItem() ? m_liste->currentItem()->text() : QString(); }

private:
    void fuellen()
    {
        static const QRegularExpression skript(QStringLiteral("\\.(vbs|bat|cmd)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        m_liste->clear();
        for (const QString& d : m_dateien)
            if (m_filter->currentIndex() == 1 || skript.match(d).hasMatch())
                m_liste->addItem(d);
    }

    QStringList m_dateien;
    QListWidget* m_liste;
    QComboBox* m_filter;
};

} // namespace

void LoginskriptDialogSetzen(std::function<int(QDialog&)> ausfuehren)
{
    dialogAusfuehren() = std::move(ausfuehren);
}

void LoginskriptEditorSetzen(const QString& programm)
{
    if (programm.isEmpty())
        TexteditorSetzen({});
    else
        TexteditorSetzen([programm](const QString& ziel) { return ProgrammStarten(programm, {ziel}); });
}

void LoginskriptAnlegen(frmEinstellungen& f)
{
    const QString server = Modul.Domaenencontroller.trimmed();
    const QString freigabe = QStringLiteral("\\\\") + server + QStringLiteral("\\NETLOGON");

    DateiErgebnis fehler;
    DateiserverAktiv().auflisten(freigabe, {}, &fehler);
    if (!fehler.ok()) {
        Meldung(QStringLiteral("Es ist folgender Fehler aufgetreten:") + fehler.text, MB::OK);
        return;
    }
    QStringList dateien;
    sammeln(freigabe, {}, 0, dateien);

    LoginskriptAuswahl dialog(freigabe, dateien, &f);
    const int antwort = dialogAusfuehren() ? dialogAusfuehren()(dialog) : dialog.exec();
    const QString relativ = antwort == QDialog::Accepted ? dialog.gewaehlt() : QString();
    if (relativ.isEmpty()) {
        Meldung(QStringLiteral("Auswahl wurde abgebrochen!"), MB::OK);
        return;
    }

    if (Meldung(QStringLiteral("Soll ich das gewählte Loginskript zum Bearbeiten öffnen?"),
                MB::YesNo | MB::Question) == MB::AntwortYes) {
        // A missing editor is ignored, as the other steps are.
        TexteditorOeffnen(freigabe + QLatin1Char('\\') + relativ);
    }
    // Always relative to the logon share: the listing offers nothing else.
    f.txtLoginskript->setText(relativ);
}
