#include "cloudbridge/service/shares/AnswerBudget.h"

#include <glib.h>

namespace cloudbridge::service {

/// An answer's text held by the server, counted in the budget for its client until it is freed;
/// no longer one that may give way from then.
struct AnswerBudget::Held {
    std::string text;
    std::unique_ptr<Reservation> count;
    std::shared_ptr<AnswerBudget> budget;
    std::uint64_t number = 0;  // in the answers that may give way (0: none)
    ~Held() {
        if (number) budget->forget(number);
    }
};

void AnswerBudget::Taking::sample(TakingPace::Clock::time_point now) {
    const std::size_t held = unsent ? unsent() : 0;
    pace.sample(written - std::min(written, held), now);
}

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
    return mTaken + more <= mBytes && sharesRoom(client, more);
}

bool AnswerBudget::sharesRoom(const ClientKeys& client, std::size_t more) const {
    for (const std::string& key : client.counted()) {
        auto found = key.empty() ? mTakenBy.end() : mTakenBy.find(key);
        if (found != mTakenBy.end() && found->second + more > shareOf(key)) return false;
    }
    return true;
}

std::size_t AnswerBudget::comingOf(const std::string& block) const {
    auto found = mComingBy.find(block);
    return found == mComingBy.end() ? 0 : found->second;
}

BudgetShares::Budget AnswerBudget::standing(const std::string& block, std::vector<std::uint64_t>* numbers) const {
    BudgetShares::Budget budget{mBytes, mTaken, mComing, mBlocks, {}, {}};
    const auto add = [&](const std::string& key) {
        if (auto found = mTakenBy.find(key); found != mTakenBy.end())
            budget.byBlock.emplace(key, found->second - std::min(found->second, comingOf(key)));
    };
    add(block);
    if (!numbers) return budget;
    const auto now = TakingPace::Clock::now();
    for (const auto& [number, answer] : mWaiting) {
        if (answer.closing) continue;
        add(answer.block);
        numbers->push_back(number);
        Taking& taking = *answer.taking;
        if (taking.pace.stale(now)) taking.sample(now);  // a note of the last 0.25 s tells enough
        budget.answers.push_back({answer.block, answer.bytes, answer.bytes - std::min(answer.bytes, taking.pace.taken()),
                                  taking.pace.took(), taking.pace.rate(now), taking.leastRate});
    }
    return budget;
}

bool AnswerBudget::mayTakeRoom(const ClientKeys& client, std::size_t more, TakingPace::Clock::time_point now) const {
    if (mTaken + more <= mBytes || !sharesRoom(client, more)) return false;
    const auto gave = mGaveWay.find(client.counted()[1]);
    return gave == mGaveWay.end() || now - gave->second >= mRemembered;
}

bool AnswerBudget::shortOfRoom(const ClientKeys& client, std::size_t more) const {
    std::lock_guard lock(mMutex);
    if (!mayTakeRoom(client, more, TakingPace::Clock::now())) return false;
    return BudgetShares::shortOfRoom(standing(client.counted()[1], nullptr), client.counted()[1], more);
}

std::vector<AnswerBudget::GaveWay> AnswerBudget::makeRoom(const ClientKeys& client, std::size_t more) {
    std::vector<std::pair<std::shared_ptr<Taking>, GaveWay>> closing;
    {
        std::lock_guard lock(mMutex);
        const auto now = TakingPace::Clock::now();
        std::erase_if(mGaveWay, [&](const auto& gave) { return now - gave.second >= mRemembered; });
        if (!mayTakeRoom(client, more, now)) return {};
        std::vector<std::uint64_t> numbers;
        const BudgetShares::Budget budget = standing(client.counted()[1], &numbers);
        const std::size_t fair = BudgetShares::fairShare(budget, client.counted()[1], more);
        for (std::size_t place : BudgetShares::yielding(budget, client.counted()[1], more)) {
            Waiting& answer = mWaiting.at(numbers[place]);
            answer.closing = true;
            mComing += answer.bytes;
            mComingBy[answer.block] += answer.bytes;
            mGaveWay[answer.block] = now;
            const BudgetShares::Waiting& judged = budget.answers[place];
            const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - judged.took);
            closing.push_back({answer.taking, {answer.bytes, answer.taking->written, answer.bytes - judged.left, idle,
                                               judged.rate, budget.byBlock.at(answer.block), fair}});
        }
    }
    // Closed outside the lock: a connection closed may give its answer back at once.
    std::vector<GaveWay> gave;
    for (auto& [taking, what] : closing)
        if (taking->close && taking->close()) gave.push_back(what);
    return gave;
}

void AnswerBudget::forget(std::uint64_t number) {
    std::lock_guard lock(mMutex);
    auto found = mWaiting.find(number);
    if (found == mWaiting.end()) return;
    if (found->second.closing) {
        mComing -= found->second.bytes;
        auto coming = mComingBy.find(found->second.block);
        if (coming != mComingBy.end() && (coming->second -= found->second.bytes) == 0) mComingBy.erase(coming);
    }
    mWaiting.erase(found);
}

std::shared_ptr<AnswerBudget::Reservation> AnswerBudget::reserve(const ClientKeys& client, std::size_t bytes) {
    return std::make_shared<Reservation>(shared_from_this(), client.counted(), bytes);
}

GBytes* AnswerBudget::hold(std::string text, ClientKeys client, std::shared_ptr<Taking> taking) {
    const std::size_t size = text.size();
    std::string block = client.keys[1];
    auto count = std::make_unique<Reservation>(shared_from_this(), std::move(client.keys), size);
    auto* held = new Held{std::move(text), std::move(count), shared_from_this()};
    if (taking) {
        std::lock_guard lock(mMutex);
        held->number = ++mAnswers;
        mWaiting.emplace(held->number, Waiting{std::move(block), size, std::move(taking)});
    }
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
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        auto [at, added] = mTakenBy.try_emplace(key, 0);
        at->second += bytes;
        if (added && key.starts_with("b ")) ++mBlocks;
    }
}

void AnswerBudget::give(const std::array<std::string, 3>& keys, std::size_t bytes) {
    {
        std::lock_guard lock(mMutex);
        mTaken -= bytes;
        for (const std::string& key : keys)
            if (auto found = key.empty() ? mTakenBy.end() : mTakenBy.find(key); found != mTakenBy.end())
                if ((found->second -= bytes) == 0) {
                    if (key.starts_with("b ")) --mBlocks;
                    mTakenBy.erase(found);
                }
    }
    if (mFreed) mFreed();
}

}  // namespace cloudbridge::service
