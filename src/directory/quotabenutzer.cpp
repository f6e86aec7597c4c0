/*
 * Reads and sets one account's quota entry through the active Dateiserver on the local computer,
 * with small helpers for drive texts and sizes. The setter can create the entry first, because
 * limits are set on an existing one. Errors of the layer are handed on as they come.
 */
#include "directory/quotabenutzer.h"

#include <QRegularExpression>

QString QuotaVolumeWurzel(const QString& laufwerk)
{
    const QString t = laufwerk.trimmed();
    // isLetter alone would accept letters such as "ä", which cannot name a drive, hence the ASCII
    // bound.
    if (t.isEmpty() || !t.at(0).isLetter() || t.at(0).unicode() > 127)
        return {};
    return t.left(1) + QStringLiteral(":\\");
}

bool QuotaLaufwerkGueltig(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z]:$"));
    return muster.match(text).hasMatch();
}

double QuotaBytesAusMB(double mb)
{
    return mb * 1048576.0;
}

std::optional<QuotaEintrag> QuotaBenutzerLesen(const QString& wurzel, const QString& anmeldename,
                                               DateiErgebnis* fehler)
{
    Dateiserver& ds = DateiserverAktiv();
    return ds.quotaEintrag(ds.lokalerRechner(), wurzel, anmeldename.trimmed(), fehler);
}

DateiErgebnis QuotaBenutzerSetzen(const QString& wurzel, const QString& anmeldename, double limit, double warnung,
                                  bool anlegen)
{
    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = ds.lokalerRechner();
    const QString name = anmeldename.trimmed();
    if (anlegen) {
        DateiErgebnis f;
        if (!ds.quotaEintrag(rechner, wurzel, name, &f)) {
            const DateiErgebnis neu = ds.quotaEintragAnlegen(rechner, wurzel, name);
            if (!neu.ok())
                return neu;
        }
    }
    return ds.quotaEintragSetzen(rechner, wurzel, name, limit, warnung);
}
