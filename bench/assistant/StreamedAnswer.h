#pragma once

// A 4,096-fragment answer as a chat-completions service streams it (Markdown with headings,
// lists, bold and italic, some Greek, Hebrew and emoji, word-sized fragments), its events cut
// into network reads as they arrive (some reads end inside an event, some inside a UTF-8
// sequence), an HTTP client that hands those reads on when the benchmark says, and the
// sample publication with an assistant whose provider uses that client.

#include "assistant/AIManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/ai/AIProvider.h"
#include "common/ai/AnswerFormatter.h"
#include "common/ai/StreamLineSplitter.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/net/HttpClient.h"
#include "rizezivor/assistant/Assistant.h"

#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace answerbench {

constexpr int kFragments = 4096;

/// A text cut into fragments as a service streams it, repeated until there are `count` of them:
/// words with their leading space, line ends and Markdown marks as fragments of their own, long
/// words in two.
inline std::vector<std::string> fragmentsOf(const std::string& text, int count) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        if (text[at] == '\n') {
            while (end < text.size() && text[end] == '\n') ++end;
        } else if (text[at] == '*') {
            while (end < text.size() && text[end] == '*') ++end;
        } else {
            end = at + 1;
            while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '*') ++end;
        }
        std::string word = text.substr(at, end - at);
        // A long ASCII word comes in two fragments, as tokenisers cut them.
        if (word.size() > 8 && static_cast<unsigned char>(word[4]) < 0x80) {
            words.push_back(word.substr(0, 4));
            word = word.substr(4);
        }
        words.push_back(word);
        at = end;
    }
    std::vector<std::string> pieces;
    while (pieces.size() < static_cast<std::size_t>(count)) {
        for (const auto& word : words) {
            if (pieces.size() == static_cast<std::size_t>(count)) break;
            pieces.push_back(word);
        }
    }
    return pieces;
}

/// The answer's fragments, in order: paragraphs, headings, short lists and a quote.
inline std::vector<std::string> fragments() {
    static const char* const kText =
        "## The Word in the beginning\n\nIn the beginning was the **Word**, and the Word was with God. The Greek "
        "*λόγος* carries both speech and reason; John opens with «Ἐν ἀρχῇ ἦν ὁ λόγος».\n\n- **Creation**: "
        "Genesis begins בְּרֵאשִׁית, the same opening words\n  - light divided from the darkness\n  - the waters "
        "gathered together\n- **Incarnation**: the Word became flesh 🙏 and dwelt among us\n\n> And the light "
        "shineth in darkness; and the darkness comprehended it not.\n\n### What it means today\n\nReaders often "
        "ask whether *beginning* means time itself — a question Augustine weighed at length. Café talk aside, "
        "the text's focus is relationship, not chronology?\n\n---\n\n";
    return fragmentsOf(kText, kFragments);
}

/// The fragments of an answer that is one list of about 52 kB, each item naming passages (the
/// list stays open to its end, so none of it settles before the answer ends).
constexpr int kListFragments = 12656;
inline std::vector<std::string> listFragments() {
    static const char* const kItem =
        "- **John 3:16** tells of the love of God; compare Romans 5:8 and Psalm 23:1, and see 1 John 4:9 "
        "for the same gift.\n";
    return fragmentsOf(kItem, kListFragments);
}

inline std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

inline std::string chunkEvent(const std::string& delta, const char* finish) {
    return "data: {\"id\":\"chatcmpl-7QyqpwdfhqwajicIEznoc6Q47XAyW\",\"object\":\"chat.completion.chunk\","
           "\"created\":1766224800,\"model\":\"stand-in-model\",\"system_fingerprint\":\"fp_44709d6fcb\","
           "\"choices\":[{\"index\":0,\"delta\":" + delta + ",\"logprobs\":null,\"finish_reason\":" + finish + "}]}\n\n";
}

/// One network read and how many answer fragments have arrived once it is handed on.
struct Read {
    std::string bytes;
    int fragmentsDone = 0;
};

