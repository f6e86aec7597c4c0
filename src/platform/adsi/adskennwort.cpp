#include "platform/adsi/adskennwort.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool natriumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

AdsKennwortKosten& kosten()
{
    static AdsKennwortKosten k = AdsKennwortStandardkosten();
    return k;
}

const QByteArray kArgon2id = QByteArrayLiteral("$argon2id$");

// The password's bytes, wiped when the object ends.
struct Klartext {
    QByteArray b;
    explicit Klartext(const QString& s) : b(s.toUtf8()) {}
    ~Klartext() { sodium_memzero(b.data(), static_cast<size_t>(b.size())); }
};

} // namespace

AdsKennwortKosten AdsKennwortStandardkosten()
{
    return {};
}

void AdsKennwortKostenSetzen(const AdsKennwortKosten& k)
{
    kosten() = k;
}

AdsKennwortKosten AdsKennwortKostenAktuell()
{
    return kosten();
}

QByteArray AdsKennwortHashErzeugen(const QString& kennwort)
{
    if (!natriumBereit())
        return {};
    const Klartext k(kennwort);
    char aus[crypto_pwhash_STRBYTES];
    const AdsKennwortKosten c = kosten();
    if (crypto_pwhash_str_alg(aus, k.b.constData(), static_cast<unsigned long long>(k.b.size()),
                              c.durchlaeufe, c.speicher, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QByteArray(aus);
}

AdsKennwortPruefung AdsKennwortPruefen(const QString& kennwort, const QByteArray& gespeichert,
                                       const QByteArray& salz, int alteRunden)
{
    if (!natriumBereit())
        return AdsKennwortPruefung::Falsch;
    const Klartext k(kennwort);
    if (gespeichert.startsWith(kArgon2id)) {
        const QByteArray s = gespeichert; // NUL-terminated copy
        if (crypto_pwhash_str_verify(s.constData(), k.b.constData(),
                                     static_cast<unsigned long long>(k.b.size())) != 0)
            return AdsKennwortPruefung::Falsch;
        const AdsKennwortKosten c = kosten();
        return crypto_pwhash_str_needs_rehash(s.constData(), c.durchlaeufe, c.speicher) != 0
                   ? AdsKennwortPruefung::RichtigErneuern
                   : AdsKennwortPruefung::Richtig;
    }
    // The earlier kind: salt and a SHA-256 digest.
    if (alteRunden <= 0 || salz.isEmpty() || gespeichert.size() != 32)
        return AdsKennwortPruefung::Falsch;
    QByteArray h = AdsKennwortHash(salz, kennwort, alteRunden);
    const bool gleich = sodium_memcmp(h.constData(), gespeichert.constData(), 32) == 0;
    sodium_memzero(h.data(), static_cast<size_t>(h.size()));
    return gleich ? AdsKennwortPruefung::RichtigErneuern : AdsKennwortPruefung::Falsch;
}

QByteArray AdsSalzErzeugen()
{
    QByteArray salz(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salz.data()), 4);
    return salz;
}

QByteArray AdsKennwortHash(const QByteArray& salz, const QString& kennwort, int runden)
{
    QByteArray h = salz + kennwort.toUtf8();
    for (int i = 0; i < runden; ++i)
        h = QCryptographicHash::hash(salz + h, QCryptographicHash::Sha256);
    return h;
}

bool AdsPrivatenOrdnerSichern(const QString& ordner)
{
    const QString pfad = QDir(ordner).absolutePath();
    const QByteArray n = QFile::encodeName(pfad);
    if (!QDir().mkpath(QFileInfo(pfad).path()))
        return false;
    if (::mkdir(n.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 07777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

bool AdsPrivateDateiSichern(const QString& datei)
{
    const QByteArray n = QFile::encodeName(datei);
    auto sichern = [](const QByteArray& pfad, bool anlegen) {
        const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (anlegen ? O_CREAT : 0);
        const int fd = ::open(pfad.constData(), flags, 0600);
        if (fd < 0)
            return !anlegen && errno == ENOENT;
        struct stat st {};
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
        if (ok && (st.st_mode & 07777) != 0600)
            ok = ::fchmod(fd, 0600) == 0;
        ::close(fd);
        return ok;
    };
    bool ok = sichern(n, true);
    for (const char* anhang : {"-wal", "-shm", "-journal"})
        ok = sichern(n + anhang, false) && ok;
    return ok;
}
