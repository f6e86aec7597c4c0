# Share service (srvsvc) and security descriptors over SMB for the program's
# SMB backend. The first line on standard input holds the credentials as JSON;
# then one JSON request a line, one JSON answer a line.
import hashlib
import json
import sys
import time

import os

from samba import credentials, param, NTSTATUSError, WERRORError
from samba.crypto import arcfour_crypt_blob
from samba.dcerpc import initshutdown, lsa, samr, security, srvsvc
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
# What the share service answers for a share it does not know (yet), and
# what this helper answers then.
NAME_FEHLT = (0x906, 0x7B, 0x43)
NICHT_GEFUNDEN = 0x906
# A share name already taken (the answers of a Windows and of a Samba server).
NAME_VERGEBEN = 2118
SCHON_DA = (80, NAME_VERGEBEN)
# How long a listing of a server's shares vouches for a share found.
FRISCH_SEKUNDEN = 10.0
aufgefrischt = {}
# Full listings of a server's shares made for the current request.
auflistungen = [0]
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


# Handles a list read keeps open for the write of the same objects that
# follows it (a rights walk reads a folder's children, then writes those it
# changed): one open and one close per object instead of two. Each request
# closes at its end those it neither read to keep nor wrote.
gehalten = {}
behalten = set()

ZUGRIFF_VERWEIGERT = 0xC0000022


def gehalten_schliessen():
    for k in [k for k in gehalten if k not in behalten]:
        c, f, _ = gehalten.pop(k)
        try:
            c.close(f)
        except Exception:
            pass
    behalten.clear()


def sd_lesen(c, ort, pfad, halten):
    k = (ort[0].lower(), ort[1].lower(), pfad.lower())
    h = gehalten.get(k)
    if h is None:
        f = None
        zugriff = security.SEC_STD_READ_CONTROL | security.SEC_STD_WRITE_DAC
        if halten:
            try:
                f = oeffnen(c, pfad, zugriff)
            except NTSTATUSError as e:
                if e.args[0] & 0xFFFFFFFF != ZUGRIFF_VERWEIGERT:
                    raise
        if f is None:
            zugriff = security.SEC_STD_READ_CONTROL
            f = oeffnen(c, pfad, zugriff)
        h = (c, f, zugriff)
        if not halten:
            try:
                return c.get_sd(f, security.SECINFO_OWNER | security.SECINFO_GROUP | security.SECINFO_DACL)
            finally:
                c.close(f)
        gehalten[k] = h
    if halten:
        behalten.add(k)
    return h[0].get_sd(h[1], security.SECINFO_OWNER | security.SECINFO_GROUP | security.SECINFO_DACL)


def sd_setzen(c, ort, e):
    info = 0
    zugriff = security.SEC_STD_READ_CONTROL
    if e.get("dacl", True):
        info |= security.SECINFO_DACL
        zugriff |= security.SEC_STD_WRITE_DAC
        if e["sd"].get("typ", 0) & security.SEC_DESC_DACL_PROTECTED:
            info |= security.SECINFO_PROTECTED_DACL
        else:
            info |= security.SECINFO_UNPROTECTED_DACL
    if e.get("besitzer"):
        info |= security.SECINFO_OWNER
        zugriff |= security.SEC_STD_WRITE_OWNER
    k = (ort[0].lower(), ort[1].lower(), e["pfad"].lower())
    h = gehalten.pop(k, None)
    behalten.discard(k)
    if h is not None and h[2] & zugriff != zugriff:
        try:
            h[0].close(h[1])
        except Exception:
            pass
        h = None
    if h is not None:
        c, f = h[0], h[1]
    else:
        f = oeffnen(c, e["pfad"], zugriff)
    try:
        c.set_sd(f, sd_aus(e["sd"]), info)
    finally:
        c.close(f)


def je_objekt(liste, tun):
    # Each object on its own: a refusal is that object's answer, and the
    # next one is tried all the same, as single requests would.
    ergebnis = []
    for x in liste:
        try:
            a = tun(x)
            a["ok"] = True
        except WERRORError as e:
            a = {"ok": False, "werr": e.args[0] & 0xFFFFFFFF, "text": str(e.args[1])}
        except NTSTATUSError as e:
            a = {"ok": False, "ntstatus": e.args[0] & 0xFFFFFFFF, "text": str(e.args[1])}
        ergebnis.append(a)
    return ergebnis


