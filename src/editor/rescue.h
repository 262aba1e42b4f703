#pragma once
#include <string>
#include <vector>

#include "editor/application.h"

namespace mosaikon {

// For a program that must end without asking (a signal, the terminal gone): a picture
// with unsaved changes goes to a new file in the working directory, or the home directory
// when that will not take it. The lines to print once the terminal is given back; none
// when there was nothing to keep.
std::vector<std::string> RescuePicture(Application& app);

}  // namespace mosaikon
