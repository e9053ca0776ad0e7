#!/usr/bin/env bash
# The demo: the simulated client and the responder side by side on the screen. Four
# instant messages arrive, one of them from the name in the ignore box; the demo
# prints what the client was asked to send and the responder's log, opens the last
# line's message whole in its window as a user would, saves a
# screenshot of the desktop to demo-out/desktop.png, and shuts everything down.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
build="${1:-build/i686}"
bin="$build/bin"
out="demo-out"
mkdir -p "$out"

coproc SIM { wine "$bin/hostsim.exe" 2>"$out/hostsim-trace.txt"; }
sim_in=${SIM[1]}
sim_out=${SIM[0]}

source "$(dirname "$0")/channel.sh"

IFS= read -r ready <&"$sim_out"
echo "demo: simulated client started (${ready%$'\r'})"
wine "$bin/quenwick.exe" 2>/dev/null &
responder=$!
cmd "wait-responder 60000"
echo "demo: responder open; answering from start-up"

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

import -window root "$out/desktop.png"
echo "demo: screenshot saved to $out/desktop.png"

cmd 'desk close'
wait "$responder" || true
printf 'quit\n' >&"$sim_in"
wait "$SIM_PID" 2>/dev/null || true
echo "demo: done"