def freigabe_info(s, name, stufe, vertrauen=False):
    # Before a change the share service lists the shares first, so that it
    # acts on the server's shares as they are now. A plain look-up (vertrauen)
    # takes a share found as it is while the last listing is recent (one
    # another process removed since may still be found for that long); a
    # name not found is looked up once more after a fresh listing, as the
    # share may be one another process (or this one) added since.
    frisch = vertrauen and time.monotonic() - aufgefrischt.get(s.lower(), -FRISCH_SEKUNDEN) < FRISCH_SEKUNDEN
    if not frisch:
        auffrischen(s)
    for nochmal in (frisch, False):
        try:
            return dienst(s).NetShareGetInfo(unc(s), name, stufe)
        except WERRORError as e:
            if e.args[0] & 0xFFFFFFFF not in NAME_FEHLT:
                raise
            if not nochmal:
                raise WERRORError(NICHT_GEFUNDEN, "Der Freigabename ist nicht vorhanden.")
        auffrischen(s)


def auffrischen(s):
    # Samba's share service sees shares added or removed by another process
    # (and those this one added) only after it enumerated them again. The
    # names, upper case.
    ctr = srvsvc.NetShareInfoCtr()
    ctr.level = 0
    ctr.ctr = srvsvc.NetShareCtr0()
    auflistungen[0] += 1
    antwort = dienst(s).NetShareEnumAll(unc(s), ctr, 0xFFFFFFFF, 0)
    aufgefrischt[s.lower()] = time.monotonic()
    return {i.name.upper() for i in (antwort[0].ctr.array or [])}



def freigabe_hinzufuegen(s, i):
    # Added without listing the shares first (that costs more the more shares
    # the server has): the server refuses a name it has, a Windows server at
    # once, Samba's share command under its lock. Only a refusal is checked
    # against a fresh list: a name there is taken; a name the share service
    # wrongly still knew (removed by another process) is added once more.
    try:
        dienst(s).NetShareAdd(unc(s), 502, i, None)
        return
    except WERRORError as e:
        if i.name.upper() in auffrischen(s):
            raise WERRORError(NAME_VERGEBEN, "Der Freigabename ist bereits vergeben.")
        if e.args[0] & 0xFFFFFFFF not in SCHON_DA:
            raise
    dienst(s).NetShareAdd(unc(s), 502, i, None)


# ---- workstations: SAMR (local groups, accounts by RID), LSA (names),
# InitShutdown. One connection per computer and interface, kept.
KEIN_ALIAS = 0xC0000151
NICHT_ZUGEORDNET = 0xC0000073
rpc = {}


# A password is sealed with the SMB session key, which the client library
# hands out only for a pipe without an RPC-level authentication of its own.
# That pipe runs on a signed SMB session, encrypted where the computer can.
lp_kennwort = param.LoadParm()
lp_kennwort.load("/dev/null")
lp_kennwort.set("client min protocol", "SMB2_02")
lp_kennwort.set("client max protocol", "SMB3")
lp_kennwort.set("client ipc signing", "required")
lp_kennwort.set("client smb encrypt", "desired")


def rpc_dienst(server, art):
    schluessel = (server.lower(), art)
    if schluessel not in rpc:
        bindung = "ncacn_np:%s[seal]" % server
        try:
            if art == "samr":
                rpc[schluessel] = samr.samr(bindung, lp, creds)
            elif art == "samr_kennwort":
                rpc[schluessel] = samr.samr("ncacn_np:%s" % server, lp_kennwort, creds)
            elif art == "lsa":
                rpc[schluessel] = lsa.lsarpc(bindung, lp, creds)
            else:
                rpc[schluessel] = initshutdown.initshutdown(bindung, lp, creds)
        except NTSTATUSError as e:
            if e.args[0] & 0xFFFFFFFF in ANMELDEFEHLER:
                raise
            raise NichtErreichbar(str(e.args[1]))
        except Exception as e:
            raise NichtErreichbar(str(e))
    return rpc[schluessel]


def samr_domaene(server, sid):
    s = rpc_dienst(server, "samr")
    h = s.Connect2(None, security.SEC_FLAG_MAXIMUM_ALLOWED)
    return s, s.OpenDomain(h, security.SEC_FLAG_MAXIMUM_ALLOWED, sid)


def konto_domaene(server, art="samr"):
    s = rpc_dienst(server, art)
    h = s.Connect2(None, security.SEC_FLAG_MAXIMUM_ALLOWED)
    eintraege = s.EnumDomains(h, 0, 0xFFFFFFFF)[1].entries
    for e in eintraege:
        if e.name.string.lower() != "builtin":
            return s, s.OpenDomain(h, security.SEC_FLAG_MAXIMUM_ALLOWED, s.LookupDomain(h, e.name))
    raise NTSTATUSError(0xC00000DF, "Keine Kontendomäne auf dem Rechner")


