#!/usr/bin/env bash
# The build configured and built as on a machine that is not Debian: nlohmann JSON and
# GoogleTest only from folders of their own (copied here, away from Debian's places),
# given through CMAKE_PREFIX_PATH and QUENWICK_GTEST_SOURCE; then the targets that need
# each are built, and the build is checked to have used those folders and to reach the
# public headers through no link.
#   configure-test.sh SOURCE_DIR TOOLCHAIN_FILE
set -euo pipefail
source_dir="$1"; toolchain="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
deps="$work/prefix"; gtest="$work/googletest-src"; build="$work/build"

# An installed-looking prefix of the JSON library, its headers and CMake config copied.
mkdir -p "$deps/include" "$deps/share/cmake"
cp -rL /usr/include/nlohmann "$deps/include/"
cp -rL /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
cp -rL /usr/src/googletest "$gtest"

cmake -S "$source_dir" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$deps" -DQUENWICK_GTEST_SOURCE="$gtest" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }
json_dir=$(sed -n 's/^nlohmann_json_DIR:PATH=//p' "$build/CMakeCache.txt")
[ "$json_dir" = "$deps/share/cmake/nlohmann_json" ] || { echo "nlohmann_json taken from $json_dir"; exit 1; }
# The runner reads JSON; the text test is a GoogleTest program.
cmake --build "$build" -j "$(nproc)" --target quenwick-run text_test >"$work/build.log" 2>&1 \
  || { tail -40 "$work/build.log"; exit 1; }
grep -q -- "$gtest" "$build/CMakeCache.txt" || { echo "GoogleTest not from $gtest"; exit 1; }
links=$(find "$build/public" -type l | head -5)
[ -z "$links" ] || { echo "public headers reached through links:"; echo "$links"; exit 1; }
echo "configured and built with nlohmann JSON from $deps and GoogleTest from $gtest"
