// The text of a chapter's timings from its labelled phrases: whole verses, phrases, headings
// and the words of word-level timings.
#include "rizezivor/phrases/PhraseListWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String kTimingWordMedial = u".-'\u2019";
const String kTimingNumberMedial = u".,:-;";

// The phrases looked up by label (the first of each label) and the verses' texts (the
// phrases whose label starts with a digit, by the label's digits and hyphens, joined by
// blanks), each made once per chapter instead of once per timing.
class PhraseTextIndex {
public:
    explicit PhraseTextIndex(const common::LabeledPhrases& phrases) {
        for (const auto& entry : phrases) {
            mByLabel.try_emplace(entry->getLabel().view(), entry.get());
            if (!StringUtils::startsWithDigit(entry->getLabel())) continue;
            const std::u16string key(StringUtils::stripAllExceptDigitsAndHyphens(entry->getLabel()).view());
            auto [verse, first] = mByVerse.try_emplace(key, u"");
            if (!first) verse->second.append(u" ");
            verse->second.append(entry->getPhrase());
        }
    }

    const common::LabeledPhrase* find(const String& label) const {
        const auto found = mByLabel.find(label.view());
        return found == mByLabel.end() ? nullptr : found->second;
    }
    String phraseOrEmpty(const String& label) const {
        const common::LabeledPhrase* entry = find(label);
        return entry ? entry->getPhrase() : String(u"");
    }
    String verseText(const String& verse) const {
        const auto found = mByVerse.find(std::u16string(verse.view()));
        return found == mByVerse.end() ? String(u"") : found->second;
    }

private:
    std::unordered_map<std::u16string_view, const common::LabeledPhrase*> mByLabel;
    std::unordered_map<std::u16string, String> mByVerse;
};

} // namespace

void PhraseListWriter::addPhraseTextToTimings(const std::shared_ptr<Book>& book,
                                              const std::shared_ptr<Chapter>& chapter) {
    if (!book) return;
    const std::shared_ptr<AudioInfo> audio = book->getAudioInfo(chapter.get());
    if (!audio || !audio->hasTimings()) return;
    const common::LabeledPhrases phrases = getLabeledPhrases(book, chapter);
    const PhraseTextIndex index(phrases);
    Timings& timings = *audio->getTimings();
    timings.removeText();
    for (const auto& timing : timings) {
        const std::optional<TimingLevel>& level = timing->getLevel();
        if (level == TimingLevel::VERSE_LEVEL) {
            timing->setText(index.verseText(timing->getVerse()));
        } else if (level == TimingLevel::PHRASE_LEVEL && !timing->hasWordIndex()) {
            timing->setText(index.phraseOrEmpty(timing->getLabel()));
        } else if (level == TimingLevel::PHRASE_LEVEL) {
            if (timing->hasText()) continue;
            // The phrase's own label: a lettered verse keeps its separator (12a=b).
            if (const auto* entry = index.find(Timing::buildLabel(timing->getVerse(), timing->getPhraseIndex()))) {
                getWordLevelTextForTimings(*audio, *timing, entry->getPhrase());
            }
        } else if (level == TimingLevel::HEADING_LEVEL) {
            timing->setText(index.phraseOrEmpty(timing->getLabel()));
        }
    }
}

void PhraseListWriter::getWordLevelTextForTimings(AudioInfo& audio, const Timing& timing, const String& phrase) const {
    const std::shared_ptr<Timings> group =
        audio.getTimings()->getMatchingTimings(timing.getVerse(), timing.getPhraseIndex());
    if (group->isEmpty()) return;
    int nextIndex = 1;
    std::shared_ptr<Timing> current = group->get(0);
    std::shared_ptr<Timing> next = group->size() > 1 ? group->get(1) : nullptr;
    const int n = phrase.length();
    // A phrase that starts inside a word starts word 1, as the page marks it: testing only the
    // character after each position would never count a first word of one letter (I am).
    bool inWord = n > 0 && isCharInWord(phrase, 0, kTimingWordMedial, kTimingNumberMedial);
    int wordNumber = inWord ? 1 : 0;
    std::u16string builder;
    for (int i = 0; i < n; ++i) {
        builder.push_back(phrase[i]);
        if (!next || i + 1 >= n) continue;
        bool wordEnded = false;
        if (isCharInWord(phrase, i + 1, kTimingWordMedial, kTimingNumberMedial)) {
            if (!inWord) {
                ++wordNumber;
                inWord = true;
            }
        } else if (inWord) {
            inWord = false;
            wordEnded = true;
        }
        if (wordEnded && wordNumber == next->getWordIndex() - 1) {
            current->setText(String(builder).trim());
            builder.clear();
            current = next;
            ++nextIndex;
            next = nextIndex < group->size() ? group->get(nextIndex) : nullptr;
        }
    }
    current->setText(String(builder).trim());
}

} // namespace rizezivor
