#include <gtest/gtest.h>

#include "cli/headless.h"

namespace mosaikon {
namespace {

TEST(StatusRow, StartUpLayout) {
  Headless h;
  EXPECT_EQ(h.Text(25, 1, 9), " ( 1, 1) ");
  EXPECT_EQ(h.Text(25, 15, 16), "  ");
  for (int c = 1; c <= 16; ++c) {
    if (c < 10 || c > 14) {
      EXPECT_EQ(h.Cell(25, c).attr, 12) << c;
    }
  }
  EXPECT_EQ(h.Text(25, 10, 14), "Color");
  EXPECT_EQ(h.Cell(25, 10).attr, 15);
  EXPECT_EQ(h.Text(25, 34, 40), "Set:1  ");
  EXPECT_EQ(h.Cell(25, 34).attr, 15);
  EXPECT_EQ(h.Text(25, 41, 47), "1=\xDA 2=\xBF");
  EXPECT_EQ(h.Text(25, 76, 80), " 10=\xC2");
  EXPECT_EQ(h.Cell(25, 41).attr, 30);
  EXPECT_EQ(h.Cell(25, 80).attr, 30);
  EXPECT_EQ(h.Cell(25, 30), (ScreenCell{' ', 15}));
}

TEST(StatusRow, SetNumberFromFifteenBackToThree) {
  Headless h;
  h.Press(key::CtrlF5);
  EXPECT_EQ(h.Text(25, 34, 40), "Set:15 ");
  EXPECT_EQ(h.Text(25, 41, 80),
            "1=\x93 2=\x94 3=\x95 4=\xA2 5=\xA7 6=\x96 7=\x81 8=\x97 9=\xA3 10=\x9A");
  h.Press(0x6A00);  // Alt-F3
  EXPECT_EQ(h.Text(25, 34, 40), "Set:3  ");
}

TEST(StatusRow, ColourSampleShowsTheAttribute) {
  Headless h;
  h.app.state().CurrentAttr = 0x8C;
  h.Press(key::CtrlUp);  // recomputes: foreground 16 is blinking black
  EXPECT_EQ(h.Cell(25, 10).attr, h.app.state().CurrentAttr);
  EXPECT_EQ(h.Cell(25, 14).attr, h.app.state().CurrentAttr);
}

TEST(StatusRow, KeysThatLeaveThePositionAlone) {
  Headless h;
  h.Press(key::Down);
  EXPECT_EQ(h.Text(25, 2, 8), "( 2, 1)");
  for (KeyCode k : {key::Tab, key::Del, key::Ins, key::AltI, key::AltY, key::AltR}) h.Press(k);
  EXPECT_EQ(h.Text(25, 2, 8), "( 2, 1)");
}

TEST(StatusRow, LearnMarkerFollowsLearnMode) {
  Headless h;
  h.app.state().LearnMode = true;
  StatusRow row(h.app.screen(), h.app.windows(), h.app.state(), h.app.sets());
  row.DrawStatusRow();
  EXPECT_EQ(h.Text(25, 17, 21), "Learn");
  EXPECT_EQ(h.Cell(25, 17).attr, 12);
  h.app.state().LearnMode = false;
  row.DrawStatusRow();
  EXPECT_EQ(h.Text(25, 17, 21), "     ");
}

}  // namespace
}  // namespace mosaikon
