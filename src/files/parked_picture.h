#pragma once
#include <sys/types.h>

#include <string>

#include "files/screen_image.h"

namespace mosaikon {

// The picture kept safe while something else has the screen: a copy in memory and one in a
// park file. Restoring shows the copy, reads the file over it and deletes the file, so the
// picture comes back whole even when the file could not be written or was cut short.
// Restores when it goes, also when an exception passes.
//
// The park file is made only when no file of that name exists (never through a link), and
// only that file, the same one on disk, is read back and deleted: a name someone else holds
// or planted means the picture is kept in memory alone.
class ParkedPicture {
 public:
  ParkedPicture(ScreenImages& images, std::string file);
  ParkedPicture(const ParkedPicture&) = delete;
  ParkedPicture& operator=(const ParkedPicture&) = delete;
  ~ParkedPicture();

  // Only the first call acts.
  void Restore();
  // Whether the park file is on disk.
  bool Parked() const { return fd_ >= 0; }

 private:
  // Deletes the park file if the name still refers to it; closes it.
  void Discard();

  ScreenImages& images_;
  std::string file_;
  ScreenImage copy_{};
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool done_ = false;
};

}  // namespace mosaikon
