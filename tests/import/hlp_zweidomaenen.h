#pragma once
// A case run on the embedded domain and file servers and on the Samba domain
// controller of the test script: the global rows that name the domain, and
// the case's environment made anew for the row's domain.

#include <QString>
#include <QTest>

#include <memory>

namespace zweidomaenen {

// The global rows "eingebettet" and "samba" (column `samba`).
inline void zeilen()
{
    QTest::addColumn<bool>("samba");
    QTest::newRow("eingebettet") << false;
    QTest::newRow("samba") << true;
}

// The environment of the row's domain made anew in `u` (the last one gone
// first); why it is not to be had, empty when it is.
template <class Umgebung>
QString anlegen(std::unique_ptr<Umgebung>& u)
{
    QFETCH_GLOBAL(bool, samba);
    u.reset();
    u = std::make_unique<Umgebung>(samba);
    return u->grund;
}

} // namespace zweidomaenen
