#!/usr/bin/env bash
# Checks that every include follows the layering: app -> game -> framework -> platform -> the
# third-party libraries, each layer pointing only down.
#
#   - framework/ includes nothing of game/ or app/;
#   - platform/ includes nothing of framework/, game/ or app/;
#   - only platform/ includes the libraries it wraps (SDL, OpenGL/epoxy/EGL, Box2D, curl, OpenSSL's digests, libpng,
#     the JSON library), and the platform headers that carry them (DataReader.h, SceneFile.h,
#     B2Convert.h, PhysicsSettings2D.h) stay inside the platform. Exceptions: the tests of the
#     platform (tests/platform/), which reach below it, the tests reading the JSON files a run
#     writes (tests/, the JSON library only), and bench/compare/, the benchmarks that time our
#     code against outside libraries.
#
# Prints each offence as file:line: the include and the rule it breaks; exits 1 when there is one.
# Usage: tools/check-layers.sh [ROOT]  (ROOT defaults to the repository this script is in)
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if [ ! -d "$root" ]; then
  echo "check-layers: no such folder: $root" >&2
  exit 2
fi
cd "$root"

dirs=()
for d in app bench framework game platform tests; do
  [ -d "$d" ] && dirs+=("$d")
done
if [ ${#dirs[@]} -eq 0 ]; then
  echo "check-layers: nothing to check under $root" >&2
  exit 2
fi

# One grep over every source, then one awk pass over file:line:text.
set +e
includes=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${dirs[@]}")
status=$?
set -e
if [ $status -gt 1 ]; then
  echo "check-layers: could not read the sources under $root" >&2
  exit 2
fi

printf '%s\n' "$includes" | awk '
function offence(rule) {
  printf "%s:%s: %s  (%s)\n", file, line, target, rule
  bad++
}
{
  # file:line:text (paths under the layers hold no colon)
  first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
  second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
  if (file == "") next
  if (!match(text, /[<"][^>"]+[>"]/)) next
  target = substr(text, RSTART, RLENGTH)
  name = substr(target, 2, RLENGTH - 2)

  # Project headers are included from the project root.
  if (file ~ /^framework\// && name ~ /^(game|app)\//) offence("framework/ must not include game/ or app/")
  if (file ~ /^platform\// && name ~ /^(framework|game|app)\//) offence("platform/ must not include framework/, game/ or app/")

  thirdParty = name ~ /^(SDL[^\/]*|SDL2\/.*|GL\/.*|GLES[^\/]*\/.*|epoxy\/.*|EGL\/.*|KHR\/.*|box2d\/.*|curl\/.*|openssl\/.*|png\.h|pngconf\.h|nlohmann\/.*)$/
  json = name ~ /^nlohmann\//
  carrier = name ~ /^platform\/(assets\/DataReader|assets\/SceneFile|physics\/B2Convert|physics\/PhysicsSettings2D)\.h$/
  below = file ~ /^platform\// || file ~ /^tests\/platform\// || file ~ /^bench\/compare\//
  if (thirdParty && !below && !(json && file ~ /^tests\//)) offence("only platform/ includes the libraries it wraps")
  if (carrier && !below && file !~ /^tests\//) offence("a platform-internal header, it carries a third-party library")
}
END {
  if (bad > 0) {
    printf "check-layers: %d include(s) break the layering\n", bad
    exit 1
  }
}'
