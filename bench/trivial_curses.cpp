// The peer of the front-end benchmark: the least a curses program can do with a key.
// Types what it gets at mid-screen, moves left on the left arrow, inserts a line on
// Ctrl-E and deletes one on Ctrl-D, ends on Ctrl-Q.
// With --drain it only reads, as fast as the pseudo-terminal gives: the limit of the pipe.
// With --cells FILE it first draws a picture of 24 x 80 cells in 256 colours, so that its
// line keys have rows to move and a row to draw; FILE holds the colours of a blank row
// ("fg bg"), then "fg bg code-point" for each cell, row by row.
#define NCURSES_WIDECHAR 1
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
  WINDOW* w = stdscr;
  if (argc > 2 && std::strcmp(argv[1], "--cells") == 0) {
    std::FILE* in = std::fopen(argv[2], "r");
    if (in == nullptr) {
      endwin();
      return 1;
    }
    start_color();
    // The picture's rows only, as the editor's line keys leave its status row alone.
    w = newwin(24, 80, 0, 0);
    short pairs = 0;
    short pairOf[256][256] = {};
    const auto pair = [&](int fg, int bg) {
      short& p = pairOf[fg & 255][bg & 255];
      if (p == 0 && pairs < COLOR_PAIRS - 1) init_pair(p = ++pairs, fg & 255, bg & 255);
      return p;
    };
    int fg = 0;
    int bg = 0;
    unsigned code = 0;
    if (std::fscanf(in, "%d %d", &fg, &bg) == 2) wbkgdset(w, COLOR_PAIR(pair(fg, bg)) | ' ');
    for (int cell = 0; cell < 24 * 80 && std::fscanf(in, "%d %d %u", &fg, &bg, &code) == 3;
         ++cell) {
      const wchar_t glyph[2] = {static_cast<wchar_t>(code), 0};
      cchar_t c;
      setcchar(&c, glyph, A_NORMAL, pair(fg, bg), nullptr);
      mvwadd_wch(w, cell / 80, cell % 80, &c);
    }
    std::fclose(in);
    // The editor's cursor after its way to mid-screen.
    wmove(w, 11, 39);
  } else {
    move(12, 40);
  }
  keypad(w, TRUE);
  wrefresh(w);
  for (;;) {
    const int ch = wgetch(w);
    if (ch == 0x11 || ch == ERR) break;
    if (ch == KEY_LEFT) {
      int y = 0;
      int x = 0;
      getyx(w, y, x);
      wmove(w, y, x > 0 ? x - 1 : 0);
    } else if (ch == 0x05) {  // the peer of Alt-I and Alt-Y
      winsertln(w);
    } else if (ch == 0x04) {
      wdeleteln(w);
    } else if (ch < 256) {
      waddch(w, static_cast<chtype>(ch));
    }
    wrefresh(w);
  }
  endwin();
  return 0;
}
