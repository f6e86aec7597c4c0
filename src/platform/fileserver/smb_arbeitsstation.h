#pragma once
// The workstations of a real domain, reached from this machine over DCE/RPC
// through the SMB backend's helper process and credentials: local groups
// through SAMR (the computer's BUILTIN domain, then its account domain;
// members by SID), the local Administrator's password through SAMR by RID
// 500, shut down and restart through the remote-shutdown interface. What has
// no remote call (hibernate, standby, lock, log off, deleting profiles) is
// refused as not supported. Every computer name is checked as a host name and
// by the SMB backend's server check before anything is sent.

#include "platform/shell/arbeitsstation.h"

#include <QJsonObject>
#include <memory>

class SmbDateiserver;

class RpcArbeitsstationen : public Arbeitsstationen {
public:
    explicit RpcArbeitsstationen(std::shared_ptr<SmbDateiserver> smb);

    // The computer answers on SMB (port 445) within the reachability timeout.
    bool vorhanden(const QString& rechner) override;
    AktionsErgebnis rechnerPruefen(const QString& rechner) override;
    AktionsErgebnis lokaleGruppePruefen(const QString& rechner, const QString& gruppe) override;
    // Ausschalten and Neustart only; the other modes give 50 (not supported).
    // Exit codes: 0 done, 53 not reachable, 5 access denied, else the
    // computer's error number (-1 when it gave none).
    int herunterfahren(const QString& rechner, const AbschaltAuftrag& auftrag) override;
    AktionsErgebnis lokaleGruppeAufnehmen(const QString& rechner, const QString& gruppe,
                                          const QString& konto) override;
    QStringList lokaleGruppeMitglieder(const QString& rechner, const QString& gruppe) override;
    AktionsErgebnis adminPasswortSetzen(const QString& rechner, const QString& passwort) override;
    AktionsErgebnis profileLoeschen(const QString& rechner, int tage) override;
    QList<LokalesProfil> lokaleProfile(const QString&) override { return {}; }

    // The password of the computer's account with that RID in its account
    // domain (500: the local Administrator, whatever its name).
    AktionsErgebnis kontoPasswortSetzen(const QString& rechner, quint32 rid, const QString& passwort);

    // Exit code of shutdown.exe for modes without a remote call.
    static constexpr int NichtUnterstuetztCode = 50;

private:
    // The helper's answer mapped onto the interface's numbers.
    AktionsErgebnis ergebnis(const QJsonObject& antwort) const;
    QJsonObject anfrage(const QString& op, const QString& rechner, QJsonObject felder = {});

    std::shared_ptr<SmbDateiserver> m_smb;
};
