#!/usr/bin/env bash
# Everything the browser build needs, from Debian's archive only (and, with --test, one npm
# package for the browser test):
#   1. Debian packages: emscripten (compiler and its prebuilt system libraries), libstb-dev
#      (stb_image for PNG and JPG), dpkg-dev (for `apt-get source`), and with --test chromium.
#   2. The sources of Box2D, pugixml and zlib at the versions Debian ships for the desktop build,
#      fetched with `apt-get source`. The deb-src entries for the machine's own Debian archive
#      are listed in a file of ours (/etc/apt/sources.list.d/vantorra-web-src.sources), which is
#      removed again afterwards.
#      emscripten's "ports" are not used: they download from elsewhere.
#   3. Those three built with emscripten into BUILD/web-deps/prefix (static wasm libraries and
#      their CMake package files), which the web build finds through CMAKE_FIND_ROOT_PATH.
#   4. With --test: puppeteer-core from npm into tests/web/node_modules, told not to download a
#      browser (the test drives Debian's chromium).
# Idempotent: each step is skipped when its result is already there.
#
# Usage: scripts/install-web-deps.sh BUILD_DIR [--test]
set -euo pipefail

BUILD=${1:?usage: install-web-deps.sh BUILD_DIR [--test]}
WITH_TEST=0
[ "${2:-}" = "--test" ] && WITH_TEST=1
ROOT=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
DEPS=$BUILD/web-deps
PREFIX=$DEPS/prefix
JOBS=${JOBS:-4}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# Other apt users on the machine hold the lock for a while; wait for them instead of failing.
APT=($SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq)

# --- 1. Debian packages -------------------------------------------------------------------------
PACKAGES=(emscripten libstb-dev dpkg-dev)
if [ $WITH_TEST -eq 1 ]; then
  PACKAGES+=(chromium)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  "${APT[@]}" update
  "${APT[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
fi

# /usr/bin/node does not look in Debian's module folder, where emscripten's JS tools find acorn.
export NODE_PATH=/usr/share/nodejs

# --- 2. Sources from Debian ---------------------------------------------------------------------
SOURCES=(box2d pugixml zlib)
# Each at the version of the desktop build's package (installed by install-deps.sh).
declare -A DEV_PACKAGE=([box2d]=libbox2d-dev [pugixml]=libpugixml-dev [zlib]=zlib1g-dev)
SRC=$DEPS/src
need_fetch=0
for s in "${SOURCES[@]}"; do [ -f "$SRC/$s.stamp" ] || need_fetch=1; done
if [ $need_fetch -eq 1 ]; then
  LIST=/etc/apt/sources.list.d/vantorra-web-src.sources
  echo "install-web-deps: fetching the Debian sources of ${SOURCES[*]} (apt-get source)"
  # The deb-src twins of the machine's own Debian entries (same archive, suites and key), in a
  # file of ours: deb822 stanzas signed by Debian's archive key, and one-line "deb" entries.
  twins=$(mktemp)
  python3 - "$twins" <<'PY'
import glob, re, sys
stanzas = []
for path in glob.glob('/etc/apt/sources.list.d/*.sources'):
    for block in re.split(r'\n\s*\n', open(path).read()):
        fields = dict(re.findall(r'^([A-Za-z-]+):\s*(.*)$', block, re.M))
        if 'deb' in fields.get('Types', '').split() and 'debian-archive' in fields.get('Signed-By', ''):
            stanzas.append('\n'.join(['Types: deb-src'] + [f'{k}: {v}' for k, v in fields.items() if k != 'Types']))
for path in ['/etc/apt/sources.list'] + glob.glob('/etc/apt/sources.list.d/*.list'):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r'^deb\s+(\[[^]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$', line.strip())
        if m and '/debian' in m.group(2):
            opts = (m.group(1) or '').strip('[] \n').split()
            signed = [o.split('=', 1)[1] for o in opts if o.startswith('signed-by=')]
            stanzas.append('\n'.join(['Types: deb-src', f'URIs: {m.group(2)}', f'Suites: {m.group(3)}',
                                      f'Components: {m.group(4)}'] + [f'Signed-By: {k}' for k in signed]))
