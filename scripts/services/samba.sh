#!/usr/bin/env bash
# A Samba AD domain controller on loopback for the LDAP tests.
# Usage: scripts/services/samba.sh start|stop|stop-alle|status
#
# start: provisions a fresh domain into $KAV_SAMBA_DIR (default /tmp/kav-samba)
#        unless one is already running, starts it and writes the connection
#        data to /tmp/kav-dienste/samba.env (mode 0600). Exits non-zero with a
#        message when the domain controller cannot be made ready.
# stop:  ends the domain controller and removes samba.env. Both are idempotent.
#        One domain controller serves every test run on the machine: each start
#        records the calling process (the test script), and stop ends the
#        server only when no other recorded caller is still running.
#        stop-alle ends it regardless.
#
# The file service is that of a Windows file server: the administrative drive
# share D$ (folder $KAV_SAMBA_DIR/laufwerk-d, NT rights kept as extended
# attributes), ADMIN$, and shares added, changed and deleted over the share
# service through the share commands. start adds it to a running domain
# controller too, without a restart.
#
# Only loopback is used: no DNS service, no NetBIOS, no dynamic DNS updates.
# The machine's /etc/samba and /etc/krb5.conf are never touched.
#
# Each domain controller stands alone: every socket, lock, cache, state and
# private folder lies below $KAV_SAMBA_DIR, so a second one in another network
# namespace (with its own KAV_SAMBA_DIR and KAV_DIENSTE_DIR) neither shares nor
# takes over anything of the first. smbd reaches winbindd through the socket
# folder compiled into libwbclient (no setting or variable moves it), so the
# server runs in a mount namespace of its own in which that folder is its own
# run/winbindd. When the ports are already held by another server in this
# network namespace, start fails and names them.
set -euo pipefail

dir="${KAV_SAMBA_DIR:-/tmp/kav-samba}"
envdir="${KAV_DIENSTE_DIR:-/tmp/kav-dienste}"
envfile="$envdir/samba.env"
realm="SCHULE.TEST"
domain="SCHULE"
basedn="DC=schule,DC=test"
conf="$dir/etc/smb.conf"
# Outside $dir, which a new provisioning replaces.
nutzer="$dir.nutzer"
sperre="$dir.lock"

fehler() {
  echo "samba.sh: $*" >&2
  exit 1
}

pid_laeuft() {
  local f="$1" pid
  [[ -f "$f" ]] || return 1
  pid="$(tr -dc '0-9' <"$f")"
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null
}

ldaps_bereit() {
  LDAPTLS_CACERT="$dir/tls/ca.pem" LDAPTLS_REQCERT=demand \
    ldapsearch -x -LLL -H ldaps://127.0.0.1 -D "Administrator@$realm" -y "$dir/admin.pass" \
    -s base -b "$basedn" dn >/dev/null 2>&1
}

env_schreiben() {
  local pass
  pass="$(cat "$dir/admin.pass")"
  mkdir -p "$envdir"
  chmod 0700 "$envdir"
  local tmp
  tmp="$(mktemp "$envdir/.samba.env.XXXXXX")"
  chmod 0600 "$tmp"
  {
    echo "# Samba AD DC on loopback (scripts/services/samba.sh)"
    printf 'export KAV_LDAP_URI=%q\n' "ldaps://127.0.0.1"
    printf 'export KAV_LDAP_BASE=%q\n' "$basedn"
    printf 'export KAV_LDAP_BINDDN=%q\n' "Administrator@$realm"
    printf 'export KAV_LDAP_PASSWORD=%q\n' "$pass"
    printf 'export KAV_LDAP_CAFILE=%q\n' "$dir/tls/ca.pem"
    printf 'export KAV_LDAP_FREMD_CAFILE=%q\n' "$dir/tls/fremd-ca.pem"
    printf 'export KAV_LDAP_ABGELAUFEN_CERT=%q\n' "$dir/tls/abgelaufen.pem"
    printf 'export KAV_LDAP_SERVER_KEY=%q\n' "$dir/tls/key.pem"
    printf 'export KAV_LDAP_DOMAIN=%q\n' "$domain"
    printf 'export KAV_LDAP_REALM=%q\n' "$realm"
    printf 'export KAV_KRB5_CONFIG=%q\n' "$dir/krb5.conf"
    printf 'export KAV_SMB_SERVER=%q\n' "127.0.0.1"
    printf 'export KAV_SMB_LAUFWERK_D=%q\n' "$dir/laufwerk-d"
  } >"$tmp"
  mv -f "$tmp" "$envfile"
}

