#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/AudioSource.h"

#include <memory>
#include <unordered_map>

namespace common {

/// The app configuration's audio sources in insertion order, with a cache of id lookups.
/// Ids need not be unique; the cache keeps the latest source entered under an id. A source
/// appended with the plain list append is cached only once getFromId finds it.
/// Lookups write to the cache, so a list must not be used from two threads at once.
class AudioSources : public ObjectList<AudioSource> {
public:
    using ObjectList<AudioSource>::add;

    AudioSources() = default;

    /// Appends a new source of that id (type NONE) and caches it.
    std::shared_ptr<AudioSource> add(const String& id);
    /// Appends a new source of that type with the next free id of the type, and caches it.
    std::shared_ptr<AudioSource> add(const AudioSourceType& type);

    /// The number of sources of that type.
    int typeUsedCount(const AudioSourceType& type) const;
    /// The type's prefix and typeUsedCount + 1 ("a1" for the first assets source), or the first
    /// higher number that no source has as its id.
    String getNextIdForType(const AudioSourceType& type) const;
    /// The type's prefix and typeUsedCount ("a0" when there is none).
    String getIdForType(const AudioSourceType& type) const;

    /// The source of that id; null for a blank id or when no source has it.
    std::shared_ptr<AudioSource> getFromId(const String& id);
    /// The first source's id; "" for an empty list.
    String getFirstId() const;
    /// The name of getFromId(id); "" when there is no such source.
    String getNameFromId(const String& id);

    /// The first source whose default flag is set; null when none is.
    std::shared_ptr<AudioSource> getDefault() const;
    /// The default source's id, else getFirstId.
    String getDefaultId() const;
    /// Makes the given object (by identity) the only default source.
    void changeDefault(const AudioSource* source);
    void setFirstSourceToDefaultIfNoDefault();
    /// On an empty list adds the assets source "a1", named "Source 1", as the default.
    void ensureAtLeastOneAudioSource();

    /// The first source of type ASSETS; null when there is none.
    std::shared_ptr<AudioSource> getAssetsAudioSource() const;
    /// True when a source downloads: type DOWNLOAD, or VOZO offering DOWNLOAD.
    bool hasAudioSourceWithDownload() const;
    /// True when a source offers both DOWNLOAD and STREAM.
    bool hasAudioSourceWithAccessMethodChoice() const;

    /// Removes every source of that type and their ids from the cache.
    void removeType(const AudioSourceType& type);
    /// Removes the given source itself when it is in the list (and its cache entry when that is
    /// this source's); a source not in the list removes its id from the cache and the first
    /// source equal to it.
    void remove(const AudioSource& source);

private:
    std::shared_ptr<AudioSource> append(const String& id);
    /// Removes the first source equal to the given one; false when none is.
    bool removeFirstEqual(const AudioSource& source);
    bool hasSourceWithId(const String& id) const;

    std::unordered_map<String, std::shared_ptr<AudioSource>> mLookup;
};

} // namespace common
