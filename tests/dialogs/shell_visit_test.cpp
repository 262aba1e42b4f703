/*
 * Checks a visit to the shell: the picture is parked in a file, the screen is cleared for the
 * shell, and afterwards picture, cursor and working directory return. The recording shell starts
 * no program but can run a callback in its place, which is where a test inspects the parked file
 * or damages it. Several tests make the file unusable, and the picture must come back all the
 * same. Only the last test hands the visit a runner that starts real programs.
 */
#include "dialogs/shell_visit.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "dialog_fixture.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

// A relative name, so the file lands in whatever directory is current when it is written.
constexpr const char* kPark = "mk_d0220.$$$";

// Sets or unsets environment variables for one test and puts them back afterwards.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      // nullopt records a variable that was not set, which is different from one set to an empty
      // string.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  ~EnvironmentGuard() {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value);
  }
  // Changes are undone only for variables named to a living guard, so a test must not set others
  // through this.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DosShellTest : public DialogFixture {
 protected:
  DosShellTest() {
    PaintPicture();
    app.screen().SetCursor(17, 44);
    picture = screen().Cells();
  }
  // Row 25 is left out because a visit leaves it blank. The cursor is checked twice, in the screen
  // and in the terminal, since the two could drift apart.
  void ExpectPictureBack() {
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const size_t i = CellIndex(r, c);
        ASSERT_EQ(screen().Cells()[i], picture[i]) << r << "," << c;
      }
    }
    EXPECT_EQ(screen().CursorRow(), 17);
    EXPECT_EQ(screen().CursorCol(), 44);
    EXPECT_EQ(app.terminal().row, 17);
    EXPECT_EQ(app.terminal().col, 44);
    EXPECT_EQ(app.windows().CurrentWindow().textAttr, 7);
    // symlink_status does not follow links, so even a dangling link counts as left behind. A
    // directory is allowed because one test puts it there itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(kPark)) && !fs::is_directory(kPark))
        << "the parked picture was left behind";
  }

  ScratchDir dir;
  EnvironmentGuard env{"COMSPEC", "SHELL"};
  Screen::Page picture{};
  ScreenImages images{app.screen(), app.heap()};
  ShellVisit visit{app.screen(), app.windows(), app.cursor(), images, shell};
};

