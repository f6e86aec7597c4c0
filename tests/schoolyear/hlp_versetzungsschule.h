#pragma once
// The school the planning-window tests share: an old school year with the
// classes 5a to 6c and a new one with 6a to 7c in the embedded domain, and the
// ways to drive the window (prompts answered, classes clicked).

#include "app/fenster.h"
#include "app/frmInputbox.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "support/testdomaene.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace schule {

inline QString domaenenDn()
{
    return AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
}

inline QString ou(const QString& elternDn, const QString& name)
{
    return ObjektAnlegen(elternDn, QStringLiteral("organizationalUnit"),
                         QStringLiteral("OU=") + AdsDnEscapen(name))
        .DistinguishedName();
}

// A pupil with names, home folder and profile.
inline QString schueler(const QString& klasseDn, const QString& nachname, const QString& vorname,
                        const QString& login, const QString& home = {})
{
    AdsObjekt u = AdsBinden(LdapPfad(klasseDn))
                      .Create(QStringLiteral("user"),
                              QStringLiteral("CN=") + AdsDnEscapen(vorname + QLatin1Char(' ') + nachname));
    u.Put(QStringLiteral("sAMAccountName"), login);
    u.Put(QStringLiteral("sn"), nachname);
    u.Put(QStringLiteral("givenName"), vorname);
    const QString klasse = AdsDnErstesRdn(klasseDn).mid(3);
    u.Put(QStringLiteral("homeDirectory"),
          home.isEmpty() ? QStringLiteral("\\\\dc01\\homes\\") + klasse + QLatin1Char('\\') + login : home);
    u.Put(QStringLiteral("profilePath"),
          QStringLiteral("\\\\dc01\\profile\\") + klasse + QLatin1Char('\\') + login);
    const bool ok = u.SetInfo();
    QTest::qVerify(ok, "SetInfo()", qPrintable(login + u' ' + u.Fehlertext()), __FILE__, __LINE__);
    return u.DistinguishedName();
}

struct Schule {
    QString alt, neu;    // DNs of the two roots
    QStringList klassen; // DNs of 5a … 6c in the old root
    QStringList ziele;   // DNs of 6a … 7c in the new root
    int schuelerAnzahl = 0;
};

// Two pupils in every class 5a … 6c; in 5a also a computer, a group, a sub-OU
// with a user, and a user directly in the root; 5b holds "Meier (geb. Schulz)"
// and a home folder spelled "5A"; 6a of the new year holds one user already.
inline Schule anlegen()
{
    Schule s;
    const QString dn = domaenenDn();
    s.alt = ou(dn, QStringLiteral("Schuljahr 2023"));
    s.neu = ou(dn, QStringLiteral("Schuljahr 2024"));
    const QStringList namen = {"5a", "5b", "5c", "6a", "6b", "6c"};
    for (const QString& k : namen) {
        const QString kdn = ou(s.alt, k);
        s.klassen << kdn;
        schueler(kdn, QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("adler") + k);
        schueler(kdn, QStringLiteral("Berg"), QStringLiteral("Ben"), QStringLiteral("berg") + k);
        s.schuelerAnzahl += 2;
    }
    schueler(s.klassen[1], QStringLiteral("Meier (geb. Schulz)"), QStringLiteral("Karla"),
             QStringLiteral("meier.k"));
    schueler(s.klassen[1], QStringLiteral("Groß"), QStringLiteral("Gina"), QStringLiteral("gross.g"),
             QStringLiteral("\\\\dc01\\homes\\5A\\gross.g"));
    s.schuelerAnzahl += 2;
    ObjektAnlegen(s.klassen[0], QStringLiteral("computer"), QStringLiteral("CN=PC5A01"),
                  QStringLiteral("PC5A01$"));
    ObjektAnlegen(s.klassen[0], QStringLiteral("group"), QStringLiteral("CN=Klasse5a"),
                  QStringLiteral("Klasse5a"));
    const QString ag = ou(s.klassen[0], QStringLiteral("AG"));
    schueler(ag, QStringLiteral("Tief"), QStringLiteral("Tom"), QStringLiteral("tief.t"));
    schueler(s.alt, QStringLiteral("Wurzel"), QStringLiteral("Willi"), QStringLiteral("wurzel.w"));
    for (const char* k : {"6a", "6b", "6c", "7a", "7b", "7c"})
        s.ziele << ou(s.neu, QString::fromLatin1(k));
    schueler(s.ziele[0], QStringLiteral("Vorhanden"), QStringLiteral("Vera"), QStringLiteral("vorhanden.v"));
    return s;
}

inline frmVersetzungSchritt01& fenster()
{
    return Form<frmVersetzungSchritt01>();
}

// The window on the two roots with the plan built anew.
inline frmVersetzungSchritt01& geplant(const Schule& s)
{
    frmVersetzungSchritt01& f = fenster();
    f.txtOUAlt->setText(LdapPfad(s.alt));
    f.txtOUNeu->setText(LdapPfad(s.neu));
    f.VersetzungNeu();
    return f;
}

inline QStringList eintraege(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Clicks the class entry whose text starts with "OU=" + name + " (".
inline void klasseWaehlen(QListWidget* l, const QString& name)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().startsWith(QStringLiteral("OU=") + name + QStringLiteral(" ("))) {
            l->setCurrentRow(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("keine Klasse ") + name));
}

// Answers the next prompts of frmInputbox in order; "<Abbruch>" cancels.
inline void eingaben(const QStringList& antworten, QStringList* titel = nullptr)
{
    if (antworten.isEmpty())
        return;
    QTimer::singleShot(0, [antworten, titel] {
        auto* box = qobject_cast<frmInputbox*>(FensterRegister::finden(QStringLiteral("frmInputbox")));
        if (!box || !box->isVisible()) {
            eingaben(antworten, titel);
            return;
        }
        QStringList rest = antworten;
        const QString a = rest.takeFirst();
        if (titel)
            *titel << box->windowTitle() + QLatin1Char('|') + box->txtInput->text();
        eingaben(rest, titel);
        if (a == u"<Abbruch>") {
            box->cmdZurueck->click();
        } else {
            box->txtInput->setText(a);
            box->cmdWeiter->click();
        }
    });
}

} // namespace schule
