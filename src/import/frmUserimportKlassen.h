#pragma once
// The class step of the user import, so far in its least form: the window with
// its caption and header, which the field assignment dialog opens when the
// import file has a login-name and a class column.

#include "app/fenster.h"

class QLabel;

class frmUserimportKlassen : public Fenster {
    Q_OBJECT
public:
    frmUserimportKlassen();

    QLabel* lblHeader;
};
