/*
 * Takes the phrases of a chapter with lettered labels, looks their labels up in the timings and
 * writes what does not match into a text report. Findings gather in two strings, one for labels
 * without a timing and one for verses timed whole, which are joined at the end. A verse reported
 * as timed whole does not also have its phrases listed as missing. The headings come from the
 * translation mappings through getString.
 */
#include "rizezivor/phrases/TimingValidator.h"

#include "common/config/TranslationMappings.h"
#include "common/features/Features.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/phrases/PhraseListWriter.h"
#include "rizezivor/phrases/PhrasesInfo.h"

namespace rizezivor {

using common::String;

namespace {

const String kNoTimingsFound = u"Audio_Timing_File_Validation_No_Timings_Found";
const String kMissingTimings = u"Audio_Timing_File_Validation_Missing";
const String kVerseNotSplit = u"Audio_Timing_File_Validation_Verse_Not_Split";

// Appends an item to a list of findings: its heading before the first, ", " before the others.
void addFinding(String& findings, const String& heading, const String& item) {
    // The list must start out empty, since that is how the first item is told from the rest: with
    // heading H, the items 1a and 3 give "H 1a, 3".
    findings.append(findings.isEmpty() ? heading + u" " : String(u", "));
    findings.append(item);
}

} // namespace

TimingValidator::TimingValidator(std::shared_ptr<AppLibrary> library,
                                 std::shared_ptr<common::TranslationMappings> mappings)
    : mLibrary(std::move(library)), mTranslationMappings(std::move(mappings)) {}

String TimingValidator::getString(const String& id) const {
    // Without mappings the ids themselves stand in the report, so the check also runs where no
    // interface texts are at hand.
    if (!mTranslationMappings) return id;
    String text = mTranslationMappings->getTranslatedString(id);
    if (text.isNull()) text = mTranslationMappings->getFirstTranslatedString(id);
    return text.isNull() ? id : text;
}

String TimingValidator::validateTimings(const std::shared_ptr<PhrasesInfo>& info, const std::shared_ptr<Book>& book,
                                        const std::shared_ptr<Chapter>& chapter, const Timings& timings) {
    if (!mLibrary || !info || !book || !chapter) throw common::InvalidArgumentException("nothing to validate");
    Config& config = mLibrary->getConfig();
    // Phrase-end characters and phrase letters are put into info before getLabeledPhrases runs;
    // the check below relies on labels such as 1a and 1b.
    info->setPhraseEndingChars(config.getFeatures().getValue(RizezivorFeatureName::AUDIO_PHRASE_END_CHARS));
    PhraseListWriter writer(info, config.getMarkers());
    info->setIncludeAbcInPhraseMarkers(true);
    const common::LabeledPhrases phrases = writer.getLabeledPhrases(book, chapter);

    String missing(u"");
    String notSplit(u"");
    // One message stands for the whole chapter here, where the loop would list its labels one by
    // one.
    if (timings.isEmpty()) {
        missing = getString(kNoTimingsFound);
    } else {
        for (int i = 0; i < phrases.size(); ++i) {
            const String label = phrases.get(i)->getLabel();
            std::shared_ptr<Timing> timing = timings.getTimingFromLabel(label);
            // A timing for the exact label wins. Otherwise 1a falls back to a timing for 1, which
            // is enough when no phrase b follows or when 1b has its own timing. The bare label "a"
            // is left out, because nothing would remain to look up once the letter is removed.
            if (!timing && Timings::getAlphaStringFromLabel(label) == u"a" && label != u"a") {
                // Phrase a of a verse: is the verse timed whole although its text has a phrase b?
                const String verseLabel = label.replace(u"a", u"");
                timing = timings.getTimingFromLabel(verseLabel);
                const bool hasPhraseB = i + 1 < phrases.size() && phrases.get(i + 1)->getLabel() == verseLabel + u"b";
                if (timing && hasPhraseB && !timings.getTimingFromLabel(verseLabel + u"b")) {
                    // With labels 1a, 1b, 1c, 2a and a single timing for 1, verse 1 is noted here
                    // and the loop below steps over 1b and 1c; 2a is checked next.
                    addFinding(notSplit, getString(kVerseNotSplit), verseLabel);
                    while (i + 1 < phrases.size() && phrases.get(i + 1)->getLabel().startsWith(verseLabel.view())) ++i;
                }
            }
            if (!timing) addFinding(missing, getString(kMissingTimings), label);
        }
    }
    // The missing part closes with ". " even when nothing follows it.
    String report(u"");
    if (!missing.isEmpty()) report = missing + u". ";
    return report + notSplit;
}

} // namespace rizezivor
