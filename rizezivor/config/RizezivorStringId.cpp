/*
 * Gives the interface-string id constants their storage and text by expanding the header's list a
 * second time, now into definitions.
 */
#include "rizezivor/config/RizezivorStringId.h"

#include "common/lang/MadeFirst.h"

namespace rizezivor {

// The entry X(SEARCH_BUTTON, u"Search") becomes the definition of
// RizezivorStringId::SEARCH_BUTTON, initialised with "Search". The semicolon belongs to the macro
// because the list puts no separator between its entries.
#define KAV_DEFINE_STRING_ID(constant, value) KAV_MADE_FIRST const common::String RizezivorStringId::constant{value};
KAV_RIZEZIVOR_STRING_IDS(KAV_DEFINE_STRING_ID)
#undef KAV_DEFINE_STRING_ID

} // namespace rizezivor
