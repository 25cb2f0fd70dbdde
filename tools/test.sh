#!/usr/bin/env bash
# Installs what is missing, checks the layering, the sources' format and the generated data, builds
# the test configuration (AddressSanitizer + UBSan), checks the designer data, builds the libFuzzer
# targets (clang) and runs each for a bounded time from its seed corpus (FUZZ_SECONDS, default 30;
# 0 skips the fuzzing), then runs every test and checks that none wrote into the data home it was
# given. Window tests get a virtual X display when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

# Every include follows the layering (names the file and line of each offence).
bash tools/check-layers.sh

# Every source follows .clang-format and every generated file under data/ matches its generator.
bash tools/check-sources.sh

jobs=$(nproc)
cmake --preset asan
cmake --build --preset asan -j"$jobs"

# Every scene, template, data asset and setting under data/ must load without a warning.
./build/asan/vexmire --check-data

# The fuzzing comes before the tests, so the run closes on CTest's summary.
fuzz_seconds="${FUZZ_SECONDS:-30}"
if [ "$fuzz_seconds" != "0" ]; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j"$jobs" --target vexmire_fuzz
  bash tools/fuzz.sh "$fuzz_seconds"
fi

xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      break
    fi
  done
fi

# Every test process gets its own empty data home below test-home/data (tests/support/TestMain.cpp);
# one a test wrote into is left behind, and fails the run here with what was written.
test_home=build/asan/Testing/Temporary/test-home
rm -rf "$test_home/data"
status=0
ctest --preset asan -j"$jobs" || status=$?
written=$(find "$test_home/data" -mindepth 2 -type f 2>/dev/null || true)
if [ -n "$written" ]; then
  echo "test.sh: tests wrote into the data home they were given (the player's data folder, outside tests):" >&2
  printf '%s\n' "$written" | sed 's/^/  /' >&2
  exit 1
fi
exit "$status"

