// The peer of the front-end benchmark: the least a curses program can do with a key.
// Types what it gets at mid-screen, moves left on the left arrow, inserts a line on
// Ctrl-E and deletes one on Ctrl-D, ends on Ctrl-Q.
// With --drain it only reads, as fast as the pseudo-terminal gives: the limit of the pipe.
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--drain") == 0) {
    // Raw mode by hand, so that nothing is held back for lines.
    initscr();
    raw();
    noecho();
    refresh();
    char buffer[16384];
    for (ssize_t n = 0; (n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
      if (std::memchr(buffer, 0x11, static_cast<size_t>(n)) != nullptr) break;
    }
    endwin();
    return 0;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  move(12, 40);
  refresh();
  for (;;) {
    const int ch = getch();
    if (ch == 0x11 || ch == ERR) break;
    if (ch == KEY_LEFT) {
      int y = 0;
      int x = 0;
      getyx(stdscr, y, x);
      move(y, x > 0 ? x - 1 : 0);
    } else if (ch == 0x05) {  // the peer of Alt-I and Alt-Y
      insertln();
    } else if (ch == 0x04) {
      deleteln();
    } else if (ch < 256) {
      addch(static_cast<chtype>(ch));
    }
    refresh();
  }
  endwin();
  return 0;
}
