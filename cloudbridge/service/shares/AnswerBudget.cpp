/*
 * Keeps the count of answer bytes by tying it to object lifetimes: a Reservation takes its bytes
 * when made and gives them back when destroyed, and hold() puts one beside the text that the
 * server frees. An answer held with a Taking also enters mWaiting, from which makeRoom() picks the
 * ones to close. Closing lowers no count at once: the bytes stand in mComing until the server
 * frees the answer and forget() removes it. One mutex guards the counts, the tree and the waiting
 * answers, and the close and freed callbacks run outside it.
 */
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
    // This body runs before the members are destroyed, so the answer has left mWaiting and mComing
    // before its reservation gives the bytes back.
    ~Held() {
        if (number) budget->forget(number);
    }
};

void AnswerBudget::Taking::sample(TakingPace::Clock::time_point now) {
    const std::size_t held = unsent ? unsent() : 0;
    // The minimum keeps the unsigned difference from wrapping: 100 written with 120 reported
    // unsent counts as 0 taken.
    pace.sample(written - std::min(written, held), now);
}

// Takes the bytes without asking whether they fit; room() is the separate question to put first.
AnswerBudget::Reservation::Reservation(std::shared_ptr<AnswerBudget> budget, const ClientKeys& client, std::size_t bytes)
    : mBudget(std::move(budget)), mKeys(client.counted()), mParts(BudgetShares::partsOf(client)), mBytes(bytes) {
    mBudget->take(mKeys, mParts, mBytes);
}

AnswerBudget::Reservation::~Reservation() { mBudget->give(mKeys, mParts, mBytes); }

std::size_t AnswerBudget::shareOf(const std::string& key) const {
    // Keys starting with "b " get the block's part: of a 64 MiB budget a block may take 16 MiB,
    // any other key 8 MiB.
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
        // A key without an entry has nothing taken and admits any size. With a share of 8 MiB and
        // 5 taken, 4 more make 9 and are refused.
        if (found != mTakenBy.end() && found->second + more > shareOf(key)) return false;
    }
    return true;
}

BudgetShares::Budget AnswerBudget::standing(const BudgetShares::Parts& reader, std::size_t more,
                                            std::vector<std::uint64_t>* numbers) const {
    BudgetShares::Budget budget = BudgetShares::standing(mTree, mBytes, mTaken, mComing, reader, more);
    if (!numbers) return budget;
    const auto now = TakingPace::Clock::now();
    for (const auto& [number, answer] : mWaiting) {
        // Its bytes are already counted in mComing, so it must not be offered a second time.
        if (answer.closing) continue;
        // Numbers and budget answers grow in step, so that a place chosen by BudgetShares leads
        // back to the entry in mWaiting.
        numbers->push_back(number);
        Taking& taking = *answer.taking;
        if (taking.pace.stale(now)) taking.sample(now);  // a note of the last 0.25 s tells enough
        BudgetShares::add(budget, mTree,
                          {answer.parts, answer.bytes, answer.bytes - std::min(answer.bytes, taking.pace.taken()),
                           taking.pace.took(), taking.pace.rate(now), taking.leastRate});
    }
    return budget;
}

bool AnswerBudget::mayTakeRoom(const ClientKeys& client, std::size_t more, TakingPace::Clock::time_point now) const {
    // With room in the budget nobody needs to give way, and a client whose own share is full waits
    // for its own bytes.
    if (mTaken + more <= mBytes || !sharesRoom(client, more)) return false;
    const auto gave = mGaveWay.find(client.block);
    return gave == mGaveWay.end() || now - gave->second >= mRemembered;
}

bool AnswerBudget::shortOfRoom(const ClientKeys& client, std::size_t more) const {
    std::lock_guard lock(mMutex);
    if (!mayTakeRoom(client, more, TakingPace::Clock::now())) return false;
    const BudgetShares::Parts reader = BudgetShares::partsOf(client);
    // Passing no list of numbers keeps this question from touching the Taking objects, which
    // belong to the loop's thread.
    return BudgetShares::shortOfRoom(standing(reader, more, nullptr), reader, more);
}

