#pragma once

namespace app {

/// Named like the common app module; it has no members.
class ApplicationCommon {};

}  // namespace app
