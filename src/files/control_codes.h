#pragma once
#include <cstdint>

namespace mosaikon {

// Control characters the interpreters and the console act on.
constexpr uint8_t kBell = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kFormFeed = 0x0C;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;  // ^Z: text files end here
constexpr uint8_t kEscape = 0x1B;

// AVATAR: ^V leads a command, ^Y repeats a character.
constexpr uint8_t kAvatarCommand = 0x16;
constexpr uint8_t kAvatarRepeat = 0x19;

// The byte after ^V.
namespace avatar {
constexpr int kSetColour = 1;
constexpr int kBlinkOn = 2;
constexpr int kUp = 3;
constexpr int kDown = 4;
constexpr int kLeft = 5;
constexpr int kRight = 6;
constexpr int kClearToEnd = 7;
constexpr int kGoTo = 8;
constexpr int kInsertMode = 9;
constexpr int kScrollUp = 10;
constexpr int kScrollDown = 11;
constexpr int kClearArea = 12;
constexpr int kFillArea = 13;
constexpr int kDeleteChar = 14;
constexpr int kRepeatPattern = 15;
}  // namespace avatar

}  // namespace mosaikon
