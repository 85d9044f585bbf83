#pragma once

#include "common/text/String.h"

namespace rizezivor {
class Reference;
}

namespace app {

class Vedodurod;

/// The text a free question names its passage by: the reference as the current book collection
/// shows it, book name included, with plain separators; empty without a reference, a library or
/// a collection.
common::String assistantReferenceText(const Vedodurod& context, const rizezivor::Reference* reference);

}  // namespace app
