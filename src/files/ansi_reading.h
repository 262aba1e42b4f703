#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace mosaikon {

// How a stream's codes are read: what the colour numbers give, and what a few codes do.
// The interpreters take one of these; there is one interpreter for both readings.
struct AnsiReading {
  std::string_view name;
  // What --read calls it.
  std::string_view option;
  // PC colour values for the ANSI colour numbers 0-7 of SGR 30-37 and 40-47.
  std::array<uint8_t, 8> foreground;
  std::array<uint8_t, 8> background;
  // SGR 1 sets the intensity bit whatever the attribute holds (else only below 08h).
  bool boldAlways;
  // A line feed also returns to column 1.
  bool lineFeedReturns;
  // ESC[H goes home and ESC[;nH to row 1 (else column 1 of the row, and nothing).
  bool standardHome;
  // AVATAR codes are read only in files whose names end in ".avt".
  bool avatarOnlyInAvt;
  // Lines below the bottom row go on off the screen, as on a taller page, instead of
  // being written over the bottom row again.
  bool rowsBelowBottom;
  // A 1Ah outside the AVATAR codes ends the picture, as text files ended on DOS.
  bool endOfFileByteEnds;
};

// PC colour values for the ANSI colour numbers 0-7 (black, red, green, yellow, blue,
// magenta, cyan, white) in Mosaikon's own reading. Yellow and white come out bright.
inline constexpr std::array<uint8_t, 8> AnsiForeground = {0x00, 0x04, 0x02, 0x0E,
                                                          0x01, 0x05, 0x03, 0x0F};
inline constexpr std::array<uint8_t, 8> AnsiBackground = {0x00, 0x40, 0x20, 0x60,
                                                          0x10, 0x50, 0x30, 0x70};

// Mosaikon's own reading, the default: ANSI yellow and white come out bright, SGR 1 only
// brightens an attribute below 08h, a line feed keeps the column, AVATAR codes everywhere.
inline constexpr AnsiReading kMosaikonReading{.name = "Mosaikon's own",
                                              .option = "mosaikon",
                                              .foreground = AnsiForeground,
                                              .background = AnsiBackground,
                                              .boldAlways = false,
                                              .lineFeedReturns = false,
                                              .standardHome = false,
                                              .avatarOnlyInAvt = false,
                                              .rowsBelowBottom = false,
                                              .endOfFileByteEnds = false};

// As the art scene's viewers read ANSI.
inline constexpr AnsiReading kStandardReading{
    .name = "standard",
    .option = "standard",
    .foreground = {0x00, 0x04, 0x02, 0x06, 0x01, 0x05, 0x03, 0x07},
    .background = AnsiBackground,
    .boldAlways = true,
    .lineFeedReturns = true,
    .standardHome = true,
    .avatarOnlyInAvt = true,
    .rowsBelowBottom = true,
    .endOfFileByteEnds = true};

// Every reading there is, the default first.
inline constexpr std::array<const AnsiReading*, 2> kReadings = {&kMosaikonReading,
                                                                &kStandardReading};

// Whether AVATAR codes are read in the file of that name.
bool ReadsAvatarCodes(const AnsiReading& reading, std::string_view fileName);

}  // namespace mosaikon