std::vector<AnswerBudget::GaveWay> AnswerBudget::makeRoom(const ClientKeys& client, std::size_t more) {
    // The shared pointers keep each Taking alive after the lock is released, even when its answer
    // is freed meanwhile.
    std::vector<std::pair<std::shared_ptr<Taking>, GaveWay>> closing;
    {
        std::lock_guard lock(mMutex);
        const auto now = TakingPace::Clock::now();
        // Blocks past the remembered time no longer count, and erasing them keeps the map from
        // growing.
        std::erase_if(mGaveWay, [&](const auto& gave) { return now - gave.second >= mRemembered; });
        if (!mayTakeRoom(client, more, now)) return {};
        std::vector<std::uint64_t> numbers;
        const BudgetShares::Parts reader = BudgetShares::partsOf(client);
        const BudgetShares::Budget budget = standing(reader, more, &numbers);
        const auto& fair = budget.fair;
        for (std::size_t place : BudgetShares::yielding(budget, reader, more)) {
            Waiting& answer = mWaiting.at(numbers[place]);
            answer.closing = true;
            // mTaken stays as it is, since the bytes are still held; forget() takes the same
            // amount off mComing again.
            mComing += answer.bytes;
            BudgetShares::coming(mTree, answer.parts, answer.bytes, false);
            mGaveWay[answer.block] = now;
            const BudgetShares::Waiting& judged = budget.answers[place];
            // The level where the two clients' prefixes part picks both the part whose holding is
            // reported and its fair share.
            const std::size_t level = BudgetShares::parting(answer.parts, reader);
            const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - judged.took);
            closing.push_back({answer.taking, {answer.bytes, answer.taking->written, answer.bytes - judged.left, idle,
                                               judged.rate, budget.held.at(answer.parts[level]), fair[level]}});
        }
    }
    // Closed outside the lock: a connection closed may give its answer back at once.
    std::vector<GaveWay> gave;
    // A close that returns false found its connection already gone, so that answer is left out of
    // the report.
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
        BudgetShares::coming(mTree, found->second.parts, found->second.bytes, true);
    }
    mWaiting.erase(found);
}

std::shared_ptr<AnswerBudget::Reservation> AnswerBudget::reserve(const ClientKeys& client, std::size_t bytes) {
    return std::make_shared<Reservation>(shared_from_this(), client, bytes);
}

GBytes* AnswerBudget::hold(std::string text, const ClientKeys& client, std::shared_ptr<Taking> taking) {
    // Read before the text is moved away below.
    const std::size_t size = text.size();
    auto count = std::make_unique<Reservation>(shared_from_this(), client, size);
    auto* held = new Held{std::move(text), std::move(count), shared_from_this()};
    if (taking) {
        std::lock_guard lock(mMutex);
        // Counting starts at 1, as 0 marks an answer that never gives way.
        held->number = ++mAnswers;
        mWaiting.emplace(held->number, Waiting{client.block, BudgetShares::partsOf(client), size, std::move(taking)});
    }
    // The GBytes points into held->text without copying it, so Held must live until the last
    // reference goes, when the free function deletes it.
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

void AnswerBudget::take(const std::array<std::string, 3>& keys, const BudgetShares::Parts& parts, std::size_t bytes) {
    // A zero entry in mTakenBy would make sharesRoom() refuse a large first read that a missing
    // entry admits.
    if (bytes == 0) return;
    std::lock_guard lock(mMutex);
    mTaken += bytes;
    for (const std::string& key : keys)
        if (!key.empty()) mTakenBy[key] += bytes;
    BudgetShares::take(mTree, parts, bytes);
}

void AnswerBudget::give(const std::array<std::string, 3>& keys, const BudgetShares::Parts& parts, std::size_t bytes) {
    if (bytes == 0) return;
    {
        std::lock_guard lock(mMutex);
        mTaken -= bytes;
        // Erases a key whose count reaches zero, so that mTakenBy holds only keys with bytes
        // taken.
        const auto lower = [bytes](std::unordered_map<std::string, std::size_t>& counts, const std::string& key) {
            auto found = counts.find(key);
            if (found == counts.end() || (found->second -= bytes) > 0) return false;
            counts.erase(found);
            return true;
        };
        for (const std::string& key : keys)
            if (!key.empty()) lower(mTakenBy, key);
        BudgetShares::give(mTree, parts, bytes);
    }
    // Called after the lock is released, so that the callback may ask room() or taken(), which
    // lock the same mutex.
    if (mFreed) mFreed();
}

}  // namespace cloudbridge::service
