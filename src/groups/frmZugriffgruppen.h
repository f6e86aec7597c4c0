#pragma once
// The access-group picker "Auswahl der Gruppen" under its three names. A
// calling window holds a list box lstZugriffGruppen of entries "group\Right"
// (Read, Write, Full); the picker copies it, lists the domain's groups and
// edits the caller's list:
//   frmZugriffGruppenSammel  bulk, comparison, promotion and wizard windows;
//                            lists Domaene (an empty one is first set to the
//                            logged-on user's domain); writes at once
//   frmZugriffGruppenUser    frmUser, frmUserEditieren; lists Domaene as it
//                            is; writes on "Fertig -Weiter " only
//   frmZugriffgruppen        frmImport; lists its txtRechner; writes at once
// The caller is the window named in Modul.AufrufendesFormular (frmImport for
// the last one). The picker stays bound to the caller it loaded for; shown
// again by another caller it loads afresh for that one, so no entry of one
// window reaches another. A caller closed meanwhile is not written to.

#include "app/fenster.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class ZugriffGruppenAuswahl : public Fenster {
    Q_OBJECT
public:
    QLabel* lblHeader;
    QListWidget* lstGruppen;
    QLineEdit* txtGruppe;
    QRadioButton* optRead;
    QRadioButton* optWrite;
    QRadioButton* optFull;
    QPushButton* cmdGruppenEinzeln;
    QListWidget* lstGewaehlt; // objectName "lstGewählt"
    QPushButton* cmdEntfernen;
    QPushButton* cmdSchliessen;
    QPushButton* cmdZurueck; // objectName "cmdZurück"

    void cmdGruppenEinzeln_Click();
    void cmdEntfernen_Click();
    void cmdSchliessen_Click();
    void cmdZurueck_Click();

    // The caller the picker is bound to (empty: none) and the domain it listed.
    QString aufrufer() const { return m_aufrufer; }
    QString domaene() const { return m_domaene; }

protected:
    ZugriffGruppenAuswahl();
    // Opening: binds to the caller, copies its list and lists the groups.
    void laden();
    bool event(QEvent* e) override;

    // The caller's name for the current opening; empty when it is none of this window's callers.
    virtual QString aufruferBestimmen() const = 0;
    // The caller's window (loaded when the caller's controls need it).
    virtual QWidget* aufruferFenster(const QString& name) const;
    // The domain whose groups are listed.
    virtual QString domaeneBestimmen() = 0;
    // True: additions and removals reach the caller's list at once.
    virtual bool sofortSchreiben() const = 0;

    // The caller's list while the caller is still the window bound to; else nullptr.
    QListWidget* aufruferListe() const;
    void aufruferListeSchreiben(const QStringList& eintraege) const;

private:
    QString m_aufrufer;
    QString m_domaene;
    QPointer<QWidget> m_fenster;
    QPointer<QListWidget> m_liste;
    bool m_geladen = false;
};

class frmZugriffGruppenSammel : public ZugriffGruppenAuswahl {
    Q_OBJECT
public:
    frmZugriffGruppenSammel();
    static const QStringList& Aufrufer();

protected:
    QString aufruferBestimmen() const override;
    QString domaeneBestimmen() override;
    bool sofortSchreiben() const override { return true; }
};

class frmZugriffGruppenUser : public ZugriffGruppenAuswahl {
    Q_OBJECT
public:
    frmZugriffGruppenUser();
    static const QStringList& Aufrufer();

protected:
    QString aufruferBestimmen() const override;
    QString domaeneBestimmen() override;
    bool sofortSchreiben() const override { return false; }
};

class frmZugriffgruppen : public ZugriffGruppenAuswahl {
    Q_OBJECT
public:
    frmZugriffgruppen();

protected:
    QString aufruferBestimmen() const override;
    QWidget* aufruferFenster(const QString& name) const override;
    QString domaeneBestimmen() override;
    bool sofortSchreiben() const override { return true; }
};
