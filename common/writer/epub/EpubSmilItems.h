#pragma once

#include "common/lang/ObjectList.h"
#include "common/writer/epub/EpubSmilItem.h"

namespace common {

/// The clips of a media overlay, in playing order.
class EpubSmilItems : public ObjectList<EpubSmilItem> {};

} // namespace common
