#pragma once
// The helper process of the SMB backend: the share service (srvsvc) and the
// security descriptors of files, folders and shares, through Samba's Python
// client bindings, which offer the calls libsmbclient lacks. One process per
// backend, started on first use; requests and answers are JSON lines on its
// standard input and output. The credentials are its first input line.

#include <QHash>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <utility>

struct SmbZugang;

class SmbHilfe {
public:
    explicit SmbHilfe(const SmbZugang& zugang);
    ~SmbHilfe();
    SmbHilfe(const SmbHilfe&) = delete;
    SmbHilfe& operator=(const SmbHilfe&) = delete;

    // The answer to one request: "ok" true, or "ok" false with "text" and,
    // where the server said so, "werr" or "ntstatus"; "nichtErreichbar" when
    // the server does not answer. Restarts the helper once when it died.
    // A request for a server the check refuses is answered here, with
    // "nichtErreichbar" and the reason, and never reaches the helper.
    QJsonObject anfrage(const QJsonObject& anfrage);
    // The server check (empty when the server may receive the credentials);
    // without one every request naming a server is refused.
    void pruefungSetzen(std::function<QString(const QString&)> pruefung) { m_pruefung = std::move(pruefung); }
    // Called with each request before it is sent.
    void vorAnfrageSetzen(std::function<void(const QJsonObject& anfrage)> vor) { m_vor = std::move(vor); }
    // How many objects requests of that kind ("sd_setzen") named (a request
    // for a list counts each entry); "anfragen": how many requests were sent.
    int gezaehlt(const QString& op) const { return m_gezaehlt.value(op); }
    // Round trips by op with their time, in nanoseconds.
    const QHash<QString, std::pair<int, qint64>>& rundreisen() const { return m_rundreisen; }

private:
    bool starten(QString* fehler);
    QJsonObject einmal(const QJsonObject& anfrage, bool* tot);

    QProcess m_p;
    QHash<QString, int> m_gezaehlt;
    QHash<QString, std::pair<int, qint64>> m_rundreisen;
    QByteArray m_zugang; // the first line, kept for a restart
    std::function<QString(const QString&)> m_pruefung;
    std::function<void(const QJsonObject&)> m_vor;
};
