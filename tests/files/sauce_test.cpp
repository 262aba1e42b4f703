#include "files/sauce.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/application.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

fs::path Art(const std::string& name) {
  const char* dir = std::getenv("MOSAIKON_ART_DIR");
  // An environment variable that is set but empty counts as unset, and the directory compiled in
  // is used.
  return (dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::path(MOSAIKON_ART_DIR)) / name;
}

SauceSplit SplitFile(const std::string& bytes) {
  return SplitSauce(bytes, bytes.size());
}

// A record as a careful writer makes it, for the hand-made cases.
std::string Record(uint32_t fileSize, uint8_t comments = 0, std::string date = "20240131") {
  SauceRecord r;
  r.title = "Title";
  r.date = std::move(date);
  r.comments.assign(comments, "a comment");
  std::string bytes = WithSauce(std::string(fileSize, 'p'), r, SauceFormat::Ansi, 24);
  // Just the last 128 bytes are kept, so the 1Ah and the comment block in front are lost.
  // Record(300, 1) therefore claims a comment line that is not there, which the cases below make
  // use of.
  return bytes.substr(bytes.size() - 128);
}

TEST(SauceTest, RecordsOfRealFilesAreRead) {
  const std::string ko = ReadBytes(Art("ans/ko-alove.ans").string());
  SauceSplit split = SplitFile(ko);
  ASSERT_TRUE(split.record);
  EXPECT_EQ(split.pictureBytes, ko.size() - 129);  // the record and the 1Ah before it
  EXPECT_TRUE(split.record->IceColours());
  EXPECT_EQ(split.record->date, "20140520");
  EXPECT_EQ(split.record->typeInfo[0], 80);
  EXPECT_EQ(split.record->typeInfo[1], 25);
  EXPECT_EQ(split.record->fontName, "IBM VGA");

  const std::string apam = ReadBytes(Art("ans/APAM-EXOTICAADD.ANS").string());
  split = SplitFile(apam);
  ASSERT_TRUE(split.record);
  EXPECT_EQ(split.record->title, "Exotica BBS");
  EXPECT_EQ(split.record->author, "Apam");
  EXPECT_EQ(split.record->group, "Mistigris");
  EXPECT_FALSE(split.record->IceColours());

  // One comment line; no 1Ah at all.
  const std::string alpha = ReadBytes(Art("ans/alpha-king-moebius.ans").string());
  split = SplitFile(alpha);
  ASSERT_TRUE(split.record);
  ASSERT_EQ(split.record->comments.size(), 1u);
  EXPECT_EQ(split.record->comments[0].size(), 64u);
  // A comment block of one line takes 5 bytes of heading and 64 of text, 69 together. With no 1Ah
  // to mark the end exactly, the test sets an upper limit for the picture and no exact size.
  EXPECT_LE(split.pictureBytes, alpha.size() - 128 - 69);

  // A size that counts more than the picture has (bytes of the record among them): the
  // picture still ends at the 1Ah.
  const std::string mail = ReadBytes(Art("ans/MAILMNU.ANS").string());
  split = SplitFile(mail);
  ASSERT_TRUE(split.record);
  EXPECT_EQ(split.pictureBytes, mail.size() - 129);

  // Reading only the tail of a file gives the same as reading all of it.
  const SauceSplit fromFile = ReadSauce(Art("ans/APAM-EXOTICAADD.ANS").string(), apam.size());
  // The two ways of reading must agree on the size as well as on the record, as callers may use
  // either.
  EXPECT_EQ(fromFile.pictureBytes, SplitFile(apam).pictureBytes);
  EXPECT_EQ(fromFile.record, SplitFile(apam).record);
}

TEST(SauceTest, TruncatedOrLyingRecordsCountAsNone) {
  const std::string picture(300, 'p');
  // The whole file is 300 + 1 + 128 = 429 bytes, far less than the 100000 the record claims.
  std::string pastFile = picture + '\x1a' + Record(100000);
  // Three comment lines need 5 + 3 * 64 = 197 bytes before the record, and there are 10.
  std::string commentsPastStart = std::string(10, 'p') + Record(10, 3);
  // Here there is room enough for the 69 bytes of one comment line, but what stands there is
  // picture and not a comment block.
  std::string missingBlock = picture + '\x1a' + Record(300, 1);
  std::string badMonth = picture + '\x1a' + Record(300, 0, "20241301");
  // Eight characters long like a good date, so the length alone does not give it away.
  std::string badDate = picture + '\x1a' + Record(300, 0, "2024-1-1");
  // The cut leaves 100 of the record's 128 bytes, so the last 128 bytes of the file no longer
  // begin with the record's mark.
  std::string truncated = (picture + '\x1a' + Record(300)).substr(0, 300 + 1 + 100);
  std::string wrongVersion = picture + '\x1a' + Record(300);
  // The five letters of SAUCE are followed by the version digits at offsets 5 and 6, so this turns
  // 00 into 01.
  wrongVersion[wrongVersion.size() - 128 + 6] = '1';
  std::string shortFile = "SAUCE00";
  for (const std::string* bytes : {&pastFile, &commentsPastStart, &missingBlock, &badMonth,
                                   &badDate, &truncated, &wrongVersion, &shortFile}) {
    const SauceSplit split = SplitFile(*bytes);
    EXPECT_FALSE(split.record) << bytes->size();
    // A refused record takes nothing from the picture: its bytes are counted in with the rest.
    EXPECT_EQ(split.pictureBytes, bytes->size());
  }
  // No date at all is no fault.
  EXPECT_TRUE(SplitFile(picture + '\x1a' + Record(300, 0, "")).record);
}

