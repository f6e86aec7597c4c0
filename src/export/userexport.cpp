/*
 * Looks up login names in the directory and renders the accounts found as text lines or as a
 * sheet, then writes lines to a file. Both renderers run through jeUser, which reads one login at
 * a time, counts the hits and collects the misses, so they treat the same list alike. The 13
 * values are matched to headers and widths by position only. Writing is a separate step that takes
 * finished lines and reports failure as a text instead of an error code.
 */
#include "export/userexport.h"

#include "app/protokolldatei.h"
#include "core/ansi.h"
#include "core/logdatei.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// One directory value as text: a list gives its first value.
QString alsText(const QVariant& wert)
{
    // The list case is handled first because a QVariant holding a list converts to an empty
    // string. A list of "a" and "b" gives "a", an empty list gives "".
    if (wert.typeId() == QMetaType::QVariantList) {
        const QVariantList l = wert.toList();
        return l.isEmpty() ? QString() : l.first().toString();
    }
    return wert.toString();
}

QString lesen(AdsObjekt& o, const QString& attribut)
{
    const QVariant w = o.Get(attribut);
    const bool ok = o.Fehler().ok();
    // The object's error is cleared after each read; otherwise one missing attribute would make
    // the next one look failed too and lose its value.
    o.FehlerLoeschen();
    return ok ? alsText(w) : QString();
}

} // namespace

// The order must match UserExportLesen and UserExportTabellenkopf, since the values are joined by
// position. A new column has to be added in all of them and in UserExportBreiten, and the count of
// empty values for an unreadable user has to follow.
QStringList UserExportTextkopf()
{
    return {QStringLiteral("Loginname"),
            QStringLiteral("Nachname"),
            QStringLiteral("Vorname"),
            QStringLiteral("Beschreibung"),
            QStringLiteral("HomeDrive"),
            QStringLiteral("Home"),
            QStringLiteral("Profil"),
            QStringLiteral("ADsPath"),
            QStringLiteral("UPN"),
            QStringLiteral("Voller Name"),
            QStringLiteral("Name"),
            QStringLiteral("Loginskript"),
            QStringLiteral("Login-Workstations")};
}

QStringList UserExportTabellenkopf()
{
    return {
        QStringLiteral("samAccountName"),  QStringLiteral("sn"),        QStringLiteral("GivenName"),
        QStringLiteral("Description"),     QStringLiteral("HomeDrive"), QStringLiteral("HomeDirectory"),
        QStringLiteral("ProfilePath"),     QStringLiteral("ADsPath"),   QStringLiteral("UserPrincipalName"),
        QStringLiteral("DisplayName"),     QStringLiteral("Name"),      QStringLiteral("ScriptPath"),
        QStringLiteral("UserWorkstations")};
}

QList<double> UserExportBreiten()
{
    return {20, 20, 20, 30, 5, 30, 30, 40, 30, 30, 20, 20, 30};
}

bool UserExportLesen(const QString& login, QStringList& werte)
{
    // Cleared up front because callers reuse the same list; without this the values of the
    // previous user would stay in front.
    werte.clear();
    const QString pfad = UserADsPath(login);
    // Drops any error the path lookup left, as only the empty path decides whether the user counts
    // as not found.
    AdsFehlerLoeschen();
    if (pfad.isEmpty())
        return false;
    AdsObjekt o = AdsBinden(pfad);
    if (!o.gueltig()) {
        AdsFehlerLoeschen();
        // The 13 empty values keep the column count intact: the text line becomes twelve
        // semicolons, and in the sheet the row stays blank but is still used up.
        for (int i = 0; i < 13; ++i)
            werte << QString();
        return true;
    }
    // Path and name come from the bound object itself, the other eleven values from attributes
    // read one by one. The sequence is that of the headers.
    werte << lesen(o, QStringLiteral("sAMAccountName")) << lesen(o, QStringLiteral("sn"))
          << lesen(o, QStringLiteral("givenName")) << lesen(o, QStringLiteral("description"))
          << lesen(o, QStringLiteral("homeDrive")) << lesen(o, QStringLiteral("homeDirectory"))
          << lesen(o, QStringLiteral("profilePath")) << o.ADsPath()
          << lesen(o, QStringLiteral("userPrincipalName")) << lesen(o, QStringLiteral("displayName"))
          << o.Name() << lesen(o, QStringLiteral("scriptPath"))
          << lesen(o, QStringLiteral("userWorkstations"));
    AdsFehlerLoeschen();
    return true;
}

QString UserExportNichtGefunden(const QString& login)
{
    return QStringLiteral("User ") + login +
           QStringLiteral(" wurde nicht im Active Directory gefunden! - Stimmen Loginname und "
                          "Netbios-Benutzername überein?");
}

