#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

ensure_packages "${ORVANE_BUILD_PACKAGES[@]}"
build_tree "$ORVANE_ROOT/build"
ctest --test-dir "$ORVANE_ROOT/build" --output-on-failure -j "$(nproc)"
