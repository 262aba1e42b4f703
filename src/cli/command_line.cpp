/*
 * Turns the arguments and two environment variables into a CommandLine, or into an exit status
 * when the program should end at once. An option wins over the environment, the environment over
 * the settings file, and that over the built-in defaults. To make this work, parsing records in
 * line.chosen what was set explicitly, and ApplySettings, which has to run after it, fills in only
 * what was not.
 */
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
      "keys, Alt-X quits. The editor starts from the settings file "
      "$XDG_CONFIG_HOME/mosaikon/settings (else ~/.config/mosaikon/settings), if any; the "
      "environment and the options win over it.",
      "mosaikon"};
  app.set_version_flag("--version", kVersion);
  // Lets an option of the main command follow a subcommand, as in "show FILE --read standard".
  // Subcommands inherit this setting when they are created, so it has to come before
  // add_subcommand.
  app.fallthrough();
  app.require_subcommand(0, 1);

  // The reading of ANSI files: the option, else the environment, else the editor's own.
  std::string reading;
  // The variable's value is stored before parsing, so a --read option simply overwrites it. An
  // empty variable counts as unset.
  if (const char* value = std::getenv("MOSAIKON_READ"); value != nullptr && *value != '\0') {
    reading = value;
  }
  app.add_option("--read", reading, "How ANSI files are read: mosaikon (the default) or standard")
      ->check(CLI::IsMember({"mosaikon", "standard"}));
  app.add_option("--width", line.width,
                 "Columns the named pictures are read at under the standard reading (1-" +
                     std::to_string(PictureStore::kMaxCols) + "), whatever their record says")
      ->check(CLI::Range(1, PictureStore::kMaxCols));
  // The negated form stores false through the same flag object, so its count, not its value, tells
  // whether the user said anything.
  auto* iceFlag = app.add_flag("--ice,!--no-ice", line.ice,
                               "Show the blink bit as a bright background (iCE colours), or not");
  bool mouse = true;
  auto* mouseFlag = app.add_flag(
      "--mouse,!--no-mouse", mouse,
      "Take mouse reports, or leave the mouse to the terminal (its own selection); also "
      "MOSAIKON_MOUSE=on|off");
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
    // CLI::Success derives from CLI::ParseError, so this handler has to come first; otherwise
    // --help would end as an error with status 2.
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "mosaikon: " << VisibleText(e.what()) << "\n"
        << "Try 'mosaikon --help'.\n";
    return 2;
  }

  // True for the environment as well as the option, so that the settings file overrides neither.
  line.chosen.reading = !reading.empty();
  line.chosen.ice = iceFlag->count() > 0;
  if (!reading.empty()) {
    const auto found = std::find_if(kReadings.begin(), kReadings.end(),
                                    [&](const AnsiReading* r) { return r->option == reading; });
    // The IsMember check covers only what is given with --read; a value from the environment
    // reaches this point unchecked.
    if (found == kReadings.end()) {
      err << "mosaikon: MOSAIKON_READ must be \"standard\" or \"mosaikon\"\n";
      return 2;
    }
    line.reading = *found;
  }
  line.chosen.mouse = mouseFlag->count() > 0;
  // Read only when no mouse option was given. With "on" the value is already true, but marking it
  // as chosen keeps the settings file from turning the mouse off. Any other word is ignored, which
  // leaves the choice to the settings.
  if (const char* value = std::getenv("MOSAIKON_MOUSE"); value != nullptr && !line.chosen.mouse) {
    const std::string_view v(value);
    if (v == "off" || v == "no" || v == "0") {
      mouse = false;
      line.chosen.mouse = true;
    } else if (v == "on" || v == "yes" || v == "1") {
      line.chosen.mouse = true;
    }
  }
  line.mouse = mouse;
  // The two flags exclude each other, so at most one of these assignments runs; with neither, the
  // default answer stays.
  if (image) line.imageAnswer = ImageAnswer::Image;
  if (stream) line.imageAnswer = ImageAnswer::Stream;
  if (convert->parsed()) {
    line.mode = CommandLine::Mode::Convert;
    // Several inputs written to one name would collide, so this ends with status 2 before any file
    // is touched.
    if (!line.output.empty() && line.files.size() > 1) {
      err << "mosaikon: -o names one output; use -d for several inputs\n";
      return 2;
    }
  } else if (show->parsed()) {
    line.mode = CommandLine::Mode::Show;
  }
  return line;
}

void ApplySettings(const Settings& settings, CommandLine& line) {
  // For example, with --no-ice on the command line and iCE colours on in the settings, chosen.ice
  // is true and the option's false stays. A setting the file does not give leaves the line as it
  // was.
  if (settings.reading != nullptr && !line.chosen.reading) line.reading = settings.reading;
  if (settings.ice && !line.chosen.ice) line.ice = *settings.ice;
  if (settings.mouse && !line.chosen.mouse) line.mouse = *settings.mouse;
  // No option or variable sets these three, so they are taken over without a check.
  line.saveFormat = settings.saveFormat;
  line.clearColour = settings.clearColour;
  line.settingsProblems = settings.problems;
}

}  // namespace mosaikon
