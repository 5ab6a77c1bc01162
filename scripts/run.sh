#!/usr/bin/env bash
# Sets up a fresh machine with what the program needs, builds the program
# folder (build/program/qm: no tests, benchmarks or Windows builds of the
# plug-in) and starts the tutor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset program
cmake --build --preset program
exec ./build/program/qm/qm
