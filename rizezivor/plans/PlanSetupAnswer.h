#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One answer of a setup question: its string id (an interface-string id, or a text already in
/// the reader's language) and its selection mark.
class PlanSetupAnswer {
public:
    PlanSetupAnswer() = default;
    PlanSetupAnswer(const common::String& answer, bool selected) : mAnswer(answer), mSelected(selected) {}

    const common::String& getAnswerStringId() const noexcept { return mAnswer; }
    void setAnswerStringId(const common::String& answer) { mAnswer = answer; }
    bool isSelected() const noexcept { return mSelected; }
    void setSelected(bool selected) noexcept { mSelected = selected; }

private:
    common::String mAnswer;
    bool mSelected = false;
};

} // namespace rizezivor