zertifikate() {
  local tls="$dir/tls"
  mkdir -p "$tls"
  chmod 0700 "$tls"
  (
    cd "$tls"
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Kavrilon Test-CA" \
      -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
      -keyout ca.key -out ca.pem
    openssl req -new -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout key.pem -out server.csr
    printf '%s\n' "subjectAltName=IP:127.0.0.1" "basicConstraints=CA:FALSE" \
      "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" >server.ext
    openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 \
      -extfile server.ext -out cert.pem
    # An unrelated CA: a client that trusts only this one must refuse the server.
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Fremde Test-CA" \
      -keyout fremd-ca.key -out fremd-ca.pem
    # The server's certificate as it was long expired, for the tests of the
    # certificate check (served by openssl s_server, not by Samba).
    mkdir -p abgelaufen
    : >abgelaufen/index.txt
    echo 01 >abgelaufen/serial
    printf '%s\n' "[ca]" "default_ca = test" "[test]" "dir = abgelaufen" "database = abgelaufen/index.txt" \
      "serial = abgelaufen/serial" "new_certs_dir = abgelaufen" "default_md = sha256" "policy = alles" \
      "unique_subject = no" "[alles]" "commonName = supplied" "[ext]" "subjectAltName = IP:127.0.0.1" \
      "basicConstraints = CA:FALSE" "extendedKeyUsage = serverAuth" >abgelaufen/ca.cnf
    openssl ca -batch -config abgelaufen/ca.cnf -cert ca.pem -keyfile ca.key -in server.csr \
      -startdate 20200101000000Z -enddate 20200201000000Z -extensions ext -out abgelaufen.pem
    chmod 0600 ./*.key key.pem
  ) >/dev/null 2>&1 || fehler "Zertifikate konnten nicht erzeugt werden"
}

provisionieren() {
  rm -rf "$dir"
  mkdir -p "$dir/etc" "$dir/run" "$dir/log"
  chmod 0700 "$dir"
  # Random administrator password that meets the default complexity rules.
  (umask 077 && printf 'Kv-%s-9a' "$(openssl rand -hex 12)" >"$dir/admin.pass")
  zertifikate
  local log="$dir/log/provision.log"
  # An empty template, so nothing of the machine's smb.conf enters ours.
  : >"$dir/etc/vorlage.conf"
  if ! samba-tool domain provision --configfile="$dir/etc/vorlage.conf" --use-rfc2307 --server-role=dc --dns-backend=NONE \
    --realm="$realm" --domain="$domain" --host-name=kavdc \
    --adminpass="$(cat "$dir/admin.pass")" --targetdir="$dir" \
    --option="interfaces=lo" --option="bind interfaces only=yes" \
    --option="disable netbios=yes" \
    --option="server services=s3fs rpc ldap cldap kdc drepl winbindd ntp_signd kcc" \
    --option="log file=$dir/log/log.%m" --option="pid directory=$dir/run" \
    --option="ncalrpc dir=$dir/run/ncalrpc" \
    --option="winbindd socket directory=$dir/run/winbindd" \
    --option="ntp signd socket directory=$dir/run/ntp_signd" \
    --option="usershare path=$dir/usershares" \
    --option="smb passwd file=$dir/private/smbpasswd" \
    --option="tls enabled=yes" --option="tls keyfile=$dir/tls/key.pem" \
    --option="tls certfile=$dir/tls/cert.pem" --option="tls cafile=$dir/tls/ca.pem" \
    >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    fehler "Provisionierung fehlgeschlagen (Protokoll: $log)"
  fi
  # Kerberos for the GSSAPI tests: the KDC on loopback, the LDAP service
  # under the address the tests use, no DNS look-ups.
  cat >"$dir/krb5.conf" <<EOF
[libdefaults]
	default_realm = $realm
	dns_lookup_realm = false
	dns_lookup_kdc = false
	rdns = false
	dns_canonicalize_hostname = false

[realms]
$realm = {
	kdc = 127.0.0.1
}

[domain_realm]
	127.0.0.1 = $realm
EOF
  samba-tool spn add ldap/127.0.0.1 'KAVDC$' -s "$conf" >>"$log" 2>&1 ||
    fehler "Dienstname ldap/127.0.0.1 konnte nicht eingetragen werden (Protokoll: $log)"
  # Tests change passwords repeatedly and at once.
  samba-tool domain passwordsettings set -s "$conf" --min-pwd-age=0 --history-length=0 \
    >>"$log" 2>&1 || fehler "Kennwortrichtlinie konnte nicht gesetzt werden (Protokoll: $log)"
}

# The share commands smbd runs (as root) for the share service. Each takes its
# values as data: they are checked, never evaluated, and written to the share
# file under a lock.
freigabe_skripte() {
  local bin="$dir/bin"
  mkdir -p "$bin"
  cat >"$bin/freigabe-gemeinsam" <<EOF
# Shared part of the share commands (sourced).
set -euo pipefail
freigaben="$dir/etc/freigaben.conf"
laufwerk="$dir/laufwerk-d"
EOF
  cat >>"$bin/freigabe-gemeinsam" <<'EOF'
exec 8>"$freigaben.lock"
flock 8
steuerzeichen() { [[ "$1" == *[[:cntrl:]]* ]]; }
name_pruefen() {
  local n="$1"
  [[ -n "$n" && ${#n} -le 80 ]] || exit 1
  steuerzeichen "$n" && exit 1
  case "$n" in *[\]\[\"/\\:\;\|\<\>+=,*?%]*) exit 1 ;; esac
  return 0
}
pfad_pruefen() {
  local p="$1"
  steuerzeichen "$p" && exit 1
  case "$p" in "$laufwerk" | "$laufwerk"/*) ;; *) exit 1 ;; esac
  case "/$p/" in */../* | */./*) exit 1 ;; esac
  [[ -d "$p" ]] || exit 1
}
# Whether the share file has a section of share $1 (any letter case).
hat_abschnitt() {
  awk -v n="$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]')" '
    tolower($0) == "[" n "]" { gefunden = 1 }
    END { exit !gefunden }' "$freigaben"
}
# The share file without the section of share $1 (any letter case).
ohne_abschnitt() {
  awk -v n="$(printf '%s' "$1" | tr '[:upper:]' '[:lower:]')" '
    /^\[/ { weg = (tolower($0) == "[" n "]") }
    !weg { print }' "$freigaben"
}
abschnitt() {
  local name="$1" pfad="$2" kommentar="$3" max="$4"
  [[ "$max" =~ ^[0-9]+$ ]] || exit 1
  printf '[%s]\n\tpath = %s\n\tcomment = %s\n\tread only = no\n' "$name" "$pfad" "$kommentar"
  printf '\tvfs objects = dfs_samba4 acl_xattr\n\tacl_xattr:ignore system acls = yes\n'
  if ((max > 0)); then printf '\tmax connections = %s\n' "$max"; fi
}
# smbd notices a changed share file by its change time in whole seconds: a
# second change within the same second would go unseen, and smbd would go on
# serving the shares as they were. Each new file is therefore dated at least
# one second after the one it replaces.
schreiben() {
  local tmp alt neu
  alt="$(stat -c %Y "$freigaben" 2>/dev/null || echo 0)"
  tmp="$(mktemp "$freigaben.XXXXXX")"
  cat >"$tmp"
  chmod 0644 "$tmp"
  neu="$(stat -c %Y "$tmp")"
  if ((neu <= alt)); then touch -d "@$((alt + 1))" "$tmp"; fi
  mv -f "$tmp" "$freigaben"
}
EOF
  cat >"$bin/freigabe-anlegen" <<EOF
#!/usr/bin/env bash
# smbd: add share command <config> <name> <path> <comment> <max connections>
source "$bin/freigabe-gemeinsam"
EOF
  cat >>"$bin/freigabe-anlegen" <<'EOF'
name_pruefen "$2"
pfad_pruefen "$3"
steuerzeichen "$4" && exit 1
ABSCHNITT_PRUEFEN
neu="$({ ohne_abschnitt "$2"; abschnitt "$2" "$3" "$4" "$5"; })"
printf '%s\n' "$neu" | schreiben
EOF
  # Checked under the lock, as a Windows server does: a new share never
  # replaces one of the same name, a change never brings back a removed one
  # (smbd's own list of shares can be older than the file).
  sed -e 's/add share command/change share command/' -e 's/^ABSCHNITT_PRUEFEN$/hat_abschnitt "$2" || exit 1/' \
    "$bin/freigabe-anlegen" >"$bin/freigabe-aendern"
  sed -i 's/^ABSCHNITT_PRUEFEN$/hat_abschnitt "$2" \&\& exit 1/' "$bin/freigabe-anlegen"
  cat >"$bin/freigabe-loeschen" <<EOF
#!/usr/bin/env bash
# smbd: delete share command <config> <name>
source "$bin/freigabe-gemeinsam"
EOF
  cat >>"$bin/freigabe-loeschen" <<'EOF'
name_pruefen "$2"
neu="$(ohne_abschnitt "$2")"
printf '%s\n' "$neu" | schreiben
EOF
  chmod 0755 "$bin"/freigabe-anlegen "$bin"/freigabe-aendern "$bin"/freigabe-loeschen
  chmod 0644 "$bin/freigabe-gemeinsam"
}

# The file service of a Windows file server; idempotent. Returns 0 when the
# configuration changed (a running server must reload it).
dateidienst() {
  local marke="# kavrilon: dateidienst"
  mkdir -p "$dir/laufwerk-d" "$dir/windows"
  chmod 0755 "$dir" "$dir/laufwerk-d" "$dir/windows"
  [[ -f "$dir/etc/freigaben.conf" ]] || : >"$dir/etc/freigaben.conf"
  freigabe_skripte
  grep -qF "$marke" "$conf" && return 1
  local tmp
  tmp="$(mktemp "$conf.XXXXXX")"
  awk -v marke="$marke" -v bin="$dir/bin" '
    { print }
    /^\[global\]/ && !fertig {
      print "\t" marke
      print "\tadd share command = " bin "/freigabe-anlegen"
      print "\tchange share command = " bin "/freigabe-aendern"
      print "\tdelete share command = " bin "/freigabe-loeschen"
      fertig = 1
    }' "$conf" >"$tmp"
  cat >>"$tmp" <<EOF

[D\$]
	path = $dir/laufwerk-d
	read only = no
	vfs objects = dfs_samba4 acl_xattr
	acl_xattr:ignore system acls = yes

[ADMIN\$]
	path = $dir/windows
	comment = Remoteverwaltung
	read only = yes

include = $dir/etc/freigaben.conf
EOF
  chmod 0644 "$tmp"
  mv -f "$tmp" "$conf"
  return 0
}

# Remote shutdown as a workstation takes it: the administrators get the right
# to shut the computer down remotely, and smbd runs a script that only records
# each order (message, countdown, restart, force) in log/abschaltung.log
# instead of shutting down. Idempotent; returns 0 when the configuration
# changed (a running server must reload it).
abschaltdienst() {
  local marke="# kavrilon: abschaltdienst" bin="$dir/bin"
  mkdir -p "$bin"
  printf '%s\n' '#!/usr/bin/env bash' \
    '# smbd: shutdown script <message> <countdown> <restart> <force>; records only.' \
    "printf '%s|%s|%s|%s\\n' \"\$1\" \"\$2\" \"\$3\" \"\$4\" >>\"$dir/log/abschaltung.log\"" >"$bin/abschaltung"
  chmod 0755 "$bin/abschaltung"
  grep -qF "$marke" "$conf" && return 1
  local tmp
  tmp="$(mktemp "$conf.XXXXXX")"
  awk -v marke="$marke" -v bin="$bin" '
    { print }
    /^\[global\]/ && !fertig {
      print "\t" marke
      print "\tshutdown script = " bin "/abschaltung %z %t %r %f"
      fertig = 1
    }' "$conf" >"$tmp"
  chmod 0644 "$tmp"
  mv -f "$tmp" "$conf"
  return 0
}

# The right to shut down remotely for BUILTIN\Administrators, granted over LSA
# as the domain's administrator (the password is read from its file).
abschaltrecht() {
  /usr/bin/python3 -c '
import sys
from samba import credentials
from samba.samba3 import param as s3param
from samba.dcerpc import lsa, security
lp = s3param.get_context()
lp.load("/dev/null")
c = credentials.Credentials()
c.guess(lp)
c.set_username("Administrator")
c.set_domain(sys.argv[2])
c.set_password(open(sys.argv[1]).read().strip())
c.set_kerberos_state(credentials.DONT_USE_KERBEROS)
l = lsa.lsarpc("ncacn_np:127.0.0.1[seal]", lp, c)
h = l.OpenPolicy2("", lsa.ObjectAttribute(), security.SEC_FLAG_MAXIMUM_ALLOWED)
r = lsa.RightSet()
s = lsa.StringLarge()
s.string = "SeRemoteShutdownPrivilege"
r.names = [s]
r.count = 1
l.AddAccountRights(h, security.dom_sid("S-1-5-32-544"), r)
' "$dir/admin.pass" "$domain" >/dev/null 2>&1 || true
}

# The TCP ports of a domain controller: Kerberos, RPC endpoint mapper, LDAP,
# SMB, kpasswd, LDAPS and the global catalogue.
dc_ports=(88 135 389 445 464 636 3268 3269)

# The listening sockets on those ports in this network namespace, "inode port"
# a line (from /proc, which shows the reader's network namespace).
lauscher() {
  local hex=() p
  for p in "${dc_ports[@]}"; do hex+=("$(printf '%04X=%s' "$p" "$p")"); done
  cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | awk -v hex="${hex[*]}" '
    BEGIN { n = split(hex, h, " "); for (i = 1; i <= n; i++) { split(h[i], x, "="); port[x[1]] = x[2] } }
    $4 == "0A" { split($2, a, ":"); if (a[2] in port) print $10, port[a[2]] }' | sort -u
}

# The processes of this domain controller: the server and the RPC helpers with
# everything they started.
unsere_pids() {
  local wurzeln=() f
  for f in "$dir/run/samba.pid" "$dir/run/samba-dcerpcd.pid"; do
    pid_laeuft "$f" && wurzeln+=("$(tr -dc '0-9' <"$f")")
  done
  ((${#wurzeln[@]})) || return 0
  ps -e -o pid=,ppid= | awk -v w="${wurzeln[*]}" '
    { kinder[$2] = kinder[$2] " " $1 }
    END {
      n = split(w, offen, " ")
      while (n > 0) {
        p = offen[n--]; print p
        m = split(kinder[p], k, " ")
        for (i = 1; i <= m; i++) offen[++n] = k[i]
      }
    }'
}

# The listening sockets on those ports that no process of this domain
# controller holds, "inode port" a line.
fremde_lauscher() {
  local liste eigene=() pid inode port
  # Listeners first: a worker the server forks meanwhile is then among its processes.
  liste="$(lauscher)"
  [[ -n "$liste" ]] || return 0
  for pid in $(unsere_pids); do eigene+=("/proc/$pid/fd"); done
  local offen=" "
  if ((${#eigene[@]})); then
    offen=" $(find "${eigene[@]}" -maxdepth 1 -lname 'socket:\[*' -printf '%l\n' 2>/dev/null |
      tr -dc '0-9\n' | sort -u | tr '\n' ' ') "
  fi
  while read -r inode port; do
    [[ "$offen" == *" $inode "* ]] || echo "$inode $port"
  done <<<"$liste"
}

# The ports of such lines, on one line.
ports_von() {
  awk '{ print $2 }' <<<"$1" | sort -nu | tr '\n' ' ' | sed 's/ $//'
}

ports_belegt_fehler() {
  fehler "Ports $1 auf diesem Rechner (Netz-Namensraum) gehören einem anderen Server, wohl einem" \
    "anderen Domänencontroller: die Tests sprächen mit ihm (ss -ltnp zeigt ihn). Ihn beenden oder" \
    "diesen Domänencontroller in einem eigenen Netz-Namensraum starten (unshare -n)."
}

# Starts the server in a mount namespace of its own. Two folders are compiled
# into Samba and no setting moves them for every process: the winbindd socket
# folder that libwbclient in smbd and the RPC helpers connect to, and the log
# folder the RPC helpers write to. Inside the namespace they are this server's
# run/winbindd and log, so smbd reaches this server's winbindd and no other;
# the machine's folders themselves stay as they are.
samba_starten() {
  local wb logs
  wb="$(testparm -s --parameter-name="winbindd socket directory" /dev/null 2>/dev/null)"
  logs="$(smbd -b | sed -n 's/^ *LOGFILEBASE: *//p')"
  [[ "$wb" == /* && "$logs" == /* ]] || fehler "Ordner der Samba-Installation unbekannt (testparm, smbd -b)"
  mkdir -p "$dir/run/winbindd" "$dir/usershares"
  [[ -d "$wb" ]] || mkdir -p "$wb"
  [[ -d "$logs" ]] || mkdir -p "$logs"
  unshare --mount --propagation private -- /bin/sh -c \
    'mount --bind "$1" "$2" && mount --bind "$3" "$4" && exec samba -D -s "$5"' \
    samba-start "$dir/run/winbindd" "$wb" "$dir/log" "$logs" "$conf"
}

stoppen() {
  local f pid
  for f in "$dir/run/samba.pid" "$dir/run/samba-dcerpcd.pid"; do
    if pid_laeuft "$f"; then
      pid="$(tr -dc '0-9' <"$f")"
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
      done
      kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$envfile"
}

starten() {
  command -v samba >/dev/null && command -v samba-tool >/dev/null ||
    fehler "samba ist nicht installiert (scripts/setup.sh test)"
  command -v ldapsearch >/dev/null || fehler "ldap-utils fehlen (scripts/setup.sh test)"
  if pid_laeuft "$dir/run/samba.pid" && [[ -f "$dir/admin.pass" ]] && ldaps_bereit; then
    # A server started before the file service (or the shutdown recording)
    # existed gets it now.
    local neu=1
    if dateidienst; then neu=0; fi
    if abschaltdienst; then neu=0; fi
    if ((neu == 0)); then
      smbcontrol -s "$conf" smbd reload-config >/dev/null 2>&1 ||
        fehler "smbd lädt die Konfiguration nicht neu (Protokoll: $dir/log/)"
    fi
    abschaltrecht
    env_schreiben
    echo "Samba-DC läuft bereits (ldaps://127.0.0.1, $basedn)"
    grep -q "winbindd socket directory = $dir/" "$conf" ||
      echo "Warnung: dieser Samba-DC teilt den winbindd-Socketordner des Rechners (mit älterem samba.sh" \
        "gestartet); ein zweiter Domänencontroller stört ihn. stop-alle, dann start macht ihn eigenständig." >&2
    return 0
  fi
  stoppen
  command -v unshare >/dev/null || fehler "unshare fehlt (util-linux)"
  local belegt vorher=""
  belegt="$(fremde_lauscher)"
  [[ -z "$belegt" ]] || ports_belegt_fehler "$(ports_von "$belegt")"
  provisionieren
  dateidienst || true
  abschaltdienst || true
  # The daemon must not inherit the lock (fd 9).
  samba_starten >>"$dir/log/start.log" 2>&1 9>&- || fehler "samba startet nicht (Protokoll: $dir/log/)"
  local ende=$((SECONDS + 60))
  while ((SECONDS < ende)); do
    # A server that took the ports meanwhile would answer in place of this one
    # (told apart once this one has written its pid file; the same sockets
    # twice in a row, not one of a process that ended in passing).
    belegt=""
    if pid_laeuft "$dir/run/samba.pid"; then belegt="$(fremde_lauscher)"; fi
    if [[ -n "$belegt" && "$belegt" == "$vorher" ]]; then
      stoppen
      ports_belegt_fehler "$(ports_von "$belegt")"
    fi
    vorher="$belegt"
    if ldaps_bereit && lauscher | grep -q ' 445$'; then
      abschaltrecht
      env_schreiben
      echo "Samba-DC bereit (ldaps://127.0.0.1, $basedn)"
      return 0
    fi
    # The daemon writes its pid file a moment after it detached.
    if [[ -f "$dir/run/samba.pid" ]] && ! pid_laeuft "$dir/run/samba.pid"; then break; fi
    sleep 0.2
  done
  stoppen
  # A server that took the ports first keeps them when this one has ended.
  belegt="$(fremde_lauscher)"
  [[ -z "$belegt" ]] || ports_belegt_fehler "$(ports_von "$belegt")"
  fehler "Samba-DC antwortet nicht auf ldaps://127.0.0.1 (Protokoll: $dir/log/)"
}

# The callers that are still running, one pid a line, without $1.
nutzer_bereinigen() {
  local ohne="${1:-}" p rest=()
  [[ -f "$nutzer" ]] || return 0
  while read -r p; do
    # Alive and not a zombie whose parent has not collected it yet.
    [[ -n "$p" && "$p" != "$ohne" ]] && kill -0 "$p" 2>/dev/null &&
      [[ "$(cut -d' ' -f3 "/proc/$p/stat" 2>/dev/null)" != Z ]] && rest+=("$p")
  done <"$nutzer"
  if ((${#rest[@]})); then printf '%s\n' "${rest[@]}" | sort -u >"$nutzer"; else rm -f "$nutzer"; fi
}

# Start and stop of several test runs must not interleave.
mkdir -p "$(dirname "$dir")"
exec 9>"$sperre"
flock 9

case "${1:-}" in
start)
  starten
  nutzer_bereinigen
  echo "$PPID" >>"$nutzer"
  ;;
stop)
  nutzer_bereinigen "$PPID"
  if [[ -s "$nutzer" ]]; then
    echo "Samba-DC bleibt für laufende Testläufe an ($(tr '\n' ' ' <"$nutzer"))"
  else
    stoppen
  fi
  ;;
stop-alle)
  rm -f "$nutzer"
  stoppen
  ;;
status)
  if pid_laeuft "$dir/run/samba.pid" && ldaps_bereit; then echo "läuft"; else
    echo "gestoppt"
    exit 3
  fi
  ;;
*)
  echo "Aufruf: $0 start|stop|stop-alle|status" >&2
  exit 2
  ;;
esac
