#include "core/einstellungen.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/domaenenquelle.h"
#include "core/konfiguration.h"
#include "core/logdatei.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Value converters: each leaves the variable as it is when the text does not convert.
void textSetzen(QString& ziel, const QString& wert)
{
    ziel = wert;
}

void flagSetzen(bool& ziel, const QString& wert)
{
    if (const auto w = WahrheitswertLesen(wert))
        ziel = *w;
}

void kurzSetzen(qint16& ziel, const QString& wert)
{
    bool ok = false;
    const short z = wert.trimmed().toShort(&ok);
    if (ok)
        ziel = z;
}

void langSetzen(qint32& ziel, const QString& wert)
{
    bool ok = false;
    const int z = wert.trimmed().toInt(&ok);
    if (ok)
        ziel = z;
}

QString flagZahl(bool wert)
{
    return wert ? QStringLiteral("1") : QStringLiteral("0");
}

struct Paar {
    QString schluessel;
    std::function<void(const QString&)> lesen; // empty: pair passed over when read
    std::function<QString()> schreiben;
    bool nurFenster = false; // written only by the settings window
};

// The pairs in the order both writers write them.
QList<Paar> paare(bool tsAlsZahl = false)
{
    auto& m = Modul;
    auto text = [](QString& v) {
        return std::pair{std::function<void(const QString&)>([&v](const QString& w) { textSetzen(v, w); }),
                         std::function<QString()>([&v] { return v; })};
    };
    auto zahl = [](qint32& v) {
        return std::pair{std::function<void(const QString&)>([&v](const QString& w) { langSetzen(v, w); }),
                         std::function<QString()>([&v] { return QString::number(v); })};
    };
    QList<Paar> p;
    auto add = [&p](const char* s, auto lesenSchreiben) {
        p.append({QString::fromUtf8(s), lesenSchreiben.first, lesenSchreiben.second});
    };
    p.append({QStringLiteral("[Auto]"), [&m](const QString& w) { flagSetzen(m.AutoErkennung, w); },
              [&m] { return flagZahl(m.AutoErkennung); }});
    add("[Domaene]", text(m.Domaene));
    add("[Domaenencontroller]", text(m.Domaenencontroller));
    add("[PfadHomes]", text(m.PfadHomes));
    add("[PfadProfile]", text(m.PfadProfile));
    add("[Standard-User-OU]", text(m.StandardUserOU));
    add("[Loginskript]", text(m.StandardLoginskript));
    add("[Exchangeserver]", text(m.Exchangeserver));
    // Both writers leave this older key empty; "[Exchange Version]" below holds the value.
    p.append({QStringLiteral("[Exchangeserver-Version]"), [&m](const QString& w) { m.ExchangeVersion = w; },
              [] { return QString(); }});
    add("[ExchangeOrganisation]", text(m.ExchangeOrganisation));
    p.append({QStringLiteral("[ExchangeDefaultSpeicherwerte]"),
              [&m](const QString& w) { kurzSetzen(m.ExchangeDefaultSpeicherwerte, w); },
              [&m] { return QString::number(m.ExchangeDefaultSpeicherwerte); }});
    add("[ExchangeSpeichergruppe]", text(m.ExchangeSpeichergruppe));
    add("[ExchangeMailboxstore]", text(m.ExchangeMailboxstore));
    add("[ExchangeOutGoingLimit]", zahl(m.ExchangeOutGoingLimit));
    add("[ExchangeIncomingLimit]", zahl(m.ExchangeIncomingLimit));
    add("[ExchangeStoreQuota]", zahl(m.ExchangeStoreQuota));
    add("[ExchangeOverQuotaLimit]", zahl(m.ExchangeOverQuotaLimit));
    add("[ExchangeHardLimit]", zahl(m.ExchangeHardLimit));
    add("[ExchangeSMTP]", text(m.ExchangeSMTP));
    add("[Exchange Version]", text(m.ExchangeVersion));
    add("[Exchange aktiv]", text(m.ExchangeAktiv));
    add("[Terminalserver]", text(m.Terminalserver));
    add("[TerminalserverPfadHomes]", text(m.TerminalserverPfadHomes));
    add("[TerminalserverPfadProfile]", text(m.TerminalserverPfadProfile));
    // Readers treat "1" as on; off is written as the false flag text.
    p.append({QStringLiteral("[Terminalserver aktiv]"),
              [&m](const QString& w) { m.TerminalserverAktiv = w.trimmed() == QLatin1String("1"); },
              [&m, tsAlsZahl] {
                  return m.TerminalserverAktiv ? QStringLiteral("1")
                                               : (tsAlsZahl ? QStringLiteral("0") : FlagText(false));
              }});
    p.append({QStringLiteral("[Diskquota aktiviert]"),
              [&m](const QString& w) { flagSetzen(m.DiskquotaAktiviert, w); },
              [&m] { return flagZahl(m.DiskquotaAktiviert); }});
    add("[Diskquota Kontingent MB]", zahl(m.DiskquotaKontingentMB));
    add("[Diskquota Warnschwelle MB]", zahl(m.DiskquotaWarnschwelleMB));
    p.append({QStringLiteral("[Programmverzeichnis > Rechte setzen]"), {}, [] { return QString(); }, true});
    p.append({QStringLiteral("[Passwörter verschlüsselt speichern]"),
              {},
              [&m] { return FlagText(m.PasswoerterVerschluesseln); },
              true});
    add("[GruppenContainer]", text(m.GruppenContainer));
    return p;
}

