#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/headless.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// The editor in a folder of its own; keys are followed by an Esc (nothing, or the end of a
// notice), and the status row is what it was when that Esc was waited for.
class SaveAgain : public ::testing::Test {
 protected:
  std::string Keys(const std::string& text, KeyCode first = 0) {
    if (first != 0) h.keys.Push(first);
    h.keys.Type(text);
    h.keys.Push(key::Esc);
    std::string shown;
    h.keys.onWait = [&] {
      if (h.keys.Pending() == 1 && shown.empty()) shown = h.Text(25);
    };
    h.Run();
    h.keys.onWait = nullptr;
    return shown;
  }

  ScratchDir dir;
  Headless h;
};

TEST_F(SaveAgain, ShiftF5WritesTheLastSavesNameFormAndAnswersAndSaysSo) {
  struct Case {
    std::string name;
    std::string answers;  // after the name: the form's key and its question's answer
    std::string said;     // after "Saved <name>: "
  };
  const Case cases[] = {
      {"clear.ans", "Ay", "ANSI, "},      {"plain.ans", "An", "ANSI, "},
      {"clear.avt", "Vy", "AVATAR, "},    {"plain.asc", "S", "ASCII, "},
      {"pic.bin", "B", "Binary, 4,000 "}, {"bare.c", "Cn", "C array, "},
      {"coloured.c", "Cy", "C array, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keys("q");  // something to save
    const std::string first = Keys(c.name + "\r" + c.answers, key::AltS);
    const std::string bytes = ReadBytes(c.name);
    ASSERT_FALSE(bytes.empty());
    // Alt-S says what it wrote too.
    const std::string said = " Saved " + c.name + ": " + c.said;
    EXPECT_EQ(first.substr(0, said.size()), said);
    EXPECT_NE(first.find(std::to_string(bytes.size() % 1000) + " bytes"), std::string::npos)
        << first;
    // Shift-F5 asks nothing and writes the same file again, with the same answers.
    std::filesystem::remove(c.name);
    EXPECT_EQ(Keys("", key::ShiftF5), first);
    EXPECT_EQ(ReadBytes(c.name), bytes);
  }
  // Each file was written by its own save only.
  EXPECT_EQ(ReadBytes("clear.ans").find("\x1b[2J"), 0u);
  EXPECT_EQ(ReadBytes("plain.ans").find("\x1b[2J"), std::string::npos);
  EXPECT_GT(ReadBytes("coloured.c").size(), ReadBytes("bare.c").size());
}

TEST_F(SaveAgain, WithoutASaveOfThisPictureShiftF5AsksAsAltSDoes) {
  // Nothing saved yet: the name is asked for.
  EXPECT_EQ(Keys("", key::ShiftF5).substr(0, 11), " Filename: ");
  EXPECT_EQ(Keys("one.ans\rAn", key::ShiftF5).substr(0, 21), " Saved one.ans: ANSI,");
  // A load forgets the last save: another file must not be written over by one key.
  WriteBytes("other.ans", "hi");
  Keys("other.ans\r", key::AltL);
  const std::string asked = Keys("", key::ShiftF5);
  EXPECT_EQ(asked.substr(0, 20), " Filename: other.ans") << asked;
  const std::string saved = Keys("\rAn", key::ShiftF5);
  EXPECT_EQ(saved.substr(0, 6), " Saved") << saved;
  // From then on, one key.
  std::filesystem::remove("other.ans");
  EXPECT_EQ(Keys("", key::ShiftF5), saved);
  EXPECT_FALSE(ReadBytes("other.ans").empty());
  // So does a clear of the whole picture.
  Keys("y", key::AltC);
  EXPECT_EQ(Keys("", key::ShiftF5).substr(0, 11), " Filename: ");
}

TEST_F(SaveAgain, ASaveThatWritesNothingSaysWhyAndIsNotRepeated) {
  std::filesystem::create_directory("folder");
  const std::string shown = Keys("folder\rA\r", key::AltS);
  EXPECT_EQ(shown.substr(0, 19), " NOT SAVED: folder:") << shown;
  EXPECT_EQ(Keys("", key::ShiftF5).substr(0, 11), " Filename: ");
}

}  // namespace
}  // namespace mosaikon
