#pragma once

#include <map>
#include <memory>
#include <string>

namespace app {

class YouVersionBookChapters;

/// The program's YouVersion client, installed as the shared one while this lives: the platform
/// at the build's address over libcurl (https, certificates checked), the chapter cache and the
/// stored Bibles in the support folder's "YouVersion" folder, and the admin credentials of the
/// build deciphered for each add (a build without them cannot add Bibles).
///
/// A test run may point it at a stand-in on 127.0.0.1 ("KAV_YOUVERSION_TEST_BASE", plain http
/// to that address only) with made-up credentials ("KAV_YOUVERSION_TEST_ADMIN",
/// "key:developer:secret"); both are taken only when test options are allowed.
class YouVersionConnection {
public:
    inline static const std::string TestBaseVariable{"KAV_YOUVERSION_TEST_BASE"};
    inline static const std::string TestAdminVariable{"KAV_YOUVERSION_TEST_ADMIN"};

    YouVersionConnection(const std::map<std::string, std::string>& environment, bool allowTestOptions);
    ~YouVersionConnection();
    YouVersionConnection(const YouVersionConnection&) = delete;
    YouVersionConnection& operator=(const YouVersionConnection&) = delete;

    /// Whether a base address is a loopback stand-in the test variable may name.
    static bool isLoopbackBase(const std::string& base);

private:
    std::unique_ptr<YouVersionBookChapters> mManager;
};

}  // namespace app
