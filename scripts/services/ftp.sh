#!/usr/bin/env bash
# An FTP server on loopback for the updater's tests, with a SOCKS5 proxy
# (microsocks) and an HTTP proxy (tinyproxy) in front of it, both asking for a
# user and a password.
# Usage: scripts/services/ftp.sh start|stop|stop-alle|status
#
# start: starts what is not running yet and writes the connection data to
#        /tmp/kav-dienste/ftp.env (mode 0600). The FTP server gives every user
#        name its own home folder below KAV_FTP_ROOT (see ftp_server.py); the
#        password is made at the first start. It requires TLS, with a
#        certificate for 127.0.0.1 from a test CA made at the first start
#        (KAV_FTP_CA names the CA's certificate; unset while a server without
#        TLS from an older start still runs). A proxy whose program is missing
#        is left out (its variables stay unset, its tests skip).
# stop:  ends them and removes ftp.env. Both are idempotent and counted like
#        samba.sh: stop ends the servers only when no other recorded caller
#        (test script) is still running; stop-alle ends them regardless.
# Only 127.0.0.1 is used.
set -euo pipefail

hier="$(cd "$(dirname "$0")" && pwd)"
dir="${KAV_FTP_DIR:-/tmp/kav-ftp}"
envdir="${KAV_DIENSTE_DIR:-/tmp/kav-dienste}"
envfile="$envdir/ftp.env"
nutzer="$dir.nutzer"
sperre="$dir.lock"
python=/usr/bin/python3

fehler() {
  echo "ftp.sh: $*" >&2
  exit 1
}

pid_laeuft() {
  local f="$1" pid
  [[ -f "$f" ]] || return 1
  pid="$(tr -dc '0-9' <"$f")"
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null
}

