#!/usr/bin/env bash
# The editor links only the C library, the C++ runtime and curses: the PNG renderer's library
# (and the image libraries it pulls in) is loaded only when a PNG is written.
set -euo pipefail
bin=$1
allowed='^(libc|libm|libstdc\+\+|libgcc_s|libncursesw|libtinfo|libasan|libubsan|ld-linux.*)\.so'
needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n $needed ]] || { echo "no libraries listed for $bin" >&2; exit 1; }
bad=$(grep -Ev "$allowed" <<<"$needed" || true)
if [[ -n $bad ]]; then
  echo "the editor links more than it needs:" $bad >&2
  exit 1
fi
