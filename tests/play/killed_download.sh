#!/usr/bin/env bash
# Usage: killed_download.sh GAME SERVER PACK. A resource update of several fragments, offered by
# a server on its own that holds each of its transfers part way; the game is killed with SIGKILL
# once its resume record shows part of the package written. The hold is lifted, the game started
# again on the same data folder, and it must ask the host for only the ranges that the record
# still lacked, install the package's bundles byte for byte and open the login.
# Exits 77, which the test counts as skipped, where the game can draw nothing here, even off
# screen.
set -euo pipefail
game=$(readlink -f "$1")
server=$(readlink -f "$2")
pack=$(readlink -f "$3")
command -v python3 >/dev/null || { echo "no python3: skipped"; exit 77; }

work=$(mktemp -d)
server_pid=
game_pid=
finish() {
    [[ -n $game_pid ]] && kill -KILL "$game_pid" 2>/dev/null || true
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "killed download: $1" >&2
    for log in "$work"/server.log "$work"/game*.log; do
        [[ -f $log ]] && { echo "== $log" >&2; tail -n 60 "$log" >&2; }
    done
    exit 1
}

# Waits up to that many seconds for a command to succeed, while the process named stays alive.
await() {
    local what=$1 seconds=$2 pid=$3
    shift 3
    for ((until = SECONDS + seconds; SECONDS < until;)); do
        "$@" && return
        [[ -z $pid ]] || kill -0 "$pid" 2>/dev/null || fail "ended while waiting for $what"
        sleep 0.2
    done
    fail "never saw $what in $seconds s"
}

# The update: the login's title changed, and a filler of random letters that makes the package
# some six fragments of 1 MiB long, more than the game's four workers take at once.
shipped=$(dirname "$game")/AssetBundles
version=$(sed -n 's/^ResourceVersion=//p' "$shipped"/*/AssetDatabase.manifest)
[[ $version =~ ^[0-9]+$ ]] || fail "no resource version in the shipped manifest"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$work/content/assets/uipanel/login" "$work/content/assets/trial" "$work/site/updates/res"
sed 's/text: Brightmoor,/text: Brightmoor Rising,/' \
    "$source_dir/content/assets/uipanel/login/Login_Control.yaml" \
    >"$work/content/assets/uipanel/login/Login_Control.yaml"
python3 -c 'import random, string, sys
random.seed(3)
letters = bytes(ord(string.ascii_lowercase[i % 26]) for i in range(256))
sys.stdout.buffer.write(random.randbytes(9 << 20).translate(letters))' \
    >"$work/content/assets/trial/filler.txt"
# Signed by the build's own key, which the game checks by default.
package=$work/site/updates/res/full.zip
"$pack" "$work/packed" "$((version + 1))" "$work/content" \
    --sign-key "$(dirname "$game")/package_key" --package "$package"
packed=$(echo "$work"/packed/AssetBundles/*)
size=$(stat -c %s "$package")
crc=$(python3 -c 'import sys, zlib; print("%08X" % zlib.crc32(open(sys.argv[1], "rb").read()))' \
    "$package")
cat >"$work/site/updates/ResUpdate.cfg" <<EOF
[$((version / 100000))]
ResPkgMinVer=$version
ResPkgMaxVer=$((version + 1))
FullResPkgUrl={url}/res/full.zip
FullResPkgCRC=$crc
FullResPkgSize=$size
EOF
echo "resourceConfig = ResUpdate.cfg" >"$work/site/updates/update.ini"

# Each transfer of the package sends a little more than the client counts at once (256 KiB), then
# is held until SIGUSR1. A transfer that the game gives up on is asked again from where it stopped,
# and is held again: no fragment completes before the game is killed.
"$server" --data-dir "$work/server" --http-root "$work/site" --updates "$work/site/updates" \
    --http-stall "/updates/res/full.zip:$((256 * 1024 + 4096))" --http-log \
    >"$work/server.log" 2>&1 &
server_pid=$!
await "the server listening" 60 "$server_pid" grep -q '^Listening on' "$work/server.log"
port=$(sed -n 's/^Listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.log")

mkdir -p "$work/data"
echo "updateServer = $work/site/updates" >"$work/data/settings.ini"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
start_game() {
    "$game" --data-dir "$work/data" --seed 1 --server "127.0.0.1:$port" >"$work/game$1.log" 2>&1 &
    game_pid=$!
}

# The resume record: per fragment its index, size, first and last byte and the bytes written.
record_file() { find "$work/data" -path '*/ResUpdateCache/*.zip.ccfg' -print -quit 2>/dev/null; }
missing_ranges() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count = struct.unpack_from('<i', data, 8)[0]
for k in range(count):
    index, size, first, last, done = struct.unpack_from('<5i', data, 12 + 20 * k)
    if done < size:
        print(f'bytes={first + done}-{last}')
PY
}
part_written() {
    local record
    record=$(record_file)
    [[ -n $record ]] || return 1
    python3 - "$record" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count = struct.unpack_from('<i', data, 8)[0] if len(data) >= 12 else -1
if count < 1 or len(data) < 12 + 20 * count: sys.exit(1)
done = [struct.unpack_from('<5i', data, 12 + 20 * k)[4] for k in range(count)]
sys.exit(0 if any(done) else 1)
PY
}

start_game 1
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    [[ -n $(record_file) ]] && break
    sleep 0.2
done
if ! kill -0 "$game_pid" 2>/dev/null &&
    grep -q 'no display to open a window\|Cannot open a window\|needs OpenGL' "$work/game1.log"; then
    echo "the game cannot draw here: skipped"
    exit 77
fi
await "part of the package written" 120 "$game_pid" part_written
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
record=$(record_file)
missing=$(missing_ranges "$record" | sort)
[[ -n $missing ]] || fail "the record shows the whole package written"
echo "killed with $(echo "$missing" | wc -l) ranges missing"

kill -USR1 "$server_pid"
asked_before=$(grep -c '^HTTP GET /updates/res/full.zip ' "$work/server.log" || true)
logs=$work/data/RoDurir_Logs
find "$logs" -type f | sort >"$work/logs_before"
start_game 2
# The log of this start, once it is there, says what it loads; its lines are framed in binary.
new_log() { find "$logs" -type f | sort | comm -13 "$work/logs_before" - | head -1; }
logged() { local log; log=$(new_log) && [[ -n $log ]] && grep -aq "$1" "$log"; }
await "the login" 120 "$game_pid" logged 'Login_Control SendSysNoticesReq'
logged 'The updated bundle uipanel serves its assets' || fail "the login's bundle is the shipped one"
logged "The package .*ResUpdateCache/$crc.zip is signed by the key" || fail "no signature was checked"

asked=$({ grep '^HTTP GET /updates/res/full.zip ' "$work/server.log" || true; } |
    tail -n +"$((asked_before + 1))" | awk '{print $4}' | sort)
[[ $asked == "$missing" ]] || fail "asked for
$asked
where the record lacked
$missing"
echo "asked only for the $(echo "$missing" | wc -l) ranges missing"

installed=$(dirname "$(find "$work/data" -path '*/AssetBundles/*/AssetDatabase.manifest' -print -quit)")
[[ $installed != . ]] || fail "no bundles installed"
while read -r file; do
    cmp -s "$packed/$file" "$installed/$file" || fail "the installed $file is not the package's"
done < <(cd "$packed" && find . -type f)
echo "the installed bundles are the package's"

# A closed game ends cleanly.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
((status == 0)) || fail "the game ended with status $status when closed"
