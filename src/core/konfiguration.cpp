/*
 * Keeps the 150 entries of Modul.Konfiguration in step with text files, supplies their defaults
 * and interprets single entries as flags, check boxes or paths. Reading goes through the check for
 * the program's own files. Writing sends the secret lines to the secret store and leaves them
 * empty in the file; reading the same path joins the two again. At start-up the default file is
 * read first, then defaults step in if it was refused or has no header, and last the derived
 * settings in Modul are taken from the entries. The last refusal, the installed window values and
 * the after-save action are state shared by these functions.
 */
#include "core/konfiguration.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/domaenenquelle.h"
#include "core/eigenedatei.h"
#include "core/einstellungen.h"
#include "core/logdatei.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

namespace {

// Not owned here, yet used whenever the defaults are set: whoever installs an object must set this
// back to nullptr before the object is destroyed.
ImportFensterWerte* gImportWerte = nullptr;

QString& verweigerung()
{
    static QString text;
    return text;
}

// The file's lines by the rules for files below the program folder; a
// refused file is remembered with its message and gives none.
std::optional<QStringList> konfigurationszeilen(const QString& pfad)
{
    const EigeneDateiGelesen g = ProgrammdateiLesen(pfad);
    if (g.verweigert()) {
        // Only a refusal of the default file is kept for KonfigurationVerweigert; for other files
        // the debug log is the only trace. Both paths are made absolute so that a relative
        // spelling of the default file matches too.
        if (QFileInfo(pfad).absoluteFilePath() == QFileInfo(DefaultKonfigurationPfad()).absoluteFilePath())
            verweigerung() = g.meldung(pfad);
        DebuglogStill(g.meldung(pfad));
        return std::nullopt;
    }
    if (!g.gelesen())
        return std::nullopt;
    return AnsiZeilen(g.inhalt);
}

std::function<void()>& gespeichertAktion()
{
    static std::function<void()> a;
    return a;
}

bool istGeheim(int zeile)
{
    for (const int z : KonfigurationGeheimeZeilen)
        if (z == zeile)
            return true;
    return false;
}

// Key of a secret line of one configuration file in the secret store.
QString geheimSchluessel(const QString& pfad, int zeile)
{
    // The absolute path is part of the key, so each configuration file has its own secrets and a
    // file under a new name or folder does not find the old ones. Percent-encoding turns the
    // path's slashes into "%2F", which keeps the path a single part of the key.
    const QString datei = QFileInfo(pfad).absoluteFilePath();
    return QStringLiteral("Konfiguration/Zeile%1_%2")
        .arg(zeile)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(datei)));
}

// The constants of the import window's lines 22 to 69 (the check boxes,
// option buttons and fields as the window starts).
QString importVorgabe(int zeile)
{
    switch (zeile) {
    case 22: return DomaenenQuelleAktuell().benutzerDomaene(); // txtRechner shows the user's domain
    case 24: return QStringLiteral("True");
    case 25: return QStringLiteral("H:");
    case 27:
    case 30:
    case 32:
    case 33:
    case 36:
    case 37:
    case 38:
    case 40:
    case 44:
    case 47:
    case 52:
    case 58:
    case 63: return QStringLiteral("1");
    case 28:
    case 29:
    case 31:
    case 35:
    case 39:
    case 41:
    case 42:
    case 43:
    case 45:
    case 46:
    case 51:
    case 53:
    case 54:
    case 55:
    case 57:
    case 60:
    case 61:
    case 62:
    case 64:
    case 66: return QStringLiteral("0");
    case 59: return QStringLiteral("7");
    default: return QString();
    }
}

} // namespace

QString DefaultKonfigurationPfad()
{
    return Modul.Programmpfad + QStringLiteral("Config/default.cfg");
}

QString KonfigurationZeitText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString KonfigurationVerweigert()
{
    return verweigerung();
}

bool KonfigurationsdateiLesen(const QString& pfad, int ersteZeile, int letzteZeile)
{
    const std::optional<QStringList> gelesen = konfigurationszeilen(pfad);
    if (!gelesen)
        return false;
    const QStringList& zeilen = *gelesen;
    // The smallest of file length, requested end and 150 wins: a file of 120 lines read up to 150
    // fills entries 1 to 120, and 121 to 150 keep what they held before.
    const int ende = int(qMin<qsizetype>(zeilen.size(), qBound(0, letzteZeile, KonfigurationZeilen)));
    for (int n = qMax(1, ersteZeile); n <= ende; ++n) {
        QString wert = zeilen.at(n - 1);
        // A secret still standing in the file takes precedence; the store is asked only for an
        // empty line.
        if (istGeheim(n) && wert.isEmpty())
            wert = GeheimnisLesen(geheimSchluessel(pfad, n));
        Modul.Konfiguration[n] = wert;
    }
    return true;
}

