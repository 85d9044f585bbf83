#pragma once

namespace rizezivor {

/// What a paragraph buffer has received since it was last cleared.
enum class DocxParagraphContentType { IMAGE = 0, PAGE_BREAK = 1, TEXT = 2 };

} // namespace rizezivor
