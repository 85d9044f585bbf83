/*
 * Decides whether a footnote carries its own mark; blank counts as none.
 */
#include "rizezivor/parser/docx/DocxFootnote.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool DocxFootnote::hasCaller() const noexcept { return common::StringUtils::isNotBlank(mCaller); }

} // namespace rizezivor