bool IstKonfigurationsdatei(const QString& pfad)
{
    const QStringList zeilen = konfigurationszeilen(pfad).value_or(QStringList());
    return !zeilen.isEmpty() && zeilen.first().contains(QStringLiteral("Konfigurationsdatei"));
}

bool KonfigurationsdateiSchreiben(const QString& pfad, const QString& kopf)
{
    // Changes the entry in memory at once, so the new header stays there even if the write fails.
    Modul.Konfiguration[1] = kopf + KonfigurationZeitText();
    QStringList zeilen;
    zeilen.reserve(KonfigurationZeilen);
    // Secret lines become empty lines and are not left out, since a line's number is its entry's
    // number.
    for (int n = 1; n <= KonfigurationZeilen; ++n)
        zeilen.append(istGeheim(n) ? QString() : Modul.Konfiguration[n]);
    // The secrets first: a file without them must not replace one whose
    // secrets could not be kept.
    for (const int n : KonfigurationGeheimeZeilen) {
        const QString schluessel = geheimSchluessel(pfad, n);
        bool vorhanden = false;
        GeheimnisLesen(schluessel, &vorhanden);
        // An empty secret is saved only over one that is already stored; otherwise a cleared
        // password would come back from the store at the next read. A secret that was never set
        // creates no store entry. On failure the file is left untouched, though a secret saved
        // earlier in this loop keeps its new value.
        if ((vorhanden || !Modul.Konfiguration[n].isEmpty()) &&
            !GeheimnisSpeichern(schluessel, Modul.Konfiguration[n]))
            return false;
    }
    return AnsiDateiSchreiben(pfad, zeilen);
}

namespace {

// All 150 entries with their default values.
void vorgabenSetzen()
{
    for (QString& e : Modul.Konfiguration)
        e.clear();

    // The underscore is needed because export is a C++ keyword.
    QStringList zugriff, export_;
    if (gImportWerte) {
        zugriff = gImportWerte->zugriffGruppen();
        export_ = gImportWerte->exportGruppen();
    }
    const QString zugriffText =
        zugriff.isEmpty() ? QStringLiteral("Administratoren\\Full") : zugriff.join(QLatin1Char(','));

    auto& k = Modul.Konfiguration;
    k[2] = QStringLiteral(";");
    k[3] = QStringLiteral("0");
    k[4] = FlagText(true);
    k[5] = FlagText(false);
    k[6] = QStringLiteral("18");
    k[7] = QStringLiteral("4");
    k[8] = QStringLiteral("0;").repeated(18);
    k[18] = KlassentauschVorgabe();
    for (int n = 22; n <= 69; ++n) {
        std::optional<QString> wert;
        // 48 and 50 are left to the group lists below. An empty text from the window counts as its
        // value and is kept; only a missing value falls back to the built-in default.
        if (gImportWerte && n != 48 && n != 50)
            wert = gImportWerte->zeile(n);
        k[n] = wert ? *wert : importVorgabe(n);
    }
    k[48] = zugriffText;
    k[50] = export_.join(QLatin1Char(','));
    for (int n = 89; n <= 92; ++n)
        k[n] = FlagText(true);
    k[100] = QStringLiteral("1");
    k[120] = FlagText(false);
}

} // namespace

