#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "files/byte_stream.h"
#include "picture/cell_grid.h"

namespace mosaikon {

// Passes a load's bytes on unchanged, watching them for signs of a file made for the
// standard reading: a line feed without a carriage return before it (which the editor's
// own reading draws as a staircase), or a 24-bit colour code (ESC[38;2;r;g;bm and 48;2);
// and for how wide its lines are.
class StandardSigns : public ByteStream {
 public:
  explicit StandardSigns(ByteStream& inner) : inner_(inner) {}

  bool LoneLineFeeds() const { return loneLineFeed_; }
  bool TrueColour() const { return trueColour_; }
  // The widest of its lines (ended by a line break or a cursor placed on a row) when at
  // least two lines ended and half of them are wider than 80 columns, else 0: an 80-column
  // picture that leaves its full rows to wrap has a long line now and then, never mostly.
  int LinesWidth() const;
  // The signs seen, for a line on the status row ("LF-only, 24-bit colour"); empty when
  // there were none. A record is a sign of its own that only the caller knows of.
  std::string Described(bool record) const;

 protected:
  bool NextBlock(const uint8_t*& begin, const uint8_t*& end) override;

 private:
  void Scan(std::span<const uint8_t> bytes);
  // A line ends at the column reached.
  void EndLine();
  // The sequence that ended with final moves the column.
  void Moved(uint8_t final);

  ByteStream& inner_;
  bool loneLineFeed_ = false;
  bool trueColour_ = false;
  uint8_t previous_ = 0;
  // Inside ESC[: the parameter being read and the one before it.
  enum class Code { None, Escape, Parameters } code_ = Code::None;
  int parameter_ = 0;
  int before_ = -1;
  // The columns the line so far takes, and what the lines ended took.
  long col_ = 0;
  long widest_ = 0;
  long lines_ = 0;
  long wideLines_ = 0;
};

// What a load under the editor's own reading tells of the standard one, from the signs
// seen, whether the file has a record, the picture loaded (own) and the one the standard
// reading makes of the same file (none when it could not be read): how tall it is there
// when it draws characters below the loaded picture, else the signs, else where its
// characters come out
// otherwise there. Empty when the two differ in their colours at most.
std::string StandardReadingHint(const StandardSigns& signs, bool record, ConstCellGrid own,
                                const ConstCellGrid* standard);

}  // namespace mosaikon
