/*
 * Turns a user's settings file into a Settings value, collecting a line of text for each thing it
 * could not use instead of failing. LoadSettings takes the path SettingsPath worked out, has
 * ReadSettingsFile check and read the file, and hands the text to ParseSettings, which looks each
 * key up in kKeys and lets that entry's setter judge the value. Words quoted from the file and the
 * path itself pass through VisibleText before they go into a problem. SettingsNotice then shortens
 * the list to one line.
 */
#include "cli/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "screen/visible_text.h"

namespace mosaikon {

namespace {

struct Choice {
  std::string_view word;
  bool on;
};
constexpr std::array<Choice, 8> kOnOff = {{{"on", true},
                                           {"off", false},
                                           {"yes", true},
                                           {"no", false},
                                           {"true", true},
                                           {"false", false},
                                           {"1", true},
                                           {"0", false}}};

struct FormatName {
  std::string_view word;
  SaveFormat format;
};
constexpr std::array<FormatName, 6> kFormatNames = {{{"ansi", SaveFormat::Ansi},
                                                     {"avatar", SaveFormat::Avatar},
                                                     {"ascii", SaveFormat::Ascii},
                                                     {"binary", SaveFormat::Binary},
                                                     {"com", SaveFormat::Com},
                                                     {"array", SaveFormat::Array}}};

// Nothing for a word outside the table, which the callers take as a bad value. The match is exact,
// so it relies on ParseSettings having lowered the value.
std::optional<bool> OnOff(std::string_view value) {
  for (const Choice& c : kOnOff) {
    if (c.word == value) return c.on;
  }
  return std::nullopt;
}

// Each key: what it takes (for the word on a bad value) and how a value sets it; false for
// a value it does not take.
struct Key {
  std::string_view name;
  std::string_view takes;
  // A setter may have changed settings even when it returns false (OnOff's empty result is stored
  // first), so it must be given a copy that can be thrown away.
  bool (*set)(std::string_view value, Settings& settings);
};
constexpr std::array<Key, 5> kKeys = {{
    {"read", "mosaikon|standard",
     [](std::string_view value, Settings& s) {
       const auto found = std::find_if(kReadings.begin(), kReadings.end(),
                                       [&](const AnsiReading* r) { return r->option == value; });
       if (found == kReadings.end()) return false;
       // The table's own pointer is kept, not a copy of the reading.
       s.reading = *found;
       return true;
     }},
    {"ice", "on|off",
     [](std::string_view value, Settings& s) {
       s.ice = OnOff(value);
       return s.ice.has_value();
     }},
    {"mouse", "on|off",
     [](std::string_view value, Settings& s) {
       s.mouse = OnOff(value);
       return s.mouse.has_value();
     }},
    {"save-format", "ansi|avatar|ascii|binary|com|array",
     [](std::string_view value, Settings& s) {
       for (const FormatName& f : kFormatNames) {
         if (f.word != value) continue;
         s.saveFormat = f.format;
         return true;
       }
       return false;
     }},
    {"clear-colour", "0-7",
     [](std::string_view value, Settings& s) {
       // One digit exactly, so "7" gives 7 while "8", "07" and an empty value are refused.
       if (value.size() != 1 || value[0] < '0' || value[0] > '7') return false;
       s.clearColour = value[0] - '0';
       return true;
     }},
}};

// With \r among the blanks, a file with CRLF line ends reads the same: "  on\r" has first 2 and
// last 3, giving "on".
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\f\v";
  const size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// ASCII letters only, whatever the locale; bytes of UTF-8 sequences pass unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A word from the file as a problem quotes it: short, and nothing in it can reach the
// terminal as a control.
std::string Quoted(std::string_view word) {
  constexpr size_t kMost = 16;
  // Cut before it is made visible, so the limit counts the file's bytes, not the characters shown.
  std::string shown = VisibleText(word.substr(0, kMost));
  if (word.size() > kMost) shown += "...";
  return "'" + shown + "'";
}

std::string LeftAside(const std::string& path, std::string_view why) {
  return "settings file " + VisibleText(path) + " left aside: " + std::string(why);
}

}  // namespace

Settings ParseSettings(std::string_view text) {
  Settings settings;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // an editor's byte-order mark
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number in a problem is the one an editor shows.
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; then everything left is consumed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The comment goes before the blanks are trimmed, so "ice = on  # note" leaves "ice = on". A #
    // cuts the line wherever it stands, inside a value as well.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = "settings line " + std::to_string(number) + ": ";
    // The first = divides the line; a later one belongs to the value.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      settings.problems.push_back(where + "not key = value: " + Quoted(line));
      continue;
    }
    const std::string name = Lower(Trimmed(line.substr(0, equals)));
    const std::string value = Lower(Trimmed(line.substr(equals + 1)));
    const auto key =
        std::find_if(kKeys.begin(), kKeys.end(), [&](const Key& k) { return k.name == name; });
    if (key == kKeys.end()) {
      settings.problems.push_back(where + "unknown key " + Quoted(name));
    } else if (Settings tried = settings; key->set(value, tried)) {
      // Only a value the setter took replaces the settings. After "ice = on", a line "ice = maybe"
      // adds a problem and ice stays on.
      settings = std::move(tried);
    } else {
      settings.problems.push_back(where + "bad " + name + " " + Quoted(value) + " (" +
                                  std::string(key->takes) + ")");
    }
  }
  return settings;
}

