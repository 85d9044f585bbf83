#pragma once

// A library with collections, books, audio files and audio sources, made small for the tests
// of the library's permission, audio, assistant and resource answers.

#include "rizezivor/applibrary/AppLibrary.h"

#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace applib_audio {

using common::AudioSourceType;
using common::MediaAccessMethod;
using common::String;

class AudioLibraryTest : public ::testing::Test {
protected:
    std::shared_ptr<rizezivor::AppLibrary> library =
        common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);

    common::AppConfig& config() { return library->getAppConfig(); }
    void setAppFeature(const char16_t* name, const char16_t* value) {
        config().getFeatures().addOrModify(String(name), String(value));
    }

    std::shared_ptr<rizezivor::BookCollection> addCollection(const char16_t* id) {
        return library->addBookCollection(String(id));
    }
    std::shared_ptr<rizezivor::Book> addBook(rizezivor::BookCollection& collection, const char16_t* bookId) {
        return collection.addBook(String(bookId));
    }

    /// A source of the type with the access methods; its id is the type's prefix and a number.
    std::shared_ptr<common::AudioSource> addSource(const AudioSourceType& type,
                                                   std::initializer_list<MediaAccessMethod> methods = {}) {
        auto source = config().getAudioSources().add(type);
        for (const auto& method : methods) source->getAccessMethods().insert(method);
        return source;
    }

    /// Audio for a new chapter of the book: the main file of the name from the source.
    std::shared_ptr<rizezivor::AudioInfo> addChapterAudio(rizezivor::Book& book, std::int32_t chapter,
                                                          const char16_t* filename, const String& sourceId) {
        book.getOrAddChapter(chapter);
        auto info = book.addAudio(chapter);
        info->getAudioFile()->setFilename(String(filename));
        info->getAudioFile()->setAudioSourceId(sourceId);
        return info;
    }
};

} // namespace applib_audio
