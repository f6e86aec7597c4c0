/*
 * Fills a user's mail and sign-in attributes from patterns with placeholders for first name,
 * surname and login. The names are read by a search first, then the patterns are expanded, and
 * only then is the account bound and written, one attribute after the other. The attributes are
 * independent: a failure is logged and the next one is still tried. Nothing is returned; besides
 * the log, a failure of the last two attributes shows in the shared configuration.
 */
#include "directory/office365.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

#include <QVariant>
#include <functional>

QString Office365MusterErsetzen(const QString& muster, const QString& vorname, const QString& nachname,
                                const QString& loginname)
{
    // The pairs are applied in turn to the same text, and the match is case-sensitive, hence both
    // spellings of the login placeholders. "%Vorname%.%Nachname%" with Anna and Berg becomes
    // "Anna.Berg".
    const std::pair<QString, QString> ersetzungen[] = {
        {QStringLiteral("%givenName%"), vorname},   {QStringLiteral("%sn%"), nachname},
        {QStringLiteral("%Vorname%"), vorname},     {QStringLiteral("%Nachname%"), nachname},
        {QStringLiteral("%username%"), loginname},  {QStringLiteral("%Username%"), loginname},
        {QStringLiteral("%Loginname%"), loginname}, {QStringLiteral("%loginname%"), loginname},
    };
    QString text = muster.trimmed();
    for (const auto& [platzhalter, wert] : ersetzungen) {
        // Trimming in every round removes blanks that an empty name leaves at the edge: "%Vorname%
        // %Nachname%" without a surname becomes "Anna " in the fourth round and "Anna" in the
        // fifth.
        text = text.trimmed();
        text.replace(platzhalter, wert);
    }
    return text;
}

void Office365AttributeSetzen(const QString& loginname, const QString& mailMuster,
                              const QString& nicknameMuster, const QString& targetMuster,
                              const QString& proxyMuster, const QString& upnMuster)
{
    // Names as the directory holds them. The login is escaped once for the
    // quoted literal; the query turns that into the directory's filter.
    QString vorname;
    QString nachname;
    QString lesefehler;
    {
        const AdsErgebnis e = AdsSuchen(
            QStringLiteral("Select cn, distinguishedName, sn, givenName FROM '") +
            DomaenenSuchbasis().replace(QLatin1Char('\''), QStringLiteral("''")) +
            QStringLiteral(
                "' WHERE objectCategory = 'person' AND objectClass = 'user' AND sAMAccountName = '") +
            SqlWertEscapen(loginname) + QStringLiteral("'"));
        if (!e.ok())
            lesefehler = e.fehler.text;
        else if (e.datensaetze.isEmpty())
            lesefehler = QStringLiteral("kein Datensatz gefunden");
        else {
            // An account without a first name or surname is no read error: the text stays empty
            // and its placeholder simply vanishes from the patterns.
            vorname = e.datensaetze.constFirst().text(QStringLiteral("givenName"));
            nachname = e.datensaetze.constFirst().text(QStringLiteral("sn"));
        }
    }
    auto ersetzen = [&](const QString& m) {
        return Office365MusterErsetzen(m, vorname, nachname, loginname);
    };
    const QString upn = ersetzen(upnMuster);
    const QString proxy = ersetzen(proxyMuster);
    const QString mail = ersetzen(mailMuster);
    const QString target = ersetzen(targetMuster);
    const QString nickname = ersetzen(nicknameMuster);

    AdsObjekt user = AdsBinden(FindUser(loginname));
    // Kept apart because the blocks below clear the object's error before they start; without this
    // copy their log lines could not say why the bind failed.
    const AdsFehler bindFehler = user.Fehler();

    // A user that is there but whose names could not be read would get
    // patterns without names (and lose earlier addresses): write nothing.
    if (user.gueltig() && !lesefehler.isEmpty()) {
        // Only a bound user ends here. An unbound one goes on to the blocks, where each non-empty
        // value is logged with the bind error.
        Debuglog(QStringLiteral("Fehler lesen Vorname/Nachname - ") + loginname + QStringLiteral(" : ") +
                 lesefehler + QStringLiteral(" - Office 365 Attribute nicht gesetzt"));
        return;
    }

    // One block per attribute: runs only for a non-empty value; every step
    // runs, a failed one passed over; true when none failed.
    auto block = [&](const QString& wert, const QString& logtext, const std::function<bool()>& schritte) {
        // An empty value counts as success: the attribute keeps what it holds, and the
        // configuration entries below stay as they are.
        if (wert.isEmpty())
            return true;
        // Without this, a failure of the attribute before would be reported under this one's log
        // text.
        user.FehlerLoeschen();
        bool ok = user.gueltig();
        if (ok)
            ok = schritte();
        if (ok)
            return true;
        const AdsFehler f = user.gueltig() ? user.Fehler() : bindFehler;
        Debuglog(logtext + loginname + QStringLiteral(" : ") + f.text);
        return false;
    };
    // Runs each step whatever the one before gave; true when all succeeded.
    auto alle = [](std::initializer_list<std::function<bool()>> schritte) {
        bool ok = true;
        for (const auto& schritt : schritte)
            ok = schritt() && ok;
        return ok;
    };
    auto leerenUndAnhaengen = [&](const QString& attribut, const QString& wert) {
        // Attribute and value are captured by copy because the returned function runs after this
        // call has ended, when the reference parameters may be gone. The user and `alle` live as
        // long as the whole function, so references do.
        return [&user, &alle, attribut, wert]() {
            return alle({[&] { return user.PutEx(AdsPutEx::Leeren, attribut, QVariant()); },
                         [&] { return user.SetInfo(); },
                         [&] { return user.PutEx(AdsPutEx::Anhaengen, attribut, QVariantList{wert}); },
                         [&] { return user.SetInfo(); }});
        };
    };
    auto leerenUndSetzen = [&](const QString& attribut, const QString& wert) {
        return [&user, &alle, attribut, wert]() {
            // The clearing is committed by its own SetInfo before the new value is put into the
            // cache, so the two reach the directory as separate writes.
            return alle({[&] { return user.PutEx(AdsPutEx::Leeren, attribut, QVariant()); },
                         [&] { return user.SetInfo(); }, [&] { return user.Put(attribut, wert); },
                         [&] { return user.SetInfo(); }});
        };
    };

    // The UPN is overwritten in one write, without the clearing step the other attributes get.
    block(upn, QStringLiteral("Fehler setzen UPN - "), [&]() {
        return alle({[&] { return user.Put(QStringLiteral("UserPrincipalName"), upn); },
                     [&] { return user.SetInfo(); }});
    });
    block(proxy, QStringLiteral("Fehler setzen Proxyaddress - "),
          leerenUndAnhaengen(QStringLiteral("proxyAddresses"), proxy));
    block(mail, QStringLiteral("Fehler setzen Mail - "), leerenUndAnhaengen(QStringLiteral("mail"), mail));
    // A failure here, as with mailNickname below, also sets a configuration entry to "0"; failures
    // of UPN, proxyAddresses and mail are only logged.
    if (!block(target, QStringLiteral("Fehler setzen Targetaddress - "),
               leerenUndSetzen(QStringLiteral("targetAddress"), target))) {
        user.FehlerLoeschen();
        Modul.Konfiguration[123] = QStringLiteral("0");
    }
    if (!block(nickname, QStringLiteral("Fehler setzen MailNickname - "),
               leerenUndSetzen(QStringLiteral("mailNickname"), nickname))) {
        user.FehlerLoeschen();
        Modul.Konfiguration[125] = QStringLiteral("0");
    }
}
