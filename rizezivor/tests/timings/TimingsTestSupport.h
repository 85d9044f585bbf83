#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <memory>
#include <vector>

namespace timingstest {

/// A timing list from simple labels, each timing one second after the one before: "3" a
/// verse, "3b" a phrase, "3-5" a range, "s1" a heading, "" a verse-level timing without a label.
inline std::shared_ptr<rizezivor::Timings> timingsOf(const std::vector<const char16_t*>& labels) {
    using rizezivor::TimingLevel;
    auto timings = std::make_shared<rizezivor::Timings>();
    std::int32_t start = 0;
    for (const char16_t* text : labels) {
        const common::String label(text);
        auto timing = timings->add(start, start + 1000);
        start += 1000;
        if (label.isEmpty()) {
            timing->setLevel(TimingLevel::VERSE_LEVEL);
            continue;
        }
        if (!(label[0] >= u'0' && label[0] <= u'9')) {
            timing->setLevel(TimingLevel::HEADING_LEVEL);
            timing->setHeading(label);
            continue;
        }
        int split = 0;
        while (split < label.length() && ((label[split] >= u'0' && label[split] <= u'9') || label[split] == u'-')) ++split;
        timing->setVerse(label.substring(0, split));
        timing->setPhraseIndex(label.substring(split));
        timing->setLevel(split == label.length() ? TimingLevel::VERSE_LEVEL : TimingLevel::PHRASE_LEVEL);
    }
    return timings;
}

inline std::vector<common::String> labelsOf(const rizezivor::Timings& timings) {
    std::vector<common::String> labels;
    for (const auto& timing : timings) labels.push_back(timing->getLabel());
    return labels;
}

/// The timing's label, or "<none>".
inline common::String labelOrNone(const std::shared_ptr<rizezivor::Timing>& timing) {
    return timing ? timing->getLabel() : common::String(u"<none>");
}

} // namespace timingstest
