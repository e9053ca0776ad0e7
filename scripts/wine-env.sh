# Sourced by the scripts: one shared Wine prefix, quiet, with no Mono or Gecko prompts.
export WINEPREFIX="${WINEPREFIX:-$HOME/.quenwick-wine}"
# The tests' own prefixes, all in one folder beside it: each test program's (made once
# from the one above, hard-linked, and reused) and the one at 144 DPI. `make clean-wine`
# removes them and the project's prefix.
export QUENWICK_TEST_PREFIXES="${QUENWICK_TEST_PREFIXES:-$WINEPREFIX-tests}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
