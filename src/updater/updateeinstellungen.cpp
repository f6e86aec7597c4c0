/*
 * Loads and stores the updater's settings in one INI section, while the two passwords go through
 * the secret store instead. Reading can also write: a password found in clear in the file is moved
 * to the store on the way. The functions share no object; they open the same settings file anew,
 * so a read after a write sees the stored values.
 */
#include "updater/updateeinstellungen.h"

#include "core/einstellungen.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kAbschnitt = QStringLiteral("UpdateFTPHost");

// Goes through text, so blanks around the number do not matter; a missing or non-numeric entry
// gives 0.
int zahl(const QSettings& s, const QString& schluessel)
{
    return s.value(schluessel).toString().trimmed().toInt();
}

} // namespace

Updateeinstellungen UpdateeinstellungenLesen()
{
    Updateeinstellungen e;
    QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
    s.beginGroup(kAbschnitt);
    e.proxyHostname = s.value(QStringLiteral("ProxyHostname")).toString();
    e.proxyUsername = s.value(QStringLiteral("ProxyUsername")).toString();
    if (s.contains(QStringLiteral("ProxyPassword"))) {
        // A clear password of an older version moves to the secret store.
        const QString alt = s.value(QStringLiteral("ProxyPassword")).toString();
        // The clear entry goes away once the store has accepted it or when it is empty. After a
        // failed save it stays, and the next read tries again.
        if (alt.isEmpty() || GeheimnisSpeichern(kGeheimnisProxy, alt)) {
            s.remove(QStringLiteral("ProxyPassword"));
            s.sync();
        }
    }
    // Must follow the move above, so that a password just moved is already found here.
    e.proxyPassword = GeheimnisLesen(kGeheimnisProxy);
    e.proxyAuth = zahl(s, QStringLiteral("ProxyAuth"));
    e.socks5 = zahl(s, QStringLiteral("Socks5Proxy"));
    e.socks4 = zahl(s, QStringLiteral("Socks4Proxy"));
    e.port = s.value(QStringLiteral("Port")).toString();
    e.server = s.value(QStringLiteral("Server")).toString();
    e.benutzer = s.value(QStringLiteral("Benutzer")).toString();
    e.passwort = GeheimnisLesen(kGeheimnisServer);
    e.unverschluesseltErlauben = zahl(s, QStringLiteral("UnverschluesseltErlauben")) != 0 ? 1 : 0;
    return e;
}

bool UpdateeinstellungenSchreiben(const Updateeinstellungen& e)
{
    QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
    s.beginGroup(kAbschnitt);
    s.setValue(QStringLiteral("Port"), e.port);
    s.setValue(QStringLiteral("ProxyHostname"), e.proxyHostname);
    s.setValue(QStringLiteral("ProxyUsername"), e.proxyUsername);
    bool ok = GeheimnisSpeichern(kGeheimnisProxy, e.proxyPassword);
    s.remove(QStringLiteral("ProxyPassword"));
    s.setValue(QStringLiteral("ProxyAuth"), QString::number(e.proxyAuth));
    s.setValue(QStringLiteral("Socks5Proxy"), QString::number(e.socks5));
    s.setValue(QStringLiteral("Socks4Proxy"), QString::number(e.socks4));
    s.setValue(QStringLiteral("Server"), e.server);
    s.setValue(QStringLiteral("Benutzer"), e.benutzer);
    // The save stands left of "&& ok" so that it runs even when the proxy password failed.
    ok = GeheimnisSpeichern(kGeheimnisServer, e.passwort) && ok;
    s.setValue(QStringLiteral("UnverschluesseltErlauben"), QString::number(e.unverschluesseltErlauben));
    s.endGroup();
    s.sync();
    return ok && s.status() == QSettings::NoError;
}

QString ProxyportVorgabe(bool socks)
{
    return socks ? QStringLiteral("1080") : QStringLiteral("8080");
}

QString InstallierteVersion()
{
    QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
    return s.value(QStringLiteral("Version/Versionsnummer")).toString();
}

QString Programmverzeichnis()
{
    QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
    QString p = QDir::fromNativeSeparators(s.value(QStringLiteral("Pfade/Programmverzeichnis")).toString());
    // Stops at one character, so "/" survives; "C:/App//" becomes "C:/App".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}
