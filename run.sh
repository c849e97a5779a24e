#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

ensure_packages "${ORVANE_BUILD_PACKAGES[@]}"
build_tree "$ORVANE_ROOT/build"
echo "The calculation engine is built; no front end exists yet to start." >&2
exit 1
