#pragma once
// The code-page-437 table lives with the cells it describes; the front end uses that copy.
#include "screen/cp437.h"
