#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanSetupAnswer.h"
#include "rizezivor/plans/PlanSetupAnswerType.h"

#include <memory>
#include <optional>

namespace rizezivor {

/// The answers of one setup question in the order added, the kind of input, and the value of
/// a date ("yyyy-MM-dd") or time ("HH:mm") question.
class PlanSetupAnswers : public common::ObjectList<PlanSetupAnswer> {
public:
    using common::ObjectList<PlanSetupAnswer>::add;

    /// Appends a new answer with the id and mark and returns it.
    std::shared_ptr<PlanSetupAnswer> add(const common::String& answer, bool selected = false);

    const std::optional<PlanSetupAnswerType>& getAnswerType() const noexcept { return mAnswerType; }
    void setAnswerType(const std::optional<PlanSetupAnswerType>& type) noexcept { mAnswerType = type; }
    const common::String& getAnswerText() const noexcept { return mAnswerText; }
    void setAnswerText(const common::String& text) { mAnswerText = text; }

    /// The first answer whose id equals the given id ignoring case; null when none.
    std::shared_ptr<PlanSetupAnswer> getAnswer(const common::String& answer) const;
    void deselectAll();
    /// Marks the answer found by getAnswer, clearing every other mark first for radio buttons;
    /// an id that no answer has changes nothing.
    void selectAnswer(const common::String& answer);

private:
    std::optional<PlanSetupAnswerType> mAnswerType;
    common::String mAnswerText;
};

} // namespace rizezivor