QString& geheimnisPfad()
{
    static QString p;
    return p;
}

} // namespace

bool GrundeinstellungenEinlesen(const QString& pfad)
{
    // Below the program folder only the program's own file is read; a
    // refused one is left as it is and the settings keep their defaults.
    const EigeneDateiGelesen datei = ProgrammdateiLesen(pfad);
    if (datei.verweigert()) {
        DebuglogStill(datei.meldung(pfad));
        Meldung(datei.meldung(pfad) + QStringLiteral("\r\n\r\nKavrilon arbeitet mit den Standardeinstellungen; "
                                                     "die Datei bleibt unverändert."),
                MB::Exclamation, QStringLiteral("Grundeinstellungen nicht gelesen"));
        return false;
    }
    if (datei.gelesen()) {
        const QStringList zeilen = AnsiZeilen(datei.inhalt);
        const QList<Paar> liste = paare();
        // Key line, value line; a key without its value line is left alone.
        for (qsizetype i = 0; i + 1 < zeilen.size(); i += 2) {
            for (const Paar& paar : liste) {
                if (paar.schluessel == zeilen.at(i) && paar.lesen) {
                    paar.lesen(zeilen.at(i + 1));
                    break;
                }
            }
        }
        return false;
    }

    // First start: an empty file marks that the start has been handled.
    {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    const DomaenenQuelle& quelle = DomaenenQuelleAktuell();
    const QString dn = quelle.defaultNamingContext();
    Modul.Domaene = quelle.netbiosDomaene();
    Modul.Domaenencontroller = quelle.domaenencontroller();
    Modul.PfadHomes = QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\HOMES\\");
    Modul.PfadProfile = QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\PROFILE\\");
    Modul.StandardUserOU = QStringLiteral("LDAP://CN=Users,") + dn;
    Modul.GruppenContainer = QStringLiteral("LDAP://OU=Gruppen,") + dn;
    Modul.StandardLoginskript.clear();
    Modul.Exchangeserver.clear();
    Modul.ExchangeVersion.clear();
    Modul.ExchangeOrganisation.clear();
    Modul.ExchangeSMTP.clear();
    Modul.Terminalserver.clear();
    Modul.TerminalserverPfadHomes.clear();
    Modul.TerminalserverPfadProfile.clear();
    Modul.ExchangeAktiv = FlagText(false);
    Modul.TerminalserverAktiv = false;
    if (QFileInfo::exists(pfad))
        GrundeinstellungenSchreiben(pfad, false);
    Meldung(QStringLiteral("Grundeinstellungen bitte überprüfen!\r\nStandardeinstellungen vorgenommen..."),
            MB::Information, QStringLiteral("Erster Start von Kavrilon 2023 - Grundeinstellungen"));
    return true;
}

bool GrundeinstellungenSchreiben(const QString& pfad, bool mitFensterpaaren)
{
    QStringList zeilen;
    for (const Paar& paar : paare()) {
        if (paar.nurFenster && !mitFensterpaaren)
            continue;
        zeilen << paar.schluessel << paar.schreiben();
    }
    return AnsiDateiSchreiben(pfad, zeilen);
}

bool GrundeinstellungenSpeichern(const QString& pfad)
{
    QStringList zeilen;
    for (const Paar& paar : paare(true)) {
        if (!paar.nurFenster)
            zeilen << paar.schluessel << paar.schreiben();
    }
    return AnsiDateiSchreiben(pfad, zeilen);
}

QString GeheimnisDateiPfad()
{
    if (!geheimnisPfad().isEmpty())
        return geheimnisPfad();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kavrilon/geheim/Kavrilon-Geheimnisse.ini");
}

void GeheimnisDateiSetzen(const QString& pfad)
{
    geheimnisPfad() = pfad;
}

namespace {

QString& geheimnisFehler()
{
    static QString f;
    return f;
}

bool geheimnisScheitern(const QString& text)
{
    geheimnisFehler() = QStringLiteral("Geheimnisablage %1: %2").arg(GeheimnisDateiPfad(), text);
    return false;
}

QString systemFehler()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A descriptor that closes itself.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    explicit operator bool() const { return fd >= 0; }
};

// Opens the store's folder without following a link at its place; it must be
// a real folder of this user with mode 0700. With anlegen the folder is made
// (0700) when it is missing.
bool ordnerOeffnen(const QString& ordner, bool anlegen, Fd& fd, bool* fehlt = nullptr)
{
    const QByteArray pfad = QFile::encodeName(ordner);
    if (anlegen) {
        const QString oben = QFileInfo(ordner).path();
        if (!QDir().mkpath(oben))
            return geheimnisScheitern(QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(oben));
        if (::mkdir(pfad.constData(), 0700) != 0 && errno != EEXIST)
            return geheimnisScheitern(
                QStringLiteral("Ordner %1 kann nicht angelegt werden: %2").arg(ordner, systemFehler()));
    }
    fd.fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!fd) {
        if (fehlt)
            *fehlt = errno == ENOENT;
        if (errno == ELOOP || errno == ENOTDIR)
            return geheimnisScheitern(QStringLiteral("%1 ist kein echter Ordner (Verknüpfung?)").arg(ordner));
        return geheimnisScheitern(
            QStringLiteral("Ordner %1 kann nicht geöffnet werden: %2").arg(ordner, systemFehler()));
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0)
        return geheimnisScheitern(QStringLiteral("Ordner %1: %2").arg(ordner, systemFehler()));
    if (!S_ISDIR(st.st_mode))
        return geheimnisScheitern(QStringLiteral("%1 ist kein Ordner").arg(ordner));
    if (st.st_uid != ::geteuid())
        return geheimnisScheitern(QStringLiteral("Ordner %1 gehört einem anderen Benutzer").arg(ordner));
    if ((st.st_mode & 07777) != 0700)
        return geheimnisScheitern(QStringLiteral("Ordner %1 hat die Rechte %2 statt 0700")
                                      .arg(ordner)
                                      .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return true;
}

// Reads the store file below the opened folder, never through a link. A
// missing file is an empty store.
bool dateiLesen(int ordner, const QByteArray& name, QByteArray& inhalt, bool* da)
{
    inhalt.clear();
    *da = false;
    Fd fd(::openat(ordner, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        if (errno == ENOENT)
            return true;
        if (errno == ELOOP)
            return geheimnisScheitern(QStringLiteral("die Datei ist eine Verknüpfung"));
        return geheimnisScheitern(QStringLiteral("Datei nicht lesbar: ") + systemFehler());
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0)
        return geheimnisScheitern(systemFehler());
    if (!S_ISREG(st.st_mode))
        return geheimnisScheitern(QStringLiteral("die Datei ist keine gewöhnliche Datei"));
    if (st.st_uid != ::geteuid())
        return geheimnisScheitern(QStringLiteral("die Datei gehört einem anderen Benutzer"));
    if (st.st_mode & 0077)
        return geheimnisScheitern(QStringLiteral("die Datei ist für andere lesbar (Rechte %1)")
                                      .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return geheimnisScheitern(QStringLiteral("Datei nicht lesbar: ") + systemFehler());
        if (n == 0)
            break;
        inhalt.append(puffer, n);
    }
    *da = true;
    return true;
}

// The file: a head line, then one "key=value" line per secret, both
// percent-encoded. Files of earlier versions are INI files of QSettings.
const QByteArray kKopf = QByteArrayLiteral("# Kavrilon-Geheimnisse 2\n");

bool inhaltZerlegen(const QString& ordner, const QByteArray& name, const QByteArray& inhalt,
                    QMap<QString, QString>& werte)
{
    werte.clear();
    if (inhalt.isEmpty())
        return true;
    if (inhalt.startsWith(kKopf)) {
        for (const QByteArray& zeile : inhalt.mid(kKopf.size()).split('\n')) {
            const qsizetype gleich = zeile.indexOf('=');
            if (gleich <= 0)
                continue;
            werte.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.left(gleich))),
                         QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.mid(gleich + 1))));
        }
        return true;
    }
    // An INI file of an earlier version, read once it passed the checks above
    // and rewritten in the new form by the next save.
    QSettings s(ordner + QLatin1Char('/') + QFile::decodeName(name), QSettings::IniFormat);
    for (const QString& k : s.allKeys())
        werte.insert(k, s.value(k).toString());
    return true;
}

