/*
 * Keeps the connection settings in an INI file and turns them into a connected directory backend.
 * Each read or write opens the settings anew, so a changed path or edited value counts from the
 * next call. The password lives only in a static record tied to server and bind name. Building a
 * backend reads the settings, takes the remembered password or asks through the installed prompt,
 * and remembers it once the server has accepted it.
 */
#include "platform/ldap/ldapeinstellung.h"

#include "platform/ldap/adsldap.h"

#include <QSettings>

namespace {

QString& dateiPfad()
{
    static QString pfad;
    return pfad;
}

LdapKennwortAbfrage*& abfrage()
{
    static LdapKennwortAbfrage* a = nullptr;
    return a;
}

// The password of this program run, by server and bind name.
struct Gemerkt {
    // URI and bind name joined by a newline; a password is reused only while both still match.
    QString schluessel;
    QString kennwort;
};
Gemerkt& gemerkt()
{
    static Gemerkt g;
    return g;
}

std::unique_ptr<QSettings> einstellungen()
{
    if (dateiPfad().isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Kavrilon"), QStringLiteral("Kavrilon"));
    return std::make_unique<QSettings>(dateiPfad(), QSettings::IniFormat);
}

const QString kGruppe = QStringLiteral("Verbindung");

} // namespace

void LdapEinstellungsdateiSetzen(const QString& pfad)
{
    dateiPfad() = pfad;
}

QString LdapEinstellungsdatei()
{
    return einstellungen()->fileName();
}

LdapEinstellung LdapEinstellungLesen(bool* gesetzt)
{
    auto s = einstellungen();
    s->beginGroup(kGruppe);
    LdapEinstellung e;
    e.server = s->value(QStringLiteral("Server")).toString().trimmed();
    e.basis = s->value(QStringLiteral("Basis")).toString().trimmed();
    e.bindName = s->value(QStringLiteral("Anmeldename")).toString().trimmed();
    e.caDatei = s->value(QStringLiteral("CADatei")).toString().trimmed();
    const QString tls = s->value(QStringLiteral("StartTLS")).toString().trimmed().toLower();
    // On unless switched off in words: a missing key or "no" leaves StartTLS on, "Falsch" or "0"
    // turns it off.
    e.startTls = !(tls == u"false" || tls == u"falsch" || tls == u"0");
    bool ok = false;
    const int zeit = s->value(QStringLiteral("Zeitlimit")).toInt(&ok);
    // "abc", "0" or "-5" leaves the default of LdapEinstellung in place.
    if (ok && zeit > 0)
        e.zeitlimitSekunden = zeit;
    s->endGroup();
    if (gesetzt)
        *gesetzt = !e.server.isEmpty();
    return e;
}

bool LdapEinstellungSchreiben(const LdapEinstellung& e)
{
    auto s = einstellungen();
    s->beginGroup(kGruppe);
    s->setValue(QStringLiteral("Server"), e.server);
    s->setValue(QStringLiteral("Basis"), e.basis);
    s->setValue(QStringLiteral("Anmeldename"), e.bindName);
    s->setValue(QStringLiteral("CADatei"), e.caDatei);
    s->setValue(QStringLiteral("StartTLS"), e.startTls ? QStringLiteral("True") : QStringLiteral("False"));
    s->setValue(QStringLiteral("Zeitlimit"), e.zeitlimitSekunden);
    s->endGroup();
    // Writes out now, so that the status also covers a failure to write the file.
    s->sync();
    return s->status() == QSettings::NoError;
}

void LdapKennwortAbfrageSetzen(LdapKennwortAbfrage* a)
{
    // Only the pointer is kept: the prompt must outlive its use here or be replaced by nullptr
    // first.
    abfrage() = a;
}

void LdapKennwortVergessen()
{
    gemerkt().kennwort.fill(QChar(0));
    // The key goes too; an empty one matches no setting, as a built key holds at least the
    // newline.
    gemerkt() = {};
}

QString LdapKennwortDesLaufs()
{
    const LdapEinstellung e = LdapEinstellungLesen();
    return gemerkt().schluessel == e.uri() + u'\n' + e.bindName ? gemerkt().kennwort : QString();
}

std::unique_ptr<AdsBackend> AdsBackendAusEinstellung(AdsFehler* fehler)
{
    // Cleared first: nullptr with no error means that no server is set, nullptr with an error that
    // connecting failed.
    if (fehler)
        *fehler = {};
    bool gesetzt = false;
    const LdapEinstellung e = LdapEinstellungLesen(&gesetzt);
    if (!gesetzt)
        return nullptr;

    // Kerberos: no password at all.
    if (e.bindName.isEmpty()) {
        auto b = std::make_unique<AdsLdap>(e, QString());
        const AdsFehler f = b->verbinden();
        if (fehler)
            *fehler = f;
        return f.ok() ? std::move(b) : nullptr;
    }

    const QString schluessel = e.uri() + u'\n' + e.bindName;
    QString hinweis;
    AdsFehler letzter;
    // A remembered password uses up a round: if it is refused, two prompts remain.
    for (int versuch = 0; versuch < 3; ++versuch) {
        QString kennwort;
        if (gemerkt().schluessel == schluessel && !gemerkt().kennwort.isEmpty()) {
            kennwort = gemerkt().kennwort;
        } else {
            if (!abfrage() || !abfrage()->abfragen(e.uri(), e.bindName, hinweis, kennwort)) {
                // Cancelling after a refusal keeps the server's error; the text about cancelling
                // is only for the first prompt.
                if (letzter.ok())
                    letzter = AdsFehlerMachen(AdsHr::Anmeldefehler,
                                              QStringLiteral("LDAP-Server %1: Anmeldung als %2 abgebrochen, "
                                                             "kein Kennwort eingegeben")
                                                  .arg(e.uri(), e.bindName));
                break;
            }
        }
        auto b = std::make_unique<AdsLdap>(e, kennwort);
        letzter = b->verbinden();
        if (letzter.ok()) {
            gemerkt() = {schluessel, kennwort};
            return b;
        }
        // Only a refused password is worth asking again.
        LdapKennwortVergessen();
        if (letzter.nummer != AdsHr::Anmeldefehler)
            break;
        // The next prompt shows this reason. It is reached because the refused password was
        // forgotten above; otherwise the next round would take it again.
        hinweis = letzter.text;
    }
    if (fehler)
        *fehler = letzter;
    return nullptr;
}
