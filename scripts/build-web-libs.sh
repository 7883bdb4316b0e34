#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType,
# HarfBuzz) from Debian's source packages with emscripten, into a prefix cached outside the
# clone and named after the packages' versions, the compiler and the recipe below, so a second
# build (or a second clone) reuses it. Prints the prefix as the last line of its output.
#
#   scripts/build-web-libs.sh            cache in $QT_WEB_LIBS_CACHE, else ~/.cache/quarrytale/web-libs
#
# A library's configure checks (SDL2's CMake runs some 300 test compiles and links one after
# another, over 4 processor-minutes) are answered from scripts/web-libs/NAME.cmake when that
# file was written for the same compiler, package version and options (its first line); else
# they run. QT_WEB_LIBS_SAVE_CHECKS=1 builds the libraries anew, runs every check and writes
# the files.
#
# apt is given a private source list and lists folder, so the machine's apt set-up is untouched.
set -euo pipefail

checks_dir="$(cd "$(dirname "$0")" && pwd)/web-libs"
cache="${QT_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quarrytale/web-libs}"
jobs="${JOBS:-$(nproc)}"
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's tools need Debian's acorn

mkdir -p "$cache/apt/lists/partial"
# One build at a time per cache: another clone building the same prefix is waited for.
exec 9> "$cache/.lock"
flock 9
. /etc/os-release
cat > "$cache/apt/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $VERSION_CODENAME-security main
EOF
apt_opts=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache")

# The source lists are refreshed once a day; an older list still names a usable prefix offline.
if [ -z "$(find "$cache/apt/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null)" ]; then
  apt-get "${apt_opts[@]}" -qq update >&2 || echo "build-web-libs: could not refresh the source lists" >&2
fi

version_of() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -n1
}
# sed, not head: head would close the pipe while emcc still writes, and emcc fails on that.
emcc_text="$(emcc --version | sed -n 1p)"
key_text="$emcc_text"
for p in "${packages[@]}"; do
  v="$(version_of "$p")"
  [ -n "$v" ] || { echo "build-web-libs: no source package $p" >&2; exit 1; }
  key_text+=" $p=$v"
done
# Raise the recipe number whenever the build options below change.
key_text+=" recipe=1"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ] && [ -z "${QT_WEB_LIBS_SAVE_CHECKS:-}" ]; then
  echo "$prefix"
  exit 0
fi

echo "build-web-libs: building $key_text into $prefix" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
for p in "${packages[@]}"; do
  apt-get "${apt_opts[@]}" -qq source "$p=$(version_of "$p")" >&2
done
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# Static libraries only; the toolchain's own SDL2 port is never used: every find goes to our prefix.
common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
build() {
  local name="$1" dir="$2"
  shift 2
  echo "build-web-libs: $name" >&2
  local pkg checks checks_key seed=()
  pkg="$(basename "$dir" | sed 's/-[0-9].*//')"
  checks="$checks_dir/$name.cmake"
  checks_key="# $emcc_text $pkg=$(version_of "$pkg") ${*//$prefix/PREFIX}"
  if [ -z "${QT_WEB_LIBS_SAVE_CHECKS:-}" ] && [ "$(sed -n 1p "$checks" 2>/dev/null)" = "$checks_key" ]; then
    seed=(-C "$checks")
  fi
  emcmake cmake "${seed[@]}" -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" > "$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
  if [ -n "${QT_WEB_LIBS_SAVE_CHECKS:-}" ]; then
    save_checks "$work/build-$name/CMakeCache.txt" "$checks" "$checks_key"
  fi
  { cmake --build "$work/build-$name" -j "$jobs" && cmake --install "$work/build-$name"; } >> "$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

# The check results of a configured library (the cache entries CMake's check modules write,
# each under a "Have ..." or "Test ..." note), as a cache script for `cmake -C`.
save_checks() {
  local cache="$1" out="$2" key="$3" results
  results="$(awk '/^\/\/(Have|Test) / { note = 1; next }
                  note && /^[A-Za-z0-9_]+:INTERNAL=/ { i = index($0, ":INTERNAL="); printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", substr($0, 1, i - 1), substr($0, i + 10) }
                  { note = 0 }' "$cache")"
  rm -f "$out"
  [ -n "$results" ] || return 0
  mkdir -p "$(dirname "$out")"
  printf '%s\n%s\n%s\n' "$key" "# Written by QT_WEB_LIBS_SAVE_CHECKS=1 scripts/build-web-libs.sh; read when the line above matches." \
    "$results" > "$out"
}

# Each configure script checks one thing at a time, so libraries that do not need each other
# build side by side: FreeType beside SDL2, then HarfBuzz (over FreeType) beside SDL2_image and
# SDL2_mixer (over SDL2), then SDL2_ttf over all three.
together() {
  local pids=() failed=0
  for step in "$@"; do
    $step &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ $failed -eq 0 ] || exit 1
}
freetype() {
  build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
harfbuzz() {
  build harfbuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}
sdl2() {
  build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
sdl2_image() {
  build sdl2-image "$(src libsdl2-image)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF
}
sdl2_mixer() {
  build sdl2-mixer "$(src libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
}
sdl2_ttf() {
  build sdl2-ttf "$(src libsdl2-ttf)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
}
together freetype sdl2
together harfbuzz sdl2_image sdl2_mixer
together sdl2_ttf

cd "$cache"
rm -rf "$work"
printf '%s\n' "$key_text" > "$prefix/.complete"
echo "$prefix"
