#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once as a
# normal build, whose Debian package is then built and checked, once with
# AddressSanitizer and UndefinedBehaviorSanitizer, followed by a bounded fuzz
# run of the parser and of the round trip of written values, and the engine's
# tests once more with ThreadSanitizer, which sees any state that threads
# evaluating at once would share.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

ensure_packages "${ORVANE_BUILD_PACKAGES[@]}" "${ORVANE_TEST_PACKAGES[@]}"

build_tree "$ORVANE_ROOT/build"
ctest --test-dir "$ORVANE_ROOT/build" --output-on-failure -j "$(nproc)"
check_package "$ORVANE_ROOT/build"

sanitized="$ORVANE_ROOT/build-sanitize"
build_tree "$sanitized" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON -DORVANE_BUILD_FUZZER=ON \
    -DORVANE_BUILD_BENCHMARKS=OFF -DORVANE_BUILD_GUI=OFF
ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"

run_fuzzer "$sanitized" 60

threads="$ORVANE_ROOT/build-threads"
build_tree "$threads" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE_THREAD=ON \
    -DORVANE_BUILD_BENCHMARKS=OFF -DORVANE_BUILD_GUI=OFF
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$threads" --output-on-failure -j "$(nproc)" -L engine
