#include "app/importvorgaben.h"

#include "app/fenster.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTimer>

namespace {

const QString kImport = QStringLiteral("frmImport");

// The refusal last said: the reads of one window's loading (one per box or
// option) say it once; it may be said again once the event loop has run.
QString& gesagteVerweigerung()
{
    static QString text;
    return text;
}

void verweigerungSagen(const QString& text)
{
    if (gesagteVerweigerung() == text)
        return;
    Meldung(text + QStringLiteral("\r\nDie Vorgaben des Imports (Loginname, Profilversionen) kommen aus der "
                                  "Konfiguration."),
            MB::Exclamation, QStringLiteral("Fenstereinstellungen"));
    gesagteVerweigerung() = text;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { gesagteVerweigerung().clear(); });
}

// The value of the import window's check box or option: live, else from its
// saved state ("kind;name;value", 0/1 or True/False), read by the rule of
// every window state: a file that is not the program user's own is not
// taken, and the message names it and the reason.
std::optional<bool> importKnopf(const QString& name)
{
    if (QWidget* f = FensterRegister::finden(kImport)) {
        if (auto* k = f->findChild<QAbstractButton*>(name))
            return k->isChecked();
        return std::nullopt;
    }
    QHash<QString, QString> werte;
    const EigeneDateiGelesen g = FormularzustandLesen(kImport, werte);
    if (g.verweigert()) {
        verweigerungSagen(g.meldung(FormularzustandsdateiVon(kImport)));
        return std::nullopt;
    }
    gesagteVerweigerung().clear();
    const auto eintrag = werte.constFind(name);
    if (eintrag == werte.constEnd())
        return std::nullopt;
    const QString wert = eintrag->trimmed();
    if (wert == QLatin1String("1") || wert.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        wert.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
        return true;
    if (wert == QLatin1String("0") || wert.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        wert.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
        return false;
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
