#pragma once
// What the tests of the computer windows share: receivers standing in for the
// windows that open the chooser or the picker, the computers of a school in
// the embedded domain, and the chooser and picker opened as a caller does.

#include "app/fensterarten.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"
#include "workstations/frmComputerAuswahl.h"
#include "workstations/frmRechnerAuswaehlen.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

// A window with the controls the chooser and the picker write.
class Empfaenger : public Fenster {
public:
    explicit Empfaenger(const QString& name)
    {
        setObjectName(name);
        lstWorkstations = new QListWidget(this);
        lstWorkstations->setObjectName(QStringLiteral("lstWorkstations"));
        txtRechner = new QLineEdit(this);
        txtRechner->setObjectName(QStringLiteral("txtRechner"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(lstWorkstations);
        l->addWidget(txtRechner);
    }
    QListWidget* lstWorkstations;
    QLineEdit* txtRechner;
};

// Enters a stand-in receiver under the name (not loaded).
inline void EmpfaengerEintragen(const QString& name)
{
    FensterartEintragen(name, [name] { return new Empfaenger(name); });
}

// The loaded receiver of that name, shown, with the list's items; entered first.
inline Empfaenger* EmpfaengerLaden(const QString& name, const QStringList& eintraege = {},
                                   const QString& rechner = {})
{
    EmpfaengerEintragen(name);
    auto* e = static_cast<Empfaenger*>(FensterHolen(name));
    e->lstWorkstations->addItems(eintraege);
    e->txtRechner->setText(rechner);
    e->show();
    return e;
}

inline Empfaenger* EmpfaengerFinden(const QString& name)
{
    return static_cast<Empfaenger*>(FensterRegister::finden(name));
}

// Unloads every window and removes the stand-in receivers, so the next
// test starts with the computer windows alone.
inline void FensterUndEmpfaengerEntladen()
{
    FensterRegister::alleEntladen();
    const QStringList eigene = {QStringLiteral("frmComputerAuswahl"), QStringLiteral("frmRechnerAuswählen"),
                                QStringLiteral("frmEinzelrechner")};
    for (const QString& n : FensterartNamen())
        if (!eigene.contains(n))
            FensterartEintragen(n, {});
}

// Creates the computer accounts (name + "$") below the container's DN.
inline void RechnerAnlegen(const QString& containerDn, const QStringList& namen)
{
    for (const QString& n : namen)
        ObjektAnlegen(containerDn, QStringLiteral("computer"), QStringLiteral("CN=") + AdsDnEscapen(n),
                      n + QLatin1Char('$'));
}

// The caller's click: its name as caller, then the chooser by name.
inline frmComputerAuswahl* ComputerAuswahlOeffnen(const QString& aufrufer)
{
    Modul.AufrufendesFormular = aufrufer;
    if (!FensterZeigen(QStringLiteral("frmComputerAuswahl")))
        return nullptr;
    return qobject_cast<frmComputerAuswahl*>(FensterRegister::finden(QStringLiteral("frmComputerAuswahl")));
}

inline frmRechnerAuswaehlen* RechnerAuswahlOeffnen(const QString& aufrufer)
{
    Modul.AufrufendesFormular = aufrufer;
    if (!FensterZeigen(QStringLiteral("frmRechnerAuswählen")))
        return nullptr;
    return qobject_cast<frmRechnerAuswaehlen*>(
        FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
}

// Selects exactly the items with those texts.
inline void Markieren(QListWidget* l, const QStringList& texte)
{
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(texte.contains(l->item(i)->text()));
}
