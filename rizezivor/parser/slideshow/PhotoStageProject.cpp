/*
 * Reads a slideshow project from text lines into fields with numbered items, edits it and writes
 * it back as lines. A line starting with "h=" becomes an item of the field line above it. Slide
 * queries and edits look their fields up by name and do nothing, or answer 0 or false, when these
 * are missing, so reading comes first. After reading, the slides stand in showing order, and the
 * slide methods count places in that order, not item indexes.
 */
#include "rizezivor/parser/slideshow/PhotoStageProject.h"

#include "common/features/Features.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/slideshow/PhotoStageUtils.h"

#include <cmath>
#include <limits>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String kSequence(u"sequence");
const String kSequenceClips(u"sequenceclips");

// Converts at 44.1 samples per millisecond, cut toward zero: 1000 gives 44100 and 1 gives 44.
// Beyond about 13.5 hours the product no longer fits 32 bits, so it is capped before the cast,
// which is undefined for a double out of range.
std::int32_t samplesOf(std::int32_t milliseconds) {
    const double samples = std::trunc(static_cast<double>(milliseconds) * 44.1);
    if (samples >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (samples <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(samples);
}

} // namespace

std::shared_ptr<PhotoStageField> PhotoStageProject::getField(const String& name) const {
    for (const auto& field : mFields) {
        if (field->getName() == name) return field;
    }
    return nullptr;
}

PhotoStageFieldItems::Ptr PhotoStageProject::getFieldItem(const String& fieldName, std::int32_t index) const {
    const auto field = getField(fieldName);
    return field ? field->getItem(index) : nullptr;
}

// The pointer belongs to the field. Do not keep it across readFromStringList, which clears the
// fields and can replace the slide list.
PhotoStageFieldItems* PhotoStageProject::getItems(const String& fieldName) const {
    const auto field = getField(fieldName);
    return field ? &field->getItems() : nullptr;
}

void PhotoStageProject::readFromStringList(const common::StringList* lines) {
    if (!lines) return;
    clear();
    std::shared_ptr<PhotoStageField> current;
    int number = 0;
    for (const String& line : *lines) {
        // Blank lines count too, so the number in an error is the line's place in the input,
        // starting at 1.
        ++number;
        if (!StringUtils::isNotBlank(line)) continue;
        try {
            if (line.startsWith(u"h=")) {
                // An item line before the first field line has no owner and is dropped.
                if (current) current->addItem(line);
            } else {
                current = std::make_shared<PhotoStageField>(line);
                mFields.add(current);
            }
        } catch (const common::InvalidArgumentException& error) {
            throw common::InvalidArgumentException("line " + std::to_string(number) + ": " + error.what());
        }
    }
    // Runs after the loop because the order and the slides are separate fields, and either may
    // come first.
    applySequence();
}

// Rebuilds the slide list from comma-separated item indexes: with items 1, 2 and 3, "3,1" leaves
// item 3, then item 1, and item 2 drops out. An index named twice puts the same shared item in
// both places, so a change to one shows in both.
void PhotoStageProject::applySequence() {
    const auto sequence = getField(kSequence);
    const auto slides = getField(kSequenceClips);
    if (!sequence || !slides) return;
    auto ordered = std::make_shared<PhotoStageFieldItems>();
    for (const String& piece : StringUtils::split(sequence->getValue(), u',')) {
        // An empty value names no slide at all.
        if (piece.isEmpty() && sequence->getValue().isEmpty()) continue;
        // A null for an unknown index keeps the later slides at the places the order gives them.
        ordered->add(slides->getItem(StringUtils::getIntFromString(piece)));
    }
    slides->setItems(ordered);
}

common::StringList PhotoStageProject::writeToStringList() const {
    common::StringList lines;
    for (const auto& field : mFields) {
        lines.push_back(field->getAsQueryString());
        if (!field->hasItems()) continue;
        for (const auto& item : *field->findItems()) {
            if (item) lines.push_back(item->getAsQueryString());
        }
    }
    return lines;
}

std::int32_t PhotoStageProject::getSlideDuration(std::int32_t slide) const {
    const auto* slides = getSequenceClips();
    if (!slides || slide < 0 || slide >= slides->size() || !slides->get(slide)) return 0;
    return slides->get(slide)->getFeatures().getIntegerValue(String(u"out"));
}

void PhotoStageProject::setSlideDuration(std::int32_t slide, std::int32_t milliseconds) {
    auto* slides = getSequenceClips();
    if (!slides || slide < 0 || slide >= slides->size() || !slides->get(slide)) return;
    slides->get(slide)->getFeatures().addOrModify(String(u"out"), String::number(milliseconds));
}

// With durations 5000 and 3000, slide 2 starts at 8000. Places past the end add 0, so a slide
// number equal to the slide count gives the whole length.
std::int32_t PhotoStageProject::getSlidePosition(std::int32_t slide) const {
    std::int64_t position = 0;
    for (std::int32_t before = 0; before < slide; ++before) position += getSlideDuration(before);
    return static_cast<std::int32_t>(std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t PhotoStageProject::getHighestIndex() const {
    std::int32_t highest = 0;
    for (const auto& field : mFields) {
        if (!field->hasItems()) continue;
        const auto last = field->findItems()->getLastItem();
        if (last && last->getIndex() > highest) highest = last->getIndex();
    }
    return highest;
}

bool PhotoStageProject::addAudioFile(const String& path, std::int32_t milliseconds, std::int32_t track,
                                     std::int32_t position) {
    const auto files = getField(String(u"files"));
    const auto clips = getField(String(u"clips"));
    const auto sounds = getField(String(u"soundclips"));
    if (!files || !clips || !sounds) return false;
    const std::int32_t highest = getHighestIndex();
    // Takes three numbers in a row from an odd start: highest 8 gives 9 for the file, 10 for the
    // clip and 11 for the sound clip, and a highest of 11 gives 13.
    const std::int32_t index = isEven(highest) ? highest + 1 : highest + 2;
    const String name = StringUtils::filenameWithoutPath(path);
    const String length = String::number(milliseconds);

    // The list keeps the new item alive, so the reference outlives the temporary pointer.
    common::Features& file = files->addItem(index)->getFeatures();
    file.add(String(u"type"), String(u"1"));
    file.add(String(u"path"), path);
    file.add(String(u"duration"), length);

    common::Features& clip = clips->addItem(index + 1)->getFeatures();
    clip.add(String(u"hfile"), String::number(index));
    clip.add(String(u"name"), name);
    clip.add(String(u"in"), String(u"0"));
    clip.add(String(u"out"), length);

    common::Features& sound = sounds->addItem(index + 2)->getFeatures();
    for (const auto& [key, value] : {std::pair<const char16_t*, String>{u"name", name}, {u"lock", String(u"0")},
                                     {u"trackno", String::number(track)}, {u"seekin", String(u"0")},
                                     {u"clipoffset", String(u"0")}, {u"position", String::number(position)},
                                     {u"speed", String(u"0")}, {u"fadepoints", String(u"0")}}) {
        sound.add(String(key), value);
    }
    // The cut list is a query string inside a query string. Its "=" and "&" are encoded again when
    // the sound item is written, as in segments%3D1%26path0, so they are not taken for the item's
    // own separators.
    common::Features cutList;
    const String samples = String::number(samplesOf(milliseconds));
    cutList.add(String(u"segments"), String(u"1"));
    cutList.add(String(u"path0"), path);
    cutList.add(String(u"length0"), samples);
    cutList.add(String(u"origlength0"), samples);
    sound.add(String(u"cutlistaudio"), PhotoStageUtils::getAsQueryString(cutList));
    return true;
}

} // namespace rizezivor
