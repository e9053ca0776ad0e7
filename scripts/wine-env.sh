# Sourced by the scripts: one shared Wine prefix, quiet, with no Mono or Gecko prompts.
export WINEPREFIX="${WINEPREFIX:-$HOME/.quenwick-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
