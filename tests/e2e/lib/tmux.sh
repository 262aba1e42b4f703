# Helpers for the end-to-end tests: the real binary in a private tmux server, keys sent
# with send-keys, the screen read back with capture-pane. Sourced by each test, which gets
# the binary's path as its first argument.
set -euo pipefail

E2E_BIN=$(realpath "${1:?usage: $0 path/to/mosaikon}")
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/mosaikon-e2e.XXXXXX")
# A server on its way out drops new connections: every start gets a socket of its own.
E2E_STARTS=0
E2E_SOCKET="$E2E_DIR/tmux-0"
# The pane must be UTF-8 for the glyphs to come through as sent.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The user's own settings file must not change what a test sees.
export XDG_CONFIG_HOME="$E2E_DIR/config"
unset TMUX

command -v tmux >/dev/null || { echo "tmux is needed for the end-to-end tests" >&2; exit 1; }

t() { tmux -S "$E2E_SOCKET" -f /dev/null "$@"; }

# Ends the server, and waits for the program in it to be gone: told to end by the hang-up,
# it may still be writing a rescue file into its directory.
stop_server() {
  local pid
  pid=$(app_pid 2>/dev/null || true)
  t kill-server 2>/dev/null || true
  [[ -n "$pid" ]] || return 0
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [[ -e "/proc/$pid" ]] && ((SECONDS < deadline)); do sleep 0.02; done
}

e2e_cleanup() {
  stop_server
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# The screen as text, one line a row (trailing blanks dropped).
screen_text() { t capture-pane -p -t app; }
# Row n (1-based) as text.
row() { screen_text | sed -n "${1}p"; }
# The character at row, column (1-based).
cell() {
  local line
  line=$(row "$1")
  local ch=${line:$(($2 - 1)):1}
  printf '%s' "${ch:- }"
}
# Row n with its colours as escape sequences.
row_colours() { t capture-pane -p -e -t app | sed -n "${1}p"; }
# Cursor as "column,row", 1-based.
cursor() {
  local pos
  pos=$(t display -p -t app '#{cursor_x},#{cursor_y}')
  echo "$((${pos%,*} + 1)),$((${pos#*,} + 1))"
}
pane_flag() { t display -p -t app "#{$1}"; }
keys() { t send-keys -t app "$@"; }
# What the program has written to its terminal so far.
output_log() { cat "$E2E_DIR/out.log" 2>/dev/null || true; }
app_pid() { pgrep -P "$(t display -p -t app '#{pane_pid}')" -x "$(basename "$E2E_BIN")"; }
# Bytes the program has read so far, from any file (its terminal input among them).
bytes_read() { awk '/^rchar:/ {print $2}' "/proc/$(app_pid)/io"; }
read_more_than() { (($(bytes_read) > $1)); }
exit_status() { cat "$E2E_DIR/status" 2>/dev/null || true; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen_text >&2 || true
  echo "--- cursor: $(cursor 2>/dev/null || true)" >&2
  echo "--- last output:" >&2
  output_log | tail -c 400 | cat -v >&2
  echo >&2
  exit 1
}

# wait_for "what" command...: polls the command until it succeeds, within the time limit.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for: $what"
    sleep 0.05
  done
}

screen_contains() { screen_text | grep -qF -- "$1"; }
row_is() { [[ "$(row "$1")" == "$2" ]]; }
row_contains() { [[ "$(row "$1")" == *"$2"* ]]; }
cell_is() { [[ "$(cell "$1" "$2")" == "$3" ]]; }
cursor_is() { [[ "$(cursor)" == "$1" ]]; }
log_contains() { output_log | grep -aqF -- "$1"; }
has_exited() { [[ -n "$(exit_status)" ]]; }
# The terminal modes (stty) after the program ended are those from before it started.
modes_restored() { cmp -s "$E2E_DIR/modes.before" "$E2E_DIR/modes.after"; }

expect_cell() { cell_is "$1" "$2" "$3" || fail "cell $1,$2 is '$(cell "$1" "$2")', expected '$3'"; }
expect_cursor() { cursor_is "$1" || fail "cursor at $(cursor), expected $1"; }

# start TERM [columns rows]: the binary under that TERM in a fresh pane (E2E_ARGS, quoted for
# a shell, are its arguments), with everything it writes to the terminal logged from its
# first byte. Returns once the status row is up (or shows E2E_READY, or the program has
# ended). It runs in a directory of its own (E2E_CWD if set), where a rescue file lands,
# under the file-size limit E2E_FILE_LIMIT (in the shell's ulimit -f blocks) if that is set.
start() {
  local term=$1 cols=${2:-80} rows=${3:-25}
  stop_server
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="$E2E_DIR/tmux-$E2E_STARTS"
  rm -f "$E2E_DIR/go" "$E2E_DIR/out.log" "$E2E_DIR/status" "$E2E_DIR"/modes.*
  mkdir -p "$E2E_DIR/cwd"
  t new-session -d -s app -x "$cols" -y "$rows" -c "${E2E_CWD:-$E2E_DIR/cwd}" \
    "ulimit -c 0; ${E2E_FILE_LIMIT:+ulimit -f $E2E_FILE_LIMIT;} while [ ! -e '$E2E_DIR/go' ]; do sleep 0.01; done; stty -g >'$E2E_DIR/modes.before'; TERM=$term '$E2E_BIN' ${E2E_ARGS:-}; s=\$?; stty -g >'$E2E_DIR/modes.after'; echo \$s >'$E2E_DIR/status'; exec sleep 600"
  t pipe-pane -t app -o "cat >>'$E2E_DIR/out.log'"
  touch "$E2E_DIR/go"
  if ((rows >= 12 && cols >= 40)); then
    wait_for "the status row" status_row_up $((rows < 25 ? rows : 25))
  else
    wait_for "the program to start" started_small
  fi
}
# Until the first key the status row says how to get help and how to leave.
status_row_up() {
  if [[ -n ${E2E_READY:-} ]]; then
    row_contains "$1" "$E2E_READY" || has_exited
  else
    row_contains "$1" "Set:" || row_contains "$1" "Alt-X quit" || has_exited
  fi
}
started_small() { log_contains "Mosaikon" || has_exited; }

# Rows 1-24, the picture.
picture() { screen_text | sed -n '1,24p'; }
