/*
 * Keeps the path fields, captions and check boxes of a window consistent after a click.
 * PfadregelnVerbinden hooks the five buttons to their rules; at each click the controls are looked
 * up afresh as a Pfadseite and handed to the rule, which reads the boxes, then rewrites texts,
 * checks and enabled states. Enabled states go through an Aktivierung, which repeats them when the
 * rule ends. The rules keep no state of their own: the controls are the state.
 */
#include "app/pfadregeln.h"

#include "core/state.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QRadioButton>

namespace {

const QString Backslash = QStringLiteral("\\");

// Enabled states a rule decides. Checking a box from code may let other
// listeners of the window set enabled states on their own; the rule's
// decisions are applied once more at its end, so they are what stays.
class Aktivierung {
public:
    // Runs on every way out of a rule, including the early return in GemeinsamesProfilGeklickt.
    ~Aktivierung()
    {
        for (const auto& [w, wert] : m_liste)
            w->setEnabled(wert);
    }
    void setzen(QWidget* w, bool wert)
    {
        if (!w)
            return;
        w->setEnabled(wert);
        // One entry per widget, so a later decision of the same rule replaces the earlier one and
        // only the last is repeated.
        for (auto& e : m_liste) {
            if (e.first == w) {
                e.second = wert;
                return;
            }
        }
        m_liste.append({w, wert});
    }

private:
    QList<QPair<QWidget*, bool>> m_liste;
};

void text(QLineEdit* f, const QString& t)
{
    if (f)
        f->setText(t);
}

void text(QLabel* l, const QString& t)
{
    if (l)
        l->setText(t);
}

// setChecked emits toggled but not clicked, so a rule that changes a box does not start that box's
// own rule.
void haken(QCheckBox* c, bool wert)
{
    if (c)
        c->setChecked(wert);
}

// A missing box counts as unchecked.
bool an(const QAbstractButton* b)
{
    return b && b->isChecked();
}

QString inhalt(const QLineEdit* f)
{
    return f ? f->text() : QString();
}

void versionen(const Pfadseite& s, Aktivierung& a, bool wert)
{
    for (QCheckBox* c : {s.chkV2, s.chkV4, s.chkV5}) {
        haken(c, wert);
        a.setzen(c, wert);
    }
}

const QString ProfilAnlegen = QStringLiteral("Profilverzeichnis anlegen und beim User eintragen");

// Gives nullptr when no child has both this name and this type.
template <class T> T* kind(QWidget* fenster, const char* name)
{
    return fenster->findChild<T*>(QLatin1String(name));
}

} // namespace

Pfadseite Pfadseite::finden(QWidget* fenster)
{
    Pfadseite s;
    s.chkCreateHome = kind<QCheckBox>(fenster, "chkCreateHome");
    s.lblHome = kind<QLabel>(fenster, "lblHome");
    s.txtHome = kind<QLineEdit>(fenster, "txtHome");
    s.cmbHomeDrive = kind<QComboBox>(fenster, "cmbHomeDrive");
    s.chkCreateProfile = kind<QCheckBox>(fenster, "chkCreateProfile");
    s.lblProfil = kind<QLabel>(fenster, "lblProfil");
    s.lblProfilpfad = kind<QLabel>(fenster, "lblProfilpfad");
    s.txtProfil = kind<QLineEdit>(fenster, "txtProfil");
    s.chkGemeinsamesProfil = kind<QCheckBox>(fenster, "chkGemeinsamesProfil");
    s.chkV2 = kind<QCheckBox>(fenster, "chkV2");
    s.chkV4 = kind<QCheckBox>(fenster, "chkV4");
    s.chkV5 = kind<QCheckBox>(fenster, "chkV5");
    s.optNoUserLimit = kind<QRadioButton>(fenster, "optNoUserLimit");
    s.optUserLimit = kind<QRadioButton>(fenster, "optUserLimit");
    s.cmbUseranzahl = kind<QComboBox>(fenster, "cmbUseranzahl");
    return s;
}

// The order has an effect: in "\\FS01\Profile$\%OU%\%username%" first the user part goes, then
// "\%OU%", which leaves "\\FS01\Profile$\" and, after the final cut, "\\FS01\Profile$".
QString GemeinsamenProfilpfadBereinigen(QString pfad)
{
    for (const char* platzhalter : {"%username%", "%Username%", "\\%OU%", "\\%Klasse%", "\\%Ou%"})
        pfad.remove(QLatin1String(platzhalter), Qt::CaseSensitive);
    if (pfad.endsWith(Backslash))
        pfad.chop(1);
    return pfad;
}

// Each click overwrites what was typed: the base path and "H:" when checked, empty when not. A
// combo box that is not editable takes "H:" only if its list contains it.
void CreateHomeGeklickt(const Pfadseite& s, const QString& pfadHomes)
{
    Aktivierung a;
    const bool anlegen = an(s.chkCreateHome);
    text(s.txtHome, anlegen ? pfadHomes : QString());
    a.setzen(s.txtHome, anlegen);
    if (s.cmbHomeDrive)
        s.cmbHomeDrive->setCurrentText(anlegen ? QStringLiteral("H:") : QString());
    a.setzen(s.cmbHomeDrive, anlegen);
    text(s.lblHome, anlegen ? QStringLiteral("Homeverzeichnis anlegen und beim User eintragen")
                            : QStringLiteral("OHNE Homeverzeichnis"));
}

