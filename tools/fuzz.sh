#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build for a bounded time (default 30 s each, all at
# once) from its seed corpus in tests/fuzz/corpus/<target>/ (the fuzz_data_* targets: the files of
# their kind in data/). Inputs the fuzzer finds go to a
# scratch corpus under build/fuzz, never into the repository. Exits non-zero when a target
# crashes, leaks, hangs on an input or fails a check; the input is kept under build/fuzz/artifacts.
#   tools/fuzz.sh [seconds]       (build first: cmake --preset fuzz && cmake --build --preset fuzz --target vexmire_fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
build=build/fuzz
mkdir -p "$build/artifacts" "$build/logs"

targets=()
for source in tests/fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done

for target in "${targets[@]}"; do
  if [ ! -x "$build/tests/fuzz/$target" ]; then
    echo "fuzz: $build/tests/fuzz/$target is not built" >&2
    exit 1
  fi
done

# The designer-data targets take their seeds from the files of their kind in data/.
seed_pattern() {
  case "$1" in
    fuzz_data_scene) echo "*.scene.json" ;;
    fuzz_data_template) echo "*.prefab.json" ;;
    fuzz_data_asset) echo "*.asset.json" ;;
    fuzz_data_project_settings) echo "ProjectSettings.json" ;;
    fuzz_data_mixer) echo "*.mixer.json" ;;
    fuzz_data_input) echo "InputConfig.json" ;;
    fuzz_data_rig) echo "*.skeleton.json" ;;
  esac
}

pids=()
for target in "${targets[@]}"; do
  scratch="$build/corpus/$target"
  mkdir -p "$scratch"
  seeds=()
  [ -d "tests/fuzz/corpus/$target" ] && seeds+=("tests/fuzz/corpus/$target")
  pattern="$(seed_pattern "$target")"
  if [ -n "$pattern" ]; then
    seeded="$build/seeds/$target"
    rm -rf "$seeded"
    mkdir -p "$seeded"
    while IFS= read -r file; do
      cp "$file" "$seeded/${file//\//_}"
    done < <(find data -name "$pattern")
    seeds+=("$seeded")
  fi
  # -timeout: one input may take at most 10 s; -rss_limit_mb bounds memory; the whole run stops
  # after -max_total_time. The seed corpus is only read.
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$scratch" "${seeds[@]}" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]} ran clean for ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/${targets[$i]}.log" | awk '{print $2}') inputs)"
  else
    failed=1
    echo "fuzz: ${targets[$i]} FAILED; log follows" >&2
    tail -n 60 "$build/logs/${targets[$i]}.log" >&2
  fi
done
exit "$failed"
