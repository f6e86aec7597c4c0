/*
 * Turns a pattern into one user's folder path. UserpfadBilden replaces the login placeholders,
 * then looks up the class through KlasseDesUsers and checks it with AlsOrdnernameZulaessig before
 * inserting it. On failure the returned path still holds the class placeholder, so callers must
 * test ok() before using it.
 */
#include "bulk/pfadregel.h"

#include "directory/kontoname.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

QString LoginPlatzhalterErsetzen(const QString& muster, const QString& login)
{
    QString p = muster.trimmed();
    for (const char* platzhalter : {"%username%", "%Username%", "%Loginname%", "%loginname%"})
        p.replace(QLatin1String(platzhalter), login, Qt::CaseSensitive);
    return p;
}

bool AlsOrdnernameZulaessig(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            return false;
    return true;
}

QString KlasseDesUsers(const QString& login, QString* fehler)
{
    const auto fehlt = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return QString();
    };
    if (!KontonameZulaessig(login))
        return fehlt(UserNichtGefunden);
    const QString pfad = FindUser(login);
    // FindUser reports a miss as an empty string or as the text UserNichtGefunden; neither may be
    // bound as a path.
    if (pfad.isEmpty() || pfad == UserNichtGefunden)
        return fehlt(UserNichtGefunden);
    AdsObjekt user = AdsBinden(pfad);
    if (!user.gueltig())
        return fehlt(user.Fehlertext());
    AdsObjekt eltern = AdsBinden(user.Parent());
    if (!eltern.gueltig())
        return fehlt(QStringLiteral("Container von ") + login + QStringLiteral(" nicht lesbar"));
    QString name = eltern.Name();
    AdsFehlerLoeschen();
    // "OU=10a" gives "10a"; a container such as "CN=Users" keeps its prefix.
    if (name.startsWith(QLatin1String("OU="), Qt::CaseInsensitive))
        name = name.mid(3);
    // UserpfadBilden tells success from failure by this text, so it is emptied here.
    if (fehler)
        fehler->clear();
    return name;
}

Userpfad UserpfadBilden(const QString& muster, const QString& login)
{
    Userpfad u;
    u.pfad = LoginPlatzhalterErsetzen(muster, login);
    // A pattern without a class placeholder returns here and needs no directory access.
    if (!u.pfad.contains(QLatin1String("%Klasse%")) && !u.pfad.contains(QLatin1String("%OU%")))
        return u;
    QString fehler;
    const QString klasse = KlasseDesUsers(login, &fehler);
    if (!fehler.isEmpty()) {
        u.fehler = QStringLiteral("Klasse nicht gefunden: ") + fehler;
        return u;
    }
    if (!AlsOrdnernameZulaessig(klasse)) {
        u.fehler = QStringLiteral("Klasse \"") + klasse + QStringLiteral("\" ist kein Ordnername");
        return u;
    }
    u.pfad.replace(QLatin1String("%Klasse%"), klasse);
    u.pfad.replace(QLatin1String("%OU%"), klasse);
    return u;
}