std::string SettingsPath(const char* xdgConfigHome, const char* home) {
  constexpr std::string_view kName = "/mosaikon/settings";
  // A relative XDG_CONFIG_HOME is to be ignored: it would name a file under the current
  // folder, which anyone may have made.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
    return xdgConfigHome + std::string(kName);
  // An unset, empty or relative XDG_CONFIG_HOME ends up here: HOME "/home/x" gives
  // "/home/x/.config/mosaikon/settings".
  if (home != nullptr && home[0] == '/') return home + std::string("/.config") + std::string(kName);
  return {};
}

SettingsText ReadSettingsFile(const std::string& path, uid_t owner) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // none: nothing to say
    return {std::nullopt, LeftAside(path, std::strerror(errno))};
  }
  // lstat looks at the link itself, so its owner can be told from that of the file it leads to.
  // The owner's own link is followed.
  if (S_ISLNK(link.st_mode) && link.st_uid != owner) {
    return {std::nullopt, LeftAside(path, "it is a link another user owns")};
  }
  // Not blocking on a pipe planted in its place; what it is, is checked on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};  // a link to nothing
    return {std::nullopt, LeftAside(path, std::strerror(errno))};
  }
  // Asked of the open descriptor, not the path, so the file checked is the one read below even if
  // the name is changed meanwhile. The first check that fails gives the reason.
  struct stat file {};
  std::string why;
  if (::fstat(fd, &file) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(file.st_mode)) {
    why = "it is not a plain file";
  } else if (file.st_uid != owner) {
    why = "another user owns it";
  } else if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why = "others may write to it (chmod go-w)";
  } else if (static_cast<size_t>(file.st_size) > kMaxSettingsBytes) {
    why = "it is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
  }
  std::string text;
  if (why.empty()) {
    // Read to one byte past the bound, in case it grew since it was looked at.
    text.resize(kMaxSettingsBytes + 1);
    size_t got = 0;
    // One read may return less than asked for, so it goes on until end of file or a full buffer; a
    // call interrupted by a signal is tried again.
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    // A full buffer of 65537 bytes means the file passed the bound, and all of it is refused
    // rather than cut.
    if (why.empty() && got > kMaxSettingsBytes) {
      why = "it is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
    }
  }
  ::close(fd);
  if (!why.empty()) return {std::nullopt, LeftAside(path, why)};
  return {std::move(text), {}};
}

std::string SettingsNotice(const std::vector<std::string>& problems) {
  if (problems.empty()) return {};
  if (problems.size() == 1) return problems.front();
  // Three problems give the first followed by "(and 2 more)".
  return problems.front() + " (and " + std::to_string(problems.size() - 1) + " more)";
}

Settings LoadSettings(const std::string& path, uid_t owner) {
  if (path.empty()) return {};
  const SettingsText read = ReadSettingsFile(path, owner);
  if (!read.text) {
    Settings none;
    // A missing file has neither text nor problem, so the defaults apply without a word.
    if (!read.problem.empty()) none.problems.push_back(read.problem);
    return none;
  }
  return ParseSettings(*read.text);
}

}  // namespace mosaikon
