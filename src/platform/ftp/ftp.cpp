/*
 * Runs FTP sessions over one libcurl handle per client. The setters just store values in the
 * shared state. The network steps check that state with serverPruefen(), build the options anew
 * with optionen(), run the handle with ausfuehren() and leave code, text and reason behind for the
 * getters. The handle keeps its connection between steps, so separate calls act as one session:
 * set the server, connect, ask for the log-in, change the folder, then prepare or download a file
 * in it. During a download libcurl calls schreiben() and fortschritt(), which receive the state as
 * their user pointer.
 */
#include "platform/ftp/ftp.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <curl/curl.h>

namespace {

// One row per libcurl code. The search takes the first match, so a second row for the same code
// would have no effect.
struct Eintrag {
    CURLcode code;
    FtpPhase phase;
    int grund;
};

// libcurl's results: in which step they arise and which connection failure
// reason they give. Codes not listed belong to the step that ran, reason 0.
const Eintrag kTabelle[] = {
    {CURLE_URL_MALFORMAT, FtpPhase::Verbinden, 1},
    {CURLE_COULDNT_RESOLVE_HOST, FtpPhase::Verbinden, 2},
    {CURLE_COULDNT_RESOLVE_PROXY, FtpPhase::Verbinden, 2},
    {CURLE_OPERATION_TIMEDOUT, FtpPhase::Verbinden, 6},
    {CURLE_COULDNT_CONNECT, FtpPhase::Verbinden, 7},
    {CURLE_PROXY, FtpPhase::Verbinden, 7},
    {CURLE_WEIRD_SERVER_REPLY, FtpPhase::Verbinden, 7},
    {CURLE_GOT_NOTHING, FtpPhase::Verbinden, 7},
    {CURLE_RECV_ERROR, FtpPhase::Verbinden, 7},
    {CURLE_SEND_ERROR, FtpPhase::Verbinden, 7},
    {CURLE_ABORTED_BY_CALLBACK, FtpPhase::Verbinden, 4},
    {CURLE_OUT_OF_MEMORY, FtpPhase::Verbinden, 5},
    {CURLE_FAILED_INIT, FtpPhase::Verbinden, 5},
    {CURLE_SSL_ENGINE_INITFAILED, FtpPhase::Verbinden, 100},
    {CURLE_SSL_CERTPROBLEM, FtpPhase::Verbinden, 101},
    {CURLE_SSL_CACERT_BADFILE, FtpPhase::Verbinden, 101},
    {CURLE_SSL_CONNECT_ERROR, FtpPhase::Verbinden, 103},
    {CURLE_PEER_FAILED_VERIFICATION, FtpPhase::Verbinden, 104},
    {CURLE_USE_SSL_FAILED, FtpPhase::Verbinden, 103},
    {CURLE_LOGIN_DENIED, FtpPhase::Anmelden, 0},
};

// The numbers are kept as text, so the search compares strings. The list may hold reasons that
// kTabelle does not give, such as 3 or 300.
const char* kGruende[][2] = {
    {"1", "empty hostname"},
    {"2", "DNS lookup failed"},
    {"3", "DNS timeout"},
    {"4", "Aborted by application"},
    {"5", "Internal failure"},
    {"6", "Connect Timed Out"},
    {"7", "Connect Rejected (or failed for some other reason)"},
    {"100", "SSL Internal schannel error"},
    {"101", "SSL Failed to create credentials"},
    {"102", "SSL Failed to send initial message to proxy"},
    {"103", "SSL Handshake failed"},
    {"104", "SSL Failed to obtain remote certificate"},
    {"300", "SSL asynch op in progress"},
    {"301", "SSL login failure"},
};

// Host names and addresses only: a scheme, a path or log-in data in the field
// would change what libcurl connects to.
bool hostGueltig(const QString& host)
{
    // Matches a bracketed address such as "[::1]" or a plain name. A colon outside brackets fails:
    // "proxy:1080" is refused here, since a proxy's port is passed separately.
    static const QRegularExpression muster(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9._-]+)$)"));
    return muster.match(host).hasMatch();
}

// A smaller return value would tell libcurl that writing failed and end the transfer, so the full
// amount is reported as taken.
size_t verwerfen(char*, size_t groesse, size_t anzahl, void*)
{
    return groesse * anzahl;
}

// One value for the whole process, created at first use. optionen() reads it at each step, so a
// new file counts from the next step on, for existing clients too.
QString& zertifikatsstelle()
{
    static QString datei;
    return datei;
}

