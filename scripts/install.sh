#!/usr/bin/env bash
# Installs the normal build's game under DESTDIR + PREFIX in the freedesktop layout, or removes
# it again. The modes of what is installed are set by the build's install rules; the folders
# made on the way follow the umask, so it is 022 here whatever the caller's.
#
#   scripts/install.sh install BUILD PREFIX [DESTDIR] [--strip]
#   scripts/install.sh uninstall BUILD PREFIX [DESTDIR]
#
# Uninstalling removes every file the same install lays (learnt by installing into a scratch
# folder), then the game's own folders once empty; shared folders (bin/, share/applications/,
# the icon theme's) stay.
set -euo pipefail
verb=$1 build=$2 prefix=$3 destdir=${4:-}
shift $(($# < 4 ? $# : 4))
umask 022

if [ "$verb" = install ]; then
  DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" "$@"
  exit
fi
[ "$verb" = uninstall ] || { echo "install.sh: install or uninstall, not $verb" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$scratch"
removed=0
while IFS= read -r -d '' file; do
  target="$destdir/${file#./}"
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f "$target"
    removed=$((removed + 1))
  fi
done < <(find . ! -type d -print0)
# Deepest first, so a folder is empty once its own folders are gone.
while IFS= read -r -d '' dir; do
  case "/${dir#./}/" in
    */quarrytale/*) rmdir "$destdir/${dir#./}" 2>/dev/null || true ;;
  esac
done < <(find . -mindepth 1 -type d -print0 | sort -rz)
echo "Removed $removed files from ${destdir}${prefix}"