TEST(SauceTest, WrittenRecordsReadBackWithTheirTypes) {
  SauceRecord r;
  // Fills the title field to its last byte, where a writer that keeps room for a closing zero
  // would lose a letter.
  r.title = "A title of exactly thirty-five chrs";
  r.author = "Someone";
  r.group = "Group";
  r.date = "19961224";
  r.flags = 0x13;
  r.fontName = "IBM VGA";
  // One comment shorter than its 64-byte line and one that fills it exactly, to cover both padding
  // and no padding.
  r.comments = {"first line", std::string(64, 'c')};
  struct Case {
    SauceFormat format;
    uint8_t dataType, fileType;
    uint16_t width, height;
  };
  for (const Case& c :
       {Case{SauceFormat::Ansi, 1, 1, 80, 24}, Case{SauceFormat::Avatar, 1, 5, 80, 24},
        Case{SauceFormat::Ascii, 1, 0, 80, 7}, Case{SauceFormat::BinaryImage, 5, 40, 0, 0}}) {
    // The 1Ah inside the picture must not be taken for the one that ends it, so the split has to
    // go by the record and not by the first 1Ah it meets.
    const std::string picture = "picture\x1a with its own 1Ah inside";
    // The row count passed is 7 + 17 = 24 where a height of 24 is expected and 7 otherwise. The
    // binary image gets 7 too but stores no height, and its width of 80 is kept halved, as 40, in
    // the file type.
    const std::string bytes = WithSauce(picture, r, c.format, 7 + (c.height == 24 ? 17 : 0));
    // After the picture come the 1Ah, the 5-byte heading of the comment block, two lines of 64
    // bytes and the record of 128.
    EXPECT_EQ(bytes.size(), picture.size() + 1 + 5 + 128 + 128);
    EXPECT_EQ(bytes[picture.size()], '\x1a');
    const SauceSplit split = SplitFile(bytes);
    ASSERT_TRUE(split.record);
    EXPECT_EQ(split.pictureBytes, picture.size());
    EXPECT_EQ(split.record->fileSize, picture.size());
    EXPECT_EQ(split.record->title, r.title);
    EXPECT_EQ(split.record->author, r.author);
    EXPECT_EQ(split.record->date, r.date);
    EXPECT_EQ(split.record->flags, 0x13);
    EXPECT_EQ(split.record->fontName, "IBM VGA");
    EXPECT_EQ(split.record->dataType, c.dataType);
    EXPECT_EQ(split.record->fileType, c.fileType);
    EXPECT_EQ(split.record->typeInfo[0], c.width);
    EXPECT_EQ(split.record->typeInfo[1], c.height);
    ASSERT_EQ(split.record->comments.size(), 2u);
    // The ten letters come back with 54 spaces after them, as the reader does not trim comment
    // lines.
    EXPECT_EQ(split.record->comments[0], "first line" + std::string(54, ' '));
  }
}

// The editor with a script of keys, in a scratch directory.
class SauceFiles : public ::testing::Test {
 protected:
  SauceFiles() { app.Startup(); }
  // Runs the editor until the script is used up. The InputClosed thrown then is the normal way
  // out, and the editor keeps its state, so a later call goes on where this one stopped.
  void Keys(const std::string& text) {
    keys.Type(text);
    try {
      app.Run();
    } catch (const InputClosed&) {
    }
  }
  void Load(const std::string& name) {
    // Pushed before the name is typed, because keys are handed out in the order they were queued.
    keys.Push(key::AltL);
    Keys(name + "\r");
  }
  bool ScreenHolds(std::string_view text) const {
    std::string all;
    // Rows are joined without a break, so a text that runs on from one row into the next is found
    // as well.
    for (const ScreenCell& c : app.screen().Cells()) all.push_back(static_cast<char>(c.ch));
    return all.find(text) != std::string::npos;
  }

