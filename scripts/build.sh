#!/usr/bin/env bash
# Usage: scripts/build.sh PRESET [TARGET...]. Installs what is missing, then builds.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

missing=()
while read -r package; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed* ]] || missing+=("$package")
done < <(grep -v '^#' scripts/packages.txt)

if ((${#missing[@]})); then
    echo "Installing ${missing[*]}"
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The icon set that the build rasterises, as package-lock.json pins it.
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
    echo "Installing the icon set"
    npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
fi

[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
ninja -C "build/$preset" "$@"
