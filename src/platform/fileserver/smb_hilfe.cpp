/*
 * Keeps one Python child process and exchanges JSON lines with it, blocking the caller until the
 * answer arrives. anfrage checks the server, counts and times the request and passes it to einmal,
 * which starts the process if none is running. Each start writes the credentials line ahead of any
 * request. If the process dies or stays silent, anfrage tries once more with a new one.
 */
#include "platform/fileserver/smb_hilfe.h"

#include "platform/fileserver/smb.h"
#include "smb_hilfe_py.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>

namespace {
// Samba's Python bindings belong to the system's Python.
const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kStartMs = 30000;
// Limits each wait for more output, not the whole request; with the second attempt a silent helper
// can hold the caller for about four minutes.
constexpr int kAntwortMs = 120000;

QJsonObject fehler(const QString& text)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("text"), text}};
}
} // namespace

SmbHilfe::SmbHilfe(const SmbZugang& zugang)
{
    // Compact JSON escapes line breaks inside values, so the credentials stay on one line.
    m_zugang = QJsonDocument(QJsonObject{{QStringLiteral("benutzer"), zugang.benutzer},
                                         {QStringLiteral("domaene"), zugang.domaene},
                                         {QStringLiteral("kennwort"), zugang.kennwort}})
                   .toJson(QJsonDocument::Compact) +
               '\n';
}

SmbHilfe::~SmbHilfe()
{
    m_zugang.fill('\0');
    if (m_p.state() != QProcess::NotRunning) {
        // Closing its input lets the helper see the end of its requests and exit by itself; kill
        // follows only after two seconds.
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(2000)) {
            m_p.kill();
            m_p.waitForFinished(2000);
        }
    }
}

bool SmbHilfe::starten(QString* text)
{
    m_p.setProgram(kPython);
    // The script text is no secret; the credentials follow on standard input.
    m_p.setArguments({QStringLiteral("-c"), QString::fromUtf8(kSmbHilfeSkript)});
    // Answers are read line by line from standard output, so error output must stay out of it.
    m_p.setProcessChannelMode(QProcess::SeparateChannels);
    m_p.setStandardErrorFile(QProcess::nullDevice());
    m_p.start();
    if (!m_p.waitForStarted(kStartMs)) {
        *text = QStringLiteral("Das SMB-Hilfsprogramm startet nicht (%1): %2").arg(kPython, m_p.errorString());
        return false;
    }
    m_p.write(m_zugang);
    return true;
}

// tot is set only when the process ended or gave no answer in time. A failed start or an
// unreadable answer leaves it false and is not retried.
QJsonObject SmbHilfe::einmal(const QJsonObject& anfrage, bool* tot)
{
    *tot = false;
    if (m_p.state() == QProcess::NotRunning) {
        QString text;
        if (!starten(&text))
            return fehler(text);
    }
    m_p.write(QJsonDocument(anfrage).toJson(QJsonDocument::Compact) + '\n');
    // Output can arrive in pieces, so waiting goes on until a whole line is buffered.
    while (!m_p.canReadLine()) {
        if (m_p.state() == QProcess::NotRunning || !m_p.waitForReadyRead(kAntwortMs)) {
            *tot = true;
            // Leaves the state at NotRunning so the next call starts afresh, and keeps a late
            // answer from being taken for the next request's.
            m_p.kill();
            m_p.waitForFinished(2000);
            return fehler(QStringLiteral("Das SMB-Hilfsprogramm antwortet nicht (python3-samba installiert?)"));
        }
    }
    const QJsonDocument antwort = QJsonDocument::fromJson(m_p.readLine());
    if (!antwort.isObject())
        return fehler(QStringLiteral("Unlesbare Antwort des SMB-Hilfsprogramms"));
    return antwort.object();
}

QJsonObject SmbHilfe::anfrage(const QJsonObject& anfrage)
{
    const QString server = anfrage.value(QStringLiteral("server")).toString();
    const QString abgelehnt = !m_pruefung ? SmbServerAbgelehntText(server) : m_pruefung(server);
    // Returns before the hook and the counters, so a refused request appears in neither.
    if (!abgelehnt.isEmpty()) {
        QJsonObject a = fehler(abgelehnt);
        a.insert(QStringLiteral("nichtErreichbar"), true);
        return a;
    }
    // A list request counts its objects; every request counts once more
    // under "anfragen".
    const QString op = anfrage.value(QStringLiteral("op")).toString();
    if (m_vor)
        m_vor(anfrage);
    const QJsonValue liste = anfrage.contains(QStringLiteral("pfade")) ? anfrage.value(QStringLiteral("pfade"))
                                                                        : anfrage.value(QStringLiteral("eintraege"));
    // Three entries under pfade add 3 to the op but 1 to anfragen; an empty list adds 0 to the op.
    m_gezaehlt[op] += liste.isArray() ? int(liste.toArray().size()) : 1;
    ++m_gezaehlt[QStringLiteral("anfragen")];
    QElapsedTimer uhr;
    uhr.start();
    bool tot = false;
    QJsonObject antwort = einmal(anfrage, &tot);
    if (tot)
        antwort = einmal(anfrage, &tot);
    // A retried request counts as one round trip with the time of both attempts. Finish with r
    // before the next lookup, as inserting a key may rehash the table and invalidate the
    // reference.
    auto& r = m_rundreisen[op];
    ++r.first;
    r.second += uhr.nsecsElapsed();
    // The full listings of the server's shares the request cost the helper.
    m_rundreisen[QStringLiteral("auflistungen")].first += antwort.value(QStringLiteral("auflistungen")).toInt();
    return antwort;
}
