#!/usr/bin/env bash
# Runs every test: the core's unit tests (native, ASan + UBSan), the adapters' tests and the
# end-to-end scenarios under Wine (32-bit), and the adapters' tests of the 64-bit build.
# Installs what it needs first. Screenshots of the pages land in build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

# Wine needs its prefix and a display before any Windows test runs.
# shellcheck source=scripts/wine_env.sh
source scripts/wine_env.sh
wine_env_init "$root/build"
trap wine_env_stop EXIT

for arch in win32 win64; do
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch"
done

rm -rf "$root/build/screenshots"
mkdir -p "$root/build/screenshots"
export TAVIK_SCREENSHOTS="$root/build/screenshots"

# The 64-bit adapters, then everything of the 32-bit build: the program's own setting is a
# Chinese system; one scenario runs again on an English one.
LC_ALL=zh_CN.UTF-8 ctest --test-dir build/win64 --output-on-failure -L adapters
# The 64-bit program through the scenarios too, but for the two that read the close box: the
# driver's reading of another process's system menu does not work in 64-bit Wine.
LC_ALL=zh_CN.UTF-8 ctest --test-dir build/win64 --output-on-failure -R 'Scenario\.' \
  -E '(FirstStartInAnEmptyFolder|LoadArgument|EnglishSystem)'
LC_ALL=C.UTF-8 ctest --test-dir build/win32 --output-on-failure -R 'EnglishSystem'
LC_ALL=zh_CN.UTF-8 ctest --preset win32 -E 'EnglishSystem'

for bmp in "$root"/build/screenshots/*.bmp; do
  [ -e "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
echo "Screenshots: $root/build/screenshots"
