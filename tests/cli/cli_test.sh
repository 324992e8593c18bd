#!/usr/bin/env bash
# Command-line contract of the wreckfall program: exit codes and repeatable headless runs.
set -u
bin="$1"
fail=0
check() { # description, expected exit code, command...
  local what="$1" want="$2"; shift 2
  "$@" >/tmp/wf_cli_out.$$ 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then echo "FAIL: $what (exit $got, wanted $want)"; cat /tmp/wf_cli_out.$$; fail=1
  else echo "ok: $what"; fi
}
data="$(mktemp -d)"
check "--help exits 0" 0 "$bin" --help
check "--version exits 0" 0 "$bin" --version
check "an unknown option exits 2" 2 "$bin" --bogus
check "a missing value exits 2" 2 "$bin" --seed
check "a bad number exits 2" 2 "$bin" --frames -3
check "--content naming a missing folder exits 2" 2 "$bin" --headless --frames 1 --data-dir "$data" --content /nonexistent/wreckfall-content
check "--content naming a file exits 2" 2 "$bin" --headless --frames 1 --data-dir "$data" --content "$0"
check "an empty --script exits 2" 2 "$bin" --headless --data-dir "$data" --script ""
check "--clip without --replay exits 2" 2 "$bin" --data-dir "$data" --clip "$data/x.gif"
check "--clip of a replay that cannot be read exits 2, writing nothing" 2 "$bin" --data-dir "$data" --replay "$data/none.json" --clip "$data/none.gif"
check "(and no clip file was left)" 1 test -e "$data/none.gif"
check "the shipped content checks clean" 0 "$bin" --check-content
check "a broken content folder checks with problems" 1 "$bin" --check-content --content "$(dirname "$0")/../data/content_check_broken"
check "--verbose and --fullscreen start headless" 0 "$bin" --headless --frames 2 --verbose --fullscreen --data-dir "$data"
# A real crash: four seconds after a full push, with a fresh save each time.
script="$(dirname "$0")/../../scenarios/determinism.json"
run() {
  rm -rf "$data"; mkdir -p "$data"
  "$bin" --headless --script "$script" --data-dir "$data" --seed "$1" 2>/dev/null | grep -o '"state_hash": "[0-9a-f]*"'
}
a="$(run 7)"; b="$(run 7)"; c="$(run 8)"
if [ -n "$a" ] && [ "$a" = "$b" ]; then echo "ok: same seed, same state hash ($a)"; else echo "FAIL: same seed gave '$a' and '$b'"; fail=1; fi
if [ "$a" != "$c" ]; then echo "ok: another seed, another state hash"; else echo "FAIL: seeds 7 and 8 gave the same hash"; fail=1; fi
# A run recorded after another one is played in a process of its own: the same run hash at every frame.
for map in map001 map002; do
  rm -rf "$data"; mkdir -p "$data"
  cat >"$data/record.json" <<EOS
{"seed": 3, "steps": [
  {"action": "load_scene", "name": "PlayingScene"},
  {"action": "choose", "map": "$map", "vehicle": "default", "skin": "default", "kit": "none"},
  {"action": "push", "force": 0.7}, {"action": "wait_run_end", "timeout": 120}, {"action": "next_run"},
  {"action": "wait", "seconds": 0.3},
  {"action": "push", "force": 1.0}, {"action": "wait_run_end", "timeout": 120},
  {"action": "save_replay", "file": "$data/run.json"}]}
EOS
  check "a run on $map recorded after another" 0 "$bin" --headless --data-dir "$data/rec" --script "$data/record.json"
  check "the run on $map played in a fresh process stays on its recording" 0 "$bin" --headless --data-dir "$data/play" --replay "$data/run.json"
done
rm -rf "$data" /tmp/wf_cli_out.$$
[ $fail -eq 0 ] && echo "cli: all passed" || echo "cli: failures"
exit $fail
