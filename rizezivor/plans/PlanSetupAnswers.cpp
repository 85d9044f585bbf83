/*
 * Adds, finds and marks the answers of one setup question; selection goes through the same
 * case-blind lookup as getAnswer.
 */
#include "rizezivor/plans/PlanSetupAnswers.h"

namespace rizezivor {

std::shared_ptr<PlanSetupAnswer> PlanSetupAnswers::add(const common::String& answer, bool selected) {
    auto created = std::make_shared<PlanSetupAnswer>(answer, selected);
    add(created);
    return created;
}

std::shared_ptr<PlanSetupAnswer> PlanSetupAnswers::getAnswer(const common::String& answer) const {
    if (answer.isNull()) return nullptr;
    for (const auto& candidate : *this) {
        if (!candidate->getAnswerStringId().isNull() && candidate->getAnswerStringId().equalsIgnoreCase(answer)) {
            return candidate;
        }
    }
    return nullptr;
}

void PlanSetupAnswers::deselectAll() {
    for (const auto& answer : *this) answer->setSelected(false);
}

void PlanSetupAnswers::selectAnswer(const common::String& answer) {
    auto found = getAnswer(answer);
    // The lookup comes before any clearing, so an unknown id keeps the current selection.
    if (!found) return;
    // With one answer marked, selecting another leaves one mark for radio buttons but two for any
    // other kind or none.
    if (mAnswerType == PlanSetupAnswerType::RADIO_BUTTONS) deselectAll();
    found->setSelected(true);
}

} // namespace rizezivor