if not stanzas:
    sys.exit('install-web-deps: no Debian entry in the apt sources to take the deb-src twins from')
open(sys.argv[1], 'w').write('\n\n'.join(stanzas) + '\n')
PY
  $SUDO install -m 644 "$twins" "$LIST" && rm -f "$twins"
  cleanup() {
    $SUDO rm -f "$LIST"
    "${APT[@]}" update || true
  }
  trap cleanup EXIT
  "${APT[@]}" update
  mkdir -p "$SRC"
  for s in "${SOURCES[@]}"; do
    [ -f "$SRC/$s.stamp" ] && continue
    rm -rf "${SRC:?}/$s" && mkdir -p "$SRC/$s"
    # apt checks every file against the checksums of the archive's signed Sources index.
    want=$s
    ver=$(dpkg-query -W -f='${source:Version}' "${DEV_PACKAGE[$s]}" 2>/dev/null || true)
    [ -n "$ver" ] && want="$s=$ver"
    (cd "$SRC/$s" && apt-get source -qq "$want" >/dev/null 2>&1) || {
      echo "install-web-deps: apt-get source $want failed" >&2
      exit 1
    }
    dir=$(find "$SRC/$s" -mindepth 1 -maxdepth 1 -type d | head -1)
    ln -sfn "$dir" "$SRC/$s/tree"
    touch "$SRC/$s.stamp"
  done
  cleanup
  trap - EXIT
fi

# --- 3. Built with emscripten -------------------------------------------------------------------
build_cmake() {  # name, extra cmake arguments...
  local name=$1
  shift
  [ -f "$PREFIX/$name.stamp" ] && return 0
  echo "install-web-deps: building $name for WebAssembly"
  rm -rf "$DEPS/build-$name"
  emcmake cmake -S "$SRC/$name/tree" -B "$DEPS/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$DEPS/build-$name.log" 2>&1 &&
    cmake --build "$DEPS/build-$name" -j "$JOBS" >>"$DEPS/build-$name.log" 2>&1 &&
    cmake --install "$DEPS/build-$name" >>"$DEPS/build-$name.log" 2>&1 || {
    echo "install-web-deps: building $name failed; see $DEPS/build-$name.log" >&2
    tail -20 "$DEPS/build-$name.log" >&2
    exit 1
  }
  mkdir -p "$PREFIX" && touch "$PREFIX/$name.stamp"
}
build_cmake box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
  -DCMAKE_CXX_FLAGS="-fexceptions -ffp-contract=off"
build_cmake pugixml -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-fexceptions"
if [ ! -f "$PREFIX/zlib.stamp" ]; then
  # zlib's CMake file wants Windows resources that Debian's source leaves out; its C files are
  # compiled straight into the static library instead.
  echo "install-web-deps: building zlib for WebAssembly"
  rm -rf "$DEPS/build-zlib" && mkdir -p "$DEPS/build-zlib" "$PREFIX/lib" "$PREFIX/include"
  (
    cd "$DEPS/build-zlib"
    # What zlib's configure does on a POSIX system: unistd.h and stdarg.h exist, for the
    # compile and in the header installed beside zlib.h.
    sed -e 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H.*/#if 1/' \
      "$SRC/zlib/tree/zconf.h.in" >zconf.h
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
      inftrees trees uncompr zutil; do
      emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$SRC/zlib/tree/$f.c" -o "$f.o" || exit 1
    done
    emar rcs "$PREFIX/lib/libz.a" ./*.o
  ) >"$DEPS/build-zlib.log" 2>&1 || {
    echo "install-web-deps: building zlib failed; see $DEPS/build-zlib.log" >&2
    exit 1
  }
  cp "$SRC/zlib/tree/zlib.h" "$DEPS/build-zlib/zconf.h" "$PREFIX/include/"
  touch "$PREFIX/zlib.stamp"
fi

# --- 4. The browser driver ----------------------------------------------------------------------
if [ $WITH_TEST -eq 1 ] && [ ! -d "$ROOT/tests/web/node_modules/puppeteer-core" ]; then
  echo "install-web-deps: installing puppeteer-core from npm (no browser download)"
  (cd "$ROOT/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent >/dev/null)
fi
exit 0
