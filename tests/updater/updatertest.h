#pragma once
// The updater's test bench: a program folder with the shared settings file
// and secret store pointed into it, and a home of its own on the FTP server
// of the test script (scripts/services/ftp.sh) holding the server folder,
// reached over TLS with the script's test CA.

#include "core/einstellungen.h"
#include "platform/ftp/ftp.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/testsupport.h"
#include "updater/modMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

// Skips the test unless the test script started the FTP server.
#define NUR_MIT_FTP()                                                                                        \
    do {                                                                                                     \
        if (qEnvironmentVariable("KAV_FTP_HOST").isEmpty())                                                  \
            DIENST_FEHLT("FTP-Server nicht gestartet (scripts/services/ftp.sh start, dann ftp.env laden)");  \
        if (qEnvironmentVariable("KAV_FTP_CA").isEmpty())                                                    \
            DIENST_FEHLT("FTP-Server ohne TLS gestartet (scripts/services/ftp.sh stop-alle, dann start)");   \
    } while (false)

class Updatebank {
public:
    Updatebank()
    {
        LdapEinstellungsdateiSetzen(ordner.datei(QStringLiteral("Einstellungen.ini")));
        GeheimnisDateiSetzen(ordner.datei(QStringLiteral("geheim/geheimnisse")));
        QDir().mkpath(ordner.datei(QStringLiteral("Logs")));
        benutzer =
            QStringLiteral("t%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        UpdaterUhrSetzen({});
        FtpZertifikatsstelleSetzen(qEnvironmentVariable("KAV_FTP_CA"));
    }
    ~Updatebank()
    {
        FtpZertifikatsstelleSetzen({});
        UpdaterUhrSetzen({});
        LdapEinstellungsdateiSetzen({});
        GeheimnisDateiSetzen({});
        if (!heim().isEmpty() && !qEnvironmentVariable("KAV_FTP_ROOT").isEmpty())
            QDir(heim()).removeRecursively();
    }

    QString programmordner() const
    {
        QString p = ordner.pfad();
        p.chop(1);
        return p;
    }
    QString programm() const { return ordner.datei(kProgrammdatei); }

    // The main program's two values and the updater's server settings.
    void einrichten(const QString& installiert, const QString& kennwort = {})
    {
        QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
        if (!installiert.isNull())
            s.setValue(QStringLiteral("Version/Versionsnummer"), installiert);
        s.setValue(QStringLiteral("Pfade/Programmverzeichnis"), programmordner());
        s.setValue(QStringLiteral("UpdateFTPHost/Server"), server());
        s.setValue(QStringLiteral("UpdateFTPHost/Benutzer"), benutzer);
        s.sync();
        GeheimnisSpeichern(QStringLiteral("UpdateFTPHost/Passwort"),
                           kennwort.isNull() ? qEnvironmentVariable("KAV_FTP_PASSWORD") : kennwort);
    }

    static QString server()
    {
        return qEnvironmentVariable("KAV_FTP_HOST") + u':' + qEnvironmentVariable("KAV_FTP_PORT");
    }
    QString heim() const { return qEnvironmentVariable("KAV_FTP_ROOT") + u'/' + benutzer; }
    QString serverordner() const { return heim() + QStringLiteral("/html/updates"); }

    void serverDatei(const QString& name, const QByteArray& inhalt) const
    {
        QDir().mkpath(serverordner());
        QFile f(serverordner() + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    // The server folder of a release: version file, program file and checksum.
    void veroeffentlichen(const QString& version, const QByteArray& programm) const
    {
        serverDatei(kVersionsdatei, QStringLiteral("Kavrilon 2023 Schuljahresupdate\r\n%1\r\n15.08.2026\r\n")
                                        .arg(version)
                                        .toLatin1());
        serverDatei(kProgrammdatei, programm);
        serverDatei(kPruefsummendatei,
                    QCryptographicHash::hash(programm, QCryptographicHash::Sha256).toHex() + "  " +
                        kProgrammdatei.toLatin1() + "\n");
    }

    void marke(const QString& name) const { serverDatei(QStringLiteral("../../") + name, {}); }

    // The installed program: a script that records its start.
    void programmAnlegen(const QByteArray& inhalt = {}) const
    {
        const QByteArray text =
            inhalt.isNull() ? QByteArray("#!/bin/sh\necho gestartet > \"$(dirname \"$0\")/gestartet.txt\"\n")
                            : inhalt;
        QFile f(programm());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        QFile::setPermissions(programm(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup);
    }

    // The files of the program folder, hidden ones included, without the
    // bench's own (settings, secrets, logs).
    QStringList dateien() const
    {
        QStringList l = QDir(programmordner()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        l.removeAll(QStringLiteral("Einstellungen.ini"));
        return l;
    }

    QString log() const
    {
        QFile f(ordner.datei(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    TestProgrammordner ordner;
    QString benutzer;
};
