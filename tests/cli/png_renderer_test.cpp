#include "cli/png_renderer.h"

#include <gtest/gtest.h>

#include "cli/png_export.h"
#include "support/scratch_dir.h"

namespace mosaikon {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;

// The renderer's library is loaded at the first PNG; without it, or with a library that is
// not it, nothing is written and the reason names the library.
TEST(PngRenderer, MissingOrWrongLibraryIsAFailureThatSaysSo) {
  ScratchDir dir;
  const ScreenImage image{};
  struct Case {
    const char* library;
    const char* says;
  } const cases[] = {{"libmosaikon-no-such-renderer.so.0", "without the renderer's library"},
                     {"libm.so.6", "is not the renderer's library"}};
  for (const Case& c : cases) {
    const SaveOutcome saved = WritePng(image, false, "out.png", c.library);
    EXPECT_FALSE(saved.written) << c.library;
    EXPECT_NE(saved.problem.find(c.library), std::string::npos) << saved.problem;
    EXPECT_NE(saved.problem.find(c.says), std::string::npos) << saved.problem;
    EXPECT_EQ(dir.Names(), std::set<std::string>{}) << c.library;
  }
  // The installed one, loaded as often as asked.
  for (int i = 0; i < 2; ++i) {
    const SaveOutcome saved = WritePng(image, false, "out.png");
    ASSERT_TRUE(saved.written) << saved.problem;
    EXPECT_EQ(ReadBytes("out.png").substr(0, 4), "\x89PNG");
  }
}

}  // namespace
}  // namespace mosaikon
