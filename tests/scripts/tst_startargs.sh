#!/usr/bin/env bash
# The start and test scripts typed in another folder than the checkout:
# relative project paths (blanks included) are made absolute before the
# start script changes folder, options and Qt's option values are kept, and
# the test script hands its arguments to ctest.
# Usage: tst_startargs.sh <scripts folder>
set -euo pipefail
scripts="$(cd "$1" && pwd)"
source "$scripts/resolve-args.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/my sites/sub"
touch "$work/my sites/site one.vxp" "$work/my sites/sub/b.vxp" "$work/my sites/-dash.vxp" "$work/my sites/style.qss"
cd "$work/my sites"
here="$PWD"

failures=0
check() { # <name> <expected...> -- <arguments...>
    local name="$1"
    shift
    local expected=()
    while [[ "$1" != "--" ]]; do
        expected+=("$1")
        shift
    done
    shift
    resolve_args "$@"
    if [[ "${RESOLVED_ARGS[*]-}" != "${expected[*]-}" || ${#RESOLVED_ARGS[@]} -ne ${#expected[@]} ]]; then
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$name" "${expected[*]-}" "${RESOLVED_ARGS[*]-}"
        failures=$((failures + 1))
    else
        printf 'PASS %s\n' "$name"
    fi
}

check "no arguments" -- 
check "project with a blank" "$here/site one.vxp" -- "site one.vxp"
check "project in a subfolder" "$here/sub/b.vxp" -- "sub/b.vxp"
check "project above" "$here/../x.vxp" -- "../x.vxp"
check "absolute project" "/tmp/a b.vxp" -- "/tmp/a b.vxp"
check "missing project still absolute" "$here/gone.vxp" -- "gone.vxp"
check "existing file named like an option" "$here/-dash.vxp" -- "-dash.vxp"
check "options kept" "-reverse" "$here/site one.vxp" -- "-reverse" "site one.vxp"
check "option value kept" "-platform" "offscreen" "$here/sub/b.vxp" -- "-platform" "offscreen" "sub/b.vxp"
check "double-dash option value kept" "--style" "fusion" -- "--style" "fusion"
check "option value naming a file" "-stylesheet" "$here/style.qss" -- "-stylesheet" "style.qss"
check "option with its value joined" "-platform=offscreen" -- "-platform=offscreen"

# The scripts themselves, in a checkout of their own whose install, build,
# program and ctest only tell what they were given.
checkout="$work/check out"
mkdir -p "$checkout/scripts" "$checkout/build/bin" "$work/bin"
cp "$scripts/start.sh" "$scripts/test.sh" "$scripts/resolve-args.sh" "$checkout/scripts/"
printf '#!/usr/bin/env bash\n' >"$checkout/scripts/install-deps.sh"
printf '#!/usr/bin/env bash\n' >"$checkout/scripts/build.sh"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$PWD" "$@"\n' >"$checkout/build/bin/Quorvel"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$PWD" "$@"\n' >"$work/bin/ctest"
chmod +x "$checkout/build/bin/Quorvel" "$work/bin/ctest"

compare() { # <name> <actual> <expected>
    if [[ "$2" == "$3" ]]; then
        printf 'PASS %s\n' "$1"
    else
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$3" "$2"
        failures=$((failures + 1))
    fi
}

compare "start script opens a relative project" \
    "$(bash "$checkout/scripts/start.sh" "site one.vxp")" \
    "$(printf '%s\n' "$checkout" "$here/site one.vxp")"
compare "start script without a project" "$(bash "$checkout/scripts/start.sh")" "$checkout"
compare "test script hands ctest its arguments" \
    "$(PATH="$work/bin:$PATH" bash "$checkout/scripts/test.sh" -R "tst_a b")" \
    "$(printf '%s\n' "$here" --test-dir "$checkout/scripts/../build" --output-on-failure --parallel "$(nproc)" -R "tst_a b")"

if ((failures)); then
    echo "$failures failed"
    exit 1
fi