void DefaultKonfigurationAnlegen()
{
    const QString pfad = DefaultKonfigurationPfad();
    // exists() follows links and gives false for one whose target is missing, so the link itself
    // is tested as well and not replaced by a new file.
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        return;
    // The defaults are in memory before the write, so the program works with them even when the
    // file cannot be created.
    vorgabenSetzen();
    if (KonfigurationsdateiSchreiben(pfad, KonfigKopf::NeuAngelegt)) {
        Meldung(QStringLiteral("Neue Default-Konfiguration erfolgreich gespeichert!"), MB::Information,
                QStringLiteral("Default-Einstellungen fehlten und wurden angelegt"));
    } else {
        Debuglog(QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
        Meldung(QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"), MB::Critical,
                QStringLiteral("Default-Einstellungen fehlten und konnten nicht angelegt werden"));
    }
}

QString KlassentauschVorgabe()
{
    const QString dc = Modul.Domaenencontroller.trimmed();
    // Without this the result would be a UNC path with no server, the very form
    // KlassentauschBasisordner treats as missing. With "dc1" it is
    // "\\dc1\Klassentauschverzeichnisse\".
    if (dc.isEmpty())
        return {};
    return QStringLiteral("\\\\") + dc + QStringLiteral("\\Klassentauschverzeichnisse\\");
}

QString KlassentauschBasisordner()
{
    // A reference, so the assignment below changes the configuration itself, in memory only; the
    // file follows at the next save.
    QString& eintrag = Modul.Konfiguration[18];
    // "\\\..." or "\\": a UNC path without its server.
    const bool ohneServer = eintrag.trimmed().isEmpty() ||
                            (eintrag.startsWith(QStringLiteral("\\\\")) &&
                             (eintrag.size() == 2 || eintrag.at(2) == u'\\'));
    // "\\dc1\x" has a letter at index 2 and is returned as it stands; "\\\x" has a backslash there
    // and is rebuilt.
    if (!ohneServer)
        return eintrag;
    // Without a known domain controller there is no default to show yet.
    const QString vorgabe = KlassentauschVorgabe();
    // While no domain controller is known the entry keeps its old text and only the returned value
    // is empty.
    if (!vorgabe.isEmpty())
        eintrag = vorgabe;
    return vorgabe;
}

void DefaultKonfigurationSpeichern()
{
    if (KonfigurationsdateiSchreiben(DefaultKonfigurationPfad(), KonfigKopf::Gespeichert))
        Debuglog(QStringLiteral("Default-Konfiguration erfolgreich gespeichert!"));
    else
        Debuglog(QStringLiteral("Fehler beim Speichern der Konfiguration aufgetreten!"));
    // Runs whether or not the write succeeded. The test is needed because calling an empty
    // std::function throws.
    if (gespeichertAktion())
        gespeichertAktion()();
}

bool DefaultKonfigurationEinlesen()
{
    const QString pfad = DefaultKonfigurationPfad();
    // Cleared before reading, because the read sets it: a refusal left from an earlier call would
    // send a readable file into the branch with the defaults.
    verweigerung().clear();
    KonfigurationsdateiLesen(pfad);
    bool angelegt = false;
    if (!verweigerung().isEmpty()) {
        // Not the program's own file: the defaults, the file left as it is,
        // and no first start (the caller tells the user).
        vorgabenSetzen();
        Modul.KonfigurationGeladen = false;
    } else if (!IstKonfigurationsdatei(pfad)) {
        Debuglog(QStringLiteral("Noch keine Default-Konfigurationsdatei vorhanden!\r\nLege sie an..."));
        DefaultKonfigurationAnlegen();
        Modul.ErsterStart = true;
        Modul.KonfigurationGeladen = false;
        angelegt = true;
    }
    bool ok = false;
    const int anzahl = Modul.Konfiguration[116].trimmed().toInt(&ok);
    if (ok)
        Modul.Useranzahl = anzahl;
    // The password log scrambles as the settings window's box says.
    if (const auto verschluesseln = KontrollkaestchenLesen(Modul.Konfiguration[120]))
        Modul.PasswoerterVerschluesseln = *verschluesseln == 1;
    return angelegt;
}

int GruppenOptionZeile(int zeile)
{
    for (const auto& paar : GruppenOptionZeilen)
        if (paar[0] == zeile)
            return paar[1];
    return zeile;
}

QString GruppenOptionLesen(int zeile)
{
    const int eigene = GruppenOptionZeile(zeile);
    if (eigene == zeile)
        return Modul.Konfiguration[zeile];
    // One filled line among 146 to 150 is enough to make all five count. With 147 filled and 146
    // empty, asking for 135 gives the empty entry 146; with all five empty it gives entry 135.
    for (const auto& paar : GruppenOptionZeilen)
        if (!Modul.Konfiguration[paar[1]].isEmpty())
            return Modul.Konfiguration[eigene];
    return Modul.Konfiguration[zeile];
}

std::optional<bool> WahrheitswertLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong zahl = t.toLongLong(&ok);
    // "-1" is true and "0" false, while "1.5", an empty text or a number beyond 64 bits gives no
    // value.
    if (ok)
        return zahl != 0;
    return std::nullopt;
}

QString FlagText(bool wert)
{
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<int> KontrollkaestchenLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("0") || t == QLatin1String("1"))
        return t.toInt();
    bool ok = false;
    t.toLongLong(&ok);
    // Must come before the truth value test, which would take "7" or "-1" as true. Words still
    // pass: "Wahr" gives 1, "Falsch" 0.
    if (ok)
        return std::nullopt; // a box is only 0 or 1
    if (const auto w = WahrheitswertLesen(t))
        return *w ? 1 : 0;
    return std::nullopt;
}

void ImportFensterWerteSetzen(ImportFensterWerte* werte)
{
    gImportWerte = werte;
}

void KonfigurationGespeichertAktionSetzen(std::function<void()> aktion)
{
    // There is one action at a time: a new one replaces the last, and an empty function turns the
    // call off.
    gespeichertAktion() = std::move(aktion);
}
