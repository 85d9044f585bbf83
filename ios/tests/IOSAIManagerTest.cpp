/*
 * Checks that the iOS manager hands back the provider it was given, takes its text model from that
 * provider, and does nothing in its sending hooks. The hooks are called through the concrete type
 * and through a base reference, while a counting listener, the message list and the stream
 * position would show a side effect. The last test covers the response state on its own.
 */
#include "common/ai/AIProvider.h"
#include "common/ai/BaseAIManager.h"
#include "common/ai/Messages.h"
#include "common/ai/ResponseListener.h"
#include "common/ai/ResponseState.h"
#include "ios/IOSAIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using common::String;

namespace {

// Counts every call, so a hook that does anything shows.
class CountingListener : public common::ResponseListener {
public:
    void onResponseSuccess(const String&) override { ++calls; }
    void onResponseError(const String&) override { ++calls; }
    void onFailure(const String&) override { ++calls; }
    int calls = 0;
};

} // namespace

TEST(IOSAIManagerTest, ServesItsProviderWithAnEmptyResponseState) {
    auto provider = std::make_shared<common::AIProvider>(std::nullopt);
    provider->setModel(String(u"model-x"));
    ios::IOSAIManager manager(provider);
    EXPECT_EQ(manager.getProvider(), provider);
    EXPECT_EQ(manager.getTextModel(), String(u"model-x"));
    EXPECT_EQ(manager.getResponseState().getMarkdown(), String(u""));

    auto other = std::make_shared<common::AIProvider>(std::nullopt);
    manager.setProvider(other);
    EXPECT_EQ(manager.getProvider(), other);

    ios::IOSAIManager without(nullptr);
    // A manager without a provider can still be asked for its model; the answer is a null string.
    EXPECT_TRUE(without.getTextModel().isNull());
}

TEST(IOSAIManagerTest, SendingHooksDoNothing) {
    ios::IOSAIManager manager(std::make_shared<common::AIProvider>(std::nullopt));
    common::BaseAIManager& base = manager;
    CountingListener listener;
    common::Messages messages;
    messages.add(String(u"user"), String(u"Hello"));
    std::istringstream stream("data: {\"x\":1}\n\ndata: [DONE]\n");

    manager.sendMessages(messages, listener, 0.5f, String(u"chat"));
    manager.processAsynchronousResponse(stream, listener, 3);
    // The base calls leave out the last argument, so the shorter argument lists are covered as
    // well.
    base.sendMessages(messages, listener, 0.5f);
    base.processAsynchronousResponse(stream, listener);

    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(messages.size(), 1);
    // tellg gives -1 on a failed stream, so 0 also rules out a read that ran into the end.
    EXPECT_EQ(stream.tellg(), 0) << "the stream is not read";
    EXPECT_EQ(manager.getResponseState().getMarkdown(), String(u""));
}

TEST(IOSAIManagerTest, ResponseStateCollectsPieces) {
    common::ResponseState state;
    state.appendMarkdown(String(u"# Title"));
    // A default-constructed String adds nothing, so the pieces on either side of it join directly.
    state.appendMarkdown(String());
    state.appendMarkdown(String(u"\nBody"));
    EXPECT_EQ(state.getMarkdown(), String(u"# Title\nBody"));
    state.clear();
    EXPECT_EQ(state.getMarkdown(), String(u""));
}
