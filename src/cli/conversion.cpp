#include "cli/conversion.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "cli/png_export.h"
#include "cli/utf8_export.h"
#include "editor/application.h"
#include "files/byte_stream.h"
#include "files/file_output.h"
#include "platform/scripted_keys.h"
#include "screen/visible_text.h"

namespace mosaikon {

namespace {

namespace fs = std::filesystem;

// The editor with no one at it: nothing to type, no shell to visit.
class Offline : public ShellRunner {
 public:
  explicit Offline(const CommandLine& line, const std::atomic<bool>* stop = nullptr)
      : app_(keys_, *this,
             StartOptions{.reading = line.reading, .iceColours = line.ice, .stopLoads = stop}) {
    app_.Startup();
  }
  void RunShell(const std::string&) override {}
  Application& App() { return app_; }

 private:
  ScriptedKeys keys_;
  Application app_;
};

struct Format {
  std::optional<SaveFormat> save;  // none for the exports
  const char* extension;
};
const std::map<std::string, Format> kFormats = {
    {"ansi", {SaveFormat::Ansi, ".ans"}},   {"avatar", {SaveFormat::Avatar, ".avt"}},
    {"ascii", {SaveFormat::Ascii, ".asc"}}, {"binary", {SaveFormat::Binary, ".bin"}},
    {"com", {SaveFormat::Com, ".com"}},     {"array", {SaveFormat::Array, ".c"}},
    {"utf8", {std::nullopt, ".utf8.ans"}},  {"png", {std::nullopt, ".png"}},
};

// Files that are plainly something else, by their first bytes.
struct Signature {
  std::string_view start;
  const char* what;
};
constexpr std::array<Signature, 8> kNotArt = {{
    {"\x7f"
     "ELF",
     "a program"},
    {"MZ", "a DOS or Windows program"},
    {"\x89PNG", "a PNG image"},
    {"GIF8", "a GIF image"},
    {"\xff\xd8\xff", "a JPEG image"},
    {"PK\x03\x04", "a zip archive"},
    {"\x1f\x8b", "a gzip archive"},
    {"%PDF", "a PDF document"},
}};

// Why the file is no picture, or empty when it may be one. Only a plain file is opened,
// so a FIFO or a device is refused before a byte is read.
std::string NotArt(const std::string& name) {
  FileByteStream in;
  if (!in.Open(name)) return in.Problem();
  char head[8] = {};
  const std::string_view start(head, in.ReadBlock(head, sizeof head));
  for (const Signature& s : kNotArt) {
    if (start.substr(0, s.start.size()) == s.start) return std::string(s.what) + ", not a picture";
  }
  return {};
}

// Loads name into the offline editor; the reason when it cannot.
std::string Load(Offline& editor, const CommandLine& line, const std::string& name) {
  if (std::string why = NotArt(name); !why.empty()) return why;
  const LoadOutcome loaded = editor.App().files().LoadNamed(
      name, line.imageAnswer.value_or(ImageAnswer::Image), line.width);
  return loaded.loaded ? std::string() : loaded.problem;
}

// A line on err; names in it come from files and folders anyone may name, so nothing in
// them reaches the terminal as a control.
void Say(std::ostream& err, const std::string& line) {
  err << "mosaikon: " << VisibleText(line) << "\n";
}

// What the load had to say (a picture cut at the row limit), as a line on err.
void ReportLoad(Offline& editor, const std::string& name, std::ostream& err) {
  if (const std::string notice = editor.App().files().TakeLoadNotice(); !notice.empty()) {
    Say(err, name + ": " + notice);
  }
}

// Every row of the picture, the screen's as they stand.
ConstCellGrid RowsOf(Application& app) {
  return app.view().Current().Grid();
}

// The same as 2 bytes a cell: character, attribute.
std::vector<uint8_t> BytesOf(Application& app) {
  const std::string bytes = app.view().Current().ImageBytes();
  return {bytes.begin(), bytes.end()};
}

// The outputs this run has written, so that two inputs whose names differ only in their
// extension (PIC.ANS and PIC.ASC) never write the same file.
using Written = std::set<std::string>;

std::string OutputFor(const CommandLine& line, const std::string& input, const Format& format,
                      const Written& written) {
  if (!line.output.empty()) return line.output;
  fs::path stem = fs::path(input).filename();
  stem.replace_extension();
  const fs::path folder =
      line.directory.empty() ? fs::path(input).parent_path() : fs::path(line.directory);
  // A name taken earlier in the run gets -2, -3, ... before its extension.
  for (int n = 1;; ++n) {
    fs::path out = stem;
    if (n > 1) out += "-" + std::to_string(n);
    out += format.extension;
    const std::string path = (folder / out).string();
    if (!written.contains((folder / out).lexically_normal().string())) return path;
  }
}

// Writes one input; the reason when it fails.
std::string ConvertOne(const CommandLine& line, const Format& format, const std::string& input,
                       Written& written, std::ostream& err, const std::atomic<bool>* stop) {
  Offline editor(line, stop);
  Application& app = editor.App();
  if (std::string why = Load(editor, line, input); !why.empty()) return why;
  if (stop != nullptr && stop->load()) return {};  // a load cut short is no picture to write
  ReportLoad(editor, input, err);
  const std::string output = OutputFor(line, input, format, written);
  std::error_code ec;
  if (fs::exists(output, ec) && fs::equivalent(output, input, ec)) {
    return "would be written over itself; give -o or -d";
  }
  const bool ice = app.picture().IceColours();
  SaveOutcome saved;
  if (line.to == "utf8") {
    saved = SaveFile(output, Utf8Picture(RowsOf(app), ice));
  } else if (line.to == "png") {
    saved = WriteRowsPng(BytesOf(app), app.view().Width(), ice, output);
  } else {
    const SaveResult result =
        app.files().SaveNamed(output, *format.save, line.clear, !line.noColours);
    saved = {result.written, result.problem};
    if (result.written) written.insert(fs::path(output).lexically_normal().string());
    // Cells that will not come back as they are fail the input only when asked to.
    if (result.written && line.strict && result.cellsDiffering > 0) {
      return output + ": " + result.notice;
    }
    if (result.written && !result.notice.empty()) {
      Say(err, output + ": " + result.notice);
    }
  }
  if (!saved.written) return output + ": " + saved.problem;
  written.insert(fs::path(output).lexically_normal().string());
  if (line.output.empty() && output != OutputFor(line, input, format, {})) {
    Say(err, input + ": written as " + output + ", its usual name taken earlier in this run");
  }
  return {};
}

}  // namespace

int RunConvert(const CommandLine& line, std::ostream& err, const std::atomic<bool>* stop) {
  const Format& format = kFormats.at(line.to);
  if (!line.directory.empty()) {
    // Never through a link another user planted in a shared folder on the way.
    if (const std::string why = MakeFolders(line.directory); !why.empty()) {
      Say(err, line.directory + ": " + why);
      return static_cast<int>(std::min<size_t>(line.files.size(), 125));
    }
  }
  const bool progress = line.files.size() > 1 && ::isatty(STDERR_FILENO) == 1;
  int failed = 0;
  size_t done = 0;
  Written written;
  for (const std::string& input : line.files) {
    if (stop != nullptr && stop->load()) break;
    if (progress)
      err << "\r\x1b[K[" << ++done << "/" << line.files.size() << "] " << VisibleText(input)
          << std::flush;
    const std::string why = ConvertOne(line, format, input, written, err, stop);
    if (why.empty()) continue;
    if (progress) err << "\r\x1b[K";
    Say(err, input + ": " + why);
    ++failed;
  }
  if (progress) err << "\r\x1b[K" << std::flush;
  return std::min(failed, 125);
}

int RunShow(const CommandLine& line, std::ostream& out, std::ostream& err) {
  int failed = 0;
  for (const std::string& input : line.files) {
    Offline editor(line);
    if (std::string why = Load(editor, line, input); !why.empty()) {
      Say(err, input + ": " + why);
      ++failed;
      continue;
    }
    ReportLoad(editor, input, err);
    Application& app = editor.App();
    out << Utf8Picture(RowsOf(app), app.picture().IceColours());
  }
  out.flush();
  return std::min(failed, 125);
}

}  // namespace mosaikon
