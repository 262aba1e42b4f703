#include "cli/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

TEST(SettingsFile, EachKeyAndItsValues) {
  const struct {
    const char* text;
    const AnsiReading* reading;
    std::optional<bool> ice, mouse;
    std::optional<SaveFormat> format;
    std::optional<int> clear;
  } cases[] = {
      {"", nullptr, {}, {}, {}, {}},
      {"read = standard", &kStandardReading, {}, {}, {}, {}},
      {"read=mosaikon\n", &kMosaikonReading, {}, {}, {}, {}},
      {"ice = on", nullptr, true, {}, {}, {}},
      {"ice = off", nullptr, false, {}, {}, {}},
      {"mouse = off", nullptr, {}, false, {}, {}},
      {"  MOUSE\t=  Yes  ", nullptr, {}, true, {}, {}},
      {"save-format = avatar", nullptr, {}, {}, SaveFormat::Avatar, {}},
      {"save-format = array", nullptr, {}, {}, SaveFormat::Array, {}},
      {"save-format = binary", nullptr, {}, {}, SaveFormat::Binary, {}},
      {"clear-colour = 0", nullptr, {}, {}, {}, 0},
      {"clear-colour = 7", nullptr, {}, {}, {}, 7},
      // Comments, blank lines, Windows line ends, a byte-order mark; the later line wins.
      {"\xEF\xBB\xBF# mine\r\n\r\nice = on # for the scene packs\r\nice = off\r\n",
       nullptr,
       false,
       {},
       {},
       {}},
      {"read = standard\nice = on\nmouse = off\nsave-format = ansi\nclear-colour = 1",
       &kStandardReading, true, false, SaveFormat::Ansi, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Settings s = ParseSettings(c.text);
    EXPECT_EQ(s.reading, c.reading);
    EXPECT_EQ(s.ice, c.ice);
    EXPECT_EQ(s.mouse, c.mouse);
    EXPECT_EQ(s.saveFormat, c.format);
    EXPECT_EQ(s.clearColour, c.clear);
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
  }
}

TEST(SettingsFile, BadLinesAreNamedAndLeftAside) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"foo = 1", "settings line 3: unknown key 'foo'"},
      {"ice on", "settings line 3: not key = value: 'ice on'"},
      {"ice = maybe", "settings line 3: bad ice 'maybe' (on|off)"},
      {"mouse =", "settings line 3: bad mouse '' (on|off)"},
      {"read = other", "settings line 3: bad read 'other' (mosaikon|standard)"},
      {"save-format = gif",
       "settings line 3: bad save-format 'gif' (ansi|avatar|ascii|binary|com|array)"},
      {"clear-colour = 8", "settings line 3: bad clear-colour '8' (0-7)"},
      {"clear-colour = -1", "settings line 3: bad clear-colour '-1' (0-7)"},
      {"clear-colour = 01", "settings line 3: bad clear-colour '01' (0-7)"},
      // What a line quotes is short and shows no control that could reach the terminal.
      {"\x1b]0;owned\x07 = 1", "settings line 3: unknown key '\\x1b]0;owned\\x07'"},
      {"a-very-long-key-that-goes-on = 1", "settings line 3: unknown key 'a-very-long-key-...'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The good lines around a bad one still count, and so does an earlier value of the key.
    const Settings s = ParseSettings(std::string("mouse = off\n\n") + c.line + "\nice = on\n");
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems.front(), c.problem);
    EXPECT_EQ(s.mouse, false);
    EXPECT_EQ(s.ice, true);
  }
  EXPECT_EQ(SettingsNotice(ParseSettings("a=1\nb=2\nc=3").problems),
            "settings line 1: unknown key 'a' (and 2 more)");
  EXPECT_EQ(SettingsNotice({}), "");
}

TEST(SettingsFile, Path) {
  EXPECT_EQ(SettingsPath("/x/conf", "/home/u"), "/x/conf/mosaikon/settings");
  EXPECT_EQ(SettingsPath(nullptr, "/home/u"), "/home/u/.config/mosaikon/settings");
  // A relative or empty XDG_CONFIG_HOME is not to be used.
  EXPECT_EQ(SettingsPath("", "/home/u"), "/home/u/.config/mosaikon/settings");
  EXPECT_EQ(SettingsPath("conf", "/home/u"), "/home/u/.config/mosaikon/settings");
  EXPECT_EQ(SettingsPath(nullptr, nullptr), "");
  EXPECT_EQ(SettingsPath(nullptr, "relative"), "");
}

