#pragma once

// The screens of adding a Bible over a small wired context, with the platform stand-in
// installed behind the shared client and a main queue the test runs.

#include "../books/ManagerTestSupport.h"
#include "books/YouVersionBookChapters.h"
#include "tests/YouVersion/PlatformStandIn.h"

#include "rizezivor/config/YouVersionConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace pickertest {

using common::String;
using nlohmann::json;

class PickerFixture : public managertest::ManagerFixture {
protected:
    static void SetUpTestSuite() { sStandIn = new PlatformStandIn(); }
    static void TearDownTestSuite() {
        delete sStandIn;
        sStandIn = nullptr;
    }
    void SetUp() override {
        // The base fixture goes first: the lines below use its library and folder.
        ManagerFixture::SetUp();
        library->getYouVersionConfig().setAppKey(u"pub-key");
        auto http = std::make_shared<app::CurlYouVersionHttp>(app::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        auto yv = std::make_shared<app::YouVersionClient>(
            http, app::YouVersionClient::Settings{sStandIn->base(), [] { return String(u"pub-key"); }});
        app::YouVersionBookChapters::Settings settings{yv, folder / "YouVersion"};
        // The middle credential, "dev", is the developer segment of the connect path that adding()
        // answers; change both together.
        settings.admin = [] {
            return std::optional<app::YouVersionClient::AdminCredentials>({u"admin-key", u"dev", u"secret"});
        };
        settings.packageName = u"org.example.reader";
        client = std::make_unique<app::YouVersionBookChapters>(settings);
        // The shared pointer is raw and the fixture keeps ownership, so it must not outlive
        // `client`.
        app::YouVersionManager::setShared(client.get());
    }
    void TearDown() override {
        // Unpublished before the client is destroyed, so the manager is never left pointing at a
        // dead object.
        app::YouVersionManager::setShared(nullptr);
        client.reset();
        ManagerFixture::TearDown();
    }

    /// Runs the main queue until the condition holds; false when it did not in time.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the deadline, so one that already holds succeeds without
        // running the queue. Each wait is capped at 200 ms so that a change made without queued
        // work is noticed too.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            queue.waitAndRun(std::chrono::milliseconds(200));
        }
        return true;
    }

    static json language(const std::string& id, const std::string& own, const std::string& english, long speakers) {
        return {{"id", id}, {"display_names", {{id, own}, {"en", english}}}, {"speaking_population", speakers}};
    }
    /// The region's languages (most speakers first) then all of them, as the picker asks.
    static json languages() {
        // The two lists differ on purpose-built points: Spanish is only in the first, German and
        // Turkish only in the second, where every speaker count is 0.
        json region = {{"data", {language("en", "English", "English", 300), language("es", "español", "Spanish", 40),
                                 language("fr", "français", "French", 2)}}};
        json all = {{"data", {language("de", "Deutsch", "German", 0), language("en", "English", "English", 0),
                              language("fr", "français", "French", 0), language("tr", "Türkçe", "Turkish", 0)}}};
        return {{{"status", 200}, {"json", region}}, {{"status", 200}, {"json", all}}};
    }
    static json bibles() {
        return {{{"status", 200},
                 {"json", {{"data",
                            {{{"id", 206}, {"abbreviation", "WEB"}, {"title", "World English Bible"}},
                             {{"id", 111}, {"abbreviation", "NIV"}, {"title", "New International Version"}},
                             {{"id", 59}, {"abbreviation", "ESV"}, {"title", "English Standard Version"}}}}}}}};
    }
    /// The adding of Bible 206 answered at every step.
    static json adding() {
        return {
            {"/v1/bibles/206", {{{"status", 200}, {"json", {{"id", 206}, {"abbreviation", "WEB"}}}}}},
            {"/auth/token", {{{"status", 200}, {"json", {{"access_token", "t"}, {"expires_in", 3600}}}}}},
            {"/admin/developers/dev/apps:connect", {{{"status", 204}, {"body", ""}}}},
            {"/v1/bibles/206/books",
             {{{"status", 200},
               {"json", {{"data", {{{"id", "JON"}, {"title", "Jonah"}, {"chapters", {{{"id", "1"}, {"passage_id", "JON.1"}}}}}}}}}}}},
        };
    }
    /// Everything the pickers and the adding ask.
    static json platform() {
        // Keys are request paths and each value is a list of answers: two for the languages, one
        // for each other path.
        json answers = adding();
        answers["/v1/languages"] = languages();
        answers["/v1/bibles"] = bibles();
        return answers;
    }

    inline static PlatformStandIn* sStandIn = nullptr;
    std::unique_ptr<app::YouVersionBookChapters> client;
};

}  // namespace pickertest