QByteArray inhaltBauen(const QMap<QString, QString>& werte)
{
    QByteArray b = kKopf;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        b += it.key().toUtf8().toPercentEncoding() + '=' + it.value().toUtf8().toPercentEncoding() + '\n';
    return b;
}

bool allesSchreiben(int fd, const QByteArray& b)
{
    qsizetype ab = 0;
    while (ab < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + ab, static_cast<size_t>(b.size() - ab));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ab += n;
    }
    return true;
}

// Replaces the file below the opened folder: a new file (0600, never through
// a link) written whole and synced, then renamed over the old one.
bool dateiErsetzen(int ordner, const QByteArray& name, const QByteArray& inhalt)
{
    QByteArray tmp;
    Fd fd;
    for (int versuch = 0; versuch < 20 && !fd; ++versuch) {
        tmp = '.' + name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        fd.fd = ::openat(ordner, tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (!fd && errno != EEXIST)
            break;
    }
    if (!fd)
        return geheimnisScheitern(QStringLiteral("temporäre Datei kann nicht angelegt werden: ") +
                                  systemFehler());
    auto verwerfen = [&](const QString& text) {
        ::unlinkat(ordner, tmp.constData(), 0);
        return geheimnisScheitern(text);
    };
    if (::fchmod(fd.fd, 0600) != 0)
        return verwerfen(QStringLiteral("Rechte nicht setzbar: ") + systemFehler());
    if (!allesSchreiben(fd.fd, inhalt) || ::fsync(fd.fd) != 0)
        return verwerfen(QStringLiteral("Datei nicht schreibbar: ") + systemFehler());
    if (::close(fd.fd) != 0) {
        fd.fd = -1;
        return verwerfen(QStringLiteral("Datei nicht schreibbar: ") + systemFehler());
    }
    fd.fd = -1;
    if (::renameat(ordner, tmp.constData(), ordner, name.constData()) != 0)
        return verwerfen(QStringLiteral("Datei nicht ersetzbar: ") + systemFehler());
    ::fsync(ordner);
    return true;
}

} // namespace

