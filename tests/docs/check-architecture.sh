#!/usr/bin/env bash
# Fails when a module folder under platform/, framework/ or game/ has no line in
# docs/architecture.md (named there in backticks, e.g. `platform/core`), naming each missing one.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
page=docs/architecture.md
if [ ! -f "$page" ]; then
  echo "$page is missing" >&2
  exit 1
fi
missing=0
while IFS= read -r folder; do
  if ! grep -qF -- "\`$folder\`" "$page"; then
    echo "$page does not name the module folder $folder" >&2
    missing=1
  fi
done < <(find platform framework game -mindepth 1 -type d | LC_ALL=C sort)
exit "$missing"
