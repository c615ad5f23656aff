#!/usr/bin/env bash
# Installs the systemd user timer that delivers the game's reminders, for the current user.
# Usage: packaging/install-reminders.sh [PATH-TO-NEBRIX]     (default: the nebrix on PATH)
#        packaging/install-reminders.sh --remove
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
units="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user"
name=solitaire-nebrix-remind

if [ "${1:-}" = "--remove" ]; then
  systemctl --user disable --now "$name.timer" 2>/dev/null || true
  rm -f "$units/$name.service" "$units/$name.timer"
  systemctl --user daemon-reload
  echo "reminders removed"
  exit 0
fi

nebrix=${1:-$(command -v nebrix || true)}
[ -n "$nebrix" ] || { echo "give the path of nebrix: $0 /path/to/nebrix" >&2; exit 1; }
nebrix=$(realpath "$nebrix")
[ -x "$nebrix" ] || { echo "$nebrix is not an executable" >&2; exit 1; }
case "$nebrix" in
  *[[:space:]%\\]*) echo "the path of nebrix may not hold spaces, % or \\: $nebrix" >&2; exit 1 ;;
esac

mkdir -p "$units"
sed "s|@NEBRIX@|$nebrix|" "$here/systemd/$name.service" >"$units/$name.service"
cp "$here/systemd/$name.timer" "$units/$name.timer"
systemctl --user daemon-reload
systemctl --user enable --now "$name.timer"
echo "reminders on: $(systemctl --user list-timers "$name.timer" --no-legend | head -n 1)"