TEST(SettingsFile, OnlyTheUsersOwnFileIsRead) {
  ScratchDir dir;
  const uid_t me = getuid();
  const std::string path = (dir.Path() / "settings").string();
  const auto left = [&](const std::string& file, uid_t owner, const std::string& why) {
    SCOPED_TRACE(file + ": " + why);
    const Settings s = LoadSettings(file, owner);
    EXPECT_EQ(s.ice, std::nullopt);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems.front(), "settings file " + file + " left aside: " + why);
  };

  // None at all: nothing to say.
  EXPECT_TRUE(LoadSettings(path, me).problems.empty());
  EXPECT_TRUE(LoadSettings((dir.Path() / "none" / "settings").string(), me).problems.empty());
  EXPECT_TRUE(LoadSettings("", me).problems.empty());

  WriteBytes(path, "ice = on\n");
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(LoadSettings(path, me).ice, true);
  left(path, me + 1, "another user owns it");
  ::chmod(path.c_str(), 0664);
  left(path, me, "others may write to it (chmod go-w)");
  ::chmod(path.c_str(), 0646);
  left(path, me, "others may write to it (chmod go-w)");
  ::chmod(path.c_str(), 0600);

  // A link of the user's own to the file is followed (dotfiles kept elsewhere).
  const std::string link = (dir.Path() / "link").string();
  std::filesystem::create_symlink(path, link);
  EXPECT_EQ(LoadSettings(link, me).ice, true);

  std::filesystem::create_directory("folder");
  left((dir.Path() / "folder").string(), me, "it is not a plain file");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);  // would block a plain open
  left((dir.Path() / "pipe").string(), me, "it is not a plain file");

  WriteBytes("big", std::string(kMaxSettingsBytes, '#') + "\n");
  left((dir.Path() / "big").string(), me, "it is larger than 64 KiB");
  WriteBytes("just", std::string(kMaxSettingsBytes - 10, '#') + "\nice = on\n");
  EXPECT_EQ(LoadSettings((dir.Path() / "just").string(), me).ice, true);

  // A file that cannot be opened: a loop of links (which root cannot read either), and one
  // the mode keeps from its user.
  std::filesystem::create_symlink("loop-b", "loop-a");
  std::filesystem::create_symlink("loop-a", "loop-b");
  left((dir.Path() / "loop-a").string(), me, "Too many levels of symbolic links");
  if (me != 0) {
    ::chmod(path.c_str(), 0200);
    left(path, me, "Permission denied");
  }
}

// A link another user owns is not followed, even to the user's own file: run as root only
// (it takes giving the link away).
TEST(SettingsFile, AnotherUsersLinkIsLeftAside) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  ScratchDir dir;
  const std::string path = (dir.Path() / "settings").string();
  WriteBytes(path, "ice = on\n");
  ::chmod(path.c_str(), 0600);
  const std::string link = (dir.Path() / "link").string();
  std::filesystem::create_symlink(path, link);
  ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);
  const Settings s = LoadSettings(link, 0);
  EXPECT_EQ(s.ice, std::nullopt);
  ASSERT_EQ(s.problems.size(), 1u);
  EXPECT_EQ(s.problems.front(),
            "settings file " + link + " left aside: it is a link another user owns");
}

