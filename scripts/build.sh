#!/usr/bin/env bash
# Configures and builds into build/ (or $KAV_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KAV_BUILD_DIR:-build}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the parent folder hash alike, so several checkouts share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
# The build folder's own path (debug info) must not enter the hash either.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Qt Test puts each test folder's absolute path into two macros; no test reads them,
# so they stay out of the hash and checkouts share the test objects too.
export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS:--DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KAV_BUILD_TYPE:-Release}" "$@" >/dev/null
# A build that fills the compile cache for every checkout on this machine holds
# this lock exclusively; the others wait for it and then mostly hit the cache.
exec 9>"${KAV_BUILD_LOCK:-${TMPDIR:-/tmp}/kav-build.lock}"
flock -s 9
cmake --build "$build" -j "${KAV_JOBS:-$(nproc)}"