  ScratchDir dir;
  ScriptedKeys keys;
  PlainShellRunner shell;
  // Declared last because it is built on keys and shell; being destroyed first, it does not
  // outlive them or the scratch directory.
  Application app{keys, shell};
};

TEST_F(SauceFiles, OnlyThePictureIsDrawn) {
  for (const char* name :
       {"ans/ko-alove.ans", "ans/cl!-al05.ans", "ans/APAM-EXOTICAADD.ANS", "ans/MSGLIST.ANS"}) {
    SCOPED_TRACE(name);
    fs::copy_file(Art(name), "pic.ans", fs::copy_options::overwrite_existing);
    Load("pic.ans");
    ASSERT_TRUE(app.picture().record);
    EXPECT_FALSE(ScreenHolds("SAUCE00"));
    EXPECT_FALSE(ScreenHolds("\x1a"));  // the end-of-file byte is not drawn as an arrow
    // A record says the file was made for the standard reading (or how tall it is there),
    // until the next key.
    const std::string hint = app.screen().ReadText(25, 1, 80);
    EXPECT_TRUE(hint.starts_with(" Made for the standard reading (") ||
                hint.starts_with(" Taller than the screen ("))
        << hint;
    Keys("\x1b");
    EXPECT_EQ(app.screen().CellAt(25, 2).ch, '(');  // the status row is back, untouched
  }
  // MSGLIST's record holds a 0Ch, which cleared the screen when it was drawn.
  EXPECT_TRUE(ScreenHolds("area: %MA"));
}

TEST_F(SauceFiles, SavingKeepsTheRecordWithTheNewSize) {
  fs::copy_file(Art("ans/APAM-EXOTICAADD.ANS"), "in.ans");
  Load("in.ans");
  // A copy, since the record held by the editor is reset further down.
  const SauceRecord loaded = *app.picture().record;
  keys.Push(key::AltS);
  // Six backspaces take away the six characters of "in.ans"; the a and n after the Enter answer
  // the questions that follow the name.
  Keys("\x08\x08\x08\x08\x08\x08out.ans\ran");  // the offered name edited to another
  const std::string bytes = ReadBytes("out.ans");
  const SauceSplit split = SplitFile(bytes);
  ASSERT_TRUE(split.record);
  EXPECT_EQ(split.record->title, "Exotica BBS");
  EXPECT_EQ(split.record->date, loaded.date);
  EXPECT_EQ(split.record->fontName, loaded.fontName);
  EXPECT_EQ(split.record->typeInfo[1], 24);
  EXPECT_EQ(split.record->fileSize, split.pictureBytes);
  // The save encodes the picture afresh, so its length is not that of the loaded file; carrying
  // the old number over would fail here.
  EXPECT_NE(split.record->fileSize, loaded.fileSize);

  // The picture part is what a save without a record writes, byte for byte.
  app.picture().record.reset();
  keys.Push(key::AltS);
  Keys("plain.ans\ran");
  const std::string plain = ReadBytes("plain.ans");
  // The record must be a pure addition: nothing before its 1Ah may depend on whether there is one.
  EXPECT_EQ(bytes.substr(0, split.pictureBytes), plain);
  EXPECT_FALSE(SplitFile(plain).record);

  // Loading the saved file gives the record back.
  Load("out.ans");
  ASSERT_TRUE(app.picture().record);
  EXPECT_EQ(app.picture().record->title, "Exotica BBS");
  EXPECT_EQ(app.picture().record->fileSize, split.record->fileSize);
}

