/*
 * Turns the lines of a timing file into timings in two stages: the loader splits a line at its
 * tabs and adds a timing, then the label reader fills in its verse, phrase, word or heading and
 * its level. The label pattern depends on the chapter's verse texts, so each load builds it before
 * the first label is read. One timing stays open from line to line, because a later start can
 * supply its end.
 */
#include "rizezivor/audio/AudioTimingParser.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

constexpr char16_t kTab = u'\t';

bool isSkippedLabel(const String& label) { return label == u"-" || label == u"."; }

// The group's text, "" when it took no part in the match.
String groupOrEmpty(common::Matcher& matcher, int group) { return StringUtils::nullToEmpty(matcher.group(group)); }

} // namespace

bool AudioTimingParser::containsVerseSegments(const String& verse) {
    for (char16_t c : verse.view()) {
        if (c != u'-' && u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return true;
    }
    return false;
}

void AudioTimingParser::buildLabelPattern(const common::StringList* verseNumbers) {
    // Lettered verse numbers come first, so that 12a reads as a verse, not as 12 and phrase a.
    String pattern(u"^(");
    if (verseNumbers) {
        for (const String& verse : *verseNumbers) {
            // Plain numbers and ranges need no alternative of their own, since the general one
            // appended last reads them.
            if (verse.isNull() || !containsVerseSegments(verse)) continue;
            pattern.append(common::Regex::quote(verse)).append(u"|");
        }
    }
    // With 12a listed, "12a=b" gives verse 12a and phrase b; "3b_2," gives verse 3, phrase b, word
    // 2 and the extra character ",". Each part is optional, so an empty label matches too.
    pattern.append(u"(?:[0-9]+(?:\\-[0-9]+)?))?(?:=?)([a-z]*)(?:_([0-9]+))?([,.!?:;-]*)$");
    mLabelPattern = common::Regex::compile(pattern);
}

const common::Regex& AudioTimingParser::getHeadingPattern() {
    if (!mHeadingPattern) mHeadingPattern = common::Regex::compile(u"^([0-9]*)([a-z]+)([0-9]+)$");
    return *mHeadingPattern;
}

void AudioTimingParser::parseLabelForTiming(const String& rawLabel, Timing& timing) {
    // The pattern is anchored at both ends, so a direction marker left in the label would make it
    // fail.
    const String label = StringUtils::removeRTLMarkers(rawLabel);
    TimingLevel level = TimingLevel::NONE;
    common::Matcher matcher = mLabelPattern->matcher(label);
    if (matcher.matches()) {
        const String verse = groupOrEmpty(matcher, 1);
        const String phrase = groupOrEmpty(matcher, 2);
        const String word = groupOrEmpty(matcher, 3);
        const String extra = groupOrEmpty(matcher, 4);
        if (!extra.isEmpty()) timing.setExtraPhraseEndChars(extra);
        if (!word.isEmpty()) {
            level = TimingLevel::PHRASE_LEVEL;
            timing.setVerse(verse);
            timing.setPhraseIndex(phrase);
            const int wordIndex = StringUtils::getIntFromString(word);
            // Word 1 is left without an index: "3b_1" is stored like the plain phrase "3b", and
            // only "3b_2" onwards count as word timings.
            if (wordIndex > 1) timing.setWordIndex(wordIndex);
        } else if (!phrase.isEmpty()) {
            level = TimingLevel::PHRASE_LEVEL;
            timing.setVerse(verse);
            timing.setPhraseIndex(phrase);
        } else {
            level = TimingLevel::VERSE_LEVEL;
            timing.setVerse(verse);
        }
    } else {
        // "s1" gets here because the first pattern allows digits after letters only behind "_". A
        // label that fits neither pattern keeps its timing in the list, at level NONE.
        common::Matcher heading = getHeadingPattern().matcher(label);
        if (heading.matches()) {
            timing.setVerse(groupOrEmpty(heading, 1));
            timing.setHeading(label);
            level = TimingLevel::HEADING_LEVEL;
        }
    }
    timing.setLevel(level);
}

void AudioTimingParser::loadTimingsFromStringList(const common::StringList& lines, AudioInfo& audioInfo,
                                                  const common::StringList* verseNumbers) {
    buildLabelPattern(verseNumbers);
    const std::shared_ptr<Timings>& timings = audioInfo.getTimings();
    std::shared_ptr<Timing> open;
    bool openIsZeroLength = false;
    bool first = true;
    for (const String& rawLine : lines) {
        // A byte order mark can only stand at the start of the file; left in place, it would hide
        // a leading "\" or spoil the first start time.
        const String line = first ? StringUtils::removeUTF8BOM(rawLine) : rawLine;
        first = false;
        if (line.isNull()) continue;
        if (line.startsWith(u"\\")) {
            const int space = line.indexOf(u' ');
            if (space >= 0) timings->getHeader().addElement(line.substring(1, space), line.substring(space + 1));
            continue;
        }
        const int firstTab = line.indexOf(kTab);
        if (firstTab <= 0) continue;
        const String startText = line.substring(0, firstTab);
        // A zero-length timing lasts until the start of the next line that has a start.
        if (open && openIsZeroLength) open->setEnd(startText);
        const int secondTab = line.indexOf(kTab, firstTab + 1);
        // A line with a start but no second tab can still end a zero-length timing, but adds none
        // itself.
        if (secondTab < 0) continue;
        const String label = line.substring(secondTab + 1).trim();
        if (isSkippedLabel(label)) continue;
        open = audioInfo.addTiming(startText, line.substring(firstTab + 1, secondTab));
        openIsZeroLength = open->getStart() == open->getEnd();
        parseLabelForTiming(label, *open);
    }
    // Empty labels came out at verse level with verse "", and are completed only once all lines
    // are in.
    timings->fillInBlankLabels();
}

std::shared_ptr<Timing> AudioTimingParser::getFirstTiming(const common::StringList* lines) {
    if (!lines || lines->empty()) return nullptr;
    // Reads all the lines into a scratch audio info; the returned timing outlives it through
    // shared ownership.
    AudioInfo audioInfo;
    loadTimingsFromStringList(*lines, audioInfo, nullptr);
    return audioInfo.getTimings()->getFirstTiming();
}

} // namespace rizezivor
