#pragma once

// Packs what an EPUB writer produces into an .epub file with libzip and has epubcheck
// validate it. Header only, so that the tests of every library that writes EPUB pages can
// check a package the same way.

#include "common/writer/epub/EpubWriter.h"

#include <zip.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace common::testing {

/// The command that runs epubcheck, or "" when it is not installed (Debian package
/// epubcheck). Debian installs it as a jar; it runs through java where no jar handler is
/// registered, with the quick compiler only and one collector thread: a check takes a few
/// seconds, in which the optimising compiler's threads took twice the CPU of the check itself
/// (34 CPU-seconds against 14 for the writer's package tests).
inline std::string epubCheckCommand() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::error_code error;
        std::filesystem::path found = std::filesystem::canonical(std::filesystem::path(dir) / "epubcheck", error);
        if (error) continue;
        if (found.extension() != ".jar") return "'" + found.string() + "'";
        if (std::system("command -v java >/dev/null 2>&1") != 0) return "";
        return "java -XX:+IgnoreUnrecognizedVMOptions -XX:TieredStopAtLevel=1 -XX:+UseSerialGC -jar '" +
               found.string() + "'";
    }
    return "";
}

/// Writes the writer's items in list order into a new file at the path; the mimetype entry
/// comes first and is stored uncompressed. Returns "" or what went wrong.
inline std::string packEpub(EpubWriter& writer, const std::filesystem::path& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return "cannot create " + path.string();
    std::deque<std::string> texts;  // the buffers stay alive until the archive is closed
    std::string problem;
    for (const auto& item : writer.getContentItems()) {
        String name = item->getParentDir().isEmpty() ? item->getFilename()
                                                     : item->getParentDir() + u"/" + item->getFilename();
        zip_source_t* source = nullptr;
        if (item->hasFileToCopy()) {
            source = zip_source_file(archive, item->getFileToCopy().toUtf8().c_str(), 0, -1);
        } else {
            texts.push_back(item->getContent().toUtf8());
            source = zip_source_buffer(archive, texts.back().data(), texts.back().size(), 0);
        }
        zip_int64_t index = source == nullptr ? -1 : zip_file_add(archive, name.toUtf8().c_str(), source,
                                                                  ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            if (source != nullptr) zip_source_free(source);
            problem += "cannot add " + name.toUtf8() + "\n";
            continue;
        }
        if (name == u"mimetype") {
            if (index != 0) problem += "mimetype is not the first entry\n";
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    if (zip_close(archive) != 0) {
        problem += "cannot write " + path.string() + "\n";
        zip_discard(archive);
    }
    return problem;
}

/// What epubcheck said about one package.
struct EpubCheckResult {
    int status = -1;     ///< the checker's exit status; 0 when the package is valid
    std::string report;  ///< its output, errors and warnings
};

/// Runs the checker command on the package; its report is written beside the package.
inline EpubCheckResult runEpubCheck(const std::string& command, const std::filesystem::path& epub) {
    std::filesystem::path report = epub;
    report.replace_extension(".report.txt");
    std::string line = command + " '" + epub.string() + "' >'" + report.string() + "' 2>&1";
    EpubCheckResult result;
    result.status = std::system(line.c_str());
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    result.report = text.str();
    return result;
}

} // namespace common::testing
