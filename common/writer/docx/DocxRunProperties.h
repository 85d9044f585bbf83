#pragma once

#include "common/text/String.h"

namespace common {

/// The character properties of a run or of a style, as the document writes them.
class DocxRunProperties {
public:
    DocxRunProperties() { clear(); }

    const String& getFontName() const noexcept { return mFontName; }
    void setFontName(const String& fontName) { mFontName = fontName; }
    bool isBold() const noexcept { return mBold; }
    void setBold(bool bold) noexcept { mBold = bold; }
    bool isItalic() const noexcept { return mItalic; }
    void setItalic(bool italic) noexcept { mItalic = italic; }
    bool isUnderline() const noexcept { return mUnderline; }
    void setUnderline(bool underline) noexcept { mUnderline = underline; }
    bool isStrikethrough() const noexcept { return mStrikethrough; }
    void setStrikethrough(bool strikethrough) noexcept { mStrikethrough = strikethrough; }
    const String& getColor() const noexcept { return mColor; }
    void setColor(const String& color) { mColor = color; }
    bool hasColor() const noexcept;
    const String& getHighlightColor() const noexcept { return mHighlightColor; }
    void setHighlightColor(const String& highlightColor) { mHighlightColor = highlightColor; }

    /// Back to the defaults, so that one record can serve the next run.
    void clear();

private:
    String mFontName{u""};
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mStrikethrough = false;
    String mColor{u""};
    String mHighlightColor{u""};
};

} // namespace common
