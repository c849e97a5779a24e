# Shared by run.sh and test.sh: installs what is missing, then configures and
# builds one build directory. Sourced, not run.

ORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the build needs, and the ones only the tests need.
ORVANE_BUILD_PACKAGES=(cmake ninja-build g++ gcc-12-source libmpfr-dev libmpc-dev libflint-arb-dev libgtest-dev
    libbenchmark-dev qt6-base-dev libqt6svg6 libreadline-dev)
ORVANE_TEST_PACKAGES=(clang libclang-rt-14-dev python3-mpmath python3-gmpy2 dpkg-dev appstream
    desktop-file-utils man-db lintian)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs the named Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds the given build directory; extra arguments go to CMake,
# so a build directory made by an older checkout takes today's settings.
build_tree() {
    local dir=$1
    shift
    cmake -S "$ORVANE_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    local log
    log=$(mktemp)
    if ! cmake --build "$dir" >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        return 1
    fi
    grep -i -A3 'warning' "$log" || true
    rm -f "$log"
}

# Configures the given build directory and builds the desktop and console
# programs alone, with the build's progress on the terminal.
build_programs() {
    local dir=$1
    cmake -S "$ORVANE_ROOT" -B "$dir" -G Ninja >/dev/null
    echo "Building orvane and orvane-cli in $dir"
    cmake --build "$dir" --target orvane orvane-cli
}

# The fuzzers' seed: the commit's first eight hex digits as a number, so that
# it changes with each commit and a failure can be replayed; the time where
# there is no git checkout.
fuzz_seed() {
    local commit
    if commit=$(git -C "$ORVANE_ROOT" rev-parse HEAD 2>/dev/null); then
        echo $((16#${commit:0:8}))
    else
        date +%s
    fi
}

# Runs one fuzzer of the given build directory for the given number of
# seconds with the given seed, from the kept corpus and with the dictionary
# written at build time; new inputs go to a scratch folder, so the kept
# corpus only grows by hand. Fails on any crash, sanitizer report, leak or hang.
run_fuzz_target() {
    local dir=$1 target=$2 seconds=$3 seed=$4
    local work="$dir/fuzz-work/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/findings"
    echo "Fuzzing $target with -seed=$seed for $seconds s"
    if ! "$dir/bin/$target" -seed="$seed" -dict="$dir/fuzz/orvane.dict" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$work/findings/" "$work/corpus" "$ORVANE_ROOT/fuzz/corpus" \
        >"$work/log" 2>&1; then
        tail -n 60 "$work/log"
        echo "Fuzzing found a failure; the input is in $work/findings/" >&2
        return 1
    fi
    echo "Fuzzing $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/log"), no failure."
}

# Fuzzes for about the given number of seconds in all: three quarters for
# the parser's robustness, the rest for the round trip of written values.
run_fuzzer() {
    local dir=$1 seconds=$2
    local seed
    seed=$(fuzz_seed)
    local parser_seconds=$((seconds * 3 / 4))
    run_fuzz_target "$dir" ExpressionFuzzer "$parser_seconds" "$seed" &&
        run_fuzz_target "$dir" RoundTripFuzzer $((seconds - parser_seconds)) "$seed"
}

# Builds the Debian package in the given build directory and checks it: every
# file it must install, that lintian finds no error or warning in it, its
# AppStream metadata and desktop entry, and that both manual pages render
# without a warning and name the package's version and the release date.
check_package() {
    local dir=$1
    rm -f "$dir"/orvane_*.deb
    (cd "$dir" && cpack -G DEB >/dev/null)
    local deb
    deb=$(ls "$dir"/orvane_*.deb)
    local contents
    contents=$(dpkg-deb -c "$deb")
    local path
    for path in bin/orvane bin/orvane-cli share/applications/orvane.desktop \
        share/icons/hicolor/scalable/apps/orvane.svg share/man/man1/orvane.1.gz \
        share/man/man1/orvane-cli.1.gz share/metainfo/org.orvane.Orvane.metainfo.xml \
        share/doc/orvane/copyright share/doc/orvane/changelog.gz; do
        if ! grep -q " \./usr/$path\$" <<<"$contents"; then
            echo "$(basename "$deb") lacks /usr/$path" >&2
            return 1
        fi
    done
    if ! lintian --fail-on error,warning "$deb" >&2; then
        echo "lintian finds fault with $(basename "$deb")" >&2
        return 1
    fi
    local metainfo=$dir/metainfo/org.orvane.Orvane.metainfo.xml
    appstreamcli validate --no-net "$metainfo" >/dev/null
    desktop-file-validate "$ORVANE_ROOT/gui/resources/orvane.desktop"
    local footer
    footer="Orvane $(dpkg-deb -f "$deb" Version) $(grep -o 'date="[^"]*"' "$metainfo" | cut -d'"' -f2)"
    local page warnings
    for page in "$dir"/man/*.1; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 "$page" 2>&1 >/dev/null)
        if [ -n "$warnings" ]; then
            echo "$page: $warnings" >&2
            return 1
        fi
        if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | tail -n 1 | tr -s ' ' |
            grep -q "^$footer "; then
            echo "$page does not end with \"$footer\"" >&2
            return 1
        fi
    done
    echo "Package: $(basename "$deb") holds every file and is lintian-clean; its metadata and manual pages are clean."
}
