/*
 * Types into the picture information window and checks the record it leaves on the picture, the
 * iCE colour switch of the display and the reading it returns. The window is opened through the
 * application's own dialog, so the record and the display are the ones the editor uses. Enter
 * keeps what was entered and ESC drops it; a record is created only when something was filled in.
 */
#include "dialogs/picture_info_dialog.h"

#include "dialog_fixture.h"

namespace mosaikon {
namespace {

using dialog_test::DialogFixture;

class PictureInfoTest : public DialogFixture {
 protected:
  PictureInfo& picture() { return app.picture(); }
  bool Show() { return app.pictureInfo().PictureInfoWindow().kept; }
};

TEST_F(PictureInfoTest, CreatesARecordFromWhatIsTyped) {
  PaintPicture();
  const Screen::Page before = screen().Cells();
  bool looked = false;
  keys.beforeRead = [&](size_t taken) {
    if (taken != 0) return;
    looked = true;
    // All 25 rows are joined and searched, so the test does not depend on where the window stands.
    std::string all;
    for (int r = 1; r <= 25; ++r) all += app.screen().ReadText(r, 1, 80);
    EXPECT_NE(all.find("Picture information"), std::string::npos);
    EXPECT_NE(all.find("Title:"), std::string::npos);
    EXPECT_NE(all.find("iCE colours: [ ] off"), std::string::npos);
  };
  // The backspace removes the 'e' before 'E' is typed, giving "My titlE". The literal is split
  // because "\x08E" would be read as a single hex escape.
  keys.Type(
      "My title\x08"
      "E");
  keys.Push({key::Down});
  keys.Type("Me");
  keys.Push({key::Tab});
  keys.Type("Us");
  keys.Push({key::Down});
  // The space flips the iCE switch, which is the field after the group.
  keys.Type(" ");
  keys.Push({key::Enter});
  EXPECT_TRUE(Show());
  EXPECT_TRUE(looked);
  ASSERT_TRUE(picture().record);
  EXPECT_EQ(picture().record->title, "My titlE");
  EXPECT_EQ(picture().record->author, "Me");
  EXPECT_EQ(picture().record->group, "Us");
  EXPECT_TRUE(picture().record->IceColours());
  // No date was typed; the window fills in the eight characters itself.
  EXPECT_EQ(picture().record->date.size(), 8u);
  EXPECT_TRUE(screen().Video().iceColours);
  EXPECT_EQ(screen().Cells(), before);  // the window is gone, the picture untouched
}

TEST_F(PictureInfoTest, EscOrNothingTypedLeavesNoRecord) {
  keys.Type("Title");
  keys.Push({key::Esc});
  EXPECT_FALSE(Show());
  EXPECT_FALSE(picture().record);
  // Enter without typing counts as kept but makes no record. One would appear here if the title
  // dropped by ESC had survived.
  keys.Push({key::Up, key::Enter});
  EXPECT_TRUE(Show());
  EXPECT_FALSE(picture().record);
  EXPECT_FALSE(screen().Video().iceColours);
}

TEST_F(PictureInfoTest, EditsAnExistingRecordWithinItsFieldLengths) {
  SauceRecord r;
  r.title = "Old";
  r.author = "Someone";
  // Bit 0 is the iCE flag, so switching it off must turn 0x13 into 0x12.
  r.flags = 0x13;
  r.comments = {"kept"};
  picture().record = r;
  // The title holds 35 characters: after "Old" there is room for 32 of the 40, and the rest are
  // ignored.
  keys.Type(std::string(40, 't'));
  keys.Push({key::Down});
  keys.Type("\x08\x08\x08\x08");
  // Wraps round to the height, the reading, then the iCE switch.
  keys.Push({key::Up, key::Up, key::Up, key::Up});
  keys.Type("n");
  keys.Push({key::Enter});
  EXPECT_TRUE(Show());
  EXPECT_EQ(picture().record->title, "Old" + std::string(32, 't'));
  EXPECT_EQ(picture().record->author, "Som");
  EXPECT_FALSE(picture().record->IceColours());
  EXPECT_EQ(picture().record->flags, 0x12);  // the other flags stay
  EXPECT_EQ(picture().record->comments, std::vector<std::string>{"kept"});
}

TEST_F(PictureInfoTest, OffersTheReadingAndSaysWhatSwitchingDoes) {
  const auto shown = [&] {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += app.screen().ReadText(r, 1, 80);
    return all;
  };
  std::vector<std::string> looks;
  // One look is stored before each key, so looks[4] is the window after four Downs and looks[5]
  // the one after the space.
  keys.beforeRead = [&](size_t) { looks.push_back(shown()); };
  keys.Push({key::Down, key::Down, key::Down, key::Down, ' ', key::Enter});
  const PictureInfoResult switched = app.pictureInfo().PictureInfoWindow(kMosaikonReading, "a.ans");
  EXPECT_TRUE(switched.kept);
  // The reading comes back as a pointer, null when nothing switches, so the address itself is
  // compared.
  EXPECT_EQ(switched.reading, &kStandardReading);
  ASSERT_EQ(looks.size(), 6u);
  EXPECT_NE(looks[4].find("Reading:     [Mosaikon's own]"), std::string::npos);
  EXPECT_NE(looks[4].find("Space switches"), std::string::npos);
  EXPECT_NE(looks[5].find("[standard]"), std::string::npos);
  EXPECT_NE(looks[5].find("Enter reads a.ans again under it"), std::string::npos);
  EXPECT_FALSE(picture().record);  // nothing else was asked for

  // Nothing loaded to read again; chosen back, or left with ESC, nothing switches.
  looks.clear();
  // Two Ups from the title wrap round past the height to the reading, where 's' picks the standard
  // one. looks[3] is the window after that, just before Enter.
  keys.Push({key::Up, key::Up, 's', key::Enter});
  EXPECT_EQ(app.pictureInfo().PictureInfoWindow().reading, &kStandardReading);
  EXPECT_NE(looks[3].find("later loads read ANSI files under it"), std::string::npos);
  // The space switches and 'm' switches back, so Enter finds the reading it began with and reports
  // none.
  keys.Push({key::Up, key::Up, ' ', 'm', key::Enter});
  EXPECT_EQ(app.pictureInfo().PictureInfoWindow().reading, nullptr);
  keys.Push({key::Up, key::Up, ' ', key::Esc});
  const PictureInfoResult left = app.pictureInfo().PictureInfoWindow();
  EXPECT_FALSE(left.kept);
  EXPECT_EQ(left.reading, nullptr);
}

}  // namespace
}  // namespace mosaikon
