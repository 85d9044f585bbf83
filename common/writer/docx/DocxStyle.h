#pragma once

#include "common/text/String.h"
#include "common/writer/docx/DocxParaProperties.h"
#include "common/writer/docx/DocxRunProperties.h"
#include "common/writer/docx/DocxStyleType.h"

#include <optional>

namespace common {

/// One style of a styles part. Its paragraph and run properties are held by value, so a copy
/// of a style is complete and shares nothing with the original.
class DocxStyle {
public:
    /// A style whose id and name are both the given name; the type may be none (a type text
    /// the reader does not know).
    DocxStyle(std::optional<DocxStyleType> type, const String& name);

    const String& getStyleId() const noexcept { return mStyleId; }
    void setStyleId(const String& styleId) { mStyleId = styleId; }
    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    bool hasName() const noexcept;
    const std::optional<DocxStyleType>& getType() const noexcept { return mType; }
    void setType(std::optional<DocxStyleType> type) noexcept { mType = type; }
    bool isDefault() const noexcept { return mDefault; }
    void setDefault(bool isDefault) noexcept { mDefault = isDefault; }
    bool isCustom() const noexcept { return mCustom; }
    void setCustom(bool custom) noexcept { mCustom = custom; }

    DocxParaProperties& getParaProperties() noexcept { return mParaProperties; }
    const DocxParaProperties& getParaProperties() const noexcept { return mParaProperties; }
    DocxRunProperties& getRunProperties() noexcept { return mRunProperties; }
    const DocxRunProperties& getRunProperties() const noexcept { return mRunProperties; }

    /// Id of the style this one is based on; null when none.
    const String& getBasedOn() const noexcept { return mBasedOn; }
    void setBasedOn(const String& basedOn) { mBasedOn = basedOn; }
    /// Style of the paragraph that follows; null when none.
    const String& getNext() const noexcept { return mNext; }
    void setNext(const String& next) { mNext = next; }
    bool isNoProof() const noexcept { return mNoProof; }
    void setNoProof(bool noProof) noexcept { mNoProof = noProof; }

private:
    String mStyleId;
    String mName;
    std::optional<DocxStyleType> mType;
    bool mDefault = false;
    bool mCustom = false;
    DocxParaProperties mParaProperties;
    DocxRunProperties mRunProperties;
    String mBasedOn;
    String mNext;
    bool mNoProof = false;
};

} // namespace common
