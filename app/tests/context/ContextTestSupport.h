#pragma once

#include "../support/TempFolder.h"

namespace contexttest {

/// A fresh folder under the system's temporary folder, removed with its contents afterwards.
using TempFolder = testsupport::TempFolder;

}  // namespace contexttest
