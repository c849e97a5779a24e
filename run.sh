#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it: the desktop
# program where a display is available, the console calculator elsewhere.
# Only the two programs are built, and the build shows its progress, so the
# window comes up well before the tests and benchmarks would have compiled.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

ensure_packages "${ORVANE_BUILD_PACKAGES[@]}"
build_programs "$ORVANE_ROOT/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); starting orvane-cli instead." >&2
    exec "$ORVANE_ROOT/build/bin/orvane-cli" "$@"
fi
exec "$ORVANE_ROOT/build/bin/orvane" "$@"
