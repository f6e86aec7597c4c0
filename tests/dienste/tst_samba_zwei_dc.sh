#!/usr/bin/env bash
# Two domain controllers of scripts/services/samba.sh at the same time, each in
# a network namespace of its own with its own folders, do not answer each
# other: in each namespace LDAP, SMB (a login and a share's rights, which go
# through winbindd) and LSA answer with that namespace's own domain, and the
# machine's winbindd socket folder is left as it was. A third one started
# beside the first in its namespace fails and names the taken ports.
# Exit 77 (skipped) without root, unshare or Samba.
set -euo pipefail

skript="$(cd "$(dirname "$0")/../.." && pwd)/scripts/services/samba.sh"
[[ $EUID -eq 0 ]] || { echo "übersprungen: braucht root (Netz-Namensräume, Samba)"; exit 77; }
for p in unshare ip samba samba-tool smbclient smbcacls rpcclient ldapsearch testparm; do
  command -v "$p" >/dev/null || { echo "übersprungen: $p fehlt"; exit 77; }
done
unshare -n true 2>/dev/null || { echo "übersprungen: kein eigener Netz-Namensraum möglich"; exit 77; }

wurzel="$(mktemp -d /tmp/kav-zwei-dc.XXXXXX)"
chmod 0755 "$wurzel"
aufraeumen() {
  for n in a b c; do
    KAV_SAMBA_DIR="$wurzel/$n/samba" KAV_DIENSTE_DIR="$wurzel/$n/dienste" "$skript" stop-alle >/dev/null 2>&1 || true
  done
  rm -rf "$wurzel"
}
trap aufraeumen EXIT

wb="$(testparm -s --parameter-name="winbindd socket directory" /dev/null 2>/dev/null)"
vorher="$(stat -c '%i %Y' "$wb/pipe" 2>/dev/null || echo keine)"

# One namespace: start the DC, wait for the other, check, wait, stop.
# $1 the name, $2 the other's name.
namensraum() {
  local n="$1" anderer="$2"
  export KAV_SAMBA_DIR="$wurzel/$n/samba" KAV_DIENSTE_DIR="$wurzel/$n/dienste"
  ip link set lo up
  "$skript" start >"$wurzel/$n.start" 2>&1 || { echo "start fehlgeschlagen" >"$wurzel/$n.fehler"; return 1; }
  # shellcheck disable=SC1091
  source "$KAV_DIENSTE_DIR/samba.env"
  local wer="$KAV_LDAP_DOMAIN\\Administrator%$KAV_LDAP_PASSWORD" sid
  sid="$(rpcclient 127.0.0.1 -U "$wer" --use-kerberos=off -c lsaquery 2>&1 | sed -n 's/^Domain Sid: //p')"
  echo "$sid" >"$wurzel/$n.sid"
  : >"$wurzel/$n.bereit"
  for _ in $(seq 1 900); do [[ -f "$wurzel/$anderer.bereit" || -f "$wurzel/$anderer.fehler" ]] && break; sleep 0.2; done
  [[ -f "$wurzel/$anderer.bereit" ]] || { echo "der andere DC wurde nicht bereit" >"$wurzel/$n.fehler"; return 1; }
  {
    # Both run now. Every answer here is this namespace's DC's.
    [[ "$sid" == S-1-5-21-* ]] || echo "LSA: keine Domänen-SID ($sid)"
    [[ "$sid" != "$(cat "$wurzel/$anderer.sid")" ]] || echo "LSA: dieselbe SID wie der andere DC"
    LDAPTLS_CACERT="$KAV_LDAP_CAFILE" ldapsearch -x -LLL -H "$KAV_LDAP_URI" -D "$KAV_LDAP_BINDDN" \
      -w "$KAV_LDAP_PASSWORD" -s base -b "$KAV_LDAP_BASE" dn >/dev/null 2>&1 || echo "LDAPS: eigener DC antwortet nicht"
    smbclient "//127.0.0.1/D\$" -U "$wer" --use-kerberos=off -c "mkdir $n" >/dev/null 2>&1 ||
      echo "SMB: Anmeldung an D\$ fehlgeschlagen"
    smbcacls "//127.0.0.1/D\$" "$n" -U "$wer" --use-kerberos=off \
      -a "ACL:$KAV_LDAP_DOMAIN\\Domain Users:ALLOWED/OI|CI/READ" >/dev/null 2>&1 ||
      echo "SMB: Rechte für Domain Users nicht gesetzt"
    smbcacls "//127.0.0.1/D\$" "$n" -U "$wer" --use-kerberos=off 2>/dev/null |
      grep -q "Domain Users:ALLOWED/OI|CI/READ" || echo "SMB: Rechte für Domain Users nicht gelesen"
    [[ -S "$KAV_SAMBA_DIR/run/winbindd/pipe" ]] || echo "winbindd-Socket nicht im eigenen Ordner"
    # The other DC's password is refused here.
    local fremd
    fremd="$(sed -n 's/^export KAV_LDAP_PASSWORD=//p' "$wurzel/$anderer/dienste/samba.env")"
    ! smbclient -L //127.0.0.1 -U "$KAV_LDAP_DOMAIN\\Administrator%$fremd" --use-kerberos=off >/dev/null 2>&1 ||
      echo "SMB: das Kennwort des anderen DC gilt hier"
    # A third DC beside this one fails and says why.
    if [[ "$n" == a ]]; then
      local aus
      if aus="$(KAV_SAMBA_DIR="$wurzel/c/samba" KAV_DIENSTE_DIR="$wurzel/c/dienste" "$skript" start 2>&1)"; then
        echo "dritter DC im selben Namensraum gestartet"
      elif [[ "$aus" != *"Ports "*"445"*"anderen Server"* ]]; then
        echo "dritter DC: Grund fehlt ($aus)"
      fi
    fi
  } >"$wurzel/$n.fehler" 2>&1
  : >"$wurzel/$n.geprueft"
  for _ in $(seq 1 900); do [[ -f "$wurzel/$anderer.geprueft" || ! -f "$wurzel/$anderer.bereit" ]] && break; sleep 0.2; done
  "$skript" stop-alle >/dev/null 2>&1
}
export -f namensraum
export wurzel skript

unshare -n bash -c 'namensraum a b' &
pa=$!
unshare -n bash -c 'namensraum b a' &
pb=$!
wait "$pa" || true
wait "$pb" || true

fehler=0
for n in a b; do
  if [[ ! -f "$wurzel/$n.fehler" ]]; then
    echo "DC $n: kein Ergebnis"
    fehler=1
  elif [[ -s "$wurzel/$n.fehler" ]]; then
    echo "DC $n:"
    sed 's/^/  /' "$wurzel/$n.fehler"
    tail -n 5 "$wurzel/$n.start" 2>/dev/null | sed 's/^/  start: /'
    fehler=1
  fi
done
nachher="$(stat -c '%i %Y' "$wb/pipe" 2>/dev/null || echo keine)"
if [[ "$vorher" != "$nachher" ]]; then
  echo "der winbindd-Socket des Rechners ($wb/pipe) wurde ersetzt ($vorher -> $nachher)"
  fehler=1
fi
((fehler == 0)) && echo "zwei Domänencontroller nebeneinander: jeder antwortet nur in seinem Namensraum"
exit "$fehler"
