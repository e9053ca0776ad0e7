#!/usr/bin/env bash
# The demo: the simulated client and the responder side by side on the screen. Four
# instant messages arrive, one of them from the name in the ignore box (answered with
# the ignore message, and not logged); the demo prints what the client was asked to send
# and the responder's log, opens the last line's message whole in its window as a user
# would, saves a screenshot of the desktop to demo-out/desktop.png (each window named
# beneath it), and shuts everything down.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
build="${1:-build/i686}"
bin="$build/bin"
out="demo-out"
mkdir -p "$out"

# Both programs run in one Wine desktop window of the screen's size, in which Wine draws
# every window's frame and caption as Windows does (a virtual screen has no window
# manager to draw them): the screenshot shows the windows as a user sees them.
desk="explorer /desktop=Quenwick,1280x800"

coproc SIM { wine $desk "$bin/hostsim.exe" 2>"$out/hostsim-trace.txt"; }
sim_in=${SIM[1]}
sim_out=${SIM[0]}

source "$(dirname "$0")/channel.sh"

IFS= read -r ready <&"$sim_out"
echo "demo: simulated client started (${ready%$'\r'})"
wine $desk "$bin/quenwick.exe" 2>/dev/null &
responder=$!
cmd "wait-responder 60000"
echo "demo: responder open; answering from start-up"
# The client's frame below where the message window will open, its caption in sight.
cmd 'frame-place 300 340 960 440'

cmd 'desk ignore Mallory'
cmd 'desk ignore-message "Not now, Mallory."'
echo "demo: the ignore box holds Mallory"

cmd 'im Bob "hello, are you there?"'
cmd 'wait-sent 1 60000'
cmd 'im Mallory "let me in"'
cmd 'wait-sent 2 60000'
cmd 'im Carol "call me when you are back"'
cmd 'wait-sent 3 60000'
cmd 'im Dave "the numbers you asked for:\r\nitem\tcount\tprice\r\napples\t12\t3.40\r\npears\t7\t2.10"'
cmd 'wait-sent 4 60000'
cmd 'wait-ims 0 60000'
sleep 1

echo
# (The channel's descriptors do not reach subshells, so replies go through files.)
cmd sent > "$out/sent.txt"
cmd 'desk log' > "$out/log.txt"
echo "== what the client was asked to send (to<TAB>text)"
sed 's/^/  /' "$out/sent.txt"
echo
echo "== the responder's log"
sed 's/^/  /' "$out/log.txt"
echo
# The user double-clicks Dave's line: his message whole, tabs and lines, in its window.
cmd 'desk read 3' > "$out/read.txt"
echo "== log line 3, read whole in its window"
sed 's/^/  /' "$out/read.txt"
echo
sleep 1

import -window root "$out/desktop-bare.png"
# Each window named beneath the picture, as its caption names it.
convert "$out/desktop-bare.png" -background '#202020' -fill white -font DejaVu-Sans -pointsize 15 \
  -gravity west -splice 0x0 \
  \( -size 1280x74 xc:'#202020' -annotate +16-18 \
     'Top left: the responder, quenwick.exe ("Quenwick - By: Velloran"). Its log holds three messages: Mallory, in the ignore box, was answered and not logged.' \
     -annotate +16+2 \
     'Beside it: "Message from Dave", log line 3 read whole in the responder'"'"'s message window (tabs and lines kept).' \
     -annotate +16+22 \
     'Below: the simulated client, hostsim.exe, its frame captioned "America Online" as the client'"'"'s is.' \) \
  -append "$out/desktop.png"
rm -f "$out/desktop-bare.png"
echo "demo: screenshot saved to $out/desktop.png"

cmd 'desk close'
wait "$responder" || true
printf 'quit\n' >&"$sim_in"
wait "$SIM_PID" 2>/dev/null || true
echo "demo: done"
