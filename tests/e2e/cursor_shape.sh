#!/usr/bin/env bash
# Ins switches the cursor between underline and block: seen in the DECSCUSR sequences the
# program sends, with the description's Ss (xterm) and without it (screen).
source "$(dirname "$0")/lib/tmux.sh"

underline=$'\e[3 q'
block=$'\e[1 q'
# seen_times N SEQUENCE: the program has sent SEQUENCE at least N times.
seen_times() { (($(output_log | grep -aoF -- "$2" | wc -l) >= $1)); }

for term in xterm-256color screen-256color; do
  start "$term"
  wait_for "$term: an underline cursor at start-up" log_contains "$underline"
  log_contains "$block" && fail "$term: a block cursor before Ins"
  keys IC
  wait_for "$term: a block cursor after Ins" log_contains "$block"
  keys IC
  wait_for "$term: the underline again after a second Ins" seen_times 2 "$underline"
  keys M-x
  # Even with the quit box open, a SIGTERM gives the user's own shape back.
  kill -TERM "$(app_pid)"
  wait_for "$term: the program ends" has_exited
  case $term in
    xterm-256color) reset=$'\e[2 q' ;;  # its Se
    *) reset=$'\e[0 q' ;;
  esac
  # The last bytes may reach the log after the status file appears: waited for, not looked
  # at once.
  wait_for "$term: the cursor shape given back" log_contains "$reset"
done
echo "cursor shape: ok"
