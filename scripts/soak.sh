#!/usr/bin/env bash
# The soak: N instant messages (2,000 by default; N=10000 for the long run) from 200
# senders arrive at hostsim.exe, one every INTERVAL ms, faster than quenwick.exe answers
# them. Prints windows opened, replies, log lines, wrong pairings, duplicates and
# windows left unanswered (the last three should be 0), and the responder's memory at
# the start and at the end.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
build="${1:-build/i686}"
bin="$build/bin"
n="${N:-2000}"
senders="${SENDERS:-200}"
interval="${INTERVAL:-20}"

coproc SIM { wine "$bin/hostsim.exe" 2>/dev/null; }
sim_in=${SIM[1]}
sim_out=${SIM[0]}

channel_error_format='soak: %s: %s\n'
source "$(dirname "$0")/channel.sh"

IFS= read -r _ <&"$sim_out"
wine "$bin/quenwick.exe" 2>/dev/null &
responder=$!
cmd "wait-responder 60000" >/dev/null || exit 1

echo "soak: $n messages from $senders senders, one every $interval ms"
# (The channel's descriptors do not reach subshells, so replies go through files.)
out=$(mktemp -d)
cmd responder-memory > "$out/start"
began=$(date +%s)
cmd "flood $n $senders $interval" >/dev/null
# Generous: the whole flood at a second a message.
cmd "wait-flood $((n * 1000))" >/dev/null || echo "soak: the flood did not finish"
ended=$(date +%s)
cmd responder-memory > "$out/end"
cmd tally > "$out/tally"

sed 's/^/  /' "$out/tally"
echo "  responder memory at the start: $(cat "$out/start")"
echo "  responder memory at the end:   $(cat "$out/end")"
echo "  took $((ended - began)) s"
rm -rf "$out"

cmd 'desk close' >/dev/null
wait "$responder" 2>/dev/null || true
printf 'quit\n' >&"$sim_in"
wait "$SIM_PID" 2>/dev/null || true
