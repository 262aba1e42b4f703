#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/settings_file.h"
#include "files/ansi_reading.h"
#include "files/save_format.h"
#include "files/screen_files.h"

namespace mosaikon {

// What the program was asked to do from its command line.
struct CommandLine {
  enum class Mode { Edit, Convert, Show };
  Mode mode = Mode::Edit;
  // Edit: the file to open at start, if any. Convert and show: the inputs.
  std::vector<std::string> files;
  const AnsiReading* reading = &kMosaikonReading;
  bool ice = false;
  // The width the pictures named here are read at under the standard reading (1 to the
  // limit); 0 when as each file says.
  int width = 0;
  // Edit: ask the terminal for mouse reports (off: its own selection works as before).
  bool mouse = true;
  // How a 4000-byte input is read; the editor asks unless told, convert and show read it as
  // a screen image unless told.
  std::optional<ImageAnswer> imageAnswer;
  // Convert only.
  std::string to;
  std::string output;     // -o
  std::string directory;  // -d
  bool clear = false;
  bool noColours = false;
  // An ANSI or AVATAR output that will not load back as the picture is counts as failed.
  bool strict = false;
  // Which of the reading, iCE and the mouse the options or the environment chose: the
  // settings file leaves those as they are.
  struct Chosen {
    bool reading = false;
    bool ice = false;
    bool mouse = false;
  };
  Chosen chosen;
  // Edit: from the settings file only, what Enter takes at the save menu and the
  // background of the default clear colour; and the lines it left aside, to be said.
  std::optional<SaveFormat> saveFormat;
  std::optional<int> clearColour;
  std::vector<std::string> settingsProblems;
};

// The command line read, or the exit status to end with at once (0 after --help or
// --version, 2 after bad usage, with the reason on err).
std::variant<CommandLine, int> ParseCommandLine(int argc, const char* const* argv,
                                                std::ostream& out, std::ostream& err);

// The settings file under what the options and the environment chose.
void ApplySettings(const Settings& settings, CommandLine& line);

}  // namespace mosaikon