def lokale_gruppe(server, name):
    # A built-in group given by its well-known SID ("S-1-5-32-544") is opened
    # by its RID in the BUILTIN domain, whatever the computer calls it.
    if name.upper().startswith("S-1-5-32-"):
        try:
            rid = int(name[len("S-1-5-32-"):])
        except ValueError:
            raise NTSTATUSError(KEIN_ALIAS, "Die angegebene Gruppe ist nicht vorhanden.")
        s, d = samr_domaene(server, security.dom_sid("S-1-5-32"))
        try:
            return s, s.OpenAlias(d, security.SEC_FLAG_MAXIMUM_ALLOWED, rid)
        except NTSTATUSError as e:
            if e.args[0] & 0xFFFFFFFF in (KEIN_ALIAS, NICHT_ZUGEORDNET):
                raise NTSTATUSError(KEIN_ALIAS, "Die angegebene Gruppe ist nicht vorhanden.")
            raise
    # First the computer's BUILTIN domain, then its account domain.
    versuche = [lambda: samr_domaene(server, security.dom_sid("S-1-5-32")), lambda: konto_domaene(server)]
    for versuch in versuche:
        s, d = versuch()
        try:
            rids, typen = s.LookupNames(d, [lsa.String(name)])
        except NTSTATUSError as e:
            if e.args[0] & 0xFFFFFFFF in (NICHT_ZUGEORDNET, 0x00000107):
                continue
            raise
        if typen.ids and typen.ids[0] == 4:
            return s, s.OpenAlias(d, security.SEC_FLAG_MAXIMUM_ALLOWED, rids.ids[0])
    raise NTSTATUSError(KEIN_ALIAS, "Die angegebene Gruppe ist nicht vorhanden.")


def lsa_richtlinie(server):
    l = rpc_dienst(server, "lsa")
    attr = lsa.ObjectAttribute()
    return l, l.OpenPolicy2("", attr, security.SEC_FLAG_MAXIMUM_ALLOWED)


def sid_von(server, konto):
    l, h = lsa_richtlinie(server)
    namen = lsa.String()
    namen.string = konto
    sids = lsa.TransSidArray()
    domaenen, sids, anzahl = l.LookupNames(h, [namen], sids, lsa.LSA_LOOKUP_NAMES_ALL, 0)
    if anzahl < 1 or sids.sids[0].sid_type not in (1, 2, 4, 5):
        raise NTSTATUSError(NICHT_ZUGEORDNET, "Der Benutzername konnte nicht gefunden werden.")
    t = sids.sids[0]
    return security.dom_sid("%s-%d" % (domaenen.domains[t.sid_index].sid, t.rid))


def namen_von(server, sids):
    if not sids:
        return []
    l, h = lsa_richtlinie(server)
    feld = lsa.SidArray()
    liste = []
    for sid in sids:
        p = lsa.SidPtr()
        p.sid = sid
        liste.append(p)
    feld.sids = liste
    feld.num_sids = len(liste)
    namen = lsa.TransNameArray()
    try:
        domaenen, namen, anzahl = l.LookupSids(h, feld, namen, lsa.LSA_LOOKUP_NAMES_ALL, 0)
    except NTSTATUSError as e:
        if e.args[0] & 0xFFFFFFFF != 0x00000107:  # some mapped
            raise
        return [str(s) for s in sids]
    ergebnis = []
    for sid, n in zip(sids, namen.names):
        if n.sid_type in (8, 0) or n.sid_index >= len(domaenen.domains):
            ergebnis.append(str(sid))
        else:
            ergebnis.append(domaenen.domains[n.sid_index].name.string + "\\" + n.name.string)
    return ergebnis


def passwort_setzen(server, rid, passwort):
    s, d = konto_domaene(server, "samr_kennwort")
    u = s.OpenUser(d, security.SEC_FLAG_MAXIMUM_ALLOWED, rid)
    daten = passwort.encode("utf-16-le")
    if len(daten) > 512:
        raise NTSTATUSError(0xC000006C, "Das Kennwort ist zu lang.")
    # The password at the end of 512 random bytes, then its length; sealed
    # with a key made of a fresh salt and the connection's session key.
    puffer = os.urandom(512 - len(daten)) + daten + len(daten).to_bytes(4, "little")
    salz = os.urandom(16)
    sitzung = bytes(s.session_key)
    if len(sitzung) != 16:
        raise NTSTATUSError(0xC0000202, "Kein SMB-Sitzungsschlüssel für das Kennwort.")
    schluessel = hashlib.md5(salz + sitzung).digest()
    info = samr.UserInfo26()
    info.password = samr.CryptPasswordEx()
    info.password.data = list(arcfour_crypt_blob(puffer, schluessel) + salz)
    info.password_expired = 0
    s.SetUserInfo2(u, 26, info)


