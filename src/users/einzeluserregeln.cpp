/*
 * Turns the raw texts of one user entry into server names, paths, a display name, dates and byte
 * counts. Placeholders are handled in two directions: one group of functions fills in the typed
 * class and login, while PfadteileErsetzen and RdnWerteErsetzen put the placeholders back. The
 * text functions work on copies and leave their arguments unchanged. Setting a quota and filling
 * the rights table instead pass prepared values on to the directory modules.
 */
#include "users/einzeluserregeln.h"

#include "core/platzhalter.h"
#include "core/state.h"
#include "core/text.h"
#include "directory/quotabenutzer.h"
#include "directory/rechtetabelle.h"
#include "platform/adsi/adsnamen.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

// Being 16 bits wide, it wraps to 0 after 65535.
quint16 AktionsZaehler = 0;

// "\\srv\homes\max" gives "srv". The first two characters are dropped unchecked, so "H:\max"
// leaves "\max" and the result is empty.
QString EinzeluserHomeserver(const QString& home)
{
    return home.mid(2).section(QLatin1Char('\\'), 0, 0);
}

QString EinzeluserContainerPfad(const QString& container, const QString& klasse)
{
    const QString wert = AdsDnEscapen(klasse);
    QString p = container;
    p.replace(QStringLiteral("%Klasse%"), wert);
    p.replace(QStringLiteral("%OU%"), wert);
    return p;
}

QString EinzeluserHomeWert(EinzeluserFreigabe freigabe, const QString& homeserver, const QString& login,
                           const QString& homepfad, const QString& klasse, const QString& getippterLogin)
{
    QString w;
    switch (freigabe) {
    case EinzeluserFreigabe::Versteckt:
        w = QStringLiteral("\\\\") + homeserver + QLatin1Char('\\') + login + QLatin1Char('$');
        break;
    case EinzeluserFreigabe::Normal:
        w = QStringLiteral("\\\\") + homeserver + QLatin1Char('\\') + login;
        break;
    case EinzeluserFreigabe::Keine:
        w = homepfad;
        break;
    }
    // The first character is set aside so that the leading "\\" of a UNC path survives:
    // "\\srv\homes\\max" becomes "\\srv\homes\max".
    if (w.size() > 1)
        w = w.left(1) + w.mid(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (w.endsWith(QLatin1Char('\\')))
        w.chop(1);
    // Filling in comes after the chop, so "\\srv\homes\%Klasse%" with an empty class ends in a
    // backslash.
    w.replace(QStringLiteral("%Klasse%"), klasse);
    w.replace(QStringLiteral("%OU%"), klasse);
    w.replace(QStringLiteral("%Username%"), getippterLogin);
    w.replace(QStringLiteral("%username%"), getippterLogin);
    return w;
}

QString EinzeluserProfilpfad(const QString& profil, const QString& klasse, const QString& getippterLogin)
{
    QString p = profil;
    p.replace(QStringLiteral("%Klasse%"), klasse);
    p.replace(QStringLiteral("%OU%"), klasse);
    p.replace(QStringLiteral("%Username%"), getippterLogin);
    p.replace(QStringLiteral("%username%"), getippterLogin);
    return p;
}

QString EinzeluserAnzeigename(const QString& muster, const QString& nachname, const QString& vorname,
                              const QString& login)
{
    const QString n = PlatzhalterErsetzen(nachname, vorname, QString(), login, muster);
    // The condition covers both tests: "()" is what remains of a bracketed pattern whose
    // placeholders were all empty.
    return n.isEmpty() || n == QStringLiteral("()") ? login : n;
}

QString EinzeluserBeschreibung(const QDate& heute, const QString& klasse)
{
    return QStringLiteral(" Einzeluser angelegt: ") + Kurzdatum(heute) + QStringLiteral("   ") + klasse;
}

QDateTime EinzeluserAblauf(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
                                  QStringLiteral("d.M.yy"), QStringLiteral("yyyy-MM-dd")}) {
        QDate d = QDate::fromString(t, format);
        if (!d.isValid())
            continue;
        // Qt reads a two-digit year as 19yy. "31.7.26" is parsed as 1926 and moved to 2026, while
        // years 30 to 99 stay in the 1900s.
        if (format == QStringLiteral("d.M.yy") && d.year() < 1930)
            d = d.addYears(100);
        // Midnight at the start of the next day: "31.12.2025" gives 01.01.2026 00:00.
        return QDateTime(d.addDays(1), QTime(0, 0));
    }
    return {};
}

bool EinzeluserGeburtsdatumGueltig(const QString& text)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression form(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    // The pattern demands the leading zeros and the parse checks the calendar: "1.2.2010" fails
    // the first test, "31.02.2010" the second.
    return form.match(text).hasMatch() && QDate::fromString(text, QStringLiteral("dd.MM.yyyy")).isValid();
}

QString EinzeluserZeitstempel(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy_MM_dd__HH:mm:ss"));
}

double EinzeluserQuotaBytes(const QString& feld)
{
    bool ok = false;
    // German notation is tried first, so "1.500" means 1500 and "1,5" one and a half. "1.5" is no
    // valid German grouping and falls through to the point notation below.
    const double mb = QLocale(QLocale::German).toDouble(feld.trimmed(), &ok);
    if (ok)
        return QuotaBytesAusMB(mb);
    const double mb2 = feld.trimmed().toDouble(&ok);
    return ok ? QuotaBytesAusMB(mb2) : 0.0;
}