namespace {

// Reads each login in list order and hands the found ones' values on.
UserExportErgebnis jeUser(const QStringList& logins, const UserExportFortschritt& fortschritt,
                          const std::function<void(QStringList& werte)>& gefunden)
{
    UserExportErgebnis e;
    QStringList werte;
    for (int i = 0; i < logins.size(); ++i) {
        // Runs before the lookup, so logins that turn out to be missing are reported as progress
        // as well.
        if (fortschritt)
            fortschritt(i, logins.at(i));
        if (!UserExportLesen(logins.at(i), werte)) {
            e.nichtGefunden << logins.at(i);
            continue;
        }
        // The callback may change the list in place, because the next read empties it first.
        gefunden(werte);
        ++e.geschrieben;
    }
    return e;
}

} // namespace

QStringList UserExportTextzeilen(const QStringList& logins, UserExportErgebnis* ergebnis,
                                 const UserExportFortschritt& fortschritt)
{
    QStringList zeilen{UserExportTextkopf().join(u';')};
    const UserExportErgebnis e = jeUser(logins, fortschritt, [&zeilen](QStringList& werte) {
        // Quoting has to happen before the join; afterwards a ";" inside a value could not be told
        // from a separator.
        for (QString& w : werte)
            w = ProtokollWert(w);
        zeilen << werte.join(u';');
    });
    if (ergebnis)
        *ergebnis = e;
    return zeilen;
}

TabellenFormat ExportKopfband()
{
    TabellenFormat f;
    f.fett = true;
    f.innenfarbe = 1;
    f.muster = 1;
    f.schriftfarbe = 2;
    return f;
}

Tabellenblatt UserExportTabelle(const QStringList& logins, UserExportErgebnis* ergebnis,
                                const UserExportFortschritt& fortschritt)
{
    Tabellenblatt blatt;
    const QList<double> breiten = UserExportBreiten();
    const QStringList kopf = UserExportTabellenkopf();
    for (int s = 0; s < breiten.size(); ++s)
        blatt.spaltenbreite(s + 1, breiten.at(s));
    for (int s = 0; s < kopf.size(); ++s)
        blatt.zelle(1, s + 1, kopf.at(s));
    // The band reaches one column past the headers (N1).
    blatt.formatieren(1, 1, 1, 14, ExportKopfband());
    blatt.auswaehlen(1, 1, 1, 14);

    // Row 1 holds the headers. The row number moves on only for users found: with a, b, c and b
    // missing, a goes to row 2 and c to row 3, without a gap.
    int zeile = 2;
    const UserExportErgebnis e = jeUser(logins, fortschritt, [&](QStringList& werte) {
        // Values are text, never numbers or dates ("0815" stays "0815").
        for (int s = 0; s < werte.size(); ++s)
            if (!werte.at(s).isEmpty())
                blatt.zelle(zeile, s + 1, werte.at(s));
        ++zeile;
    });
    if (ergebnis)
        *ergebnis = e;
    return blatt;
}

// Checks the path, prepares the target file, writes to a temporary one and swaps it in at the end.
// An empty result means success, so callers must test for a non-empty text.
QString ExportdateiSchreiben(const QString& pfad, const QStringList& zeilen)
{
    const QString name = QDir::toNativeSeparators(pfad);
    if (pfad.isEmpty() || QFileInfo(pfad).isDir())
        return QStringLiteral("Kein Dateiname angegeben: ") + name;
    // A relative path is resolved against the current directory before its folder is tested; the
    // folder is not created here.
    if (!QFileInfo(QFileInfo(pfad).absolutePath()).isDir())
        return QStringLiteral("Der Ordner existiert nicht: ") +
               QDir::toNativeSeparators(QFileInfo(pfad).absolutePath());
    // The users' data are the owner's alone, like the sheets.
    bool neu = false;
    if (!GeheimeDateiVorbereiten(pfad, &neu))
        return QStringLiteral("Die Datei konnte nicht angelegt werden");
    QSaveFile f(pfad);
    // Common exit for failures after the preparation. The target is removed only when neu is set,
    // so a file that existed before stays. The reason is taken by value, which keeps it
    // independent of the state of f.
    const auto scheitern = [&](QString grund) {
        if (neu)
            QFile::remove(pfad);
        return grund;
    };
    if (!f.open(QIODevice::WriteOnly))
        return scheitern(f.errorString());
    QString text;
    for (const QString& z : zeilen) {
        text += z;
        text += QStringLiteral("\r\n");
    }
    const QByteArray daten = TextdateiKodieren(text);
    // A short write counts as failure. The reason is fetched before cancelWriting so that the
    // cancel cannot change it.
    if (f.write(daten) != daten.size()) {
        const QString grund = f.errorString();
        f.cancelWriting();
        return scheitern(grund);
    }
    if (!DateiUebernehmen(f))
        return scheitern(f.errorString().isEmpty() ? QStringLiteral("Die Datei konnte nicht gespeichert werden")
                                                   : f.errorString());
    return {};
}
