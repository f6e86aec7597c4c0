#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh -DKAV_WERROR=ON -DKAV_TESTS=ON -DKAV_FUZZ=ON
build="${KAV_BUILD_DIR:-build}"
dienste=()
aufraeumen() { for d in "${dienste[@]}"; do "$d" stop || true; done; }
trap aufraeumen EXIT
# Services the tests talk to start here (each script: start|stop, idempotent).
for d in scripts/services/*.sh; do
  [[ -x "$d" ]] || continue
  if "$d" start; then
    dienste+=("$d")
  elif [[ "${CI:-}" == true ]]; then
    # CI must run the tests of every service; a skipped service would leave it green.
    echo "Dienst $d nicht gestartet (Grund oben); unter CI bricht der Testlauf ab." >&2
    exit 1
  else
    echo "Dienst $d nicht gestartet; seine Tests werden übersprungen."
  fi
done
# Connection data the services left for the tests (KAV_DIENSTE_DIR as the
# services use it: a run with its own services, e.g. in a network namespace of
# its own with its own KAV_SAMBA_DIR, reads its own).
for e in "${KAV_DIENSTE_DIR:-/tmp/kav-dienste}"/*.env; do [[ -f "$e" ]] && source "$e"; done
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