void curlEinmalStarten()
{
    // The initialisation of a local static runs once, even when several threads create their first
    // client together. The result is not evaluated here; a client left without a handle is
    // reported by serverPruefen().
    static const bool bereit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)bereit;
}

} // namespace

// CURLE_LOGIN_DENIED gives Anmelden with reason 0. CURLE_OPERATION_TIMEDOUT gives Verbinden with
// reason 6, even if the time ran out in the middle of a transfer.
FtpEinordnung FtpErgebnisEinordnen(int curlCode)
{
    for (const Eintrag& e : kTabelle)
        if (e.code == curlCode)
            return {e.phase, e.grund};
    // The defaults of the struct: phase Schritt, reason 0. CURLE_OK ends here as well.
    return {};
}

void FtpZertifikatsstelleSetzen(const QString& pemDatei)
{
    zertifikatsstelle() = pemDatei;
}

// 104 becomes "104" and finds its row; 0, the value for "no reason", finds none and gives an empty
// text.
QString FtpGrundText(int grund)
{
    const QString n = QString::number(grund);
    for (const auto& g : kGruende)
        if (n == QLatin1String(g[0]))
            return QString::fromLatin1(g[1]);
    return {};
}

// What a client keeps between calls: settings, folder, the outcome of the last step and the target
// of a running download. It lives on the heap at a fixed address, which libcurl needs because it
// holds pointers to it and to puffer.
struct FtpKlient::Zustand {
    // Owned here; null when libcurl could not create a handle.
    CURL* h = nullptr;
    QString host;
    int port = 21;
    bool serverGueltig = false;
    bool unverschluesselt = false;
    QString benutzer, kennwort;
    enum class Proxy { Keiner, Socks5, Http } proxy = Proxy::Keiner;
    QString proxyHost, proxyBenutzer, proxyKennwort;
    int proxyPort = 0;
    QString ordner;
    qint64 groesse = -1;
    int code = CURLE_OK;
    QString fehler;
    int grund = 0;
    // Set by verbinden() for a refused log-in, so that anmelden() can answer without asking the
    // server again.
    bool anmeldungAbgelehnt = false;
    // True while curl_easy_perform() runs. trennen(), called from the progress handler, must not
    // destroy the handle then.
    bool imTransfer = false;
    bool abbrechen = false;
    // -1 lies outside 0 to 100, so the first percentage is reported even when it is 0.
    int letzterProzent = -1;
    std::function<void(int)> fortschritt;
    // Target of a download.
    QFile* datei = nullptr;
    // Not owned. During a download either this or datei is set; afterwards both are null again,
    // because their targets belong to the call or its caller.
    QByteArray* speicher = nullptr;
    qint64 grenze = 0;
    char puffer[CURL_ERROR_SIZE] = {};

    // Destroying the handle closes its connection, so the next step connects and logs in again.
    void neu()
    {
        if (h)
            curl_easy_cleanup(h);
        h = curl_easy_init();
    }

    QByteArray adresse(const QString& datei = {}) const
    {
        QUrl u;
        u.setScheme(QStringLiteral("ftp"));
        // QUrl adds the brackets of an IPv6 address itself: "[::1]" is passed as "::1".
        u.setHost(host.startsWith(u'[') ? host.mid(1, host.size() - 2) : host);
        u.setPort(port);
        QString pfad = QStringLiteral("/") + ordner;
        // The final slash makes libcurl treat the path as a folder; without it the last part would
        // be taken for a file.
        if (!pfad.endsWith(u'/'))
            pfad += u'/';
        u.setPath(pfad + datei);
        return u.toEncoded();
    }

