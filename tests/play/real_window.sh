#!/usr/bin/env bash
# Usage: real_window.sh GAME. Starts the game in a real X window on a virtual 720×1280 screen,
# and plays as a new player with the mouse: the login window's quick start, the opening dialog,
# and a drag of the stick in the first room. Each step is checked by the colours that the screen
# shows where that screen has them. Then the game is asked to close, and must end cleanly.
# Exits 77, which the test counts as skipped, where there is no Xvfb or xdotool.
set -euo pipefail
game=$(readlink -f "$1")
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
display=:$((100 + RANDOM % 800))
xvfb=
pid=
finish() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$game" --data-dir "$work/data" --seed 1 >"$work/game.log" 2>&1 &
pid=$!

fail() {
    echo "real window: $1" >&2
    cat "$work/game.log" >&2
    exit 1
}

window=
for _ in $(seq 300); do
    window=$(xdotool search --name '^Brightmoor$' 2>/dev/null | head -1) && [[ -n $window ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.2
done
[[ -n $window ]] || fail "no window opened"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT

# The screen's colour at a share of the window's width and height, as "R G B".
colour_at() {
    xwd -root -silent >"$work/screen.xwd"
    python3 - "$work/screen.xwd" "$((X + WIDTH * $1 / 100))" "$((Y + HEIGHT * $2 / 100))" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
head = struct.unpack('>25I', data[:100])
size, order, bits, line, colours = head[0], head[7], head[11], head[12], head[19]
step = bits // 8
at = size + colours * 12 + int(sys.argv[3]) * line + int(sys.argv[2]) * step
pixel = data[at:at + 3]
print(*(pixel[::-1] if order == 0 else pixel))
PY
}

# Waits up to that many seconds for the colour at the point to pass a test of r, g and b.
await_colour() {
    local what=$1 x=$2 y=$3 test=$4 seconds=$5 r g b
    for _ in $(seq $((seconds * 2))); do
        read -r r g b < <(colour_at "$x" "$y")
        if ((test)); then
            echo "reached $what"
            return
        fi
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.5
    done
    fail "never reached $what (the colour there is $r $g $b)"
}

click() { xdotool mousemove "$((X + WIDTH * $1 / 100))" "$((Y + HEIGHT * $2 / 100))" click 1; }

# The login window's yellow quick start button.
await_colour "the login window" 50 67 'r > 200 && g > 150 && b < 120' 60
click 50 67
# The opening story: its picture of the snowy pass, a blue-grey sky, or the dark sky behind it.
# The loading window on the way there is blue all over, and a frame between the two may be dark,
# so the band of the story's words is asked for as well.
await_colour "the story's sky" 50 30 '(r < 80 && g < 80 && b > 60) || (b > 150 && b - r > 40)' 60
# The story's words stand on a dusky band across the foot of its pictures; the dialog that follows
# them has a cream board there.
await_colour "the opening story" 50 88 \
    '(r > 230 && g > 210 && b > 170) || (r < 110 && g < 110 && b > 90 && b - r > 15)' 60

# Whether the first room shows: its pale grey flagstones across the upper half (which the loading
# window's deep blue and the dialog's sky are not) and no dialog board below.
in_first_room() {
    local r g b x
    for x in 30 70; do
        read -r r g b < <(colour_at "$x" 30)
        ((r > 140 && g > 140 && b > 150 && b - r < 50)) || return 1
    done
    read -r r g b < <(colour_at 50 88)
    ((!(r > 230 && g > 210 && b > 170)))
}

# The dialog is read through with taps on its board until the room shows in two readings in a
# row: a frame of the room between two of the dialog's lines is not yet the room.
seen=0
for ((until = SECONDS + 150; SECONDS < until && seen < 2; )); do
    if in_first_room; then
        seen=$((seen + 1))
    else
        seen=0
        click 50 88
    fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended during the opening dialog"
    sleep 0.5
done
((seen == 2)) || fail "never reached the first room (the colour there is $(colour_at 30 30))"
echo "reached the first room"
# The hero walks over the floor.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT * 85 / 100))" mousedown 1 \
    mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT * 80 / 100))" sleep 0.2 \
    mousemove "$((X + WIDTH * 40 / 100))" "$((Y + HEIGHT * 75 / 100))" sleep 2 mouseup 1
kill -0 "$pid" 2>/dev/null || fail "the game ended in the first room"

# A closed window ends the game, with no error on the way out.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
((status == 0)) || fail "the game ended with status $status when closed"
! grep -i '^error' "$work/game.log" || fail "the game logged an error"
echo "the game closed cleanly"
