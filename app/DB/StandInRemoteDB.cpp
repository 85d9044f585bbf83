#include "DB/StandInRemoteDB.h"

#include "platform/core/MainQueue.h"

#include <algorithm>

namespace app {

namespace {

const common::String kIdKey(u"id");
/// What the cloud wrapper answers a call made signed out with.
const common::String kNotSignedIn(u"no signed-in user");

}  // namespace

void StandInRemoteDB::complete(std::function<void()> completion) {
    if (mHold) {
        mHeld.push_back(std::move(completion));
    } else {
        platform::mainQueue().post(std::move(completion));
    }
}

std::size_t StandInRemoteDB::deliverHeld() {
    const std::size_t count = mHeld.size();
    while (!mHeld.empty()) {
        platform::mainQueue().post(std::move(mHeld.front()));
        mHeld.pop_front();
    }
    return count;
}

void StandInRemoteDB::readItemsInRange(const common::String& path, const common::String& key,
                                       const common::String& startRange, const common::String& endRange,
                                       ReadCompletion completion) {
    if (!completion) return;
    if (!isSignedIn()) {
        complete([completion] { completion({}, kNotSignedIn); });
        return;
    }
    ++mReads;
    if (mReadError) {
        common::String error = *mReadError;
        mReadError.reset();
        complete([completion, error] { completion({}, error); });
        return;
    }
    std::vector<std::pair<common::String, platform::ValueDictionary>> found;
    if (auto records = mPaths.find(path); records != mPaths.end()) {
        for (const auto& [id, record] : records->second) {
            auto field = record.find(key);
            auto value = field == record.end() ? std::nullopt : field->second.text();
            if (!value || !(startRange.view() < value->view()) || !(value->view() < endRange.view())) continue;
            platform::ValueDictionary item = record;
            if (item.find(kIdKey) == item.end()) item.emplace(kIdKey, id);
            found.emplace_back(*value, std::move(item));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first.view() < b.first.view(); });
    Records result;
    result.reserve(found.size());
    for (auto& [value, item] : found) result.emplace_back(std::move(item));
    complete([completion, result = std::move(result)]() mutable { completion(std::move(result), std::nullopt); });
}

void StandInRemoteDB::addNewItem(const common::String& path, const common::String& id, const Fields& fields,
                                 WriteCompletion completion) {
    if (!isSignedIn()) {
        if (completion) complete([completion] { completion(kNotSignedIn); });
        return;
    }
    ++mWrites;
    if (mFailingWrite && mFailingWrite->first == mWrites) {
        common::String error = mFailingWrite->second;
        if (completion) complete([completion, error] { completion(error); });
        return;
    }
    platform::ValueDictionary& stored = mPaths[path][id];
    if (mMode == WriteMode::Replace) stored.clear();
    for (const auto& [name, value] : fields) stored.insert_or_assign(name, platform::Value(value));
    if (completion) complete([completion] { completion(std::nullopt); });
}

void StandInRemoteDB::putRecord(const common::String& path, const common::String& id, platform::ValueDictionary record) {
    mPaths[path][id] = std::move(record);
}

std::optional<platform::ValueDictionary> StandInRemoteDB::record(const common::String& path,
                                                                 const common::String& id) const {
    auto records = mPaths.find(path);
    if (records == mPaths.end()) return std::nullopt;
    auto found = records->second.find(id);
    if (found == records->second.end()) return std::nullopt;
    return found->second;
}

std::size_t StandInRemoteDB::recordCount(const common::String& path) const {
    auto records = mPaths.find(path);
    return records == mPaths.end() ? 0 : records->second.size();
}

}  // namespace app
