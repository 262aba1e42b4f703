/*
 * Finds the SAUCE record at the end of a picture file and builds one for a file being saved.
 * Reading goes from ReadSauce, which fetches the last bytes of the file, to SplitSauce, which
 * checks them and says where the picture ends. A record that fails a check is ignored as a whole,
 * and all of the file then counts as picture. Writing goes the other way: SauceTail lays out the
 * end-of-file byte, the comments and the record, at the same offsets the reader uses.
 */
#include "files/sauce.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/plain_file.h"
#include "screen/cell.h"

namespace mosaikon {

namespace {

constexpr size_t kRecordBytes = 128;
constexpr std::string_view kRecordId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr char kEndOfFile = 0x1A;

// The record's fields: offset and length.
struct Field {
  size_t at, length;
};
constexpr Field kTitle{7, 35}, kAuthor{42, 20}, kGroup{62, 20}, kDate{82, 8};
constexpr size_t kFileSizeAt = 90, kDataTypeAt = 94, kFileTypeAt = 95, kTypeInfoAt = 96,
                 kCommentsAt = 104, kFlagsAt = 105;
constexpr Field kFontName{106, 22};

// Strips the padding, blanks or NULs, from the end only; a field of nothing but padding gives an
// empty string. The set is given its length because it contains a NUL.
std::string Text(std::string_view record, Field f) {
  std::string_view s = record.substr(f.at, f.length);
  const size_t end = s.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1));
}