TEST_F(SauceFiles, FormatsWithoutARecordNeverGetOne) {
  fs::copy_file(Art("ans/ko-alove.ans"), "in.ans");
  Load("in.ans");
  keys.Push(key::AltS);
  Keys("\x7fpic.com\ro");
  keys.Push(key::AltS);
  // The x replaces the offered name and the backspace removes it again, which leaves an empty
  // field for the new name.
  Keys("x\x08pic.c\rcn");
  EXPECT_EQ(ReadBytes("pic.com").size(), 4176u);
  EXPECT_EQ(ReadBytes("pic.c").find("SAUCE"), std::string::npos);

  // A screen image with a record is still offered as a screen image.
  keys.Push(key::AltS);
  Keys("x\x08pic.bin\rb");
  // 80 columns by 25 rows at two bytes a cell make 4000, then come the 1Ah and a record without
  // comments.
  EXPECT_EQ(ReadBytes("pic.bin").size(), 4000u + 1 + 128);
  const Screen::Page picture = app.screen().Cells();
  // Clearing first makes sure that the cells compared below come from the file and are not left
  // over.
  keys.Push(key::AltC);
  Keys("y");
  std::string question;
  keys.onWait = [&] {
    // One key pending means that the editor is waiting for the final y, which is when the question
    // stands on row 25.
    if (keys.Pending() == 1) question = app.screen().ReadText(25, 2, 22);
  };
  keys.Push(key::AltL);
  Keys("pic.bin\ry");
  // The hook refers to a local variable, and the fixture's keys outlive this function.
  keys.onWait = nullptr;
  EXPECT_EQ(question, "Is this a Binary File?");
  // 24 rows of 80 cells are 1920; row 25 belongs to the status line and is left out.
  for (size_t i = 0; i < 1920; ++i) ASSERT_EQ(app.screen().Cells()[i], picture[i]) << i;
  ASSERT_TRUE(app.picture().record);
  EXPECT_TRUE(app.picture().record->IceColours());
}

TEST_F(SauceFiles, IceColoursFollowThePicture) {
  fs::copy_file(Art("ans/ko-alove.ans"), "ice.ans");
  // Blink, blue background and grey text give the attribute 0x80 + 0x10 + 0x07 = 0x97. Its top bit
  // means blinking or a bright background depending on the video setting, so the cell itself need
  // not change.
  WriteBytes("plain.ans", "\x1b[0;5;44mblinking");
  Load("ice.ans");
  EXPECT_TRUE(app.screen().Video().iceColours);
  Load("plain.ans");
  EXPECT_FALSE(app.screen().Video().iceColours);
  EXPECT_EQ(app.screen().CellAt(1, 1).attr, 0x97);  // the same bytes either way
  // A view shows the viewed picture as its record says, then the edited one as before.
  bool duringView = false;
  keys.onWait = [&] {
    // The pending key is the space that ends the view, so the setting is read while the viewed
    // picture is still up.
    if (keys.Pending() == 1) duringView = app.screen().Video().iceColours;
  };
  keys.Push(key::AltV);
  Keys("ice.ans\r ");
  keys.onWait = nullptr;
  EXPECT_TRUE(duringView);
  EXPECT_FALSE(app.screen().Video().iceColours);

  // Asked for at start-up, bright backgrounds stay whatever is loaded.
  ScriptedKeys moreKeys;
  // A second editor is needed because the choice is made when it is built; it has its own keys so
  // that the fixture's script is not mixed up with it.
  Application always(moreKeys, shell, {&kMosaikonReading, true});
  always.Startup();
  EXPECT_TRUE(always.screen().Video().iceColours);
  moreKeys.Push(key::AltL);
  moreKeys.Type("plain.ans\r");
  try {
    always.Run();
  } catch (const InputClosed&) {
  }
  EXPECT_TRUE(always.screen().Video().iceColours);
}

TEST_F(SauceFiles, ClearingTheScreenStartsAPictureWithoutRecordOrName) {
  fs::copy_file(Art("ans/ko-alove.ans"), "in.ans");
  Load("in.ans");
  ASSERT_TRUE(app.picture().record);
  keys.Push(key::AltC);
  Keys("n");
  EXPECT_TRUE(app.picture().record);  // answered no: nothing changes
  keys.Push(key::AltC);
  Keys("y");
  EXPECT_FALSE(app.picture().record);
  EXPECT_FALSE(app.screen().Video().iceColours);
  // The name goes along with the record, or the next save would offer to write the empty picture
  // over in.ans.
  EXPECT_EQ(app.files().LastName(), "");
  keys.Push(key::AltS);
  Keys("new.ans\ran");
  EXPECT_FALSE(SplitFile(ReadBytes("new.ans")).record);
}

TEST_F(SauceFiles, AvatarRepeatOfTheEndOfFileByteIsNoRecord) {
  // The literal is split because A is a hexadecimal digit and would otherwise be read as part of
  // the \x19 escape. In AVATAR, 19h repeats the next character as often as the byte after it says,
  // here 1Ah = 26 times.
  WriteBytes("rep.avt", std::string("\x19"
                                    "A\x1a") +
                            "SAUCE00 is not at the end");
  Load("rep.avt");
  EXPECT_FALSE(app.picture().record);
  // The 26 is the count byte at work: had it ended the file, neither these letters nor the S in
  // column 27 would be there.
  for (int c = 1; c <= 26; ++c) ASSERT_EQ(app.screen().CellAt(1, c).ch, 'A') << c;
  EXPECT_EQ(app.screen().CellAt(1, 27).ch, 'S');
}

}  // namespace
}  // namespace mosaikon
