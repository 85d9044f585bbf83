#pragma once

// Everything an alignment document holds as one text, so that two readings compare at once.

#include "rizezivor/parser/alignment/AlignmentRecords.h"

#include <string>
#include <vector>

namespace rizezivor::alignmenttest {

inline std::string alignmentText(const common::String& text) {
    return text.isNull() ? std::string("<none>") : "\"" + text.toUtf8() + "\"";
}

inline std::string alignmentText(const std::vector<AlignmentToken>& tokens) {
    std::string out = "[";
    for (const auto& token : tokens) {
        out += alignmentText(token.getId()) + "|" + alignmentText(token.getWord()) + (token.isSecondary() ? "*" : "") + " ";
    }
    return out + "]";
}

inline std::string alignmentText(AlignmentLlmInfo& llm) {
    return alignmentText(llm.getProvider()) + alignmentText(llm.getModel()) + alignmentText(llm.getReasoningEffort());
}

inline std::string alignmentText(AlignmentDocument& document) {
    std::string out = "format " + alignmentText(document.getFormat()) + " version " + alignmentText(document.getVersion());
    for (auto& group : document.getGroups()) {
        AlignmentGroupMeta& meta = group.getMeta();
        out += "\ngroup " + alignmentText(group.getType()) + " meta " + alignmentText(meta.getCreator()) +
               alignmentText(meta.getConformsTo()) + " llm " + alignmentText(meta.getLlm()) + " retry " +
               alignmentText(meta.getRetryLlm()) + " nonEquivalent " +
               alignmentText(meta.getNonEquivalent().getSourceTokens()) +
               alignmentText(meta.getNonEquivalent().getTargetTokens()) + "\n documents";
        for (const auto& ref : group.getDocuments()) out += " " + alignmentText(ref.getScheme()) + alignmentText(ref.getDocId());
        out += "\n roles";
        for (const auto& role : group.getRoles()) out += " " + alignmentText(role);
        for (const auto& record : group.getRecords()) {
            out += "\n record " + alignmentText(record.getSourceTokens()) + " -> " + alignmentText(record.getTargetTokens());
        }
    }
    return out;
}

} // namespace rizezivor::alignmenttest