freier_port() {
  "$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

port_offen() {
  "$python" -c 'import socket,sys; s=socket.create_connection(("127.0.0.1",int(sys.argv[1])),1); s.close()' "$1" 2>/dev/null
}

warten_auf_port() {
  for _ in $(seq 1 50); do
    port_offen "$1" && return 0
    sleep 0.1
  done
  return 1
}

geheimnis() {
  [[ -s "$1" ]] || (umask 077 && head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' >"$1")
}

# A test CA and a server certificate for 127.0.0.1, made once.
zertifikate() {
  [[ -s "$dir/ca.pem" && -s "$dir/server.pem" && -s "$dir/server.key" ]] && return 0
  command -v openssl >/dev/null || fehler "openssl fehlt (scripts/setup.sh test)"
  (
    umask 077
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Kavrilon Test-CA" \
      -keyout "$dir/ca.key" -out "$dir/ca.pem" -addext "basicConstraints=critical,CA:TRUE" \
      -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$dir/server.key" \
      -out "$dir/server.csr" 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
      >"$dir/server.ext"
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
      -days 3650 -extfile "$dir/server.ext" -out "$dir/server.pem" 2>/dev/null
  ) || fehler "Testzertifikate nicht erzeugt"
  chmod 0644 "$dir/ca.pem"
}

ftp_starten() {
  "$python" -c 'import pyftpdlib' 2>/dev/null || fehler "python3-pyftpdlib fehlt (scripts/setup.sh test)"
  "$python" -c 'import OpenSSL' 2>/dev/null || fehler "python3-openssl fehlt (scripts/setup.sh test)"
  zertifikate
  if pid_laeuft "$dir/ftp.pid" && [[ -s "$dir/ftp.port" ]] && port_offen "$(cat "$dir/ftp.port")"; then
    return 0
  fi
  rm -f "$dir/ftp.port" "$dir/ftp.tls"
  # The servers must not inherit the lock (fd 9).
  setsid "$python" "$hier/ftp_server.py" --wurzel "$dir/root" --kennwort-datei "$dir/ftp.pass" \
    --port-datei "$dir/ftp.port" --zertifikat "$dir/server.pem" --schluessel "$dir/server.key" \
    >>"$dir/ftp.log" 2>&1 9>&- &
  echo $! >"$dir/ftp.pid"
  for _ in $(seq 1 50); do
    # The marker tells later starts that this server speaks TLS (an older one did not).
    [[ -s "$dir/ftp.port" ]] && port_offen "$(cat "$dir/ftp.port")" && touch "$dir/ftp.tls" && return 0
    pid_laeuft "$dir/ftp.pid" || break
    sleep 0.1
  done
  fehler "FTP-Server startet nicht (Protokoll: $dir/ftp.log)"
}

socks_starten() {
  command -v microsocks >/dev/null || return 1
  if pid_laeuft "$dir/socks.pid" && [[ -s "$dir/socks.port" ]] && port_offen "$(cat "$dir/socks.port")"; then
    return 0
  fi
  local port
  port="$(freier_port)"
  setsid microsocks -i 127.0.0.1 -p "$port" -u kavproxy -P "$(cat "$dir/proxy.pass")" \
    >>"$dir/socks.log" 2>&1 9>&- &
  echo $! >"$dir/socks.pid"
  echo "$port" >"$dir/socks.port"
  warten_auf_port "$port" || { echo "ftp.sh: microsocks startet nicht" >&2; return 1; }
}

http_starten() {
  command -v tinyproxy >/dev/null || return 1
  if pid_laeuft "$dir/http.pid" && [[ -s "$dir/http.port" ]] && port_offen "$(cat "$dir/http.port")"; then
    return 0
  fi
  local port
  port="$(freier_port)"
  # No ConnectPort line: CONNECT reaches every port (the FTP data connections).
  cat >"$dir/tinyproxy.conf" <<KONF
Port $port
Listen 127.0.0.1
Timeout 60
MaxClients 50
Allow 127.0.0.1
BasicAuth kavproxy $(cat "$dir/proxy.pass")
LogLevel Notice
KONF
  chmod 0600 "$dir/tinyproxy.conf"
  setsid tinyproxy -d -c "$dir/tinyproxy.conf" >>"$dir/http.log" 2>&1 9>&- &
  echo $! >"$dir/http.pid"
  echo "$port" >"$dir/http.port"
  warten_auf_port "$port" || { echo "ftp.sh: tinyproxy startet nicht" >&2; return 1; }
}

env_schreiben() {
  local socks="$1" http="$2" tmp
  mkdir -p "$envdir"
  chmod 0700 "$envdir"
  tmp="$(mktemp "$envdir/.ftp.env.XXXXXX")"
  chmod 0600 "$tmp"
  {
    echo "# FTP server and proxies on loopback (scripts/services/ftp.sh)"
    printf 'export KAV_FTP_HOST=%q\n' "127.0.0.1"
    printf 'export KAV_FTP_PORT=%q\n' "$(cat "$dir/ftp.port")"
    printf 'export KAV_FTP_PASSWORD=%q\n' "$(cat "$dir/ftp.pass")"
    printf 'export KAV_FTP_ROOT=%q\n' "$dir/root"
    [[ -f "$dir/ftp.tls" ]] && printf 'export KAV_FTP_CA=%q\n' "$dir/ca.pem"
    if [[ "$socks" == 1 ]]; then
      printf 'export KAV_SOCKS5_PORT=%q\n' "$(cat "$dir/socks.port")"
      printf 'export KAV_SOCKS5_USER=%q\n' "kavproxy"
      printf 'export KAV_SOCKS5_PASSWORD=%q\n' "$(cat "$dir/proxy.pass")"
    fi
    if [[ "$http" == 1 ]]; then
      printf 'export KAV_HTTPPROXY_PORT=%q\n' "$(cat "$dir/http.port")"
      printf 'export KAV_HTTPPROXY_USER=%q\n' "kavproxy"
      printf 'export KAV_HTTPPROXY_PASSWORD=%q\n' "$(cat "$dir/proxy.pass")"
    fi
  } >"$tmp"
  mv -f "$tmp" "$envfile"
}

starten() {
  mkdir -p "$dir/root"
  chmod 0700 "$dir"
  geheimnis "$dir/ftp.pass"
  geheimnis "$dir/proxy.pass"
  ftp_starten
  local socks=0 http=0
  socks_starten && socks=1
  http_starten && http=1
  env_schreiben "$socks" "$http"
  echo "FTP-Server bereit (127.0.0.1:$(cat "$dir/ftp.port"), SOCKS5: $socks, HTTP-Proxy: $http)"
}

stoppen() {
  local f pid
  for f in "$dir/ftp.pid" "$dir/socks.pid" "$dir/http.pid"; do
    if pid_laeuft "$f"; then
      pid="$(tr -dc '0-9' <"$f")"
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$f"
  done
  rm -f "$envfile" "$dir/ftp.port" "$dir/ftp.tls" "$dir/socks.port" "$dir/http.port"
}

# The callers that are still running, one pid a line, without $1.
nutzer_bereinigen() {
  local ohne="${1:-}" p rest=()
  [[ -f "$nutzer" ]] || return 0
  while read -r p; do
    [[ -n "$p" && "$p" != "$ohne" ]] && kill -0 "$p" 2>/dev/null &&
      [[ "$(cut -d' ' -f3 "/proc/$p/stat" 2>/dev/null)" != Z ]] && rest+=("$p")
  done <"$nutzer"
  if ((${#rest[@]})); then printf '%s\n' "${rest[@]}" | sort -u >"$nutzer"; else rm -f "$nutzer"; fi
}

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
    echo "FTP-Server bleibt für laufende Testläufe an ($(tr '\n' ' ' <"$nutzer"))"
  else
    stoppen
  fi
  ;;
stop-alle)
  rm -f "$nutzer"
  stoppen
  ;;
status)
  if pid_laeuft "$dir/ftp.pid" && [[ -s "$dir/ftp.port" ]] && port_offen "$(cat "$dir/ftp.port")"; then
    echo "läuft"
  else
    echo "gestoppt"
    exit 3
  fi
  ;;
*)
  echo "Aufruf: $0 start|stop|stop-alle|status" >&2
  exit 2
  ;;
esac
