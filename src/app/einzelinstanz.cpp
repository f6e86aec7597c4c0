#include "app/einzelinstanz.h"

#include "app/fenster.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "core/sysinfo.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>
#include <memory>

namespace {

struct Instanz {
    std::unique_ptr<QLockFile> sperre;
    std::unique_ptr<QLocalServer> server;
};

Instanz& instanz()
{
    static Instanz i;
    return i;
}

const QByteArray Vorholen = "vorholen\n";

int gVorgeholt = 0;

// The window the user works in: the last loaded visible window, else any
// visible top-level window.
QWidget* vorderstesFenster()
{
    const QList<QWidget*> geladene = FensterRegister::geladene();
    for (auto it = geladene.crbegin(); it != geladene.crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return w;
    return nullptr;
}

void vorholen()
{
    ++gVorgeholt;
    if (QWidget* w = vorderstesFenster()) {
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

bool laufendeInstanzRufen(const QString& name)
{
    QLocalSocket s;
    s.connectToServer(name);
    if (!s.waitForConnected(2000))
        return false;
    s.write(Vorholen);
    s.waitForBytesWritten(2000);
    s.disconnectFromServer();
    return true;
}

} // namespace

QString EinzelinstanzName()
{
    const QString ordner = QFileInfo(Modul.Programmpfad).canonicalFilePath().isEmpty()
                               ? QDir::cleanPath(Modul.Programmpfad)
                               : QFileInfo(Modul.Programmpfad).canonicalFilePath();
    const QByteArray schluessel = (AngemeldeterUser() + u'|' + ordner).toUtf8();
    return QStringLiteral("Kavrilon2023-") +
           QString::fromLatin1(QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256).toHex().left(24));
}

bool EinzigeInstanzSichern()
{
    Instanz& i = instanz();
    if (i.server)
        return true;
    const QString name = EinzelinstanzName();
    auto sperre = std::make_unique<QLockFile>(QDir::temp().filePath(name + QStringLiteral(".lock")));
    sperre->setStaleLockTime(0); // only a lock of a process that has died is stale
    if (!sperre->tryLock(0)) {
        // Another run holds the folder; it may still be starting: wait a moment.
        for (int versuch = 0; versuch < 10; ++versuch) {
            if (LaufendeInstanzVorholen())
                return false;
            if (sperre->tryLock(300))
                break;
        }
        if (!sperre->isLocked())
            return false;
    }
    // The lock is ours: a socket left by a run that died is removed.
    QLocalServer::removeServer(name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name))
        return true; // runs alone all the same; a later start cannot call it forward
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [srv = server.get()] {
        while (QLocalSocket* s = srv->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                if (s->readAll().contains("vorholen"))
                    vorholen();
            });
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    i.sperre = std::move(sperre);
    i.server = std::move(server);
    return true;
}

bool LaufendeInstanzVorholen()
{
    return laufendeInstanzRufen(EinzelinstanzName());
}

int EinzelinstanzVorgeholt()
{
    return gVorgeholt;
}

void EinzigeInstanzFreigeben()
{
    Instanz& i = instanz();
    if (i.server)
        i.server->close();
    i.server.reset();
    if (i.sperre)
        i.sperre->unlock();
    i.sperre.reset();
}
