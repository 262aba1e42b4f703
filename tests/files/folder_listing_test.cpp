/*
 * Checks listing, sorting, title reading, name matching and path shortening against real directory
 * entries and tables of literal cases. Tests that create entries declare a ScratchDir first,
 * because the names they use are relative and the expected listings hold exactly what the test
 * made. A listing carries both its entries and a problem text, and the tests check the two
 * together, since a failed read still yields entries. The last two tests work on strings alone and
 * touch no disk.
 */
#include "files/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/sauce.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ScratchDir;
namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next line lists or opens the file.
void Write(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Keeps the listing's order, so comparing the result checks sorting as well as content.
std::vector<std::string> Names(const FolderListing& listing) {
  std::vector<std::string> names;
  for (const FolderEntry& e : listing.entries) names.push_back(e.name);
  return names;
}

// The reference points into the listing's own entries, so the listing has to outlive it.
const FolderEntry& Named(const FolderListing& listing, const std::string& name) {
  const auto it = std::find_if(listing.entries.begin(), listing.entries.end(),
                               [&](const FolderEntry& e) { return e.name == name; });
  EXPECT_NE(it, listing.entries.end()) << name;
  return *it;
}

TEST(FolderListingTest, FoldersThenArtThenTheRestEachByName) {
  ScratchDir dir;
  // The last extension decides the group, in either case: x.NFO counts as art, notes.asc.bak does
  // not. Digit runs compare as numbers, which puts PIC3.ANS between pic2.ans and pic10.ans.
  for (const char* name :
       {"readme", "Zeta", "a.md", "pic10.ans", "pic2.ans", "PIC3.ANS", "x.NFO", "b.txt", "logo.xb",
        "pic02.ans", "ansi", "notes.asc.bak", "d.Diz", "e.avt", "f.bin", "g.Asc"}) {
    Write(name, "x");
  }
  fs::create_directory("sub");
  fs::create_directory("Art");
  fs::create_directory_symlink("sub", "to sub");
  ASSERT_EQ(::mkfifo("pipe.ans", 0600), 0);
  const FolderListing listing = ListFolder("");
  EXPECT_EQ(listing.problem, "");
  // pic2 and pic02 are the same by value: their bytes decide.
  EXPECT_EQ(
      Names(listing),
      (std::vector<std::string>{
          "..",       "Art",   "sub",     "to sub",    "b.txt",         "d.Diz",    "e.avt",
          "f.bin",    "g.Asc", "logo.xb", "pic02.ans", "pic2.ans",      "PIC3.ANS", "pic10.ans",
          "pipe.ans", "x.NFO", "a.md",    "ansi",      "notes.asc.bak", "readme",   "Zeta"}));
  EXPECT_EQ(listing.entries[0].kind, FolderEntry::Kind::Above);
  EXPECT_EQ(Named(listing, "to sub").kind, FolderEntry::Kind::Folder);  // what the link leads to
  // The pipe still sorts among the art, because grouping goes by name while kind goes by what is
  // on disk.
  EXPECT_EQ(Named(listing, "pipe.ans").kind, FolderEntry::Kind::Other);
  EXPECT_EQ(Named(listing, "b.txt").kind, FolderEntry::Kind::File);
}

TEST(FolderListingTest, SizesTitlesAndNamesAsTheyAreOnDisk) {
  ScratchDir dir;
  SauceRecord record;
  record.title = "Caf\x82 at night";  // code page 437, as records hold it
  const std::string titled = WithSauce(std::string(300, 'p'), record, SauceFormat::Ansi, 24);
  // A space, an é and a € (none in the code page), and a byte that is no UTF-8.
  const std::vector<std::string> names = {"with space.ans", "caf\xc3\xa9.ans", "\xe2\x82\xac.nfo",
                                          "bad\xff.txt"};
  Write(names[0], titled);
  // Sizes of 1000, 2000 and 3000 differ, so an entry paired with another's size would show.
  for (size_t i = 1; i < names.size(); ++i) Write(names[i], std::string(i * 1000, 'x'));
  ASSERT_EQ(::mkfifo("pipe.ans", 0600), 0);
  fs::create_directory("sub.ans");

  const FolderListing listing = ListFolder("");
  // The size covers the whole file, the 300 picture bytes and the appended record.
  EXPECT_EQ(Named(listing, names[0]).size, titled.size());
  for (size_t i = 1; i < names.size(); ++i) EXPECT_EQ(Named(listing, names[i]).size, i * 1000);
  // The title comes back in its stored bytes, with 0x82 not converted to UTF-8.
  EXPECT_EQ(SauceTitleOf(names[0]), record.title);
  EXPECT_EQ(SauceTitleOf(names[1]), "");
  // Nothing but a plain file is opened: a pipe would wait for a writer.
  EXPECT_EQ(SauceTitleOf("pipe.ans"), "");
  EXPECT_EQ(SauceTitleOf("sub.ans"), "");
  EXPECT_EQ(SauceTitleOf("not there.ans"), "");
}

TEST(FolderListingTest, AFolderThatCannotBeReadSaysWhyAndKeepsTheWayUp) {
  ScratchDir dir;
  const FolderListing missing = ListFolder("not here/");
  EXPECT_NE(missing.problem, "");
  EXPECT_EQ(Names(missing), std::vector<std::string>{".."});

  Write("a file", "x");
  EXPECT_NE(ListFolder("a file/").problem, "");
}

TEST(FolderListingTest, AFolderWithoutTheRightToReadIt) {
  ScratchDir dir;
  fs::create_directory("locked");
  Write("locked/inside.ans", "x");
  fs::permissions("locked", fs::perms::none);
  // Removing the permissions does not stop a privileged user, for whom the listing would succeed.
  if (::access("locked", R_OK) == 0) GTEST_SKIP() << "running with rights to read anything";
  const FolderListing locked = ListFolder("locked/");
  EXPECT_EQ(locked.problem, "Permission denied");
  EXPECT_EQ(Names(locked), std::vector<std::string>{".."});
}

TEST(FolderListingTest, TheTopFolderHasNoneAbove) {
  const FolderListing root = ListFolder("/");
  ASSERT_FALSE(root.entries.empty());
  EXPECT_NE(root.entries[0].kind, FolderEntry::Kind::Above);
  // This path leads to the root by a detour and must also lack the entry for the way up.
  EXPECT_EQ(ListFolder("/tmp/../").entries[0].kind, FolderEntry::Kind::Folder);
}

// An empty search holds every name here except the hidden one, which needs its leading dot typed;
// ".." is exempt. Case folding leaves é alone, so its bytes must match exactly.
TEST(FolderListingTest, NamesHoldWhatIsTypedInEitherCase) {
  const struct {
    const char* name;
    const char* typed;
    bool holds;
  } cases[] = {
      {"Logo.ANS", "", true},
      {"Logo.ANS", "go.a", true},
      {"Logo.ANS", "GO.A", true},
      {"Logo.ANS", "logos", false},
      {"with space", "h s", true},
      {"caf\xc3\xa9", "\xc3\xa9", true},
      {"caf\xc3\xa9", "E", false},
      {".hidden", "", false},
      {".hidden", "hid", false},
      {".hidden", ".h", true},
      {"..", "", true},
      {"a.b", ".", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameHolds(c.name, c.typed), c.holds) << c.name << " / " << c.typed;
  }
}

// The answer comes from the text: "art/../" cancels to the current folder, whose parent is "../",
// while "a/./b//" drops the dot and the doubled slash and gives "a/". Leading ".." parts cannot be
// shortened, so one more is added, and the root stays itself.
TEST(FolderListingTest, TheFolderAboveByName) {
  const struct {
    const char* folder;
    const char* above;
  } cases[] = {
      {"", "../"},
      {"art/", ""},
      {"art/sub dir/", "art/"},
      {"../", "../../"},
      {"../../", "../../../"},
      {"art/../", "../"},
      {"./", "../"},
      {"a/./b//", "a/"},
      {"/", "/"},
      {"/home/", "/"},
      {"/home/me/", "/home/"},
      {"/../", "/"},
      {"~/art/", "~/"},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderAbove(c.folder), c.above) << c.folder;
}

}  // namespace
}  // namespace mosaikon
