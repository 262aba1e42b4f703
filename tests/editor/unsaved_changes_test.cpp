// Quitting and loading over a picture with unsaved changes ask first: save, go on, or back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "screen/program_exit.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;

constexpr std::string_view kQuitQuestion =
    "The picture has unsaved changes: [S]ave first, [Q]uit anyway, [Esc] back";
constexpr std::string_view kLoadQuestion =
    "The picture has unsaved changes: [S]ave first, [L]oad anyway, [Esc] back";

std::vector<KeyCode> Keys(std::initializer_list<KeyCode> first, std::string_view text = {},
                          std::initializer_list<KeyCode> last = {}) {
  std::vector<KeyCode> out(first);
  for (unsigned char c : text) out.push_back(c);
  out.insert(out.end(), last);
  return out;
}

std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A fresh editor in a directory of its own that notes every status row it waited at.
struct Session {
  Session() {
    std::ofstream("other.ans") << "Other";
    h.keys.onWait = [this] { seen.push_back(h.Text(25, 2, 79)); };
  }
  // Runs the keys; whether the program ended.
  bool Ended(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) h.keys.Push(k);
    try {
      h.app.Run();
    } catch (const InputClosed&) {
      return false;
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 1);
      return true;
    }
    return false;
  }
  bool Saw(std::string_view text) const {
    for (const std::string& row : seen) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::set<std::string> Files() const {
    std::set<std::string> names = dir.Names();
    names.erase("other.ans");
    return names;
  }

  ScratchDir dir;
  Headless h;
  std::vector<std::string> seen;
};

struct Answer {
  const char* what;
  std::vector<KeyCode> keys;  // after the question comes up
  bool goesOn;                // quits, or loads
  const char* saved;          // the file the save wrote, if any
  const char* notice = "";    // on the status row when the save had something to say
};

std::vector<Answer> Answers(KeyCode anyway) {
  return {
      {"anyway", {anyway}, true, nullptr},
      {"anyway, upper case", {static_cast<KeyCode>(anyway - 'a' + 'A')}, true, nullptr},
      {"back", {key::Esc}, false, nullptr},
      {"Enter, Y, N and function keys are no answer",
       {key::Enter, 'y', 'n', key::F1, key::Esc},
       false,
       nullptr},
      {"save first", Keys({'s'}, "kept.bin\rB"), true, "kept.bin"},
      {"save cancelled at the name", {'S', key::Esc}, false, nullptr},
      {"save cancelled at the format", Keys({'s'}, "kept.bin\rx"), false, nullptr},
      {"save that fails", Keys({'s'}, "no/such/dir.bin\rB"), false, nullptr, "NOT SAVED"},
  };
}

TEST(UnsavedChanges, QuitAsksAndEachAnswerDoesWhatItSays) {
  for (const Answer& a : Answers('q')) {
    SCOPED_TRACE(a.what);
    Session s;
    s.h.Type("xyz");
    // The key after the answers is typed when the editor is still running.
    std::vector<KeyCode> keys = Keys({key::AltX, 'y'});
    keys.insert(keys.end(), a.keys.begin(), a.keys.end());
    keys.push_back('!');
    EXPECT_EQ(s.Ended(keys), a.goesOn);
    EXPECT_TRUE(s.Saw(kQuitQuestion));
    EXPECT_TRUE(s.Saw(a.notice));
    if (a.saved) {
      EXPECT_EQ(std::filesystem::file_size(a.saved), 4000u);
    } else {
      EXPECT_EQ(s.Files(), std::set<std::string>{});
    }
    if (!a.goesOn) {
      // Back in the editor: the picture as it was, the next key typed where it would be.
      EXPECT_EQ(s.h.Text(1, 1, 5), "xyz! ");
      EXPECT_EQ(s.h.Text(25, 34, 38), "Set:1");
    }
  }
}

TEST(UnsavedChanges, LoadAsksAndEachAnswerDoesWhatItSays) {
  for (const Answer& a : Answers('l')) {
    SCOPED_TRACE(a.what);
    Session s;
    s.h.Type("xyz");
    std::vector<KeyCode> keys = Keys({key::AltL});
    keys.insert(keys.end(), a.keys.begin(), a.keys.end());
    // Going on, the file name is asked for next; else these keys are typed.
    for (unsigned char c : std::string_view("other.ans\r")) keys.push_back(c);
    EXPECT_FALSE(s.Ended(keys));
    EXPECT_TRUE(s.Saw(kLoadQuestion));
    EXPECT_TRUE(s.Saw(a.notice));
    if (a.saved) {
      EXPECT_EQ(std::filesystem::file_size(a.saved), 4000u);
    } else {
      EXPECT_EQ(s.Files(), std::set<std::string>{});
    }
    EXPECT_EQ(s.h.Text(1, 1, 5), a.goesOn ? "Other" : "xyzot");
  }
}

TEST(UnsavedChanges, NothingIsAskedWithoutChanges) {
  struct Case {
    const char* what;
    std::vector<KeyCode> before;
  };
  const Case cases[] = {
      {"at start", {}},
      {"typed, then saved", Keys({}, "abc", {key::AltS}) + Keys({}, "a.bin\rB")},
      {"typed, then loaded", Keys({}, "abc", {key::AltL, 'l'}) + Keys({}, "other.ans\r")},
      {"typed, then cleared", Keys({}, "abc", {key::AltC, 'y'})},
      {"typed, then undone", Keys({}, "abc", {key::AltBackspace})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    EXPECT_FALSE(s.Ended(c.before));
    s.seen.clear();
    EXPECT_FALSE(s.Ended(Keys({key::AltL}, "other.ans\r")));
    EXPECT_EQ(s.h.Text(1, 1, 5), "Other");
    EXPECT_TRUE(s.Ended({key::AltX, 'y'}));
    EXPECT_FALSE(s.Saw("unsaved"));
  }
}

}  // namespace
}  // namespace mosaikon
