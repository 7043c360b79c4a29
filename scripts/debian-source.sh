#!/usr/bin/env bash
# Fetches Debian source packages into a folder, adding a deb-src entry for the archive the
# binary packages come from when the machine has none.
# Usage: scripts/debian-source.sh <folder> <source-package>...
set -euo pipefail
folder=$1
shift
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if ! grep -Eqs '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
fi
mkdir -p "$folder"
# A first try without an update: the lists are usually fresh enough.
(cd "$folder" && apt-get source -qq "$@" >/dev/null 2>&1) ||
    { "${sudo[@]}" apt-get update -qq && (cd "$folder" && apt-get source -qq "$@" >/dev/null); }
