#!/usr/bin/env bash
# Fails when a tracked C++ source differs from .clang-format, or a generated file under data/ differs
# from what its generator makes; each offence names the file.
set -uo pipefail
cd "$(dirname "$0")/.."

status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! printf '%s\0' "${sources[@]}" | xargs -0 -P"$(nproc)" -n 50 clang-format --dry-run -Werror; then
    echo "check-sources: the files above differ from .clang-format (clang-format -i FILE fixes them)" >&2
    status=1
fi

for generator in "python3 tools/make_placeholder_art.py" "python3 tools/make_glyphs.py" "python3 tools/make_texts.py" \
    "python3 tools/make_tween_preset.py" "python3 tools/make_effects.py" "python3 tools/make_hero_rig.py" "python3 tools/make_creatures.py" \
    "python3 tools/make_ragdolls.py" "python3 tools/make_settings_view.py" "python3 tools/make_levels.py" \
    "python3 tools/make_console_view.py" "python3 tools/make_cheat_panel_view.py" "python3 tools/make_touch_view.py" "python3 tools/make_controls_views.py" \
    "bash tools/make_sounds.sh"; do
    if ! $generator --check >/dev/null; then
        echo "check-sources: \`$generator\` would change the files it names above" >&2
        status=1
    fi
done

exit $status
