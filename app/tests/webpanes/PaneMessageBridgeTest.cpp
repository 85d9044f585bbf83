// The page's script messages as the pane reads them: typed, size-capped, range-checked bodies,
// and the "receiveMessage" protocol with its log lines.
#include "../support/LogLines.h"

#include "webpanes/PaneMessageBridge.h"
#include "webpanes/PaneMessageReceiver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::PaneMessageBridge;
using common::String;

// Writes each callback down as one line of text in the order the calls came, so a test can compare
// a whole exchange with a list of strings, and a wrong argument or an extra call shows up as a
// difference.
class RecordingReceiver : public app::PaneMessageReceiver {
public:
    void addVersePosition(const String& id, std::int32_t y) override { add("verse " + id.toUtf8() + " " + std::to_string(y)); }
    void addSectionHeadingPosition(const String& id, std::int32_t y) override {
        add("heading " + id.toUtf8() + " " + std::to_string(y));
    }
    void finishedUpdatingVersePositions() override { add("finished"); }
    void returnElementBottom(std::int32_t y) override { add("bottom " + std::to_string(y)); }
    void addSelectedText(const String& id) override { add("add " + id.toUtf8()); }
    void removeSelectedText(const String& id) override { add("remove " + id.toUtf8()); }
    void verseActionsAsked(const String& id) override { add("actions " + id.toUtf8()); }
    void linkKeyed(const app::KeyedLink& link) override {
        // A stream prints 12.5 as "12.5" and 40 as "40", where std::to_string would pad a floating
        // value to six decimals and miss the expected text.
        std::ostringstream box;
        box << link.box.x << "," << link.box.y << "," << link.box.width << "," << link.box.height;
        add("keyed " + link.code.toUtf8() + " " + box.str());
    }
    void homeButtonPressed() override { add("home"); }
    void setOrientation(bool landscape, bool canRotate) override {
        add(std::string("orientation ") + (landscape ? "landscape" : "portrait") + (canRotate ? " rotate" : " fixed"));
    }
    void add(const std::string& call) { calls.push_back(call); }
    std::vector<std::string> calls;
};

