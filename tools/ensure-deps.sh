#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing. As root it installs them;
# otherwise it prints the one apt-get line to run and fails.
#
#   ensure-deps.sh build     what the program and the package viewer need (make run, make install)
#   ensure-deps.sh test      that and what the tests, the benchmarks and the packages need (make test)
#   ensure-deps.sh package   that and what making the Debian package needs (make deb)
set -euo pipefail
build=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev libpugixml-dev libsqlite3-dev libicu-dev
  gettext python3
  # Text in any script: fontconfig falls back to these after the app's own font (the second
  # for Chinese, Japanese and Korean).
  fonts-noto-core fonts-droid-fallback
)
package=(dpkg-dev lintian fonts-quicksand)
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang xdotool openbox "${package[@]}")
case "${1:-test}" in
  build) packages=("${build[@]}") ;;
  package) packages=("${build[@]}" "${package[@]}") ;;
  test) packages=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: ensure-deps.sh build|test|package" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:  apt-get update && $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
