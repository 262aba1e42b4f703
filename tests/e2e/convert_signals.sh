#!/usr/bin/env bash
# Ctrl-C in the middle of a convert batch: the program ends by the signal, every output
# it leaves is whole, and no temporary file is left beside them; twenty times, stopped at
# a different point each time.
source "$(dirname "$0")/lib/tmux.sh"
art=$(cd "$(dirname "$0")/../data/art" && pwd)
work="$E2E_DIR/work"
mkdir -p "$work/in"
cd "$work"
for i in $(seq -w 1 300); do cp "$art/ans/ko-alove.ans" "in/p$i.ans"; done
"$E2E_BIN" convert --to png -o whole.png in/p001.ans
outputs() { find out -name '*.png' | wc -l; }

# With job control on, a job started in the background keeps SIGINT as it would in a shell
# at a terminal (otherwise it would start with SIGINT ignored).
set -m
for run in $(seq 1 20); do
  rm -rf out
  mkdir out
  "$E2E_BIN" convert --to png -d out in/*.ans 2>err.log &
  pid=$!
  # A different point each time: after 1, 8, 15, ... outputs are there.
  wanted=$((1 + (run * 7) % 60))
  deadline=$((SECONDS + E2E_TIMEOUT))
  while (($(outputs) < wanted)) && kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "run $run: no $wanted outputs in time"
    sleep 0.002
  done
  kill -INT "$pid" 2>/dev/null || true
  set +e
  wait "$pid"
  status=$?
  set -e
  left=$(find out -name '*.~*')
  [[ -z "$left" ]] || fail "run $run: left behind: $left"
  made=$(outputs)
  if ((made < 300)); then
    ((status == 130)) || fail "run $run: ended with $status after $made outputs: $(cat err.log)"
  fi
  for png in out/*.png; do
    cmp -s "$png" whole.png || fail "run $run: $png is not whole"
  done
done
echo "convert signals: ok"
