#!/usr/bin/env bash
# Sets up a fresh machine, builds the complete program folder and starts the tutor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
exec ./build/release/qm/qm
