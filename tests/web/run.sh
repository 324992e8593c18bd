#!/usr/bin/env bash
# The browser version's tests:  tests/web/run.sh WEB_BUILD_DIR [NATIVE_WRECKFALL]
#  1. the node build runs the demo session headless: same runs as the native build, all completed;
#  2. headless chromium loads the page from 127.0.0.1: the home screen shows drawn content and a
#     click on PLAY reaches the playing scene; on a phone-sized page a finger plays a run and the
#     gold is still there after a reload; a browser without WebAssembly is told so.
# Prints "N passed, N failed" last; exits non-zero on any failure.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "$1" && pwd)"
native="${2:-}"
for n in "$root/build/debug/src/wreckfall" "$root/build/rel/src/wreckfall" "$root/build/release/src/wreckfall"; do
  [ -z "$native" ] && [ -x "$n" ] && native="$n"
done
out="$build/test-output"
rm -rf "$out" && mkdir -p "$out"
passed=0 failed=0
check() { # name command...
  local name="$1"; shift
  if "$@"; then echo "web test: $name: ok"; passed=$((passed + 1))
  else echo "web test: $name: FAILED"; failed=$((failed + 1)); fi
}

demo_session() {
  # Node's own fetch would make this emscripten load the wasm as a URL; it reads the file instead.
  node --no-experimental-fetch "$build/wreckfall_node.js" --headless --script "$root/scenarios/demo_session.json" \
    --content "$root/content" --data-dir "$out/node-data" > "$out/demo-web.json" 2> "$out/demo-web.err" || return 1
  [ -n "$native" ] || { echo "web test: no native wreckfall to compare with" >&2; return 1; }
  "$native" --headless --script "$root/scenarios/demo_session.json" --data-dir "$out/native-data" \
    > "$out/demo-native.json" 2> "$out/demo-native.err" || return 1
  node "$here/compare_runs.js" "$out/demo-web.json" "$out/demo-native.json"
}
check "node build plays the demo session like native" demo_session
check "chromium shows the home screen and PLAY reaches the playing scene" \
  timeout 300 node "$here/browser_check.js" "$build/site" "$out/screens" --size 1280x720
check "on a phone, taps act once, a push crashes and the gold survives a reload" \
  timeout 300 node "$here/browser_check.js" "$build/site" "$out/screens" --size 390x844 --touch --play
check "a browser without WebAssembly is told so" \
  timeout 120 node "$here/browser_check.js" "$build/site" "$out/screens" --size 800x450 --no-wasm

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
