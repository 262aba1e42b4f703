#pragma once
#include <cstdint>

#include "files/ansi_interpreter.h"
#include "files/byte_stream.h"
#include "files/terminal_state.h"
#include "screen/screen.h"

namespace mosaikon {

// Reads the AVATAR/0+ codes of a stream (^L, ^V, ^Y) and hands every other byte to the ANSI
// interpreter. A code's operands are pulled from the load stream, so one call takes a whole
// code. It keeps no drawing state of its own: that is the TerminalState.
class AvatarInterpreter {
 public:
  AvatarInterpreter(Screen& screen, TerminalState& terminal, AnsiInterpreter& ansi)
      : screen_(screen), terminal_(terminal), ansi_(ansi) {}

  void AvatarPutByte(uint8_t c);
  // The next byte of the load stream; -1 at its end or when no load is reading.
  int ReadStreamByte() { return loadStream_ != nullptr ? loadStream_->ReadStreamByte() : -1; }

  // Makes stream the load stream for the time of the call and draws all of it.
  void DrawStream(ByteStream& stream);
  void SetLoadStream(ByteStream* stream) { loadStream_ = stream; }
  // Off, ^L, ^V and ^Y are plain bytes for the ANSI side (a file not written for AVATAR).
  void SetCodesRead(bool on) { codesRead_ = on; }

 private:
  void Command();
  void ScrollArea(bool up);
  void FillArea(bool withChar);
  void DeleteChar();
  void PlaceCursor() { screen_.SetCursor(terminal_.row, terminal_.col); }

  Screen& screen_;
  TerminalState& terminal_;
  AnsiInterpreter& ansi_;
  ByteStream* loadStream_ = nullptr;
  bool codesRead_ = true;
};

}  // namespace mosaikon
