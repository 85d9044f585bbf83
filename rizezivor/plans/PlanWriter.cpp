/*
 * Turns a plan into marker lines, from the id down to the items of the last day. Line order
 * carries the structure: items have no link to their day other than standing below its \day line.
 * Null texts and codes are written as empty strings, so a line keeps its marker even without
 * content.
 */
#include "rizezivor/plans/PlanWriter.h"

#include "common/config/Translation.h"
#include "common/config/Translations.h"
#include "common/media/Image.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// "\marker text" for a default entry, "\marker [code] text" otherwise; every entry, also empty ones.
void writePlanEntries(std::vector<String>& lines, const char16_t* marker, const common::Translations& translations) {
    // Unlike writeTranslations, there is no check for text first: a title with one empty default
    // entry still gives the line "\title ".
    for (const auto& entry : translations) {
        const String text = StringUtils::nullToEmpty(entry->getText());
        if (entry->isDefault()) {
            lines.push_back(String(u"\\") + marker + u" " + text);
        } else {
            lines.push_back(String(u"\\") + marker + u" [" + StringUtils::nullToEmpty(entry->getLanguage()) + u"] " + text);
        }
    }
}

} // namespace

void PlanWriter::writeTranslations(std::vector<String>& lines, const String& marker,
                                   const common::Translations& translations) {
    // The check covers the whole set, not each entry. Once one entry has text, the blank ones
    // beside it are written too.
    if (!translations.hasText()) return;
    for (const auto& entry : translations) {
        // An entry "Rest" with code "en" under the marker "heading" becomes "\heading [en] Rest";
        // as the default entry it becomes "\heading Rest".
        String line = String(u"\\") + marker;
        if (!entry->isDefault()) line += String(u" [") + StringUtils::nullToEmpty(entry->getLanguage()) + u"]";
        lines.push_back(line + u" " + StringUtils::nullToEmpty(entry->getText()));
    }
}

std::vector<String> PlanWriter::getPlanAsStringList(Plan& plan) const {
    std::vector<String> lines;
    lines.push_back(String(u"\\id ") + StringUtils::nullToEmpty(plan.getId()));
    lines.emplace_back(u"");
    writePlanEntries(lines, u"title", plan.getTitle());
    writePlanEntries(lines, u"descr", plan.getDescription());
    lines.emplace_back(u"");
    for (const auto& image : plan.getImages()) {
        // An image without a filename would leave a marker pointing at nothing, so it gets no
        // line.
        if (!image->hasFilename()) continue;
        String line(u"\\img");
        if (image->hasLanguage()) line += String(u" [") + image->getLanguage() + u"]";
        lines.push_back(line + u" " + image->getFilename());
    }
    lines.emplace_back(u"");
    for (const auto& day : plan.getDays()) {
        lines.push_back(String(u"\\day ") + String::number(day->getDay()));
        for (const auto& item : day->getItems()) {
            const auto& type = item->getItemType();
            // Each item type has its own form; an item of a type not tested here adds no line.
            if (type == PlanItemType::REFERENCE) {
                // An item without a reference still keeps its place in the day, as "\ref " with
                // nothing after it.
                const String reference = item->hasReference() ? item->getReference()->getUsfmReferenceString() : String();
                lines.push_back(String(u"\\ref ") + StringUtils::nullToEmpty(reference));
            } else if (type == PlanItemType::NOTES) {
                writeTranslations(lines, String(u"notes"), item->getTitle());
                // Note lines follow their title unchanged and without a marker of their own.
                for (const String& line : item->getNotes().getLines()) lines.push_back(line);
            } else if (type == PlanItemType::HEADING) {
                writeTranslations(lines, String(u"heading"), item->getTitle());
            }
        }
        // Each day ends with an empty line, also a day without items.
        lines.emplace_back(u"");
    }
    return lines;
}

} // namespace rizezivor
