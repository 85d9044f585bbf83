#pragma once

// A plan described as short text lines, so that a test compares what the reader built in one
// expectation.

#include "common/config/Translations.h"
#include "common/media/Image.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"

#include <string>
#include <vector>

namespace plantest {

inline std::string text(const common::String& value) { return value.isNull() ? std::string("<none>") : value.toUtf8(); }

/// "lang=text|lang=text" in list order.
inline std::string describe(const common::Translations& translations) {
    std::string out;
    for (const auto& entry : translations) {
        if (!out.empty()) out += "|";
        out += text(entry->getLanguage()) + "=" + text(entry->getText());
    }
    return out;
}

/// "ref GEN.1.1", "notes [fr=Titre] p:one two", "heading [en=A|fr=B]".
inline std::string describe(rizezivor::PlanItem& item) {
    std::string out;
    const auto& type = item.getItemType();
    out = type ? type->getText().toUtf8() : std::string("untyped");
    if (item.hasReference()) out += " " + text(item.getReference()->getUsfmReferenceString());
    if (!item.getTitle().isEmpty()) out += " [" + describe(item.getTitle()) + "]";
    for (const auto& element : item.getNotes()) {
        out += " " + text(element->getMarker()) + ":" + text(element->getContent());
    }
    return out;
}

/// One line per day ("day 3") followed by one line per item ("  ref GEN.1").
inline std::vector<std::string> describeDays(const rizezivor::Plan& plan) {
    std::vector<std::string> out;
    for (const auto& day : plan.getDays()) {
        out.push_back("day " + std::to_string(day->getDay()));
        for (const auto& item : day->getItems()) out.push_back("  " + describe(*item));
    }
    return out;
}

/// "lang:file" for each image of the plan, "-" for a blank language.
inline std::vector<std::string> describeImages(const rizezivor::Plan& plan) {
    std::vector<std::string> out;
    for (const auto& image : plan.getImages()) {
        const std::string language = image->hasLanguage() ? text(image->getLanguage()) : std::string("-");
        out.push_back(language + ":" + text(image->getFilename()));
    }
    return out;
}

inline std::vector<common::String> linesOf(const std::vector<std::u16string>& lines) {
    return std::vector<common::String>(lines.begin(), lines.end());
}

} // namespace plantest
