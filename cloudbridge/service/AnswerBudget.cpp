#include "cloudbridge/service/AnswerBudget.h"

#include <glib.h>

namespace cloudbridge::service {

namespace {

/// An answer's text held by the server, and the budget it is counted in.
struct Held {
    std::string text;
    std::shared_ptr<AnswerBudget> budget;
};

}  // namespace

bool AnswerBudget::room(std::size_t more, std::size_t reserved) const {
    const std::size_t taken = mHeld.load() + reserved;
    return taken == 0 || taken + more <= mBytes;
}

GBytes* AnswerBudget::hold(std::string text) {
    mHeld += text.size();
    auto* held = new Held{std::move(text), shared_from_this()};
    return g_bytes_new_with_free_func(held->text.data(), held->text.size(), [](gpointer data) {
        std::unique_ptr<Held> freed(static_cast<Held*>(data));
        freed->budget->give(freed->text.size());
    }, held);
}

void AnswerBudget::give(std::size_t bytes) {
    mHeld -= bytes;
    if (mFreed) mFreed();
}

}  // namespace cloudbridge::service
