/*
 * Lets the user choose what is deleted along with an account and starts the deletion. On the click
 * the login is read from the open editor's label and passed to UserLoeschen together with the
 * three options and an Anzeige object. Through that object the run reports back: it sets the
 * caption line, can clear the profile option and can close this window and the editor. The window
 * itself deletes nothing and keeps no copy of the login.
 */
#include "users/frmUserEditierenLoeschen.h"
#include "app/bausteine.h"

#include "core/meldung.h"
#include "directory/userloeschen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Name under which the editor is looked up in the FensterRegister, both to read its login and to
// unload it.
const QString kEditor = QStringLiteral("frmUserEditieren");
const QString kKopf = QStringLiteral(" Einzelnen User löschen");

// The window's part in a run: the caption line, the profile option and the
// closing of this window and the editor.
class Anzeige : public UserLoeschAnzeige {
public:
    // Holds a reference and does not own the window. The object lives on the stack of
    // cmdLoeschen_Click, for the length of one run.
    explicit Anzeige(frmUserEditierenLoeschen& f) : m_f(f) {}
    void schritt(const QString& text) override
    {
        m_f.sevXPForm1->setText(text);
        // setText only schedules a paint for the event loop, while the click handler is still busy
        // with the run. repaint draws the step at once.
        m_f.sevXPForm1->repaint();
    }
    void neuZeichnen() override { m_f.repaint(); }
    // Changes what the window shows, not the running deletion's UserLoeschOptionen, which were
    // filled from the boxes before the run began.
    void profileAbwaehlen() override { m_f.chkProfiles->setChecked(false); }
    void schliessen() override
    {
        // This window goes first, the editor second. The editor is addressed by name, so m_f is
        // not needed any more once its window has been unloaded.
        FensterRegister::entladen(&m_f);
        FensterRegister::entladen(kEditor);
    }

private:
    frmUserEditierenLoeschen& m_f;
};

QCheckBox* kasten(QWidget* eltern, const char* name, const QString& text, bool an)
{
    auto* k = new QCheckBox(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setChecked(an);
    return k;
}

} // namespace

frmUserEditierenLoeschen::frmUserEditierenLoeschen()
{
    setWindowTitle(QStringLiteral("Einzeluser löschen"));

    sevXPForm1 = Beschriftung(this, "sevXPForm1", kKopf);
    Hervorheben(sevXPForm1, 1.2);
    sevXPForm1->setAutoFillBackground(true);
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #2d5a8c; color: white; padding: 6px; }"));
    // Long paths break after the step's name instead of widening the window.
    sevXPForm1->setWordWrap(true);
    setMinimumWidth(480);

    Label10 = Beschriftung(this, "Label10", QStringLiteral("ACHTUNG!"));
    Hervorheben(Label10, 1.3);
    Label10->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    Label9 = Beschriftung(this, "Label9",
                          QStringLiteral("Mit dem Löschen eines Users gehen alle dessen Rechte an Dateien und "
                                         "Verzeichnissen verloren, da Rechte über eine SID gespeichert werden. "));
    Label9->setWordWrap(true);
    Label4 = Beschriftung(this, "Label4",
                          QStringLiteral("Einfaches Neuanlegen eines Users mit gleichem Namen bringt die Rechte an "
                                         "der ACL nicht zurück!"));
    Label4->setWordWrap(true);

    Frame6 = new QGroupBox(QStringLiteral("Löschoptionen:"), this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    // Homes and profiles are preselected, the mailbox is not: a click without changes passes true,
    // true, false to UserLoeschen.
    chkHomes = kasten(Frame6, "chkHomes", QStringLiteral("Homedirectories löschen"), true);
    chkProfiles = kasten(Frame6, "chkProfiles", QStringLiteral("Profildirectories löschen"), true);
    chkExchange = kasten(Frame6, "chkExchange", QStringLiteral("Exchangemailbox löschen"), false);
    auto* optionen = new QVBoxLayout(Frame6);
    optionen->addWidget(chkHomes);
    optionen->addWidget(chkProfiles);
    optionen->addWidget(chkExchange);

    cmdLoeschen = new QPushButton(QStringLiteral(">> User löschen "), this);
    cmdLoeschen->setObjectName(QStringLiteral("cmdLöschen"));
    cmdBack = new QPushButton(QStringLiteral(" Abbrechen"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdBack);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdLoeschen);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(12, 8, 12, 12);
    inhalt->addWidget(Label10);
    inhalt->addWidget(Label9);
    inhalt->addSpacing(4);
    inhalt->addWidget(Label4);
    inhalt->addSpacing(8);
    inhalt->addWidget(Frame6);
    inhalt->addSpacing(8);
    inhalt->addLayout(knoepfe);

    auto* gesamt = new QVBoxLayout(this);
    // No margins here, so the coloured caption line reaches the window's edges; the texts and
    // buttons get theirs from the inner layout.
    gesamt->setContentsMargins(0, 0, 0, 0);
    gesamt->setSpacing(0);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(inhalt);
}

// Finds the label by its object name, which the editor assigns while building its widgets;
// renaming it there would make this return an empty string without an error. A missing editor, a
// missing label and a text of blanks all give an empty result, which cmdLoeschen_Click refuses.
QString frmUserEditierenLoeschen::Loginname()
{
    QWidget* editor = FensterRegister::finden(kEditor);
    QLabel* label = editor ? editor->findChild<QLabel*>(QStringLiteral("lblLoginname")) : nullptr;
    return label ? label->text().trimmed() : QString();
}

void frmUserEditierenLoeschen::cmdLoeschen_Click()
{
    const QString login = Loginname();
    // Without the editor there is no user to delete.
    if (login.isEmpty()) {
        Meldung(QStringLiteral("Kein User ausgewählt!"), MB::OK, QString());
        return;
    }
    // The three values are matched by position: homes, profiles, mailbox. They are all bool, so a
    // changed order would still compile and delete the wrong things.
    UserLoeschOptionen optionen{chkHomes->isChecked(), chkProfiles->isChecked(), chkExchange->isChecked()};
    Anzeige anzeige(*this);
    // Must stay the last statement: the run may have unloaded this window through
    // Anzeige::schliessen, so no member may be used afterwards.
    UserLoeschen(login, optionen, &anzeige);
}

void frmUserEditierenLoeschen::cmdBack_Click()
{
    // Closes only this window; the editor stays open with its user.
    FensterRegister::entladen(this);
}
