#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/slideshow/PhotoStageField.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// A PhotoStage project file kept line for line: its fields with their items, read from lines,
/// changed (an audio file added, slide durations set) and written back. The slides
/// ("sequenceclips") are kept in showing order ("sequence"). One thread at a time.
class PhotoStageProject {
public:
    using Fields = common::ObjectList<PhotoStageField>;

    PhotoStageProject() = default;

    void clear() { mFields.clear(); }
    Fields& getFields() noexcept { return mFields; }
    const Fields& getFields() const noexcept { return mFields; }
    /// The first field of exactly that name; null when none.
    std::shared_ptr<PhotoStageField> getField(const common::String& name) const;
    PhotoStageFieldItems::Ptr getFieldItem(const common::String& fieldName, std::int32_t index) const;
    /// The field's items (created empty); null when there is no such field.
    PhotoStageFieldItems* getItems(const common::String& fieldName) const;
    PhotoStageFieldItems* getFiles() const { return getItems(common::String(u"files")); }
    PhotoStageFieldItems* getClips() const { return getItems(common::String(u"clips")); }
    PhotoStageFieldItems* getSequenceClips() const { return getItems(common::String(u"sequenceclips")); }
    PhotoStageFieldItems* getSoundClips() const { return getItems(common::String(u"soundclips")); }

    /// Replaces the project by the lines' fields and items and puts the slides in showing order.
    /// Null changes nothing. A malformed escape is an invalid-argument error naming the line;
    /// what was read before it stays, and the slides are not reordered then.
    void readFromStringList(const common::StringList* lines);
    /// The fields' and items' lines in order; empty entries (an order naming no slide) are left out.
    common::StringList writeToStringList() const;

    /// The "out" of the slide (showing order from 0); 0 beyond the list or for an empty entry.
    std::int32_t getSlideDuration(std::int32_t slide) const;
    void setSlideDuration(std::int32_t slide, std::int32_t milliseconds);
    /// The sum of the durations of the slides before this one.
    std::int32_t getSlidePosition(std::int32_t slide) const;
    /// The highest index of the last items of the fields; 0 without items.
    std::int32_t getHighestIndex() const;
    /// Adds the file, its clip and its sound clip at the next free odd index. Nothing changes
    /// and the answer is false when "files", "clips" or "soundclips" is missing.
    bool addAudioFile(const common::String& path, std::int32_t milliseconds, std::int32_t track, std::int32_t position);
    static bool isEven(std::int32_t value) noexcept { return value % 2 == 0; }

private:
    void applySequence();

    Fields mFields;
};

} // namespace rizezivor
