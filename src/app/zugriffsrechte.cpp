/*
 * Builds two parts of a rights window: a grid of three tick boxes with three radio buttons each,
 * and a frame holding the access group list with its edit button. The controls are kept in members
 * for later use, while the layouts make them children of their group boxes.
 */
#include "app/zugriffsrechte.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/steuerelemente.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

QGridLayout* Zugriffsrechte::rechterasterAnlegen(QGroupBox* rechte, const QString& user,
                                                 const QString& admins, const QString& admin,
                                                 const QStringList& tipps)
{
    chkUser = Haken(rechte, "chkUser", user, true);
    chkAdmins = Haken(rechte, "chkAdmins", admins, true);
    chkAdmin = Haken(rechte, "chkAdmin", admin, true);
    optRead_User = Option(rechte, "optRead_User", QString());
    optWrite_User = Option(rechte, "optWrite_User", QString());
    optFull_User = Option(rechte, "optFull_User", QString());
    optRead_Admins = Option(rechte, "optRead_Admins", QString());
    optWrite_Admins = Option(rechte, "optWrite_Admins", QString());
    optFull_Admins = Option(rechte, "optFull_Admins", QString());
    optRead_Admin = Option(rechte, "optRead_Admin", QString());
    optWrite_Admin = Option(rechte, "optWrite_Admin", QString());
    optFull_Admin = Option(rechte, "optFull_Admin", QString());
    // The rows start at 1, so row 0 stays empty; the returned layout lets the caller add to the
    // grid.
    auto* raster = new QGridLayout(rechte);
    QCheckBox* kaesten[3] = {chkUser, chkAdmins, chkAdmin};
    // The order read, write, full fixes the grid columns 1 to 3 and also the order expected in
    // tipps.
    QRadioButton* zeilen[3][3] = {{optRead_User, optWrite_User, optFull_User},
                                  {optRead_Admins, optWrite_Admins, optFull_Admins},
                                  {optRead_Admin, optWrite_Admin, optFull_Admin}};
    for (int z = 0; z < 3; ++z) {
        // Radio buttons under one parent exclude each other, so without a group per row just one
        // of the nine could be chosen.
        auto* gruppe = new QButtonGroup(rechte);
        raster->addWidget(kaesten[z], z + 1, 0);
        for (int s = 0; s < 3; ++s) {
            gruppe->addButton(zeilen[z][s]);
            // A shorter list is allowed: with two tips the full column gets none.
            if (s < tipps.size())
                zeilen[z][s]->setToolTip(tipps.at(s));
            raster->addWidget(zeilen[z][s], z + 1, s + 1);
        }
    }
    // Set once the rows are grouped: before, each ticked option cleared the others.
    optWrite_User->setChecked(true);
    optFull_Admins->setChecked(true);
    optFull_Admin->setChecked(true);
    return raster;
}

QGroupBox* Zugriffsrechte::zugriffsrahmenAnlegen(QWidget* eltern,
                                                 QPushButton* (*knopf)(QWidget*, const char*, const QString&))
{
    if (!knopf)
        knopf = Knopf;
    auto* zugriff = Benannt(new QGroupBox(QStringLiteral("Zugriff auf Home"), eltern), "fraZugriff");
    lstZugriffGruppen = Benannt(new QListWidget(zugriff), "lstZugriffGruppen");
    // The list is as wide as its widest entry ("Schulleitung\Read"), so none is cut off.
    QListWidget* liste = lstZugriffGruppen;
    // Computed afresh on each change, so the minimum also shrinks after a removal. An entry 150
    // wide with a frame of 1 and a scroll bar of 16 gives 150 + 2 + 16 + 6 = 174; an empty list
    // gives 24 and is held at 80.
    auto breiteAnpassen = [liste] {
        const int inhalt = liste->count() > 0 ? liste->sizeHintForColumn(0) : 0;
        const int rand = 2 * liste->frameWidth() + liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
        liste->setMinimumWidth(qMax(80, inhalt + rand));
    };
    QAbstractItemModel* modell = liste->model();
    // Passing the list as context ends the connections with it, so the captured pointer is not
    // used afterwards.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(modell, signal, liste, breiteAnpassen);
    // Clearing a QListWidget resets its model instead of reporting removed rows.
    QObject::connect(modell, &QAbstractItemModel::modelReset, liste, breiteAnpassen);
    QObject::connect(modell, &QAbstractItemModel::dataChanged, liste, breiteAnpassen);
    cmdListeBearbeiten = knopf(zugriff, "cmdListeBearbeiten", QStringLiteral("Liste bearbeiten"));
    auto* zg = new QVBoxLayout(zugriff);
    // The stretch of 1 gives spare height to the list, not the button.
    zg->addWidget(lstZugriffGruppen, 1);
    zg->addWidget(cmdListeBearbeiten);
    return zugriff;
}
