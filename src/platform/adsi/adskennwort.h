#pragma once
// Stored passwords of the embedded stand-ins: never the password itself, only
// an Argon2id hash in the usual text form ("$argon2id$v=19$m=…,t=…,p=1$salt$hash"),
// which carries the algorithm and its parameters beside each hash. Hashes of
// earlier versions (a salt and iterated SHA-256) still verify and are replaced
// at the next successful logon. Also: private folders and files for the
// embedded stores, which hold these hashes.

#include <QByteArray>
#include <QString>

#include <cstddef>

// The cost of a new hash: passes over memory and memory in bytes.
struct AdsKennwortKosten {
    unsigned long long durchlaeufe = 2;
    std::size_t speicher = std::size_t(19) << 20;
};
// What the program uses: Argon2id with 19 MiB, 2 passes, 1 lane.
AdsKennwortKosten AdsKennwortStandardkosten();
// The cost of new hashes; tests choose cheaper ones. Stored hashes of another
// cost are rehashed at the next successful check.
void AdsKennwortKostenSetzen(const AdsKennwortKosten& kosten);
AdsKennwortKosten AdsKennwortKostenAktuell();

// A new hash of the password with a fresh random salt; empty when it could
// not be computed (no memory).
QByteArray AdsKennwortHashErzeugen(const QString& kennwort);

enum class AdsKennwortPruefung {
    Falsch,
    Richtig,
    // Right, but the stored hash is of an old kind or another cost: the caller
    // stores a new one (AdsKennwortHashErzeugen).
    RichtigErneuern,
};
// Checks the password against a stored hash in constant time. gespeichert is
// a hash of AdsKennwortHashErzeugen, or one of the earlier kind (salt and
// SHA-256 repeated alteRunden times).
AdsKennwortPruefung AdsKennwortPruefen(const QString& kennwort, const QByteArray& gespeichert,
                                       const QByteArray& salz = {}, int alteRunden = 0);

// 16 random bytes from the system's secure source.
QByteArray AdsSalzErzeugen();
// The earlier kind: SHA-256 over salt and password, repeated `runden` times.
QByteArray AdsKennwortHash(const QByteArray& salz, const QString& kennwort, int runden);

// Makes the folder (and its parents) and leaves it with mode 0700; a folder
// of this user that others may read is narrowed. False when it is no real
// folder of this user or the mode cannot be set.
bool AdsPrivatenOrdnerSichern(const QString& ordner);
// Creates the file empty with mode 0600 when missing, narrows an existing
// one (and its SQLite companions "-wal", "-shm", "-journal") to 0600. Never
// through a link. False when that fails.
bool AdsPrivateDateiSichern(const QString& datei);