QString GeheimnisFehler()
{
    return geheimnisFehler();
}

QString GeheimnisLesen(const QString& schluessel, bool* vorhanden)
{
    geheimnisFehler().clear();
    if (vorhanden)
        *vorhanden = false;
    const QFileInfo fi(GeheimnisDateiPfad());
    Fd ordner;
    bool fehlt = false;
    if (!ordnerOeffnen(fi.path(), false, ordner, &fehlt)) {
        if (fehlt)
            geheimnisFehler().clear();
        return QString();
    }
    const QByteArray name = QFile::encodeName(fi.fileName());
    QByteArray inhalt;
    bool da = false;
    QMap<QString, QString> werte;
    if (!dateiLesen(ordner.fd, name, inhalt, &da) || !inhaltZerlegen(fi.path(), name, inhalt, werte))
        return QString();
    const auto it = werte.constFind(schluessel);
    if (it == werte.cend())
        return QString();
    if (vorhanden)
        *vorhanden = true;
    return *it;
}

bool GeheimnisSpeichern(const QString& schluessel, const QString& wert)
{
    geheimnisFehler().clear();
    const QFileInfo fi(GeheimnisDateiPfad());
    // The folder is the owner's alone, so the file is never readable by
    // others, not even while it is being replaced.
    Fd ordner;
    if (!ordnerOeffnen(fi.path(), true, ordner))
        return false;
    const QByteArray name = QFile::encodeName(fi.fileName());
    QByteArray inhalt;
    bool da = false;
    QMap<QString, QString> werte;
    if (!dateiLesen(ordner.fd, name, inhalt, &da) || !inhaltZerlegen(fi.path(), name, inhalt, werte))
        return false;
    if (wert.isEmpty())
        werte.remove(schluessel);
    else
        werte.insert(schluessel, wert);
    QByteArray neu = inhaltBauen(werte);
    const bool ok = dateiErsetzen(ordner.fd, name, neu);
    neu.fill('\0');
    inhalt.fill('\0');
    return ok;
}