// Lowest byte first, so the bytes 50h 00h give 80. The cast to unsigned keeps a byte of 80h or
// more from being sign-extended into the higher bits.
uint32_t Little(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

void PutLittle(std::string& bytes, size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// Cuts or pads to exactly the field's length, so the replacement never shifts the fields behind
// it.
void PutText(std::string& bytes, Field f, std::string_view text, char pad) {
  std::string field(text.substr(0, f.length));
  field.resize(f.length, pad);
  bytes.replace(f.at, f.length, field);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// CCYYMMDD with a real month and day, or no date at all (blanks or zeros).
bool DateIsSound(std::string_view date) {
  if (date.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos) return true;
  if (date == "00000000") return true;
  if (!std::all_of(date.begin(), date.end(), IsDigit)) return false;
  const int month = (date[4] - '0') * 10 + (date[5] - '0');
  const int day = (date[6] - '0') * 10 + (date[7] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

// The tail must be the last bytes of the file, since every position is counted back from its end;
// fileBytes turns those into positions in the file.
SauceSplit SplitSauce(std::string_view tail, uint64_t fileBytes) {
  SauceSplit whole{fileBytes, std::nullopt};
  tail = tail.substr(tail.size() - std::min<uint64_t>(tail.size(), fileBytes));
  if (tail.size() < kRecordBytes) return whole;
  const std::string_view record = tail.substr(tail.size() - kRecordBytes);
  if (record.substr(0, kRecordId.size()) != kRecordId) return whole;

  const size_t comments = static_cast<uint8_t>(record[kCommentsAt]);
  // Two comments make 5 + 2 * 64 = 133 bytes, so the tail must hold at least 261.
  const size_t blockBytes = comments == 0 ? 0 : kCommentId.size() + comments * 64;
  // A comment count that reaches past the start of the file, or a block that is not there,
  // means the record cannot be trusted.
  if (kRecordBytes + blockBytes > tail.size()) return whole;
  const std::string_view block = tail.substr(tail.size() - kRecordBytes - blockBytes, blockBytes);
  if (comments != 0 && block.substr(0, kCommentId.size()) != kCommentId) return whole;
  if (!DateIsSound(record.substr(kDate.at, kDate.length))) return whole;

  // Cannot go below zero: the block and record fit in the tail, which was cut to at most
  // fileBytes.
  const uint64_t blockStart = fileBytes - kRecordBytes - blockBytes;
  const uint32_t fileSize = Little(record, kFileSizeAt, 4);
  if (fileSize > fileBytes) return whole;

  // The picture ends at the end-of-file byte before the comments, or where the record's
  // size says if that comes earlier; writers disagree on whether the size counts the 1Ah.
  uint64_t end = blockStart;
  // The same place as blockStart, counted within the tail. At 0 there is no byte before it to look
  // at.
  const size_t tailBlockStart = tail.size() - kRecordBytes - blockBytes;
  if (tailBlockStart > 0 && tail[tailBlockStart - 1] == kEndOfFile) --end;
  // With 1000 picture bytes, a 1Ah and no comments, blockStart is 1001 and end becomes 1000; a
  // recorded size of 1000 or 1001 both leave 1000. A size of 0 is taken as not given.
  if (fileSize != 0) end = std::min<uint64_t>(end, fileSize);

  SauceRecord r;
  r.title = Text(record, kTitle);
  r.author = Text(record, kAuthor);
  r.group = Text(record, kGroup);
  r.date = Text(record, kDate);
  r.fileSize = fileSize;
  r.dataType = static_cast<uint8_t>(record[kDataTypeAt]);
  r.fileType = static_cast<uint8_t>(record[kFileTypeAt]);
  for (size_t i = 0; i < r.typeInfo.size(); ++i) {
    r.typeInfo[i] = static_cast<uint16_t>(Little(record, kTypeInfoAt + 2 * i, 2));
  }
  r.flags = static_cast<uint8_t>(record[kFlagsAt]);
  const std::string_view font = record.substr(kFontName.at, kFontName.length);
  // Ends at the first NUL, unlike the text fields, so whatever follows it is dropped; without a
  // NUL the whole field is the name.
  r.fontName = std::string(font.substr(0, font.find('\0')));
  for (size_t i = 0; i < comments; ++i) {
    // Comment lines keep their padding.
    r.comments.emplace_back(block.substr(kCommentId.size() + i * 64, 64));
  }
  return {end, std::move(r)};
}

// Opens the file by name on a descriptor of its own. When it cannot be opened, or gives fewer
// bytes than fileBytes promised, the result is the whole length and no record.
SauceSplit ReadSauce(const std::string& name, uint64_t fileBytes) {
  const OpenedFile file = OpenPlainFile(name);
  if (file.fd < 0) return {fileBytes, {}};
  const uint64_t want = std::min<uint64_t>(fileBytes, kSauceTailBytes);
  std::string tail(want, '\0');
  size_t got = 0;
  while (got < want) {
    // Reads on from where the last read stopped, as one call may return less than asked.
    const ssize_t n =
        ::pread(file.fd, tail.data() + got, want - got, static_cast<off_t>(fileBytes - want + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(file.fd);
  if (got != want) return {fileBytes, {}};
  return SplitSauce(tail, fileBytes);
}

std::string WithSauce(std::string picture, const SauceRecord& r, SauceFormat format, int rows,
                      int cols) {
  // The size is taken before anything is appended, so the record counts the picture without its
  // 1Ah.
  picture += SauceTail(r, format, rows, cols, picture.size());
  return picture;
}

std::string SauceTail(const SauceRecord& r, SauceFormat format, int rows, int cols,
                      uint64_t pictureBytes) {
  std::string record(kRecordBytes, '\0');
  record.replace(0, kRecordId.size(), kRecordId);
  PutText(record, kTitle, r.title, ' ');
  PutText(record, kAuthor, r.author, ' ');
  PutText(record, kGroup, r.group, ' ');
  PutText(record, kDate, r.date, ' ');
  PutLittle(record, kFileSizeAt, static_cast<uint32_t>(pictureBytes), 4);
  // Starts from the loaded values, so a character picture keeps the last two entries as they were.
  std::array<uint16_t, 4> info = r.typeInfo;
  uint8_t dataType = 1;  // character stream, 80 columns by rows
  uint8_t fileType = 0;
  switch (format) {
    case SauceFormat::Ansi:
      fileType = 1;
      break;
    case SauceFormat::Avatar:
      fileType = 5;
      break;
    case SauceFormat::Ascii:
      fileType = 0;
      break;
    case SauceFormat::BinaryImage:
      dataType = 5;  // binary text: the type is half the width, no sizes
      // An odd width takes the next even one.
      fileType = static_cast<uint8_t>((cols + 1) / 2);
      info = {};
      break;
  }
  if (dataType == 1) {
    // The width a record was loaded with stays: the picture may be meant for a wider screen.
    info[0] = cols != kScreenCols                     ? static_cast<uint16_t>(cols)
              : r.dataType == 1 && r.typeInfo[0] != 0 ? r.typeInfo[0]
                                                      : kScreenCols;
    info[1] = static_cast<uint16_t>(rows);
  }
  record[kDataTypeAt] = static_cast<char>(dataType);
  record[kFileTypeAt] = static_cast<char>(fileType);
  for (size_t i = 0; i < info.size(); ++i) PutLittle(record, kTypeInfoAt + 2 * i, info[i], 2);
  // The count stored and the lines appended below must agree, because the reader finds the block's
  // start from the count; both use this capped number.
  const size_t comments = std::min(r.comments.size(), SauceRecord::kMaxComments);
  record[kCommentsAt] = static_cast<char>(comments);
  record[kFlagsAt] = static_cast<char>(r.flags);
  // Padded with NULs, not blanks, as the reader ends the name at the first NUL.
  PutText(record, kFontName, r.fontName, '\0');

  // The 1Ah is written with or without comments, and the reader takes it off again.
  std::string tail(1, kEndOfFile);
  if (comments != 0) {
    tail.append(kCommentId);
    for (size_t i = 0; i < comments; ++i) {
      std::string line = r.comments[i].substr(0, SauceRecord::kCommentLength);
      // Each line has to be the full length, since the reader steps through the block in fixed
      // strides.
      line.resize(SauceRecord::kCommentLength, ' ');
      tail += line;
    }
  }
  tail += record;
  return tail;
}

}  // namespace mosaikon