/// The stream of those fragments: the role event, one event per fragment, the finish event and
/// "[DONE]", in reads of one event each, every fifth event cut in two (inside a UTF-8 sequence
/// where it has one).
inline std::vector<Read> reads(const std::vector<std::string>& pieces = fragments()) {
    std::vector<Read> out;
    out.push_back({chunkEvent("{\"role\":\"assistant\",\"content\":\"\"}", "null"), 0});
    int done = 0;
    for (const auto& piece : pieces) {
        const std::string event = chunkEvent("{\"content\":" + jsonText(piece) + "}", "null");
        ++done;
        if (done % 5 == 3) {
            std::size_t cut = event.find("\"content\":") + 12;
            for (std::size_t k = cut; k < event.size(); ++k) {
                if (static_cast<unsigned char>(event[k]) >= 0x80) {
                    cut = k + 1;
                    break;
                }
            }
            out.push_back({event.substr(0, cut), done - 1});
            out.push_back({event.substr(cut), done});
        } else {
            out.push_back({event, done});
        }
    }
    out.push_back({chunkEvent("{}", "\"stop\"") + "data: [DONE]\n\n", done});
    return out;
}

/// The whole answer's Markdown.
inline std::string markdown(const std::vector<std::string>& pieces = fragments()) {
    std::string text;
    for (const auto& piece : pieces) text += piece;
    return text;
}

/// An HTTP client whose streams hand on what the benchmark gives them, when it does.
class ScriptedHttpClient : public platform::HttpClient {
public:
    std::shared_ptr<platform::HttpTransfer> send(platform::HttpRequest, Completion completion) override {
        platform::HttpResult result;
        result.error = "no whole answers here";
        completion(result);
        return std::make_shared<platform::HttpTransfer>();
    }
    std::shared_ptr<platform::HttpTransfer> stream(platform::HttpRequest, DataHandler onData,
                                                   Completion completion) override {
        mData = std::move(onData);
        mEnd = std::move(completion);
        mTransfer = std::make_shared<platform::HttpTransfer>();
        return mTransfer;
    }
    bool streaming() const { return mData && !mTransfer->isCancelled(); }
    void deliver(std::string_view bytes) {
        if (streaming()) mData(bytes);
    }
    /// The answer ends with status 200 (or the cancellation, when it was stopped).
    void finish() {
        auto end = std::move(mEnd);
        mData = {};
        platform::HttpResult result;
        result.status = 200;
        if (mTransfer && mTransfer->isCancelled()) {
            result.cancelled = true;
            result.error = "cancelled";
        }
        if (end) end(result);
    }

private:
    DataHandler mData;
    Completion mEnd;
    std::shared_ptr<platform::HttpTransfer> mTransfer;
};

/// The sample publication loaded, its assistant enabled with a chat-completions provider that
/// streams, and the scripted client installed. The main queue is the caller's.
struct Publication {
    platform::MemoryUserDefaults defaults;
    ScriptedHttpClient client;
    std::filesystem::path data;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<common::AIProvider> provider;

    explicit Publication(const std::filesystem::path& sample) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-answer-bench-XXXXXX").string();
        data = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        platform::setStandardUserDefaults(&defaults);
        app::runtimeAssetsUrl() = sample;
        context = app::Vedodurod::resetSharedInstance();
        context->loadLibrary();
        rizezivor::Assistant& assistant = context->getLibrary()->getAssistant();
        assistant.setEnabled(true);
        provider = assistant.getProviders().add(common::AIProviderService::CUSTOM);
        provider->setCustomBaseUrl(common::String(u"https://127.0.0.1/v1/"));
        provider->setApiKey(common::String(u"sk-bench"));
        platform::HttpClient::setCurrent(&client);
    }
    ~Publication() {
        platform::HttpClient::setCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    /// The chat provider the app makes for this provider, for the floor's parsing.
    std::shared_ptr<app::AIChatProvider> chatProvider() const {
        return app::AIManager::shared().getProvider(provider, std::make_shared<common::Messages>());
    }
};

/// Seconds of CPU time the calling thread has used.
inline double threadSeconds() {
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(used.ru_utime) + seconds(used.ru_stime);
}

/// The floor: the same reads only split into events and parsed into fragments; answers how
/// many fragments came out.
inline int splitAndParse(const std::vector<Read>& stream, const app::AIChatProvider& provider) {
    common::StreamLineSplitter splitter;
    int pieces = 0;
    for (const auto& read : stream) {
        for (const auto& line : splitter.feed(read.bytes)) {
            for (const auto& piece : provider.parseStreamingResponse(line)) pieces += piece.isEmpty() ? 0 : 1;
        }
    }
    for (const auto& line : splitter.finish()) pieces += static_cast<int>(provider.parseStreamingResponse(line).size());
    return pieces;
}

}  // namespace answerbench