def werkzeug_ausfuehren(r):
    op = r["op"]
    s = r.get("server", "")
    if op == "ws_gruppe":
        lokale_gruppe(s, r["gruppe"])
        return {}
    if op == "ws_gruppe_aufnehmen":
        sid = sid_von(s, r["konto"])
        sam, alias = lokale_gruppe(s, r["gruppe"])
        sam.AddAliasMember(alias, sid)
        return {}
    if op == "ws_gruppe_mitglieder":
        sam, alias = lokale_gruppe(s, r["gruppe"])
        sids = sam.GetMembersInAlias(alias)
        return {"liste": namen_von(s, [p.sid for p in (sids.sids or [])])}
    if op == "ws_passwort":
        passwort_setzen(s, int(r["rid"]), r["passwort"])
        return {}
    if op == "ws_herunterfahren":
        text = lsa.StringLarge()
        text.string = r.get("meldung", "")
        rpc_dienst(s, "shutdown").Init(None, text, int(r.get("countdown", 0)), bool(r.get("erzwingen")),
                                       bool(r.get("neustart")))
        return {}
    return None


def ausfuehren(r):
    op = r["op"]
    s = r.get("server", "")
    if op.startswith("ws_"):
        antwort = werkzeug_ausfuehren(r)
        if antwort is not None:
            return antwort
    if op == "freigaben":
        ctr = srvsvc.NetShareInfoCtr()
        ctr.level = 2
        ctr.ctr = srvsvc.NetShareCtr2()
        auflistungen[0] += 1
        antwort = dienst(s).NetShareEnumAll(unc(s), ctr, 0xFFFFFFFF, 0)
        # A full listing makes the share service read the server's shares
        # anew as a refresh does: a look-up right after goes by it.
        aufgefrischt[s.lower()] = time.monotonic()
        return {"liste": [info_json(i) for i in (antwort[0].ctr.array or [])]}
    if op == "freigabe":
        # Level 2 carries the user limit, level 502 the access list.
        j = info_json(freigabe_info(s, r["name"], 2, True))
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
        freigabe_hinzufuegen(s, i)
        return {}
    if op == "freigabe_loeschen":
        # Deleted by the name as given, without listing the shares first
        # (that costs more the more shares the server has). A refusal is
        # tried once more after a fresh listing: the share service may not
        # know a share another process added. A name the server does not
        # know is reported as not found, whatever number it gives for it.
        for nochmal in (True, False):
            try:
                dienst(s).NetShareDel(unc(s), r["name"], 0)
                return {}
            except WERRORError as e:
                if not nochmal:
                    if e.args[0] & 0xFFFFFFFF not in NAME_FEHLT:
                        raise
                    raise WERRORError(NICHT_GEFUNDEN, "Der Freigabename ist nicht vorhanden.")
            auffrischen(s)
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
        if "pfade" not in r:
            return {"sd": sd_json(sd_lesen(c, (s, r["freigabe"]), r["pfad"], False))}
        return {"liste": je_objekt(r["pfade"], lambda p: {"sd": sd_json(
            sd_lesen(c, (s, r["freigabe"]), p, r.get("halten", False)))})}
    if op == "sd_setzen":
        c = verbindung(s, r["freigabe"])
        if "eintraege" not in r:
            sd_setzen(c, (s, r["freigabe"]), r)
            return {}
        return {"liste": je_objekt(r["eintraege"], lambda e: sd_setzen(c, (s, r["freigabe"]), e) or {})}
    raise ValueError("unbekannte Anfrage " + op)


for zeile in sys.stdin:
    auflistungen[0] = 0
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
        gehalten.clear()
        behalten.clear()
        dienste.clear()
        aufgefrischt.clear()
        verbindungen.clear()
        rpc.clear()
        antwort = {"ok": False, "text": str(e)}
    gehalten_schliessen()
    antwort["auflistungen"] = auflistungen[0]
    sys.stdout.write(json.dumps(antwort) + "\n")
    sys.stdout.flush()
