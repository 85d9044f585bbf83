/*
 * Creates the storage and values of the common string ids by expanding the shared id list once, in
 * a single source file, so that each constant has exactly one definition.
 */
#include "common/config/CommonStringId.h"

#include "common/lang/MadeFirst.h"

namespace common {

// For BUTTON_OK this yields the definition of CommonStringId::BUTTON_OK holding "Button_OK". The
// closing semicolon belongs to the macro because the list puts nothing between its rows.
#define KAV_DEFINE_STRING_ID(constant, value) KAV_MADE_FIRST const String CommonStringId::constant{value};
KAV_COMMON_STRING_IDS(KAV_DEFINE_STRING_ID)
#undef KAV_DEFINE_STRING_ID

} // namespace common
