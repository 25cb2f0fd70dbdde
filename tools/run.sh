#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release -DVEXMIRE_DEV_TOOLS=OFF
cmake --build --preset release -j"$(nproc)"
exec ./build/release/vexmire "$@"
