# Sourced by ./run, ./test and .ci/run: makes sure the Debian packages a step needs are
# there, installing them when run as root, otherwise saying what to install.

ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "Not a Debian system: make sure these (or your system's equivalents) are installed: $*" >&2
    return 0
  fi
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing missing packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# What building the program needs.
BUILD_PACKAGES=(cmake make g++ libncurses-dev libcli11-dev libansilove-dev libxxhash-dev)
# What the tests need besides: GoogleTest, tmux for the end-to-end tests, pgrep from procps,
# the peer renderer the art is compared with, and libvterm to play the painter's frames;
# ncurses-term holds xterm-16color, one of the terminals the colours are checked under.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev tmux procps ncurses-base ncurses-term ansilove
  python3 python3-pil libvterm-dev pkg-config)
# What the fuzz targets need: clang with its fuzzing runtime.
FUZZ_PACKAGES=(clang libclang-rt-dev)
