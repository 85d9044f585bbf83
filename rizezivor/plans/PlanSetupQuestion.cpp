/*
 * Scans the answers in list order, so with several marks the earliest one wins.
 */
#include "rizezivor/plans/PlanSetupQuestion.h"

namespace rizezivor {

std::shared_ptr<PlanSetupAnswer> PlanSetupQuestion::getSelectedAnswer() const {
    for (const auto& answer : mAnswers) {
        if (answer->isSelected()) return answer;
    }
    return nullptr;
}

} // namespace rizezivor