    // Sets every option afresh on the kept handle (its connection stays).
    void optionen(const QByteArray& url)
    {
        // The reset clears what an earlier step set, such as NOBODY or the download callbacks, but
        // keeps open connections. Options for a single step must therefore be set after this
        // function.
        curl_easy_reset(h);
        // An empty buffer after the run tells ergebnis() that libcurl gave no details, so no text
        // of an earlier failure is shown.
        puffer[0] = 0;
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, puffer);
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
        // Keeps libcurl from using signals for timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
        // Less than 1 byte per second for 60 seconds ends the step with a timeout. There is no
        // limit on the total time, so a large file may take as long as it needs while data flow.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
        // TLS for the commands and the data; without the explicit setting a
        // server that refuses AUTH TLS ends the connection before USER.
        curl_easy_setopt(h, CURLOPT_USE_SSL,
                         static_cast<long>(unverschluesselt ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!zertifikatsstelle().isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(zertifikatsstelle()).constData());
        curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
        // libcurl copies string options, so the temporary byte arrays may vanish at the end of
        // each statement.
        curl_easy_setopt(h, CURLOPT_USERNAME, benutzer.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, kennwort.toUtf8().constData());
        // Nothing goes to standard output (libcurl's default for headers and bodies).
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, verwerfen);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, verwerfen);
        if (proxy != Proxy::Keiner) {
            curl_easy_setopt(h, CURLOPT_PROXY, proxyHost.toUtf8().constData());
            curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(proxyPort));
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyBenutzer.toUtf8().constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyKennwort.toUtf8().constData());
            if (proxy == Proxy::Socks5) {
                // The HOSTNAME variant lets the proxy resolve the server's name, so the name need
                // not be known to the local DNS.
                curl_easy_setopt(h, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_SOCKS5_HOSTNAME));
            } else {
                curl_easy_setopt(h, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
                // Without the tunnel libcurl would ask the HTTP proxy to fetch the FTP address
                // itself, instead of speaking FTP with the server through it.
                curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
                curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
            }
        } else {
            curl_easy_setopt(h, CURLOPT_PROXY, "");
        }
    }

    QString ohneGeheimnisse(QString text) const
    {
        // Empty values are skipped: replacing an empty string would put "***" between all
        // characters of the text.
        for (const QString& g : {kennwort, proxyKennwort})
            if (!g.isEmpty())
                text.replace(g, QStringLiteral("***"));
        return text;
    }

    // Runs the handle and records the result; true on success.
    bool ausfuehren()
    {
        imTransfer = true;
        const CURLcode c = curl_easy_perform(h);
        imTransfer = false;
        return ergebnis(c);
    }

    // Takes over the outcome of a run. Success also clears the text and reason of an earlier
    // failure.
    bool ergebnis(int c)
    {
        code = c;
        if (c == CURLE_OK) {
            fehler.clear();
            grund = 0;
            return true;
        }
        // The buffer holds the details of this run, such as the server's answer; the general text
        // for the code is the substitute.
        QString text =
            puffer[0] ? QString::fromUtf8(puffer) : QString::fromUtf8(curl_easy_strerror(CURLcode(c)));
        if (c == CURLE_USE_SSL_FAILED)
            text = QStringLiteral("Der Server bietet keine verschlüsselte Verbindung an (AUTH TLS abgelehnt); "
                                  "Benutzer und Passwort wurden nicht gesendet (") +
                   text.trimmed() + u')';
        fehler = ohneGeheimnisse(text.trimmed());
        grund = FtpErgebnisEinordnen(c).grund;
        return false;
    }

    // Records a failure found without libcurl, but with one of its codes, so letzterCode() keeps a
    // single number range. The constant false lets checks return the call directly.
    bool eigenerFehler(int c, int g, const QString& text)
    {
        code = c;
        grund = g;
        fehler = text;
        return false;
    }

    // A step after the log-in: a server or host left unusable ends it before libcurl.
    bool serverPruefen()
    {
        // Comes before the validity test: an empty name is invalid too and would otherwise be
        // reported with reason 2 instead of 1.
        if (host.isEmpty())
            return eigenerFehler(CURLE_URL_MALFORMAT, 1, QStringLiteral("empty hostname"));
        if (!serverGueltig)
            return eigenerFehler(CURLE_COULDNT_RESOLVE_HOST, 2,
                                 QStringLiteral("Ungültiger Servername: ") + host);
        if (proxy != Proxy::Keiner && !hostGueltig(proxyHost))
            return eigenerFehler(CURLE_COULDNT_RESOLVE_PROXY, 2,
                                 QStringLiteral("Ungültiger Proxyname: ") + proxyHost);
        if (!h)
            return eigenerFehler(CURLE_FAILED_INIT, 5, QStringLiteral("FTP-Client nicht verfügbar"));
        return true;
    }
};

