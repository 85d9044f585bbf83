#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

/// Points XDG_DATA_HOME at a fresh temporary folder while it lives, so that the support
/// folder of the app under test is a throwaway one.
class TempDataHome {
public:
    TempDataHome() {
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old) mOld = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-web-XXXXXX").string();
        path = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~TempDataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        if (mOld) {
            setenv("XDG_DATA_HOME", mOld->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    std::filesystem::path path;

private:
    std::optional<std::string> mOld;
};
