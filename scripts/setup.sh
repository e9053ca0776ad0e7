#!/usr/bin/env bash
# Installs what the build and the tests need, once: the mingw-w64 cross compilers,
# Wine with 32-bit support, a virtual screen, the GoogleTest sources, nlohmann JSON,
# CMake, ImageMagick for screenshots, Python 3 with venv (the operation reference and
# the Python package's methods are made with it at build time, and the server's and
# the package's tests are written in it) and mypy (the package's type check). Quiet
# and quick when everything is already there.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages=(
  cmake make
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64
  xvfb xauth imagemagick
  googletest
  nlohmann-json3-dev
  fonts-liberation fonts-wine
  python3 python3-venv mypy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's nlohmann JSON is installed under /usr, whose include folder the cross
# compilers must not search (the build machine's C library is there too): build/deps is
# a prefix holding that library alone, its CMake config and headers linked, which the
# Makefile and the presets give as CMAKE_PREFIX_PATH.
deps="$(cd "$(dirname "$0")/.." && pwd)/build/deps"
if [ ! -e "$deps/share/cmake/nlohmann_json" ]; then
  mkdir -p "$deps/include" "$deps/share/cmake"
  ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
  ln -sfn /usr/share/cmake/nlohmann_json "$deps/share/cmake/nlohmann_json"
fi

# One Wine prefix, made once and reused by every build, test and demo.
source "$(dirname "$0")/wine-env.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: creating the Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi

# No debugger starts for a program that crashes: Wine prints the fault and its address
# ("Unhandled page fault ... at address ...") and the program ends at once, so a test
# that crashes fails in seconds instead of being held by winedbg until ctest's limit.
# (A debugger command that does not exist: with none at all Wine falls back to winedbg.)
if grep -q '"Debugger"="winedbg' "$WINEPREFIX/system.reg" 2>/dev/null; then
  for view in 64 32; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ \
      /d "quenwick-no-debugger" /f /reg:$view >/dev/null 2>&1 || true
  done
  wineserver -w || true
fi

# Arial is drawn with Liberation Sans, which has Arial's metrics, so the window looks
# as Windows draws it (Wine's own fallback is wider and cuts the labels).
fonts_key='HKCU\Software\Wine\Fonts\Replacements'
if ! grep -q '"Arial"="Liberation Sans"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  echo "setup: mapping Arial to Liberation Sans in the Wine prefix"
  for face in Arial "Arial Bold"; do
    wine reg add "$fonts_key" /v "$face" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1 || true
  done
  wineserver -w || true
fi

# Wine draws a window's caption buttons (minimize, maximize, close) with the Marlett font:
# Debian keeps Wine's own fonts in fonts-wine, which this Wine does not look in, so the
# font goes where Windows has it, the prefix's Fonts folder (without it the buttons show
# the letters 0, 1 and r).
fonts_dir="$WINEPREFIX/drive_c/windows/Fonts"
if [ ! -e "$fonts_dir/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  mkdir -p "$fonts_dir"
  cp /usr/share/wine/fonts/marlett.ttf "$fonts_dir/marlett.ttf"
fi

# A second prefix for the window's check at 144 DPI: the first one's files linked, not
# copied (only the registry, which Wine rewrites, is a copy of its own).
hidpi="$QUENWICK_TEST_PREFIXES/144dpi"
mkdir -p "$QUENWICK_TEST_PREFIXES"
if [ ! -f "$hidpi/.quenwick-144" ]; then
  echo "setup: making the 144 DPI Wine prefix in $hidpi"
  rm -rf "$hidpi"
  cp -al "$WINEPREFIX" "$hidpi"
  for reg in system.reg user.reg userdef.reg; do
    [ -f "$hidpi/$reg" ] && { rm -f "$hidpi/$reg"; cp "$WINEPREFIX/$reg" "$hidpi/$reg"; }
  done
  WINEPREFIX="$hidpi" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 || true
  WINEPREFIX="$hidpi" wineserver -w || true
  touch "$hidpi/.quenwick-144"
fi