void CreateProfileGeklickt(const Pfadseite& s, const QString& pfadProfile)
{
    Aktivierung a;
    const bool anlegen = an(s.chkCreateProfile);
    QString p = inhalt(s.txtProfil);
    text(s.lblProfil, ProfilAnlegen);
    if (p.isEmpty() || p == Backslash)
        p = pfadProfile;
    // Unchecked with a path still entered: everything is cleared. This also unchecks the common
    // profile, so the last block of the rule runs as well and sets the caption.
    if (!anlegen && !inhalt(s.txtProfil).isEmpty()) {
        text(s.txtProfil, QString());
        a.setzen(s.txtProfil, false);
        versionen(s, a, false);
        haken(s.chkGemeinsamesProfil, false);
    } else {
        // An individual path ends in a backslash, a common one does not: "\\FS01\Profile$" becomes
        // "\\FS01\Profile$\" unless the common box is checked.
        const bool gemeinsam = an(s.chkGemeinsamesProfil);
        if (p.endsWith(Backslash) && gemeinsam)
            p.chop(1);
        if (!p.endsWith(Backslash) && !gemeinsam)
            p += Backslash;
        // An empty base path has just become a lone backslash; it goes back to empty.
        if (p.trimmed() == Backslash)
            p.clear();
        text(s.txtProfil, p);
        a.setzen(s.txtProfil, true);
        versionen(s, a, true);
    }
    // Also reached from the branch above when the box is unchecked and the field was already
    // empty, which undoes the filling there.
    if (!an(s.chkGemeinsamesProfil) && !an(s.chkCreateProfile)) {
        text(s.txtProfil, QString());
        a.setzen(s.txtProfil, false);
        versionen(s, a, false);
        haken(s.chkGemeinsamesProfil, false);
        text(s.lblProfil, QStringLiteral("OHNE serverbasiertes Profildirectory"));
    }
}

// The shared path applies with or without creating folders, so the field stays open while either
// box is checked. With neither, the path is cleared again at the end.
void GemeinsamesProfilGeklickt(const Pfadseite& s, const QString& pfadProfile)
{
    Aktivierung a;
    const bool gemeinsam = an(s.chkGemeinsamesProfil);
    const bool anlegen = an(s.chkCreateProfile);
    QString p = inhalt(s.txtProfil);
    text(s.lblProfil, ProfilAnlegen);
    if (p.isEmpty() || p == Backslash)
        p = pfadProfile;
    if (gemeinsam) {
        // Only entered in the accounts, or also created.
        if (!anlegen)
            haken(s.chkV2, false);
        text(s.lblProfil, QStringLiteral("Gemeinsames Profil"));
        text(s.lblProfilpfad, anlegen ? QStringLiteral("Gemeinsamen Profilpfad eintragen")
                                      : QStringLiteral("Mandatory Profilpfad: "));
        text(s.txtProfil, GemeinsamenProfilpfadBereinigen(p));
        a.setzen(s.txtProfil, true);
        return;
    }
    // A path that already ends in the user name placeholder is complete and gets no backslash.
    if (!p.endsWith(Backslash) && !p.endsWith(QLatin1String("%Username%")) &&
        !p.endsWith(QLatin1String("%username%")))
        p += Backslash;
    if (p.trimmed() == Backslash)
        p.clear();
    text(s.txtProfil, p);
    a.setzen(s.txtProfil, true);
    text(s.lblProfilpfad, QStringLiteral("Profilpfad: "));
    if (!anlegen) {
        text(s.txtProfil, QString());
        a.setzen(s.txtProfil, false);
        haken(s.chkV2, false);
        text(s.lblProfil, QStringLiteral("OHNE serverbasiertes Profil"));
    }
}

void NoUserLimitGeklickt(const Pfadseite& s)
{
    Aktivierung a;
    a.setzen(s.cmbUseranzahl, !an(s.optNoUserLimit));
}

void UserLimitGeklickt(const Pfadseite& s)
{
    Aktivierung a;
    const bool begrenzt = an(s.optUserLimit);
    // Every click on the option sets 2 again, even if another number was chosen before.
    if (begrenzt && s.cmbUseranzahl)
        s.cmbUseranzahl->setCurrentText(QStringLiteral("2"));
    a.setzen(s.cmbUseranzahl, begrenzt);
}

// Call it once, after the controls exist: boxes missing now are never connected, and a second call
// would make each rule run twice per click. The window is the context object, so the connections
// end with it.
void PfadregelnVerbinden(QWidget* fenster)
{
    const Pfadseite s = Pfadseite::finden(fenster);
    auto verbinden = [fenster](QAbstractButton* knopf, auto regel) {
        if (knopf)
            QObject::connect(knopf, &QAbstractButton::clicked, fenster,
                             [fenster, regel] { regel(Pfadseite::finden(fenster)); });
    };
    verbinden(s.chkCreateHome, [](const Pfadseite& x) { CreateHomeGeklickt(x, Modul.PfadHomes); });
    verbinden(s.chkCreateProfile, [](const Pfadseite& x) { CreateProfileGeklickt(x, Modul.PfadProfile); });
    verbinden(s.chkGemeinsamesProfil,
              [](const Pfadseite& x) { GemeinsamesProfilGeklickt(x, Modul.PfadProfile); });
    verbinden(s.optNoUserLimit, [](const Pfadseite& x) { NoUserLimitGeklickt(x); });
    verbinden(s.optUserLimit, [](const Pfadseite& x) { UserLimitGeklickt(x); });
}
