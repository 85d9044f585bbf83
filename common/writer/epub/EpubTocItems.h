#pragma once

#include "common/lang/ObjectList.h"
#include "common/writer/epub/EpubTocItem.h"

namespace common {

/// The entries of an EPUB table of contents, in reading order.
class EpubTocItems : public ObjectList<EpubTocItem> {};

} // namespace common
