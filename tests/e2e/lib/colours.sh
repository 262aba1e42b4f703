# Colours on the screen read back from capture-pane -e; sourced after tmux.sh.

# The colours in force at row, column of the screen, as "foreground/background" with a
# trailing b when blinking: enough to tell two cells' colours apart or alike. tmux carries
# colours over from one captured line to the next, so the rows above are read too.
colour_at() {
  local line fg=d bg=d blink='' r=0 col i j which value rest
  local -a ps
  while IFS= read -r line; do
    r=$((r + 1))
    col=0
    i=0
    while ((i < ${#line})); do
      if [[ ${line:i:1} == $'\e' ]]; then
        rest=${line:i}
        if [[ $rest =~ ^$'\e'\[([0-9\;]*)m ]]; then
          i=$((i + ${#BASH_REMATCH[0]}))
          IFS=';' read -ra ps <<<"${BASH_REMATCH[1]:-0}"
          for ((j = 0; j < ${#ps[@]}; j++)); do
            case ${ps[j]} in
              0) fg=d bg=d blink='' ;;
              5) blink=b ;;
              25) blink='' ;;
              39) fg=d ;;
              49) bg=d ;;
              38 | 48)
                which=${ps[j]}
                if [[ ${ps[j + 1]:-} == 5 ]]; then
                  value=${ps[j + 2]:-}
                  j=$((j + 2))
                else
                  value="${ps[j + 2]:-},${ps[j + 3]:-},${ps[j + 4]:-}"
                  j=$((j + 4))
                fi
                if [[ $which == 38 ]]; then fg=$value; else bg=$value; fi
                ;;
              3[0-7] | 9[0-7]) fg=${ps[j]} ;;
              4[0-7] | 10[0-7]) bg=${ps[j]} ;;
            esac
          done
          continue
        fi
        i=$((i + 1))
        continue
      fi
      col=$((col + 1))
      if ((r == $1 && col == $2)); then
        echo "$fg/$bg$blink"
        return
      fi
      i=$((i + 1))
    done
    if ((r == $1)); then
      echo "$fg/$bg$blink"
      return
    fi
  done < <(t capture-pane -p -e -t app)
}
same_colour() { [[ "$(colour_at "$1" "$2")" == "$(colour_at "$3" "$4")" ]]; }
expect_same_colour() {
  same_colour "$@" || fail "$1,$2 is $(colour_at "$1" "$2") but $3,$4 is $(colour_at "$3" "$4")"
}
expect_other_colour() {
  ! same_colour "$@" || fail "$1,$2 and $3,$4 are both $(colour_at "$1" "$2")"
}
