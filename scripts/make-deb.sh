#!/usr/bin/env bash
# Builds the Debian package from the normal build: the same install as `make install`, under
# /usr and stripped, with its library dependencies found by dpkg-shlibdeps, then checked by
# lintian (an error fails). Prints the package's path last.
#
#   scripts/make-deb.sh BUILD [OUT]     (OUT: BUILD/deb by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=${2:-$build/deb}
# dpkg-shlibdeps looks for debian/control where it runs, and for the package's root (the folder
# holding DEBIAN/) above the files it is given.
src="$out/src"
root="$src/debian/quarrytale"
rm -rf "$src"
mkdir -p "$root/DEBIAN"
umask 022
"$here/install.sh" install "$build" /usr "$root" --strip >/dev/null
# Debian keeps games' programs in /usr/games; the program finds /usr/share/quarrytale from there too.
mv "$root/usr/bin" "$root/usr/games"

control_in="$build/desktop/control.in"
version=$(sed -n 's/^Version: //p' "$control_in")
printf 'Source: quarrytale\n\nPackage: quarrytale\nArchitecture: any\n' >"$src/debian/control"
depends=$(cd "$src" && dpkg-shlibdeps -O debian/quarrytale/usr/games/quarrytale | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
arch=$(dpkg --print-architecture)
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)

ARCH=$arch SIZE=$size DEPENDS=$depends \
  perl -pe 's/\$\{(ARCH|SIZE|DEPENDS)\}/$ENV{$1}/g' "$control_in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb="$out/quarrytale_${version}_${arch}.deb"
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
rm -rf "$src"
lintian --fail-on error "$deb"
echo "$deb"
