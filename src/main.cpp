#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/application.h"
#include "editor/rescue.h"
#include "platform/cp437.h"
#include "platform/terminal.h"
#include "screen/keyboard.h"
#include "screen/program_exit.h"

namespace {

struct Ending {
  int status = 0;
  int signal = 0;
  std::vector<std::string> lines;
  std::vector<std::string> rescue;  // already in the system's characters
};

Ending RunEditor(const mosaikon::StartOptions& options) {
  Ending ending;
  try {
    mosaikon::TerminalFrontEnd terminal;
    mosaikon::StartOptions started = options;
    started.stopLoads = &terminal.EndingSoon();
    auto app = std::make_unique<mosaikon::Application>(terminal, terminal, started);
    terminal.Show(app->screen());
    // Ended without being asked, the program keeps unsaved changes in a rescue file.
    try {
      app->Startup();
      app->Run();
    } catch (const mosaikon::TerminalSignal&) {
      ending.rescue = mosaikon::RescuePicture(*app);
      throw;
    } catch (const mosaikon::InputClosed&) {
      ending.rescue = mosaikon::RescuePicture(*app);
      throw;
    }
  } catch (const mosaikon::ProgramExit& exit) {
    ending.status = exit.status;
    ending.lines = exit.lines;
  } catch (const mosaikon::InputClosed&) {
    ending.status = 0;
  } catch (const mosaikon::TerminalSignal& s) {
    ending.signal = s.signal;
  } catch (const mosaikon::TerminalUnavailable& e) {
    ending.status = 1;
    ending.lines = {std::string("mosaikon: ") + e.what()};
  } catch (const std::exception& e) {
    ending.status = 70;
    ending.lines = {std::string("mosaikon: internal error: ") + e.what()};
  }
  // Leaving the try block gave the terminal back as it was.
  return ending;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::puts(
        "Usage: mosaikon\n"
        "A full-screen editor for ANSI-art pictures; needs a terminal of at least 80 x 25.\n"
        "Alt-H inside shows the keys; Alt-X quits.");
    return 0;
  }
  mosaikon::StartOptions options;
  // The reading of ANSI files: the editor's own unless the environment asks for the standard.
  if (const char* read = std::getenv("MOSAIKON_READ"); read != nullptr && *read != '\0') {
    const std::string_view value(read);
    if (value == "standard") {
      options.reading = &mosaikon::kStandardReading;
    } else if (value != "mosaikon") {
      std::fprintf(stderr, "mosaikon: MOSAIKON_READ must be \"standard\" or \"mosaikon\"\n");
      return 2;
    }
  }
  const Ending ending = RunEditor(options);
  for (const std::string& line : ending.lines) std::fprintf(stderr, "%s\n", mosaikon::Cp437ToUtf8(line).c_str());
  for (const std::string& line : ending.rescue) std::fprintf(stderr, "%s\n", line.c_str());
  if (ending.signal != 0) {
    // End the way the signal would have ended us, now that the terminal is restored.
    std::signal(ending.signal, SIG_DFL);
    std::raise(ending.signal);
  }
  return ending.status;
}