namespace {

// Returning less than was offered makes libcurl end the transfer with CURLE_WRITE_ERROR.
size_t schreiben(char* daten, size_t groesse, size_t anzahl, void* nutzer)
{
    auto* z = static_cast<FtpKlient::Zustand*>(nutzer);
    const qint64 n = qint64(groesse * anzahl);
    if (z->datei)
        return z->datei->write(daten, n) == n ? size_t(n) : 0;
    if (z->speicher) {
        // With a limit of 100 and 90 bytes held, a block of 10 still fits and one of 11 ends the
        // download. Blocks taken before stay in the array.
        if (z->speicher->size() + n > z->grenze)
            return 0;
        z->speicher->append(daten, n);
        return size_t(n);
    }
    return size_t(n);
}

int fortschritt(void* nutzer, curl_off_t gesamt, curl_off_t jetzt, curl_off_t, curl_off_t)
{
    auto* z = static_cast<FtpKlient::Zustand*>(nutzer);
    // A value other than 0 ends the transfer with CURLE_ABORTED_BY_CALLBACK, which the table turns
    // into reason 4.
    if (z->abbrechen)
        return 1;
    // The total is 0 as long as libcurl does not know the size; no percentage is reported then.
    if (gesamt > 0 && z->fortschritt) {
        // Whole numbers, rounded down: 1500 of 4000 bytes give 37. The handler runs again only
        // when this number changes.
        const int prozent = int(std::clamp<curl_off_t>(jetzt * 100 / gesamt, 0, 100));
        if (prozent != z->letzterProzent) {
            z->letzterProzent = prozent;
            z->fortschritt(prozent);
        }
    }
    // The handler may have asked for the end (the cancel button).
    return z->abbrechen ? 1 : 0;
}

} // namespace

FtpKlient::FtpKlient() : z(std::make_unique<Zustand>())
{
    // The global start has to come before the first handle.
    curlEinmalStarten();
    z->h = curl_easy_init();
}

FtpKlient::~FtpKlient()
{
    if (z->h)
        curl_easy_cleanup(z->h);
}

void FtpKlient::serverSetzen(const QString& server, const QString& benutzer, const QString& kennwort)
{
    // "host:2121" gives the name and port 2121. "host:70000" fits the pattern but not the port
    // range and leaves serverGueltig false.
    static const QRegularExpression muster(
        QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9._-]+)(?::(\d{1,5}))?$)"));
    const QString s = server.trimmed();
    const auto m = muster.match(s);
    z->serverGueltig = m.hasMatch() && (m.captured(2).isEmpty() || m.captured(2).toInt() <= 65535);
    // An input that does not match is kept as it is, so that serverPruefen() can show it in its
    // message.
    z->host = m.hasMatch() ? m.captured(1) : s;
    z->port = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 21;
    z->benutzer = benutzer;
    z->kennwort = kennwort;
}

void FtpKlient::socks5ProxySetzen(const QString& host, int port, const QString& benutzer,
                                  const QString& kennwort)
{
    z->proxy = Zustand::Proxy::Socks5;
    z->proxyHost = host;
    z->proxyPort = port;
    z->proxyBenutzer = benutzer;
    z->proxyKennwort = kennwort;
}

void FtpKlient::httpProxySetzen(const QString& host, int port, const QString& benutzer,
                                const QString& kennwort)
{
    // Fills the fields both kinds share, but also selects SOCKS5; the kind must be set after it.
    socks5ProxySetzen(host, port, benutzer, kennwort);
    z->proxy = Zustand::Proxy::Http;
}

void FtpKlient::keinProxy()
{
    z->proxy = Zustand::Proxy::Keiner;
}

void FtpKlient::unverschluesseltErlauben(bool erlaubt)
{
    z->unverschluesselt = erlaubt;
}

bool FtpKlient::unverschluesseltErlaubt() const
{
    return z->unverschluesselt;
}

int FtpKlient::proxyAbfrage()
{
    if (z->proxy != Zustand::Proxy::Http || !z->serverPruefen())
        return 0;
    // A kept connection would bring no new answer from the proxy, so the question starts on a
    // fresh handle.
    z->neu();
    z->optionen(z->adresse());
    curl_easy_setopt(z->h, CURLOPT_CONNECT_ONLY, 1L);
    z->ausfuehren();
    // Read even when the run failed, because a refusal such as 407 is a failed run with an answer
    // code.
    long antwort = 0;
    curl_easy_getinfo(z->h, CURLINFO_HTTP_CONNECTCODE, &antwort);
    // The tunnel of the question is not used further.
    z->neu();
    return int(antwort);
}

int FtpKlient::verbinden()
{
    z->anmeldungAbgelehnt = false;
    z->ordner.clear();
    if (!z->serverPruefen())
        return 0;
    z->optionen(z->adresse());
    // Connects and logs in without fetching a listing.
    curl_easy_setopt(z->h, CURLOPT_NOBODY, 1L);
    if (z->ausfuehren())
        return 1;
    // The server did answer, so the connection counts as made; code and text of the refusal stay
    // for the getters.
    if (FtpErgebnisEinordnen(z->code).phase == FtpPhase::Anmelden) {
        z->anmeldungAbgelehnt = true;
        return 1;
    }
    return 0;
}

