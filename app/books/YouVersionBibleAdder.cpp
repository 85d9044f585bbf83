/*
 * Adds a Bible in two phases: add() checks the request and fetches on a detached thread, then
 * posts back to the main queue, where commit() registers the collection and writes its file.
 * mInFlight joins requests for one Bible: the first starts the work, and finish() answers everyone
 * waiting and clears the entry. While the adder lives, a path that leaves after the entry is made
 * has to go through finish(), or later requests for that Bible would wait without an answer. An
 * outcome with a null error text means success.
 */
#include "books/YouVersionBibleAdder.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "YouVersion/YouVersionError.h"
#include "common/lang/Log.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <thread>

namespace app {

using common::String;

namespace {

String idText(std::int64_t id) { return String(u"").appendNumber(id) + u" "; }

YouVersionBibleAdder::Outcome failure(long code, const String& description) {
    return YouVersionBibleAdder::Outcome{String(), code, description};
}

}  // namespace

// mStore is built from mSettings and not from the argument, which has been moved from by then;
// this needs mSettings to stay declared before mStore.
YouVersionBibleAdder::YouVersionBibleAdder(Settings settings)
    : mSettings(std::move(settings)), mStore(mSettings.storeBase) {}

String YouVersionBibleAdder::existingCollectionId(std::int64_t bibleId) {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return String();
    auto found = context->getLibrary()->getBookCollectionFromYouVersionBibleId(static_cast<std::int32_t>(bibleId));
    return found ? found->getId() : String();
}

void YouVersionBibleAdder::add(const YVBibleItem& bible, Done done) {
    const std::int64_t id = bible.id.value_or(0);
    // Even answers known at once are posted, so done does not run inside the call to add().
    auto answer = [done](const Outcome& outcome) {
        if (done) platform::mainQueue().post([done, outcome] { done(outcome); });
    };
    // A Bible without an id counts as 0 and is refused here.
    if (id <= 0 || id > YouVersionClient::MAX_BIBLE_ID) {
        answer(failure(5, String(u"Error YouVersion Bible ID is not valid: ") + idText(id)));
        return;
    }
    if (String existing = existingCollectionId(id); !existing.isNull()) {
        KAV_LOG_INFO(String(u"Book collection for YouVersion Bible ID ").appendNumber(id) + u" already exists with ID: " +
                     existing);
        answer(Outcome{existing, 0, String()});
        return;
    }
    auto& waiting = mInFlight[id];
    waiting.push_back(std::move(done));
    // More than one entry means a fetch is already under way; its finish() answers this caller
    // too.
    if (waiting.size() > 1) return;
    std::optional<YouVersionClient::AdminCredentials> admin = mSettings.admin ? mSettings.admin() : std::nullopt;
    if (!admin) {
        finish(id, failure(7, String(u"Bibles cannot be added: this build has no platform credentials")));
        return;
    }
    // Held weakly, so the fetch does not keep the adder alive; if the adder is gone by then, the
    // result is dropped and nobody is called back.
    std::weak_ptr<YouVersionBibleAdder> self = weak_from_this();
    // The publication the reader chose the Bible in: only its context may take the Bible.
    std::weak_ptr<Vedodurod> chosenIn = Vedodurod::sharedInstance();
    // Copied out so that the worker reads no member of the adder.
    auto client = mSettings.client;
    String package = mSettings.packageName;
    std::thread([self, chosenIn, client, bible, id, admin = std::move(*admin), package] {
        std::optional<YouVersionClient::BibleForAdding> fetched;
        Outcome failed;
        try {
            fetched = client->fetchBibleForAdding(bible, admin, package);
        } catch (const YouVersionError& error) {
            failed = failure(error.code(), error.localizedDescription());
        } catch (const YouVersionTransportError& error) {
            failed = failure(0, String::fromUtf8(error.what()));
        }
        platform::mainQueue().post([self, chosenIn, id, fetched = std::move(fetched), failed] {
            auto adder = self.lock();
            if (!adder) return;
            // Checked only after a successful fetch; a failed one reports its own error.
            if (fetched && chosenIn.lock() != Vedodurod::sharedInstance()) {
                // Another publication is open now: its library and store are not the reader's
                // choice, and a Bible stored for it would come back with its next start.
                adder->finish(id, failure(7, String(u"The publication changed while the Bible was being added")));
                return;
            }
            adder->finish(id, fetched ? adder->commit(fetched->bible, fetched->books) : failed);
        });
    }).detach();
}

void YouVersionBibleAdder::finish(std::int64_t bibleId, const Outcome& outcome) {
    // Taken out and erased before the callbacks are posted, so a callback that calls add() for the
    // same Bible starts afresh.
    auto waiting = std::move(mInFlight[bibleId]);
    mInFlight.erase(bibleId);
    if (!outcome.error.isNull()) KAV_LOG_ERROR(String(u"Error: ") + outcome.error);
    for (auto& done : waiting) {
        if (done) platform::mainQueue().post([done, outcome] { done(outcome); });
    }
}

YouVersionBibleAdder::Outcome YouVersionBibleAdder::commit(const YVBibleItem& bible, const YVBookItems& books) {
    const std::int64_t id = bible.id.value_or(0);
    // Another way in (the definition, an earlier add) may have made it meanwhile.
    if (String existing = existingCollectionId(id); !existing.isNull()) return Outcome{existing, 0, String()};
    const String unsaved(u"Error Unable to save Book Collection XML to file");
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary() || !context->getFactory()) return failure(7, unsaved);
    BookManager& manager = context->getBookManager();
    auto collection = manager.addBookCollection_bibleItem_booksItem(bible, books);
    if (!collection) return failure(7, unsaved);
    auto libCollection = collection->getLibBookCollection();
    auto writer = context->getFactory()->getRizezivorConfigWriter();
    // Without a writer or a library collection the text stays null and takes the same failure path
    // as a failed write.
    String xml = writer && libCollection ? writer->getBookCollectionXml(*libCollection) : String();
    std::string error;
    if (xml.isNull() || !mStore.writeCollectionFile(id, xml.toUtf8(), error)) {
        KAV_LOG_ERROR("Error writing file: " + (error.empty() ? std::string("no collection text") : error));
        // Undoes the registration made above, since the collection went to the manager before its
        // file could be written.
        manager.removeBookCollection(collection);
        return failure(7, unsaved);
    }
    return Outcome{collection->getBCId(), 0, String()};
}

}  // namespace app
