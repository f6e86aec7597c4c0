# Share service (srvsvc) and security descriptors over SMB for the program's
# SMB backend. The first line on standard input holds the credentials as JSON;
# then one JSON request a line, one JSON answer a line.
import json
import sys

from samba import credentials, NTSTATUSError, WERRORError
from samba.dcerpc import security, srvsvc
from samba.samba3 import libsmb_samba_internal as libsmb
from samba.samba3 import param as s3param

lp = s3param.get_context()
lp.load("/dev/null")
lp.set("client min protocol", "SMB2_02")
lp.set("client max protocol", "SMB3")
zugang = json.loads(sys.stdin.readline())
creds = credentials.Credentials()
creds.guess(lp)
if zugang.get("benutzer"):
    creds.set_username(zugang["benutzer"])
    creds.set_domain(zugang.get("domaene", ""))
    creds.set_password(zugang.get("kennwort", ""))
    creds.set_kerberos_state(credentials.DONT_USE_KERBEROS)
else:
    # No account given: the user's Kerberos ticket.
    creds.set_kerberos_state(credentials.MUST_USE_KERBEROS)
del zugang

ANMELDEFEHLER = (0xC000006D, 0xC0000022, 0xC0000072, 0xC000006E, 0xC0000071)
FREIGABE_FEHLT = 0xC00000CC
dienste = {}
verbindungen = {}


class NichtErreichbar(Exception):
    pass


def dienst(server):
    if server.lower() not in dienste:
        try:
            dienste[server.lower()] = srvsvc.srvsvc("ncacn_np:%s" % server, lp, creds)
        except NTSTATUSError as e:
            if e.args[0] & 0xFFFFFFFF in ANMELDEFEHLER:
                raise
            raise NichtErreichbar(str(e.args[1]))
        except Exception as e:
            raise NichtErreichbar(str(e))
    return dienste[server.lower()]


def verbindung(server, freigabe):
    schluessel = (server.lower(), freigabe.lower())
    if schluessel not in verbindungen:
        try:
            verbindungen[schluessel] = libsmb.Conn(server, freigabe, lp, creds)
        except NTSTATUSError as e:
            if e.args[0] & 0xFFFFFFFF in ANMELDEFEHLER + (FREIGABE_FEHLT,):
                raise
            raise NichtErreichbar(str(e.args[1]))
        except Exception as e:
            raise NichtErreichbar(str(e))
    return verbindungen[schluessel]


def unc(server):
    return "\\\\" + server


def info_json(i):
    return {"name": i.name, "pfad": i.path or "", "beschreibung": i.comment or "",
            "max": -1 if i.max_users in (0xFFFFFFFF, -1) else i.max_users, "typ": i.type & 0xFFFF}


def sd_json(sd):
    aces = []
    if sd.dacl is not None:
        for a in sd.dacl.aces:
            aces.append({"sid": str(a.trustee), "typ": a.type, "flags": a.flags, "maske": a.access_mask})
    return {"besitzer": str(sd.owner_sid) if sd.owner_sid else "",
            "gruppe": str(sd.group_sid) if sd.group_sid else "",
            "typ": sd.type, "aces": aces}


def sd_aus(j):
    sd = security.descriptor()
    sd.revision = 1
    sd.type = (j.get("typ", 0) | security.SEC_DESC_SELF_RELATIVE | security.SEC_DESC_DACL_PRESENT)
    if j.get("besitzer"):
        sd.owner_sid = security.dom_sid(j["besitzer"])
    if j.get("gruppe"):
        sd.group_sid = security.dom_sid(j["gruppe"])
    acl = security.acl()
    acl.revision = security.SECURITY_ACL_REVISION_NT4
    sd.dacl = acl
    for a in j.get("aces", []):
        ace = security.ace()
        ace.type = a["typ"]
        ace.flags = a["flags"]
        ace.access_mask = a["maske"]
        ace.trustee = security.dom_sid(a["sid"])
        sd.dacl_add(ace)
    return sd


def oeffnen(c, pfad, zugriff):
    return c.create(pfad, DesiredAccess=zugriff, ShareAccess=7, CreateDisposition=1, CreateOptions=0)


def freigabe_info(s, name, stufe):
    auffrischen(s)
    return dienst(s).NetShareGetInfo(unc(s), name, stufe)


def auffrischen(s):
    # Samba's share service sees shares added or removed by another process
    # only after it enumerated them again.
    ctr = srvsvc.NetShareInfoCtr()
    ctr.level = 0
    ctr.ctr = srvsvc.NetShareCtr0()
    dienst(s).NetShareEnumAll(unc(s), ctr, 0xFFFFFFFF, 0)


