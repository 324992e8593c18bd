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
  -o "Acquire::Languages=none" -o "APT::Get::Only-Source=true")
if [ ! -f "$dir/lists/.updated" ]; then
  apt-get "${apt_opts[@]}" update -qq > "$dir/update.log" 2>&1 || { cat "$dir/update.log" >&2; exit 1; }
  touch "$dir/lists/.updated"
fi
cd "$dir/src"
for p in "$@"; do
  compgen -G "$p-*/" >/dev/null && continue  # unpacked earlier
  apt-get "${apt_opts[@]}" source -qq "$p" > "$dir/source-$p.log" 2>&1 || { cat "$dir/source-$p.log" >&2; exit 1; }
done
