#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "picture/picture_store.h"
#include "screen/visible_text.h"

namespace mosaikon {

namespace {

constexpr const char* kVersion = "mosaikon 1.0";

}  // namespace

std::variant<CommandLine, int> ParseCommandLine(int argc, const char* const* argv,
                                                std::ostream& out, std::ostream& err) {
  CommandLine line;
  CLI::App app{
      "Mosaikon: a full-screen editor for ANSI-art pictures.\n"
      "With no command it edits FILE (or a blank picture); Alt-H inside shows the "
      "keys, Alt-X quits.",
      "mosaikon"};
  app.set_version_flag("--version", kVersion);
  app.fallthrough();
  app.require_subcommand(0, 1);

  // The reading of ANSI files: the option, else the environment, else the editor's own.
  std::string reading;
  if (const char* value = std::getenv("MOSAIKON_READ"); value != nullptr && *value != '\0') {
    reading = value;
  }
  app.add_option("--read", reading, "How ANSI files are read: mosaikon (the default) or standard")
      ->check(CLI::IsMember({"mosaikon", "standard"}));
  app.add_option("--width", line.width,
                 "Columns the named pictures are read at under the standard reading (1-" +
                     std::to_string(PictureStore::kMaxCols) + "), whatever their record says")
      ->check(CLI::Range(1, PictureStore::kMaxCols));
  app.add_flag("--ice", line.ice, "Show the blink bit as a bright background (iCE colours)");
  bool noMouse = false;
  app.add_flag("--no-mouse", noMouse,
               "Leave the mouse to the terminal (its own selection); also MOSAIKON_MOUSE=off");
  bool image = false;
  bool stream = false;
  auto* imageFlag = app.add_flag("--image", image, "Read a 4000-byte file as a screen image");
  app.add_flag("--stream", stream, "Read a 4000-byte file as an ANSI or AVATAR stream")
      ->excludes(imageFlag);
  app.add_option("FILE", line.files, "The picture to open in the editor")->expected(0, 1);

  CLI::App* convert = app.add_subcommand(
      "convert", "Convert pictures to another format without a terminal, as Alt-S saves them");
  convert->add_option("IN", line.files, "Pictures to convert")->required();
  convert->add_option("--to", line.to, "ansi, avatar, ascii, binary, com, array, utf8 or png")
      ->required()
      ->check(CLI::IsMember({"ansi", "avatar", "ascii", "binary", "com", "array", "utf8", "png"}));
  auto* outputOption = convert->add_option("-o,--output", line.output, "The file to write");
  convert->add_option("-d,--directory", line.directory, "The folder to write into")
      ->excludes(outputOption);
  convert->add_flag("--clear", line.clear, "Start ANSI and AVATAR files with a clear-screen code");
  convert->add_flag("--no-colours,--no-colors", line.noColours,
                    "Arrays without their attribute bytes");
  convert->add_flag("--strict", line.strict,
                    "Count in the exit status an ANSI or AVATAR output that will not load back "
                    "exactly (it is said on the standard error either way)");

  CLI::App* show = app.add_subcommand(
      "show", "Write pictures to the standard output as UTF-8 text with colours");
  show->add_option("FILE", line.files, "Pictures to show")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "mosaikon: " << VisibleText(e.what()) << "\n"
        << "Try 'mosaikon --help'.\n";
    return 2;
  }

  if (!reading.empty()) {
    const auto found = std::find_if(kReadings.begin(), kReadings.end(),
                                    [&](const AnsiReading* r) { return r->option == reading; });
    if (found == kReadings.end()) {
      err << "mosaikon: MOSAIKON_READ must be \"standard\" or \"mosaikon\"\n";
      return 2;
    }
    line.reading = *found;
  }
  if (const char* value = std::getenv("MOSAIKON_MOUSE"); value != nullptr) {
    const std::string_view v(value);
    if (v == "off" || v == "no" || v == "0") noMouse = true;
  }
  line.mouse = !noMouse;
  if (image) line.imageAnswer = ImageAnswer::Image;
  if (stream) line.imageAnswer = ImageAnswer::Stream;
  if (convert->parsed()) {
    line.mode = CommandLine::Mode::Convert;
    if (!line.output.empty() && line.files.size() > 1) {
      err << "mosaikon: -o names one output; use -d for several inputs\n";
      return 2;
    }
  } else if (show->parsed()) {
    line.mode = CommandLine::Mode::Show;
  }
  return line;
}

}  // namespace mosaikon
