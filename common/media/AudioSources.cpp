#include "common/media/AudioSources.h"

#include "common/text/StringUtils.h"

#include <vector>

namespace common {

std::shared_ptr<AudioSource> AudioSources::append(const String& id) {
    auto source = std::make_shared<AudioSource>(id);
    ObjectList<AudioSource>::add(source);
    mLookup.insert_or_assign(id, source);
    return source;
}

std::shared_ptr<AudioSource> AudioSources::add(const String& id) {
    return append(id);
}

std::shared_ptr<AudioSource> AudioSources::add(const AudioSourceType& type) {
    // The id is taken before the source is appended, so it counts only the earlier ones.
    auto source = std::make_shared<AudioSource>(getNextIdForType(type));
    source->setType(type);
    ObjectList<AudioSource>::add(source);
    mLookup.insert_or_assign(source->getId(), source);
    return source;
}

int AudioSources::typeUsedCount(const AudioSourceType& type) const {
    int count = 0;
    for (const auto& source : mItems) {
        if (source->getType() == type) ++count;
    }
    return count;
}

String AudioSources::getNextIdForType(const AudioSourceType& type) const {
    // From the count on, the first number no source has: after a removal the count alone
    // would give an id that is still in use.
    for (int number = typeUsedCount(type) + 1;; ++number) {
        const String id = type.getPrefix() + String::number(number);
        if (!hasSourceWithId(id)) return id;
    }
}

bool AudioSources::hasSourceWithId(const String& id) const {
    for (const auto& source : mItems) {
        if (source->getId() == id) return true;
    }
    return false;
}

String AudioSources::getIdForType(const AudioSourceType& type) const {
    return type.getPrefix() + String::number(typeUsedCount(type));
}

std::shared_ptr<AudioSource> AudioSources::getFromId(const String& id) {
    if (StringUtils::isBlank(id)) return nullptr;
    if (auto hit = mLookup.find(id); hit != mLookup.end()) return hit->second;
    for (const auto& source : mItems) {
        if (source->hasId() && source->getId() == id) {
            mLookup.emplace(id, source);
            return source;
        }
    }
    return nullptr;
}

String AudioSources::getFirstId() const {
    return isEmpty() ? String(u"") : mItems.front()->getId();
}

String AudioSources::getNameFromId(const String& id) {
    auto source = getFromId(id);
    return source ? source->getName() : String(u"");
}

std::shared_ptr<AudioSource> AudioSources::getDefault() const {
    for (const auto& source : mItems) {
        if (source->isDefault()) return source;
    }
    return nullptr;
}

String AudioSources::getDefaultId() const {
    auto source = getDefault();
    return source ? source->getId() : getFirstId();
}

void AudioSources::changeDefault(const AudioSource* source) {
    for (const auto& item : mItems) item->setDefault(item.get() == source);
}

void AudioSources::setFirstSourceToDefaultIfNoDefault() {
    if (!isEmpty() && getDefault() == nullptr) mItems.front()->setDefault(true);
}

void AudioSources::ensureAtLeastOneAudioSource() {
    if (!isEmpty()) return;
    auto source = add(AudioSourceType::ASSETS);
    source->setName(String(u"Source 1"));
    source->setDefault(true);
}

std::shared_ptr<AudioSource> AudioSources::getAssetsAudioSource() const {
    for (const auto& source : mItems) {
        if (source->getType() == AudioSourceType::ASSETS) return source;
    }
    return nullptr;
}

bool AudioSources::hasAudioSourceWithDownload() const {
    for (const auto& source : mItems) {
        if (source->getType() == AudioSourceType::DOWNLOAD) return true;
        if (source->getType() == AudioSourceType::VOZO &&
            source->getAccessMethods().count(MediaAccessMethod::DOWNLOAD) != 0) {
            return true;
        }
    }
    return false;
}

bool AudioSources::hasAudioSourceWithAccessMethodChoice() const {
    for (const auto& source : mItems) {
        const auto& methods = source->getAccessMethods();
        if (methods.count(MediaAccessMethod::DOWNLOAD) != 0 && methods.count(MediaAccessMethod::STREAM) != 0) {
            return true;
        }
    }
    return false;
}

void AudioSources::removeType(const AudioSourceType& type) {
    std::vector<std::shared_ptr<AudioSource>> ofType;
    for (const auto& source : mItems) {
        if (source->getType() == type) ofType.push_back(source);
    }
    for (const auto& source : ofType) mLookup.erase(source->getId());
    // Removal goes by equality, as for remove: every source equal to a collected one goes.
    for (const auto& source : ofType) {
        while (removeFirstEqual(*source)) {
        }
    }
}

void AudioSources::remove(const AudioSource& source) {
    // The source itself when it is in the list: equality ignores the id, so the first equal
    // source may be another one.
    for (int i = 0; i < size(); ++i) {
        if (mItems[static_cast<std::size_t>(i)].get() != &source) continue;
        if (auto hit = mLookup.find(source.getId()); hit != mLookup.end() && hit->second.get() == &source) {
            mLookup.erase(hit);
        }
        removeAt(i);
        return;
    }
    mLookup.erase(source.getId());
    removeFirstEqual(source);
}

bool AudioSources::removeFirstEqual(const AudioSource& source) {
    for (int i = 0; i < size(); ++i) {
        if (*mItems[static_cast<std::size_t>(i)] == source) {
            removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace common
