#pragma once

#include "common/text/String.h"

#include <memory>
#include <vector>

namespace common {
class Translations;
}

namespace rizezivor {

class AppLibrary;
class Element;
class Markers;
class Plan;
class PlanDay;
class PlanItem;

/// Reads the lines of a plan file into a plan: its id, titles, descriptions, images (only in the
/// desktop builder), and its days with their readings, notes and headings.
///
/// Lines are marker lines ("\marker value") or text lines. "day", "ref", "notes" and "heading"
/// build days and items; any other marker adds a notes element to the current item, or, while no
/// item is current, sets a plan-level field. Text lines continue the notes element read last.
/// What cannot be used is skipped; the reader never stops early and reports nothing.
class PlanParser {
public:
    /// The library must be loaded: its configuration gives the marker table.
    explicit PlanParser(std::shared_ptr<AppLibrary> library);

    /// Adds the days and items of the lines (without terminators) to the plan, which is not
    /// emptied first, and marks the plan loaded.
    void loadPlanFromStringList(Plan& plan, const std::vector<common::String>& lines) const;

    /// The marker table of the library's configuration.
    const Markers& getMarkers() const;
    /// True only for "day", letter case ignored: its value starts with a number.
    static bool isMarkerTakesIndex(const common::String& marker);

    /// Stores "[code] text" under the code (text trimmed) or any other value under the default
    /// language (untrimmed). A value with "[" and no "]" stores nothing.
    static void setTranslation(common::Translations& translations, const common::String& value);
    /// Stores "[code] file" as the file name of the plan's image for the code, or any other value
    /// as the file name of the image without a language. A value with "[" and no "]" stores nothing.
    static void setImage(Plan& plan, const common::String& value);

private:
    struct Line;
    struct State;

    Line splitLine(const common::String& line) const;
    void readLine(Plan& plan, State& state, const Line& line) const;
    void readPlanLevel(Plan& plan, const Line& line) const;
    /// True when the marker table gives the marker the comment kind.
    bool isComment(const common::String& marker) const;

    std::shared_ptr<AppLibrary> mLibrary;
};

} // namespace rizezivor
