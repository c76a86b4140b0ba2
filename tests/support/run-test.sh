#!/usr/bin/env bash
# Runs one test program with a fresh home of its own: HOME and the XDG folders live under $1,
# emptied before every run, so no test sees another's settings, caches or work files.
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/Documents" "$home/tmp" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home"
export XDG_CONFIG_HOME="$home/config"
export XDG_DATA_HOME="$home/data"
export XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/runtime"
export XDG_DOCUMENTS_DIR="$home/Documents"
export TMPDIR="$home/tmp"
exec "$@"
