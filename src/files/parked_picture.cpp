#include "files/parked_picture.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace mosaikon {

ParkedPicture::ParkedPicture(ScreenImages& images, std::string file)
    : images_(images), file_(std::move(file)) {
  images_.BuildScreenImage(copy_);
  parked_ = images_.WriteScreenImage(file_) == 1;
}

ParkedPicture::~ParkedPicture() {
  try {
    Restore();
  } catch (...) {
    // The copy is already back on the screen; a file that cannot be read or removed is all
    // that is lost.
  }
}

void ParkedPicture::Restore() {
  if (done_) return;
  done_ = true;
  images_.ShowScreenImage(copy_);
  if (!parked_) return;  // a file of that name is not ours
  images_.ReadScreenImage(file_);
  std::error_code ec;
  if (std::filesystem::symlink_status(file_, ec).type() != std::filesystem::file_type::directory) {
    std::filesystem::remove(file_, ec);
  }
}

}  // namespace mosaikon
