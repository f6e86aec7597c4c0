#pragma once
// What the benchmarks that measure against the test script's Samba DC share:
// the account's password from the environment for the connection, and raw
// batches of folder, rights and share calls through Samba's Python bindings,
// the reference for a run's folder part.

#include "core/state.h"
#include "platform/fileserver/smb.h"
#include "platform/ldap/ldapeinstellung.h"

#include "benchumgebung.h"

#include <QJsonObject>

// The password of the test script's account (KAV_LDAP_PASSWORD).
class UmgebungsKennwort : public LdapKennwortAbfrage {
public:
    bool abfragen(const QString&, const QString&, const QString&, QString& kennwort) override
    {
        kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
        return true;
    }
};

// The start of every batch: reads the job (one JSON line) into `a`, connects
// to the server `a["server"]` (`srv`: its share service, `conn`: its drive
// share D$, `laufwerk`: that share's folder) and defines `freigabe(name,
// ordner, text)` (a share for a folder below D$ with Everyone's access) and
// `rechte(ordner, sid)` (the folder's access list: the SID, the system and
// the administrators, protected), `sd_json(pfad, sid)` (an object's
// descriptor as JSON, the SID written "*") and `sd_setzen(pfad, j, sid)`
// (such a descriptor set, "*" read as the SID).
inline const char* const SmbStapelVorspann = R"PY(
from samba.dcerpc import security, srvsvc
from samba.samba3 import libsmb_samba_internal as libsmb
srv = srvsvc.srvsvc("ncacn_np:%s" % s, lp, creds)
conn = libsmb.Conn(s, "D$", lp, creds)
laufwerk = srv.NetShareGetInfo(unc, "D$", 2).path.rstrip("\\")
jeder = security.sec_desc_buf()
jeder.sd = security.descriptor.from_sddl("D:(A;;FA;;;WD)", security.dom_sid(a["domsid"]))
def freigabe(name, ordner, text):
    i = srvsvc.NetShareInfo502()
    i.name = name
    i.type = 0
    i.comment = text
    i.path = laufwerk + "\\" + ordner
    i.max_users = 0xFFFFFFFF
    i.permissions = 0
    i.current_users = 0
    i.password = None
    i.sd_buf = jeder
    srv.NetShareAdd(unc, 502, i, None)
def rechte(ordner, sid):
    sd = security.descriptor.from_sddl("D:PAI(A;OICI;FA;;;%s)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)" % sid,
                                       security.dom_sid(a["domsid"]))
    f = conn.create(ordner, DesiredAccess=security.SEC_STD_READ_CONTROL | security.SEC_STD_WRITE_DAC,
                    ShareAccess=7, CreateDisposition=1, CreateOptions=1)
    conn.set_sd(f, sd, security.SECINFO_DACL | security.SECINFO_PROTECTED_DACL)
    conn.close(f)
def sd_json(pfad, sid):
    f = conn.create(pfad, DesiredAccess=security.SEC_STD_READ_CONTROL, ShareAccess=7, CreateDisposition=1,
                    CreateOptions=0)
    try:
        sd = conn.get_sd(f, security.SECINFO_OWNER | security.SECINFO_GROUP | security.SECINFO_DACL)
    finally:
        conn.close(f)
    return {"besitzer": str(sd.owner_sid), "gruppe": str(sd.group_sid), "typ": sd.type,
            "aces": [{"sid": "*" if str(x.trustee) == sid else str(x.trustee), "typ": x.type, "flags": x.flags,
                      "maske": x.access_mask} for x in (sd.dacl.aces if sd.dacl else [])]}
def sd_setzen(pfad, j, sid):
    sd = security.descriptor()
    sd.revision = 1
    sd.type = j["typ"] | security.SEC_DESC_SELF_RELATIVE | security.SEC_DESC_DACL_PRESENT
    # A list marked as inherited-from is kept so only when asked for.
    if j["typ"] & security.SEC_DESC_DACL_AUTO_INHERITED:
        sd.type |= security.SEC_DESC_DACL_AUTO_INHERIT_REQ
    acl = security.acl()
    acl.revision = security.SECURITY_ACL_REVISION_NT4
    sd.dacl = acl
    for x in j["aces"]:
        ace = security.ace()
        ace.type = x["typ"]
        ace.flags = x["flags"]
        ace.access_mask = x["maske"]
        ace.trustee = security.dom_sid(sid if x["sid"] == "*" else x["sid"])
        sd.dacl_add(ace)
    geschuetzt = j["typ"] & security.SEC_DESC_DACL_PROTECTED
    f = conn.create(pfad, DesiredAccess=security.SEC_STD_READ_CONTROL | security.SEC_STD_WRITE_DAC,
                    ShareAccess=7, CreateDisposition=1, CreateOptions=0)
    conn.set_sd(f, sd, security.SECINFO_DACL | (security.SECINFO_PROTECTED_DACL if geschuetzt
                                                else security.SECINFO_UNPROTECTED_DACL))
    conn.close(f)
def baum_json(ordner, sid):
    b = {"": sd_json(ordner, sid)}
    for e in conn.list(ordner):
        b[e["name"]] = sd_json(ordner + "\\" + e["name"], sid)
    return b
)PY";

// Runs the shared batch header, the preamble and then `rumpf` with the job
// (the test script's account added); the milliseconds, the interpreter's
// start and the connections included, or -1 (said on stderr); what the
// batch prints in `ausgabe`.
inline qint64 SmbStapelAusfuehren(const char* rumpf, QJsonObject auftrag, QByteArray* ausgabe = nullptr)
{
    const SmbZugang z = SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"),
                                                  qEnvironmentVariable("KAV_LDAP_PASSWORD"), Modul.Domaene);
    auftrag.insert(QStringLiteral("benutzer"), z.benutzer);
    auftrag.insert(QStringLiteral("domaene"), z.domaene);
    auftrag.insert(QStringLiteral("kennwort"), z.kennwort);
    const QByteArray skript = QByteArray(SmbStapelVorspann) + rumpf;
    return SambaPythonStapel(skript.constData(), auftrag, ausgabe);
}
