#!/usr/bin/env bash
# Sets up a fresh machine with everything the tests need, builds everything
# under the sanitizers and runs every test; then builds the Debian package as
# Debian would (optimised, hardened) and tests it: lintian, its contents, and
# the installed program started as an ordinary user.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
cmake --preset package
cmake --build --preset package
ctest --preset package