// Both levels are converted here, so callers pass MB and not the result of EinzeluserQuotaBytes.
bool QuotaKontonameSetzen(const QString& wurzel, const QString& anmeldename, double limitMB, double warnungMB)
{
    return QuotaBenutzerSetzen(wurzel, anmeldename, QuotaBytesAusMB(limitMB), QuotaBytesAusMB(warnungMB), true)
        .ok();
}

void EinzeluserRechtetabelleFuellen(const QString& login, const QString& userRecht, bool administrator,
                                    const QString& adminRecht, const QStringList& gruppen)
{
    Rechtetabelle t;
    t.login = login;
    t.userRecht = userRecht;
    t.administrator = administrator;
    t.administratorRecht = adminRecht.isEmpty() ? userRecht : adminRecht;
    t.gruppen = gruppen;
    Zugriffsgruppenregel regel;
    regel.ohneWort = OhneRechtswort::RechtDavor;
    regel.wortBisZumEnde = true;
    RechtetabelleFuellen(t, regel);
}

QString EinzeluserHomeOrdner(const QString& homepfad, const QString& klasse, const QString& getippterLogin)
{
    // Unlike EinzeluserHomeWert, this leaves doubled and trailing backslashes in place.
    return EinzeluserProfilpfad(homepfad, klasse, getippterLogin);
}

QString EinzeluserLokalerOrdner(const QString& freigabeOrdner, const QString& unterpfad)
{
    QString o = freigabeOrdner + unterpfad;
    if (o.endsWith(QLatin1Char('\\')))
        o.chop(1);
    // One replace only halves a longer run, hence the loop. "D:\homes\" plus "\max\" ends as
    // "D:\homes\max". A leading "\\" shrinks too, so the function suits local folders and not UNC
    // paths.
    while (o.contains(QStringLiteral("\\\\")))
        o.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return o;
}

QString EinzeluserContainername(const QString& rdn)
{
    QString n = rdn;
    n.replace(QStringLiteral("OU="), QString());
    return n;
}

QString EinzeluserTerminalserverPfad(const QString& pfad, const QString& login, const QString& container)
{
    QString p = pfad.trimmed();
    p.replace(QStringLiteral("%Username%"), login);
    p.replace(QStringLiteral("%username%"), login);
    p.replace(QStringLiteral("%OU%"), container);
    p.replace(QStringLiteral("%Klasse%"), container);
    return p;
}

bool EinzeluserOrdnerFuerLogin(const QString& pfad, const QString& login)
{
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    const QStringList teile = pfad.split(trenner, Qt::SkipEmptyParts);
    bool mitLogin = false;
    for (const QString& t : teile) {
        const QString teil = t.trimmed();
        // Rejects the path even when the login was already found, because "max\.." leads back to
        // the folder above.
        if (teil == QLatin1String(".") || teil == QLatin1String(".."))
            return false;
        mitLogin = mitLogin ||
                   (!login.trimmed().isEmpty() && teil.compare(login.trimmed(), Qt::CaseInsensitive) == 0);
    }
    return mitLogin;
}

QString PfadteileErsetzen(const QString& pfad, const QString& wert, const QString& platzhalter)
{
    // The split of "\\srv\homes" yields two empty parts in front; an empty wert would match them
    // and turn both into placeholders.
    if (wert.isEmpty())
        return pfad;
    QStringList teile = pfad.split(QLatin1Char('\\'));
    for (QString& t : teile)
        if (t == wert)
            t = platzhalter;
    return teile.join(QLatin1Char('\\'));
}

QString RdnWerteErsetzen(const QString& pfad, const QString& wert, const QString& platzhalter)
{
    if (wert.isEmpty())
        return pfad;
    // The prefix "LDAP://" and a server name before the first "/" stay as they are.
    qsizetype anfang = 0;
    if (pfad.left(7).compare(QLatin1String("LDAP://"), Qt::CaseInsensitive) == 0) {
        anfang = 7;
        const qsizetype schraeg = pfad.indexOf(QLatin1Char('/'), anfang);
        const qsizetype gleich = pfad.indexOf(QLatin1Char('='), anfang);
        if (schraeg >= 0 && (gleich < 0 || schraeg < gleich))
            anfang = schraeg + 1;
    }
    // The RDNs, split at commas that are not escaped.
    QStringList rdns;
    QString rdn;
    for (qsizetype i = anfang; i < pfad.size(); ++i) {
        const QChar c = pfad.at(i);
        // A backslash is copied together with its next character, so the comma in "OU=5a\,b" does
        // not split the RDN.
        if (c == QLatin1Char('\\') && i + 1 < pfad.size()) {
            rdn += c;
            rdn += pfad.at(++i);
        } else if (c == QLatin1Char(',')) {
            rdns << rdn;
            rdn.clear();
        } else {
            rdn += c;
        }
    }
    rdns << rdn;
    const QString escapt = AdsDnEscapen(wert);
    for (QString& r : rdns) {
        const qsizetype gleich = r.indexOf(QLatin1Char('='));
        if (gleich < 0)
            continue;
        const QString w = r.mid(gleich + 1);
        // The path may hold the value raw or as EinzeluserContainerPfad escaped it, so both forms
        // are compared.
        if (w == wert || w == escapt)
            r = r.left(gleich + 1) + platzhalter;
    }
    return pfad.left(anfang) + rdns.join(QLatin1Char(','));
}
