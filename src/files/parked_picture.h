#pragma once
#include <string>

#include "files/screen_image.h"

namespace mosaikon {

// The picture kept safe while something else has the screen: a copy in memory and one in a
// park file. Restoring shows the copy, reads the file over it and deletes the file, so the
// picture comes back whole even when the file could not be written or was cut short.
// Restores when it goes, also when an exception passes.
class ParkedPicture {
 public:
  ParkedPicture(ScreenImages& images, std::string file);
  ParkedPicture(const ParkedPicture&) = delete;
  ParkedPicture& operator=(const ParkedPicture&) = delete;
  ~ParkedPicture();

  // Only the first call acts.
  void Restore();
  // Ends the keeping with the screen untouched and the park file left where it is.
  void Abandon() { done_ = true; }

 private:
  ScreenImages& images_;
  std::string file_;
  ScreenImage copy_{};
  bool parked_ = false;
  bool done_ = false;
};

}  // namespace mosaikon