// Sends nothing: libcurl has already logged in during verbinden(). It looks at the result of the
// last step, so it belongs directly after that call.
int FtpKlient::anmelden()
{
    if (z->anmeldungAbgelehnt)
        return 0;
    return z->code == CURLE_OK ? 1 : 0;
}

int FtpKlient::ordnerWechseln(const QString& ordner)
{
    if (!z->serverPruefen())
        return 0;
    z->ordner = ordner;
    z->optionen(z->adresse());
    curl_easy_setopt(z->h, CURLOPT_NOBODY, 1L);
    return z->ausfuehren() ? 1 : 0;
}

int FtpKlient::uebertragungVorbereiten(const QString& datei)
{
    // Reset first, so a failed step does not leave the size of the previous file.
    z->groesse = -1;
    if (!z->serverPruefen())
        return 0;
    z->optionen(z->adresse(datei));
    // For a file this makes libcurl ask the size without transferring the content.
    curl_easy_setopt(z->h, CURLOPT_NOBODY, 1L);
    if (!z->ausfuehren())
        return 0;
    curl_off_t n = -1;
    curl_easy_getinfo(z->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &n);
    z->groesse = n;
    // The run itself may succeed without a size; that is turned into a failure here.
    if (n < 0) {
        z->eigenerFehler(CURLE_REMOTE_FILE_NOT_FOUND, 0, QStringLiteral("Größe unbekannt: ") + datei);
        return 0;
    }
    return 1;
}

qint64 FtpKlient::dateigroesse() const
{
    return z->groesse;
}

namespace {

// To be called after optionen(), whose reset would drop these settings. A cancel request from an
// earlier download is cleared as well.
void transferOptionen(FtpKlient::Zustand& z)
{
    curl_easy_setopt(z.h, CURLOPT_WRITEFUNCTION, schreiben);
    curl_easy_setopt(z.h, CURLOPT_WRITEDATA, &z);
    // libcurl calls the progress function only with this switch at 0.
    curl_easy_setopt(z.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(z.h, CURLOPT_XFERINFOFUNCTION, fortschritt);
    curl_easy_setopt(z.h, CURLOPT_XFERINFODATA, &z);
    z.abbrechen = false;
    z.letzterProzent = -1;
}

} // namespace

int FtpKlient::herunterladen(const QString& datei, const QString& lokal)
{
    if (!z->serverPruefen())
        return 0;
    QFile f(lokal);
    // Opened before the transfer, so an unwritable path costs no download. An existing file is
    // emptied here, even if the download fails later.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        z->eigenerFehler(CURLE_WRITE_ERROR, 0, QStringLiteral("Datei nicht beschreibbar: ") + lokal);
        return 0;
    }
    z->optionen(z->adresse(datei));
    transferOptionen(*z);
    z->datei = &f;
    const bool ok = z->ausfuehren();
    z->datei = nullptr;
    // QFile buffers its writes, so a full disk may show only now; the failure then replaces the
    // result of the transfer.
    if (!f.flush()) {
        z->eigenerFehler(CURLE_WRITE_ERROR, 0, QStringLiteral("Datei nicht beschreibbar: ") + lokal);
        return 0;
    }
    f.close();
    return ok ? 1 : 0;
}

int FtpKlient::herunterladen(const QString& datei, QByteArray& inhalt, qint64 grenze)
{
    inhalt.clear();
    if (!z->serverPruefen())
        return 0;
    z->optionen(z->adresse(datei));
    transferOptionen(*z);
    z->speicher = &inhalt;
    z->grenze = grenze;
    const bool ok = z->ausfuehren();
    // The array belongs to the caller, so the pointer must not outlive the call.
    z->speicher = nullptr;
    return ok ? 1 : 0;
}

int FtpKlient::trennen()
{
    // Reached from the progress handler: the request is just noted, and fortschritt() ends the
    // transfer when the handler returns.
    if (z->imTransfer) {
        z->abbrechen = true;
        return 1;
    }
    z->neu();
    return 1;
}

QString FtpKlient::letzterFehler() const
{
    return z->fehler;
}

int FtpKlient::verbindungsFehlergrund() const
{
    return z->grund;
}

int FtpKlient::letzterCode() const
{
    return z->code;
}

void FtpKlient::fortschrittSetzen(std::function<void(int)> handler)
{
    // An empty function switches the reports off; fortschritt() tests for it.
    z->fortschritt = std::move(handler);
}
