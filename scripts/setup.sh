#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when
# they are all there. Usage: scripts/setup.sh [build|test]
set -euo pipefail

pakete=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libsqlite3-dev libldap-dev libacl1-dev libcurl4-openssl-dev iputils-ping
  libsmbclient-dev python3-samba smbclient
  libsodium-dev libxlsxwriter-dev
)
if [[ "${1:-build}" == test ]]; then
  pakete+=(xvfb xauth)
  if [[ -f "$(dirname "$0")/test-packages.txt" ]]; then
    while read -r p; do [[ -n "$p" && "$p" != \#* ]] && pakete+=("$p"); done < "$(dirname "$0")/test-packages.txt"
  fi
fi

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
[[ ${#fehlend[@]} -eq 0 ]] && exit 0

echo "Installiere: ${fehlend[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
