#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "cli/conversion.h"
#include "cli/settings_file.h"
#include "editor/application.h"
#include "editor/rescue.h"
#include "picture/rows_below.h"
#include "platform/cp437.h"
#include "platform/ending_signals.h"
#include "platform/terminal.h"
#include "screen/keyboard.h"
#include "screen/program_exit.h"

namespace {

// The status a shell reports for a program a hang-up ended.
constexpr int kHangUpStatus = 128 + SIGHUP;

struct Ending {
  int status = 0;
  int signal = 0;
  std::vector<std::string> lines;
  mosaikon::RescueReport rescue;  // already in the system's characters
};

Ending RunEditor(const mosaikon::CommandLine& line) {
  Ending ending;
  try {
    mosaikon::TerminalFrontEnd terminal(mosaikon::TerminalOptions{.mouse = line.mouse});
    mosaikon::StartOptions started{line.reading, line.ice};
    started.stopLoads = &terminal.EndingSoon();
    started.saveFormat = line.saveFormat;
    started.clearColour = line.clearColour;
    auto app = std::make_unique<mosaikon::Application>(terminal, terminal, started);
    // A larger terminal shows the picture's rows under the screen's and columns right of
    // them, as the store holds them, and the palette beside them.
    terminal.Show({app->screen(), [&app] { return app->Palette(); },
                   [&app](int most, int mostRight) { return app->RowsAround(most, mostRight); }});
    // Ended without being asked, the program keeps unsaved changes in a rescue file.
    try {
      app->Startup();
      if (!line.files.empty()) {
        app->OpenAtStart(line.files.front(), line.imageAnswer.value_or(mosaikon::ImageAnswer::Ask),
                         line.width);
      }
      if (const std::string notice = mosaikon::SettingsNotice(line.settingsProblems);
          !notice.empty()) {
        app->NoticeAtStart(mosaikon::Cp437FromUtf8(notice));
      }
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
    ending.status = kHangUpStatus;  // the terminal went away: as a hang-up would end us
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
  // A write beyond the file-size limit then fails with EFBIG, which every save reports and
  // cleans up after, instead of ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto parsed = mosaikon::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  auto line = std::get<mosaikon::CommandLine>(parsed);
  switch (line.mode) {
    case mosaikon::CommandLine::Mode::Convert: {
      // A signal ends convert only once the output being written is whole or gone, so that
      // no temporary file is left; the status is still the signal's.
      mosaikon::EndingSignals signals;
      const int failed = mosaikon::RunConvert(line, std::cerr, &signals.Arrived());
      signals.EndAsSignalled();
      return failed;
    }
    case mosaikon::CommandLine::Mode::Show:
      return mosaikon::RunShow(line, std::cout, std::cerr);
    case mosaikon::CommandLine::Mode::Edit:
      // Only the editor starts from the user's settings: convert and show do as their
      // command line says, wherever they run.
      mosaikon::ApplySettings(
          mosaikon::LoadSettings(
              mosaikon::SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
              getuid()),
          line);
      break;
  }
  const Ending ending = RunEditor(line);
  for (const std::string& text : ending.lines) {
    std::fprintf(stderr, "%s\n", mosaikon::Cp437ToUtf8(text).c_str());
  }
  std::fflush(stderr);
  mosaikon::TellRescue(ending.rescue, STDERR_FILENO);
  if (ending.signal != 0) {
    // End the way the signal would have ended us, now that the terminal is restored.
    std::signal(ending.signal, SIG_DFL);
    std::raise(ending.signal);
  }
  return ending.status;
}