class EnvironmentGuard {
 public:
  EnvironmentGuard() {
    for (const char* name : {"MOSAIKON_READ", "MOSAIKON_MOUSE"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      unsetenv(name);
    }
  }
  ~EnvironmentGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The file, then the environment, then the command line: each later one wins.
TEST(SettingsFile, CommandLineAndEnvironmentWin) {
  EnvironmentGuard guard;
  const Settings file =
      ParseSettings("read = standard\nice = on\nmouse = off\nsave-format = com\nclear-colour = 4");
  const auto start = [&](std::vector<const char*> args, const char* read, const char* mouse) {
    read ? setenv("MOSAIKON_READ", read, 1) : unsetenv("MOSAIKON_READ");
    mouse ? setenv("MOSAIKON_MOUSE", mouse, 1) : unsetenv("MOSAIKON_MOUSE");
    args.insert(args.begin(), "mosaikon");
    std::ostringstream out, err;
    auto parsed = ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err);
    return std::get<CommandLine>(parsed);
  };
  const struct {
    std::vector<const char*> args;
    const char* readEnv;
    const char* mouseEnv;
    const AnsiReading* reading;
    bool ice, mouse;
  } cases[] = {
      {{}, nullptr, nullptr, &kStandardReading, true, false},
      {{}, "mosaikon", "on", &kMosaikonReading, true, true},
      {{"--read=mosaikon", "--no-ice", "--mouse"},
       nullptr,
       nullptr,
       &kMosaikonReading,
       false,
       true},
      {{"--read=standard", "--no-mouse"}, "mosaikon", "on", &kStandardReading, true, false},
      {{"--mouse"}, nullptr, "off", &kStandardReading, true, true},
      // A word the environment does not know leaves the file's choice.
      {{}, nullptr, "perhaps", &kStandardReading, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.args.size() << " options, MOSAIKON_READ=" << (c.readEnv ? c.readEnv : "-")
                 << " MOSAIKON_MOUSE=" << (c.mouseEnv ? c.mouseEnv : "-"));
    CommandLine line = start(c.args, c.readEnv, c.mouseEnv);
    ApplySettings(file, line);
    EXPECT_EQ(line.reading, c.reading);
    EXPECT_EQ(line.ice, c.ice);
    EXPECT_EQ(line.mouse, c.mouse);
    EXPECT_EQ(line.saveFormat, SaveFormat::Com);
    EXPECT_EQ(line.clearColour, 4);
  }
  // Without a file, the defaults stand.
  CommandLine plain = start({}, nullptr, nullptr);
  ApplySettings({}, plain);
  EXPECT_EQ(plain.reading, &kMosaikonReading);
  EXPECT_FALSE(plain.ice);
  EXPECT_TRUE(plain.mouse);
  EXPECT_EQ(plain.saveFormat, std::nullopt);
}

// The save format is what Enter takes at the save menu, shown after the menu's text, which
// stays as it was; the clear colour is the one Alt-D would have set, the start included.
TEST(SettingsFile, SaveFormatAndClearColourInTheEditor) {
  ScratchDir dir;
  StartOptions options;
  options.saveFormat = SaveFormat::Ascii;
  options.clearColour = 1;
  Headless h(nullptr, options);
  EXPECT_EQ(h.Cell(10, 10).attr, 0x1F);
  h.keys.Push(key::AltS);
  h.keys.Type("pic.asc\r");
  EXPECT_THROW(h.app.Run(), InputClosed);
  EXPECT_EQ(h.Text(25, 1, 80),
            " SAVE AS: [A]nsi, A[v]atar, A[s]cii, [B]inary, C[o]m, [C] Array [Enter] Ascii   ");
  h.Type("hi");
  h.keys.Push(key::AltS);
  h.Type("pic.asc\r\r");
  EXPECT_EQ(ReadBytes("pic.asc").substr(0, 2), "hi");
  // Another key still chooses as ever.
  h.keys.Push(key::AltS);
  h.Type("pic.bin\rB");
  EXPECT_EQ(ReadBytes("pic.bin").size(), 4000u);

  h.keys.Push(key::AltD);
  EXPECT_THROW(h.app.Run(), InputClosed);
  EXPECT_NE(h.Text(12).find("Current Color = 1"), std::string::npos);

  // Without the setting, Enter at the menu writes nothing and nothing follows the text.
  Headless plain;
  EXPECT_EQ(plain.Cell(10, 10).attr, 0x0F);
  plain.keys.Push(key::AltS);
  plain.keys.Type("none.asc\r");
  EXPECT_THROW(plain.app.Run(), InputClosed);
  EXPECT_EQ(plain.Text(25, 65, 80), std::string(16, ' '));
  plain.keys.Push(key::AltS);
  plain.Type("none.asc\r\r");
  EXPECT_FALSE(std::filesystem::exists("none.asc"));
}

}  // namespace
}  // namespace mosaikon
