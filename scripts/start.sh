#!/usr/bin/env bash
# Installs what is needed, builds and starts the program. A project file
# named by a relative path opens from wherever the command is typed.
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
source "$scripts/resolve-args.sh"
# Before the folder changes: relative paths mean the caller's folder.
resolve_args "$@"
cd "$scripts/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/bin/Quorvel "${RESOLVED_ARGS[@]}"
