#pragma once

#include "common/text/String.h"

#include <chrono>
#include <string>
#include <string_view>

namespace platform {
class CurlLibrary;
}

namespace app {

/// The audio service's client: the address of one chapter's file, asked with one GET that
/// carries the service key. It keeps no state: the key and the base address come with each
/// call, so lookups on several threads never mix their sources. Blocks the calling thread (the
/// manager calls it on a worker), bounded by a time limit and a size cap.
///
/// Safe forms: the key travels only over https (plain http is allowed for this computer's own
/// test servers alone); each path segment is percent-encoded; the answer is read strictly
/// (one JSON object, bounded nesting) and a "path" is taken only when it is an http or https
/// address that libcurl's URL parser takes whole; logged addresses lose their user info and
/// query.
class DBTWrapper {
public:
    /// The service's default base address, for sources whose own address is unusable.
    static constexpr const char16_t* BASE_DBT_URL = u"https://audio-service.example.org";
    static constexpr std::chrono::seconds kTimeLimit{20};
    static constexpr std::size_t kMaxAnswer = 256 * 1024;

    /// What one lookup gives: an address and no error, or no address (null) and the reason
    /// (empty when there is nothing to say).
    struct Lookup {
        common::String url = common::String::null();
        common::String error{u""};
    };
    /// The raw answer of one GET: the status (-1 without an answer) and the body of a 200.
    struct Answer {
        long status = -1;
        std::string body;
    };

    /// The request address: base (or BASE_DBT_URL when empty), then "/api/bibles/filesets/"
    /// when streaming or "/api/download/", the fileset id, the book id and the chapter, each
    /// percent-encoded as one segment.
    static common::String makeUrl(const common::String& base, bool streaming, const common::String& filesetId,
                                  const common::String& bookId, int chapter);
    /// Sends the GET with the headers Accept, v and key. An address that is not https (or
    /// http to 127.0.0.1) is never sent and gives status -1.
    static Answer restGet(const common::String& url, const common::String& key);
    static Answer restGet(const platform::CurlLibrary& library, const common::String& url, const common::String& key);
    /// Reads a 200 answer: the first "data" element's "path" when it is a valid http(s) address
    /// (parsed by libcurl's URL parser: a valid host, no control character, space or backslash); an
    /// "error" object's "message" (else "Download error"); otherwise no address and no text.
    /// Anything but one JSON object counts as an empty answer.
    static Lookup readAnswer(std::string_view body);
    /// The lookup of one chapter: the request, then the answer read, the status named in the
    /// error texts of a refusal (403) and of any other failure.
    static Lookup getAudioPath(const common::String& key, const common::String& base, const common::String& filesetId,
                               const common::String& bookId, int chapter, bool streaming);
    /// The address without user info and query, for the log.
    static std::string loggable(const std::string& url);
    /// The base a source's address gives: itself when it is a usable service address (a valid
    /// URL as libcurl's parser reads it: https with a dotted host, or http to 127.0.0.1, no user
    /// info), else empty (then BASE_DBT_URL is used).
    static common::String usableBase(const common::String& address);
};

}  // namespace app
