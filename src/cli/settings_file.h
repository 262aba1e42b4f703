#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/ansi_reading.h"
#include "files/save_format.h"

namespace mosaikon {

// The choices a user's settings file makes for the editor's start; what a line leaves out
// stays as the program's default. The command line and the environment win over each.
struct Settings {
  const AnsiReading* reading = nullptr;
  std::optional<bool> ice;
  std::optional<bool> mouse;
  // What Enter takes at the save menu.
  std::optional<SaveFormat> saveFormat;
  // The background (0-7) of the default clear colour, as Alt-D's page asks for it.
  std::optional<int> clearColour;
  // A line each for what was left aside ("settings line 3: unknown key 'foo'"), in order.
  std::vector<std::string> problems;
};

// Reads "key = value" lines; # starts a comment, blank lines are skipped, a later line
// wins over an earlier one of the same key. Nothing in it is ever run.
Settings ParseSettings(std::string_view text);

// Where the settings file is: under XDG_CONFIG_HOME when that is an absolute path, else
// under HOME's .config; empty when neither is known.
std::string SettingsPath(const char* xdgConfigHome, const char* home);

// What reading the file came to: its text, or nothing when there is none (no word), or
// the reason it was left aside.
struct SettingsText {
  std::optional<std::string> text;
  std::string problem;
};

// The file's text only when it can be trusted: a plain file owned by owner that no one
// else may write, reached through no link another user owns, of at most kMaxSettingsBytes.
inline constexpr size_t kMaxSettingsBytes = 64 * 1024;
SettingsText ReadSettingsFile(const std::string& path, uid_t owner);

// What the status row says at start-up of the problems: the first, and how many more.
std::string SettingsNotice(const std::vector<std::string>& problems);

// The user's settings as the program starts with them: read, checked and parsed, a file
// left aside said as a problem.
Settings LoadSettings(const std::string& path, uid_t owner);

}  // namespace mosaikon
