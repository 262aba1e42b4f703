#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/cell.h"

namespace mosaikon {

// The record's data type of a screen image's rows (binary text).
constexpr uint8_t kBinaryTextType = 5;

// What the SAUCE record at the end of a picture file says: title, author, group, date, the
// comment lines and the flags. Texts are code-page-437 bytes without their padding.
struct SauceRecord {
  static constexpr size_t kTitleLength = 35;
  static constexpr size_t kAuthorLength = 20;
  static constexpr size_t kGroupLength = 20;
  static constexpr size_t kCommentLength = 64;
  static constexpr size_t kMaxComments = 255;

  std::string title;
  std::string author;
  std::string group;
  std::string date;  // CCYYMMDD, or empty
  uint32_t fileSize = 0;
  uint8_t dataType = 1;  // character stream
  uint8_t fileType = 1;  // ANSI
  std::array<uint16_t, 4> typeInfo{};
  uint8_t flags = 0;
  std::string fontName;  // the TInfoS text, e.g. "IBM VGA"
  std::vector<std::string> comments;

  // The blink bit is a bright background ("iCE colours").
  bool IceColours() const { return (flags & 0x01) != 0; }
  void SetIceColours(bool on) { flags = static_cast<uint8_t>(on ? flags | 0x01 : flags & ~0x01); }

  // The rows a character picture's record says it has; 0 when it does not say.
  int Rows() const { return dataType == 1 ? typeInfo[1] : 0; }
  // The same, and 0 where it says more than most: no picture that tall was drawn, so the
  // rows the file draws decide.
  int RowsUpTo(int most) const { return Rows() <= most ? Rows() : 0; }
  // The columns a character picture or a binary text says it has; 0 when it does not say.
  int Cols() const {
    if (dataType == 1) return typeInfo[0];
    if (dataType == 5) return 2 * fileType;
    return 0;
  }

  bool operator==(const SauceRecord&) const = default;
};

// Where a file's picture ends, and its record if it has a valid one.
struct SauceSplit {
  uint64_t pictureBytes = 0;
  std::optional<SauceRecord> record;
};

// Bytes from the end of a file that hold every record with its comments and end-of-file byte.
constexpr size_t kSauceTailBytes = 1 + 5 + 64 * 255 + 128;

// Splits a file of fileBytes bytes whose last bytes are tail (the whole file, or at least
// its last kSauceTailBytes). The picture is what comes before the end-of-file byte, the
// comment block and the record; a file without a valid record is all picture.
SauceSplit SplitSauce(std::string_view tail, uint64_t fileBytes);

// The tail of the named file and its split; the whole file is picture when it cannot be read.
SauceSplit ReadSauce(const std::string& name, uint64_t fileBytes);

// How a picture was saved, for the record's type fields.
enum class SauceFormat { Ansi, Avatar, Ascii, BinaryImage };

// picture followed by the end-of-file byte, the comment block and the record, its size,
// type, width and height brought up to date. A picture of the screen's width keeps the width
// its record was loaded with.
std::string WithSauce(std::string picture, const SauceRecord& record, SauceFormat format, int rows,
                      int cols = kScreenCols);
// What WithSauce puts after a picture of pictureBytes bytes.
std::string SauceTail(const SauceRecord& record, SauceFormat format, int rows, int cols,
                      uint64_t pictureBytes);

}  // namespace mosaikon
