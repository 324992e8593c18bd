#!/usr/bin/env bash
# Debian source packages through a private apt configuration: deb-src entries for the hosts the
# system's apt sources already list, with lists and cache in our own folder. The system's apt
# configuration is only read, never changed.
#   web/apt_sources.sh DIR PACKAGE...   -> unpacked sources under DIR/src/
set -euo pipefail
dir="$1"; shift
mkdir -p "$dir/etc/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/src"

# deb-src twins of every enabled "deb" entry (one-line .list files and deb822 .sources files).
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
} > "$dir/etc/sources.list"
: > "$dir/etc/sources.list.d/system.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk '
    function flush() { if (isdeb && enabled) { print "Types: deb-src"; printf "%s", body; print "" } body=""; isdeb=0; enabled=1 }
    BEGIN { enabled=1 }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) isdeb=1; next }
    /^Enabled:[[:space:]]*no/ { enabled=0; next }
    { body = body $0 "\n" }
    END { flush() }' "$f" >> "$dir/etc/sources.list.d/system.sources"
done

apt_opts=(-o "Dir::Etc::SourceList=$dir/etc/sources.list" -o "Dir::Etc::SourceParts=$dir/etc/sources.list.d"
  -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "APT::Sandbox::User=root"
  -o "Acquire::Languages=none" -o "APT::Get::Only-Source=true" -o "Acquire::Retries=3")
hosts="$(grep -rhoE 'https?://[^ ]+' "$dir/etc" | sort -u | tr '\n' ' ')"
hosts="${hosts% }"

# A mirror may drop a connection or be down for a moment: a few tries, a pause between them, then a
# message that says what could not be fetched from where.
tries=4
fetch() { # what log command...
  local what="$1" log="$2" n; shift 2
  for n in $(seq 1 "$tries"); do
    "$@" > "$log" 2>&1 && return 0
    [ "$n" -lt "$tries" ] && { echo "wf web: fetching $what failed (try $n of $tries), trying again in $((n * 10)) s" >&2; sleep $((n * 10)); }
  done
  tail -20 "$log" >&2
  echo "wf web: could not fetch $what from ${hosts:-the apt sources of this machine} after $tries tries (log: $log)." >&2
  echo "wf web: the browser build needs these Debian source packages; check the network and the apt sources." >&2
  return 1
}
update() { fetch "the source package lists" "$dir/update.log" apt-get "${apt_opts[@]}" update -qq; }

if [ ! -f "$dir/lists/.updated" ]; then
  update || exit 1
  touch "$dir/lists/.updated"
fi
cd "$dir/src"
for p in "$@"; do
  compgen -G "$p-*/" >/dev/null && continue  # unpacked earlier
  log="$dir/source-$p.log"
  if ! apt-get "${apt_opts[@]}" source -qq "$p" > "$log" 2>&1; then
    # Lists kept from an earlier day may name a version the mirror no longer has: read them again.
    update || exit 1
    fetch "the source package $p" "$log" apt-get "${apt_opts[@]}" source -qq "$p" || exit 1
  fi
done
