#!/usr/bin/env bash
# Runs tools/check-layers.sh on small trees, one include each, and on the repository itself:
# an include that breaks the layering fails the check naming its file and line; an allowed one
# passes.
# Usage: CheckLayersTest.sh CHECK_SCRIPT REPOSITORY_ROOT
set -uo pipefail

check="$1"
repository="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect FILE INCLUDE pass|fail
expect() {
  local file="$1" include="$2" want="$3" tree output status
  tree=$(mktemp -d "$work/tree.XXXXXX")
  mkdir -p "$tree/$(dirname "$file")" "$tree/platform/core"
  printf '#include "platform/core/Vec2.h"\n' >"$tree/platform/core/Fine.cpp"
  printf '#pragma once\n#include <string>\n\n#include %s\n' "$include" >"$tree/$file"
  output=$(bash "$check" "$tree" 2>&1)
  status=$?
  if [ "$want" = pass ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL: $file including $include should pass; got status $status: $output"
      failures=$((failures + 1))
    fi
  elif [ $status -ne 1 ] || ! grep -qF "$file:4: $include" <<<"$output"; then
    echo "FAIL: $file including $include should fail naming $file:4; got status $status: $output"
    failures=$((failures + 1))
  fi
}

expect framework/fsm/Machine.cpp '"game/core/boot/Game.h"' fail
expect framework/fsm/Machine.h '"app/TestScenes.h"' fail
expect platform/render/Draw.cpp '"framework/core/KelEngine.h"' fail
expect platform/scene/Scene.h '"game/core/boot/Game.h"' fail
expect game/core/boot/Game.cpp '<SDL.h>' fail
expect framework/effects/Shake.cpp '<epoxy/gl.h>' fail
expect bench/render_frame.cpp '<GL/gl.h>' fail
expect app/main.cpp '<box2d/box2d.h>' fail
expect game/core/net/Fetch.cpp '<curl/curl.h>' fail
expect framework/json/Reader.h '<nlohmann/json.hpp>' fail
expect tests/app/Run.cpp '<SDL.h>' fail
expect game/core/levels/Loader.cpp '"platform/assets/SceneFile.h"' fail
expect framework/pools/Pool.h '"platform/physics/B2Convert.h"' fail
expect app/main.cpp '"game/core/boot/Game.h"' pass
expect game/core/boot/Game.cpp '"framework/core/KelEngine.h"' pass
expect framework/core/KelEngine.cpp '"platform/app/Application.h"' pass
expect platform/render/Device.cpp '<epoxy/gl.h>' pass
expect tests/platform/input/Events.cpp '<SDL.h>' pass
expect tests/app/Journal.cpp '<nlohmann/json.hpp>' pass
expect bench/compare/physics.cpp '<box2d/box2d.h>' pass

if ! output=$(bash "$check" "$repository" 2>&1); then
  echo "FAIL: the repository breaks the layering: $output"
  failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case as expected"