class PaneMessageBridgeTest : public ::testing::Test {
protected:
    // Clears the earlier calls first, so the result holds what this one message caused, and an
    // empty list means that it was dropped. What receive() itself returns is not passed on; a test
    // that needs it calls the bridge directly.
    std::vector<std::string> send(const String& name, const String& body) {
        receiver.calls.clear();
        bridge.receive(name, body);
        return receiver.calls;
    }
    /// A "receiveMessage" body: the JSON text of a string holding the object's JSON.
    static String wrapped(const std::string& objectJson) {
        std::string quoted = "\"";
        for (char c : objectJson) {
            // Quotes and backslashes are the two characters escaped, which is enough while the
            // objects hold no control characters. {"a":1} becomes "{\"a\":1}", and a backslash
            // already in the object is doubled so that it survives the first of the two parses.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return String::fromUtf8(quoted + "\"");
    }
    RecordingReceiver receiver;
    // Built from the receiver, so it has to be declared after it: members are constructed in the
    // order of their declaration.
    PaneMessageBridge bridge{receiver};
};

using Calls = std::vector<std::string>;

// Each row sends one body to one handler, and an empty call list means that the body is refused.
// The handlers differ over fractions: an element's bottom must be whole, so 12.5 is dropped, while
// a verse's yTop of 40.7 is cut to 40. The rows 2147483647 and 2147483648 stand on either side of
// the 32-bit limit.
TEST_F(PaneMessageBridgeTest, EachHandlerTakesOnlyABodyOfItsType) {
    struct Case {
        const char16_t* name;
        const char* body;
        Calls calls;
    };
    const std::string longId(300, '7');
    const Case cases[] = {
        {u"returnElementBottom", "1234", {"bottom 1234"}},
        {u"returnElementBottom", "-5", {"bottom -5"}},
        {u"returnElementBottom", "1234.0", {"bottom 1234"}},
        {u"returnElementBottom", "\"1234\"", {}},       // text, not a number
        {u"returnElementBottom", "12.5", {}},           // not whole
        {u"returnElementBottom", "2147483648", {}},     // beyond 32 bits
        {u"returnElementBottom", "1e400", {}},          // not finite
        {u"returnElementBottom", "2147483647", {"bottom 2147483647"}},
        {u"addSelectedText", "\"12\"", {"add 12"}},
        {u"addSelectedText", "12", {}},                 // a number is ignored
        {u"addSelectedText", "\"\"", {}},               // ids are never empty
        {u"addSelectedText", "\"a\\u2028b\"", {}},      // nor carry line breaks into page scripts
        {u"removeSelectedText", "\"3\"", {"remove 3"}},
        {u"removeSelectedText", "{\"id\":\"3\"}", {}},
        {u"verseActions", "\"16\"", {"actions 16"}},
        {u"verseActions", "16", {}},
        {u"verseActions", "\"\"", {}},
        {u"addVersePosition", "{\"id\":\"12\",\"yTop\":40.7,\"yBottom\":80}", {"verse 12 40"}},
        {u"addVersePosition", "{\"id\":\"12\",\"yTop\":\"40\"}", {}},
        {u"addVersePosition", "{\"id\":\"\",\"yTop\":4}", {}},
        {u"addVersePosition", "[1,2]", {}},
        {u"addSectionHeadingPosition", "{\"id\":\"s1\",\"yTop\":7}", {"heading s1 7"}},
        {u"finishedUpdatingVersePositions", "\"Finished\"", {"finished"}},
        {u"finishedUpdatingVersePositions", "null", {"finished"}},      // any body, even none
        {u"finishedUpdatingVersePositions", "not json", {"finished"}},
        // A link activated without a pointer: its code and its box in the view.
        {u"linkKeyed", R"({"code":"F-0","x":12.5,"y":40,"width":9,"height":23})", {"keyed F-0 12.5,40,9,23"}},
        {u"linkKeyed", R"({"code":"F-0","x":-3,"y":-800,"width":0,"height":0})", {"keyed F-0 -3,-800,0,0"}},
        {u"linkKeyed", R"({"code":"F-0","x":1,"y":2,"width":-1,"height":3})", {}},       // no box of a negative size
        {u"linkKeyed", R"({"code":"F-0","x":1,"y":2,"width":3})", {}},                   // a box needs all four
        {u"linkKeyed", R"({"code":"F-0","x":"1","y":2,"width":3,"height":4})", {}},       // numbers, not text
        {u"linkKeyed", R"({"code":"F-0","x":1e400,"y":2,"width":3,"height":4})", {}},     // finite
        {u"linkKeyed", R"({"code":"F-0","x":3e9,"y":2,"width":3,"height":4})", {}},       // within 32 bits
        {u"linkKeyed", R"({"code":"","x":1,"y":2,"width":3,"height":4})", {}},            // a code of its own
        {u"linkKeyed", R"({"x":1,"y":2,"width":3,"height":4})", {}},
        {u"linkKeyed", R"("F-0")", {}},
        {u"unknownHandler", "1", {}},
    };
    for (const Case& c : cases) {
        // Names the handler and its body in a failure, since all rows share the same expectation
        // line.
        SCOPED_TRACE(String(c.name).toUtf8() + " " + c.body);
        EXPECT_EQ(send(c.name, String::fromUtf8(c.body)), c.calls);
    }
    EXPECT_TRUE(send(u"addSelectedText", String::fromUtf8("\"" + longId + "\"")).empty()) << "ids are short";
    // Asked of the bridge directly because send() drops the return value: a name without a handler
    // must answer false, besides making no call.
    EXPECT_FALSE(bridge.receive(u"unknownHandler", u"1"));
    EXPECT_TRUE(send(u"returnElementBottom", String(std::u16string(PaneMessageBridge::kMaxBodyLength + 1, u'1'))).empty())
        << "an oversized body is dropped unread";
}

// Each row gives the object, the calls it must cause and pieces of text the log must hold. A
// property that is missing or of the wrong type does not stop the report: without canRotate the
// pane is told "rotate", and a landscape of "yes" counts as false, which gives "portrait". Params
// that are no object at all cause no call.
TEST_F(PaneMessageBridgeTest, ReceiveMessageDispatchesOnItsMessageType) {
    struct Case {
        std::string object;
        Calls calls;
        std::vector<std::string> logs;
    };
    const Case cases[] = {
        {R"({"messageType":"backButtonClicked"})", {"home"}, {"backButtonClicked received"}},
        {R"({"messageType":"reportBookProperties","params":{"landscape":true}})",
         {"orientation landscape rotate"},
         {"reportBookProperties", "canRotate not bool"}},
        {R"({"messageType":"reportBookProperties","params":{"landscape":"yes","canRotate":false}})",
         {"orientation portrait fixed"},
         {"landscape not bool"}},
        {R"({"messageType":"reportBookProperties","params":[true]})", {}, {"Conversion failed"}},
        {R"({"messageType":"logError"})", {}, {"logError received"}},
        {R"({"messageType":"logError","message":"boom at page.js:3:4"})", {}, {"Error message received: boom at page.js:3:4"}},
        {R"({"messageType":"hideNavBar"})", {}, {"hideNavBar received - no action taken"}},
        {R"({"messageType":"turnPage"})", {}, {"Default handling: turnPage received"}},
        {R"({"messageType":7})", {}, {"receiveMessage: Message type not string"}},
        {R"([1,2])", {}, {"Conversion failed"}},
        {R"(not json)", {}, {"Conversion failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // A new collector for each row, so that a line logged by an earlier row cannot meet this
        // row's expectations.
        LogLines log;
        EXPECT_EQ(send(u"receiveMessage", wrapped(c.object)), c.calls);
        EXPECT_TRUE(log.anyContains("Received [receiveMessage] from JS.  Message: "));
        // Looks for pieces of lines and not for whole ones, so a row passes with further lines in
        // the log and with other words around the expected text.
        for (const auto& line : c.logs) EXPECT_TRUE(log.anyContains(line)) << line;
    }
    LogLines log;
    // Here the object is sent as it is, without wrapped(), so the body parses to an object and not
    // to a string. It is dropped before its messageType is acted on, and no "Conversion failed"
    // line follows.
    EXPECT_TRUE(send(u"receiveMessage", u"{\"messageType\":\"backButtonClicked\"}").empty()) << "the body must be text";
    EXPECT_EQ(log.lines.size(), 1u) << "only the received-message line";
}

// The 20000 characters can reach the log twice, in the line for the received message and in the
// one for the error. Each line has to stay below the cap plus 200 characters, which leaves room
// for the fixed words around the quoted text.
TEST_F(PaneMessageBridgeTest, LogLinesQuotingThePageAreCapped) {
    LogLines log;
    const std::string huge(20000, 'x');
    send(u"receiveMessage", wrapped(R"({"messageType":"logError","message":")" + huge + "\"}"));
    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(log.lines.empty());
    for (const auto& line : log.lines) EXPECT_LT(line.size(), PaneMessageBridge::kMaxLoggedLength + 200) << line.substr(0, 80);
    EXPECT_TRUE(log.anyContains("Error message received: xxx"));
    // A cut never splits a character.
    const String text = String::fromUtf8(std::string(PaneMessageBridge::kMaxLoggedLength - 1, 'a') + "\xC3\xA9\xC3\xA9");
    const std::string cut = PaneMessageBridge::capped(text);
    // The text is one byte short of the cap when the first two-byte character begins, so a cut at
    // the cap would keep half of it. The whole character is left out instead, and the dots come
    // after the cap is applied, which makes the result two bytes longer than the cap.
    EXPECT_EQ(cut, std::string(PaneMessageBridge::kMaxLoggedLength - 1, 'a') + "...");
}

}  // namespace
