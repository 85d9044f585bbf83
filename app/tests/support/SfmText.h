#pragma once

// The pieces of SFM text the test books are made of.

#include <string>

namespace testsupport {

/// The book's id and running-header lines.
inline std::string sfmBookStart(const std::string& bookId) { return "\\id " + bookId + " test\n\\h " + bookId + "\n"; }

/// A chapter marker and the paragraph its verses go in.
inline std::string sfmChapterStart(int chapter) { return "\\c " + std::to_string(chapter) + "\n\\p\n"; }

/// One verse line.
inline std::string sfmVerse(int verse, const std::string& text) { return "\\v " + std::to_string(verse) + " " + text + "\n"; }

}  // namespace testsupport
