/*
 * Stateless helpers that work on the list or combo box the caller passes in. Pictures are derived
 * from the cell texts alone, so they can be set again whenever the cells change. SucheBeginnen and
 * Suchende belong together as a pair around a search, since they change the application-wide
 * pointer and a registered window. The server lookup reports a failure only as an empty list.
 */
#include "logonscripts/verbindungsliste.h"

#include "app/fenster.h"
#include "app/frmGeduld.h"
#include "app/frmProtokoll.h"
#include "logonscripts/listenbilder.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>

void VerbindungslisteVorbereiten(QTreeWidget* liste, const QStringList& spalten)
{
    liste->setRootIsDecorated(false);
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSortingEnabled(false);
    liste->setUniformRowHeights(true);
    liste->setIconSize(QSize(16, 16));
    liste->clear();
    liste->setHeaderLabels(spalten);
    lvAutosizeControl(liste);
}

void ListenbilderSetzen(QTreeWidget* liste, bool drucker)
{
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = liste->topLevelItem(i);
        // Column 2 is tested first: a printer row with columns 1 and 2 both filled gets 3, and a
        // drive row with only column 1 filled gets 1.
        const int bild = !e->text(2).isEmpty() ? 3 : drucker && !e->text(1).isEmpty() ? 2 : 1;
        e->setIcon(0, Listenbild(bild, drucker));
    }
}

void EintragEinsortieren(QComboBox* feld, const QString& name)
{
    if (name.isEmpty() || feld->findText(name, Qt::MatchFixedString) >= 0)
        return;
    // Relies on the entries being sorted already: "Beta" goes to index 1 between "alpha" and
    // "delta".
    int i = 0;
    while (i < feld->count() && feld->itemText(i).compare(name, Qt::CaseInsensitive) < 0)
        ++i;
    // Qt selects the first item put into an empty box, which would replace what the user has
    // typed.
    const QString text = feld->currentText();
    feld->insertItem(i, name);
    if (feld->isEditable())
        feld->setEditText(text);
}

void EintragAnhaengen(QComboBox* feld, const QString& name)
{
    if (!name.isEmpty() && feld->findText(name, Qt::MatchFixedString) < 0)
        feld->addItem(name);
}

bool EintragEntfernen(QComboBox* feld, const QString& text)
{
    const int i = feld->findText(text, Qt::MatchFixedString);
    if (i < 0)
        return false;
    feld->removeItem(i);
    return true;
}

frmGeduld& SucheBeginnen(const QString& text)
{
    // Qt stacks override pointers, so each call needs its own Suchende.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(text);
    return geduld;
}

void Suchende()
{
    QApplication::restoreOverrideCursor();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

QStringList ServerDerStandorte()
{
    QStringList namen;
    const QString konfiguration = AdsBinden(QStringLiteral("LDAP://RootDSE"))
                                      .Get(QStringLiteral("ConfigurationNamingContext"))
                                      .toString();
    if (!konfiguration.isEmpty()) {
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://cn=sites,") + konfiguration +
                                        QStringLiteral(">;(objectcategory=server);Name;subtree"));
        if (e.ok())
            for (const AdsDatensatz& d : e.datensaetze)
                namen << d.text(QStringLiteral("Name"));
    }
    // The thread's last error stays until cleared; a failed lookup would otherwise look like a
    // later call's failure.
    AdsFehlerLoeschen();
    return namen;
}
