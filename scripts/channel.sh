# channel.sh — sourced by the scripts that drive hostsim.exe through its command channel.
# The caller sets sim_in and sim_out (the descriptors of the coprocess running it) and,
# if it likes, channel_error_format (printf format of the "error ..." note, given the
# command and the error line).

# Sends one command to the simulated client; prints its reply lines (less the "ok");
# fails on "error ..." (noted on standard error) or when the channel closes.
cmd() {
  printf '%s\n' "$1" >&"$sim_in"
  local line
  while IFS= read -r line <&"$sim_out"; do
    line=${line%$'\r'}
    [ "$line" = "ok" ] && return 0
    case "$line" in
      error*) printf "${channel_error_format:-  (%s: %s)\n}" "$1" "$line" >&2; return 1;;
    esac
    printf '%s\n' "$line"
  done
  return 1
}
