#!/usr/bin/env bash
# Installs what is needed, builds and runs every test suite headless. Any
# arguments go to ctest (for example -R tst_projectfile), which runs in the
# caller's folder, so a relative path among them means that folder.
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
bash "$scripts/install-deps.sh"
bash "$scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
exec ctest --test-dir "$scripts/../build" --output-on-failure --parallel "$(nproc)" "$@"
