#pragma once
// The login-name step of the user import, so far in its least form: the window
// with its caption and header, which the field assignment dialog opens when
// the import file has no login-name column.

#include "app/fenster.h"

class QLabel;

class frmUserimportLoginnamen : public Fenster {
    Q_OBJECT
public:
    frmUserimportLoginnamen();

    QLabel* lblHeader;
};
