#include "cloudbridge/service/AnswerBudget.h"

#include <glib.h>

namespace cloudbridge::service {

namespace {

/// An answer's text held by the server, counted in the budget for its client until it is freed.
struct Held {
    std::string text;
    std::unique_ptr<AnswerBudget::Reservation> count;
};

}  // namespace

AnswerBudget::Reservation::Reservation(std::shared_ptr<AnswerBudget> budget, std::array<std::string, 3> keys,
                                       std::size_t bytes)
    : mBudget(std::move(budget)), mKeys(std::move(keys)), mBytes(bytes) {
    mBudget->take(mKeys, mBytes);
}

AnswerBudget::Reservation::~Reservation() { mBudget->give(mKeys, mBytes); }

std::size_t AnswerBudget::shareOf(const std::string& key) const {
    return mBytes / (key.starts_with("b ") ? BlockParts : ClientParts);
}

bool AnswerBudget::room(const ClientKeys& client, std::size_t more) const {
    std::lock_guard lock(mMutex);
    if (mTaken == 0) return true;
    if (mTaken + more > mBytes) return false;
    for (const std::string& key : client.counted()) {
        auto found = key.empty() ? mTakenBy.end() : mTakenBy.find(key);
        if (found != mTakenBy.end() && found->second + more > shareOf(key)) return false;
    }
    return true;
}

std::shared_ptr<AnswerBudget::Reservation> AnswerBudget::reserve(const ClientKeys& client, std::size_t bytes) {
    return std::make_shared<Reservation>(shared_from_this(), client.counted(), bytes);
}

GBytes* AnswerBudget::hold(std::string text, ClientKeys client) {
    const std::size_t size = text.size();
    auto count = std::make_unique<Reservation>(shared_from_this(), std::move(client.keys), size);
    auto* held = new Held{std::move(text), std::move(count)};
    return g_bytes_new_with_free_func(held->text.data(), held->text.size(),
                                      [](gpointer data) { delete static_cast<Held*>(data); }, held);
}

std::size_t AnswerBudget::taken() const {
    std::lock_guard lock(mMutex);
    return mTaken;
}

std::size_t AnswerBudget::takenBy(const std::string& key) const {
    std::lock_guard lock(mMutex);
    auto found = mTakenBy.find(key);
    return found == mTakenBy.end() ? 0 : found->second;
}

void AnswerBudget::take(const std::array<std::string, 3>& keys, std::size_t bytes) {
    std::lock_guard lock(mMutex);
    mTaken += bytes;
    for (const std::string& key : keys)
        if (!key.empty()) mTakenBy[key] += bytes;
}

void AnswerBudget::give(const std::array<std::string, 3>& keys, std::size_t bytes) {
    {
        std::lock_guard lock(mMutex);
        mTaken -= bytes;
        for (const std::string& key : keys)
            if (auto found = key.empty() ? mTakenBy.end() : mTakenBy.find(key); found != mTakenBy.end())
                if ((found->second -= bytes) == 0) mTakenBy.erase(found);
    }
    if (mFreed) mFreed();
}

}  // namespace cloudbridge::service
