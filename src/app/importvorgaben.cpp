#include "app/importvorgaben.h"

#include "app/fenster.h"
#include "core/ansi.h"
#include "core/state.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QString>

namespace {

const QString kImport = QStringLiteral("frmImport");

// The value of the import window's check box or option: live, else from its
// state file ("kind;name;value", 0/1 or True/False).
std::optional<bool> importKnopf(const QString& name)
{
    if (QWidget* f = FensterRegister::finden(kImport)) {
        if (auto* k = f->findChild<QAbstractButton*>(name))
            return k->isChecked();
        return std::nullopt;
    }
    const QString datei = Modul.Programmpfad + QStringLiteral("Config/Forms/") + kImport + QStringLiteral(".dat");
    if (!QFileInfo::exists(datei))
        return std::nullopt;
    for (const QString& zeile : AnsiDateiLesen(datei)) {
        const QStringList teile = zeile.split(u';');
        if (teile.size() < 3 || teile.at(1) != name)
            continue;
        const QString wert = teile.at(2).trimmed();
        if (wert == QLatin1String("1") || wert.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            wert.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
            return true;
        if (wert == QLatin1String("0") || wert.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            wert.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> ImportProfilversion(const char* box)
{
    const QString name = QLatin1String(box);
    if (const std::optional<bool> w = importKnopf(name))
        return w;
    // The configuration entries of the import settings.
    static const QStringList kEintraege = {QStringLiteral("chkV2"), QStringLiteral("chkXP"),
                                           QStringLiteral("chkV4"), QStringLiteral("chkV5"),
                                           QStringLiteral("chkV6")};
    const qsizetype i = kEintraege.indexOf(name);
    if (i < 0)
        return std::nullopt;
    const QString wert = Modul.Konfiguration[std::size_t(100 + i)].trimmed();
    bool zahl = false;
    const int n = wert.toInt(&zahl);
    if (!zahl)
        return std::nullopt;
    return n != 0;
}

int ImportLoginnamenSchema()
{
    for (int n = 1; n <= 12; ++n)
        if (importKnopf(QStringLiteral("opt") + QString::number(n)).value_or(false))
            return n;
    bool zahl = false;
    const int n = Modul.Konfiguration[12].trimmed().toInt(&zahl);
    return zahl && n >= 1 && n <= 12 ? n : 0;
}