TEST_F(DosShellTest, ShellGetsABlankScreenAndThePictureComesBack) {
  bool ran = false;
  shell.during = [&] {
    ran = true;
    // The picture waits on disk as a screen image.
    ASSERT_EQ(fs::file_size(kPark), 4000u);
    std::ifstream in(kPark, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), picture[0].ch);
    // Cells are stored as character then attribute, so byte 3839 = 1919 * 2 + 1 is the attribute
    // of the last cell of row 24. The status row starts at 24 * 160 = 3840 and is stored blank.
    EXPECT_EQ(static_cast<uint8_t>(bytes[3839]), picture[1919].attr);
    EXPECT_EQ(bytes.substr(3840, 2), "\x20\x0F");

    EXPECT_EQ(Text(1, 21, 40), "Mosaikon v1.0 - text-mode picture editor");
    EXPECT_EQ(Text(2, 21, 40), "Your picture is kept until you come back");
    EXPECT_EQ(Text(4, 25, 31), "*** Type EXIT When Finished ***");
    EXPECT_TRUE(AttrRun(1, 21, 40, 7));
    EXPECT_TRUE(AttrRun(4, 25, 31, 7));
    EXPECT_EQ(Text(3, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(AttrRun(3, 1, 80, 15));
    EXPECT_EQ(Text(25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen().CursorRow(), 6);
    EXPECT_EQ(screen().CursorCol(), 1);
  };
  visit.DosShell();
  EXPECT_TRUE(ran);
  ExpectPictureBack();
  EXPECT_FALSE(fs::exists(kPark));
  EXPECT_EQ(Text(25, 1, 80), std::string(80, ' '));  // the edit loop redraws the status row
}

TEST_F(DosShellTest, WorkingDirectoryIsPutBack) {
  fs::create_directory("elsewhere");
  // The shell leaves in another directory. The relative file name would then miss the parked
  // picture unless the old directory is restored first.
  shell.during = [&] { fs::current_path("elsewhere"); };
  visit.DosShell();
  EXPECT_EQ(fs::current_path(), fs::canonical(dir.Path()));
  ExpectPictureBack();
  EXPECT_FALSE(fs::exists(kPark));
  EXPECT_FALSE(fs::exists(fs::path("elsewhere") / kPark));
}

TEST_F(DosShellTest, PictureSurvivesAParkFileThatCannotBeWritten) {
  // A directory of that name stops the write even for root.
  fs::create_directory(kPark);
  visit.DosShell();
  EXPECT_EQ(shell.programs.size(), 1u) << "the shell still runs";
  ExpectPictureBack();
  EXPECT_TRUE(fs::is_directory(kPark)) << "not ours to remove";
  EXPECT_TRUE(fs::is_empty(kPark));
}

TEST_F(DosShellTest, PictureSurvivesWithoutMemoryForTheImage) {
  // With the limit at what is already in use, any further allocation from this heap fails.
  app.heap().SetLimit(app.heap().Used());
  visit.DosShell();
  EXPECT_EQ(shell.programs.size(), 1u);
  ExpectPictureBack();
  EXPECT_FALSE(fs::exists(kPark));
}

TEST_F(DosShellTest, PictureSurvivesAParkFileLostOrCutShortMeanwhile) {
  // Gone, cut to 100 of its 4000 bytes, and emptied: in none of these can the file supply the
  // whole picture.
  const std::vector<std::function<void()>> mishaps = {
      [] { fs::remove(kPark); },
      [] { fs::resize_file(kPark, 100); },
      [] { fs::resize_file(kPark, 0); },
  };
  for (size_t i = 0; i < mishaps.size(); ++i) {
    SCOPED_TRACE(i);
    shell.during = mishaps[i];
    visit.DosShell();
    ExpectPictureBack();
    EXPECT_FALSE(fs::exists(kPark));
    // Back to the position that ExpectPictureBack demands, so each round starts alike even if the
    // last one failed.
    app.screen().SetCursor(17, 44);
  }
}

TEST_F(DosShellTest, ShellProgramComesFromComspecThenShell) {
  using Value = std::optional<std::string>;
  // COMSPEC wins over SHELL, an empty value counts as unset, and /bin/sh is the last resort.
  const struct {
    Value comspec, shellVar;
    std::string program;
  } cases[] = {
      {"/bin/comspec-shell", "/bin/user-shell", "/bin/comspec-shell"},
      {std::nullopt, "/bin/user-shell", "/bin/user-shell"},
      {"", "/bin/user-shell", "/bin/user-shell"},
      {std::nullopt, std::nullopt, "/bin/sh"},
      {"", "", "/bin/sh"},
  };
  for (const auto& c : cases) {
    EnvironmentGuard::Set("COMSPEC", c.comspec);
    EnvironmentGuard::Set("SHELL", c.shellVar);
    shell.programs.clear();
    visit.DosShell();
    ASSERT_EQ(shell.programs.size(), 1u);
    EXPECT_EQ(shell.programs[0], c.program);
    app.screen().SetCursor(17, 44);
  }
}

TEST_F(DosShellTest, RealProgramsRunAndMissingOnesReturnAtOnce) {
  PlainShellRunner plain;
  ShellVisit real{app.screen(), app.windows(), app.cursor(), images, plain};
  // One program ends at once and the other cannot be started; both must lead back to the picture
  // without an error reaching the caller.
  for (const char* program : {"/bin/true", "/no/such/program"}) {
    EnvironmentGuard::Set("COMSPEC", std::string(program));
    real.DosShell();
    ExpectPictureBack();
    EXPECT_FALSE(fs::exists(kPark));
    app.screen().SetCursor(17, 44);
  }
}

}  // namespace
}  // namespace mosaikon