def ausfuehren(r):
    op = r["op"]
    s = r.get("server", "")
    if op == "freigaben":
        ctr = srvsvc.NetShareInfoCtr()
        ctr.level = 2
        ctr.ctr = srvsvc.NetShareCtr2()
        antwort = dienst(s).NetShareEnumAll(unc(s), ctr, 0xFFFFFFFF, 0)
        return {"liste": [info_json(i) for i in (antwort[0].ctr.array or [])]}
    if op == "freigabe":
        # Level 2 carries the user limit, level 502 the access list.
        j = info_json(freigabe_info(s, r["name"], 2))
        if r.get("sd"):
            i = dienst(s).NetShareGetInfo(unc(s), r["name"], 502)
            j["sd"] = sd_json(i.sd_buf.sd) if i.sd_buf is not None and i.sd_buf.sd is not None else None
        return {"f": j}
    if op == "freigabe_anlegen":
        i = srvsvc.NetShareInfo502()
        i.name = r["name"]
        i.type = 0
        i.comment = r.get("beschreibung", "")
        i.path = r["pfad"]
        i.max_users = 0xFFFFFFFF if r.get("max", -1) < 0 else r["max"]
        i.permissions = 0
        i.current_users = 0
        i.password = None
        if r.get("sd"):
            buf = security.sec_desc_buf()
            buf.sd = sd_aus(r["sd"])
            i.sd_buf = buf
        auffrischen(s)
        dienst(s).NetShareAdd(unc(s), 502, i, None)
        return {}
    if op == "freigabe_loeschen":
        auffrischen(s)
        dienst(s).NetShareDel(unc(s), r["name"], 0)
        return {}
    if op == "freigabe_aendern":
        alt = freigabe_info(s, r["name"], 2)
        i = srvsvc.NetShareInfo2()
        i.name = alt.name
        i.type = alt.type
        i.path = alt.path
        i.permissions = 0
        i.current_users = 0
        i.password = None
        i.comment = r.get("beschreibung", "")
        i.max_users = 0xFFFFFFFF if r.get("max", -1) < 0 else r["max"]
        dienst(s).NetShareSetInfo(unc(s), r["name"], 2, i, None)
        return {}
    if op == "freigabe_sd_setzen":
        freigabe_info(s, r["name"], 0)
        buf = security.sec_desc_buf()
        buf.sd = sd_aus(r["sd"])
        dienst(s).NetShareSetInfo(unc(s), r["name"], 1501, buf, None)
        return {}
    if op == "sd":
        c = verbindung(s, r["freigabe"])
        f = oeffnen(c, r["pfad"], security.SEC_STD_READ_CONTROL)
        try:
            sd = c.get_sd(f, security.SECINFO_OWNER | security.SECINFO_GROUP | security.SECINFO_DACL)
        finally:
            c.close(f)
        return {"sd": sd_json(sd)}
    if op == "sd_setzen":
        c = verbindung(s, r["freigabe"])
        info = 0
        zugriff = security.SEC_STD_READ_CONTROL
        if r.get("dacl", True):
            info |= security.SECINFO_DACL
            zugriff |= security.SEC_STD_WRITE_DAC
            if r["sd"].get("typ", 0) & security.SEC_DESC_DACL_PROTECTED:
                info |= security.SECINFO_PROTECTED_DACL
            else:
                info |= security.SECINFO_UNPROTECTED_DACL
        if r.get("besitzer"):
            info |= security.SECINFO_OWNER
            zugriff |= security.SEC_STD_WRITE_OWNER
        f = oeffnen(c, r["pfad"], zugriff)
        try:
            c.set_sd(f, sd_aus(r["sd"]), info)
        finally:
            c.close(f)
        return {}
    raise ValueError("unbekannte Anfrage " + op)


for zeile in sys.stdin:
    try:
        antwort = ausfuehren(json.loads(zeile))
        antwort["ok"] = True
    except NichtErreichbar as e:
        antwort = {"ok": False, "nichtErreichbar": True, "text": str(e)}
    except WERRORError as e:
        antwort = {"ok": False, "werr": e.args[0] & 0xFFFFFFFF, "text": str(e.args[1])}
    except NTSTATUSError as e:
        antwort = {"ok": False, "ntstatus": e.args[0] & 0xFFFFFFFF, "text": str(e.args[1])}
    except Exception as e:
        dienste.clear()
        verbindungen.clear()
        antwort = {"ok": False, "text": str(e)}
    sys.stdout.write(json.dumps(antwort) + "\n")
    sys.stdout.flush()
