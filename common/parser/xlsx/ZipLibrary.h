#pragma once

#include "common/lang/RuntimeLibrary.h"

#include <zip.h>

#include <string>

namespace common {

/// The ZIP library behind the archive reader and writer and the unpacking of downloaded
/// publications, loaded when the first archive is opened or made instead of with the program:
/// it and the OpenSSL library it pulls in would otherwise be loaded and relocated before the
/// first page shows, for files that only some publications use. Gives the callers the calls
/// they use, under the library's own names without the "zip_" prefix.
class ZipLibrary : public RuntimeLibrary {
public:
    /// The run-time name of the library the headers describe.
    static constexpr const char* DefaultName = "libzip.so.4";

    /// The process's instance of DefaultName, loaded on first use (thread-safe) and kept for the
    /// rest of the process. A failure to load is logged once.
    static const ZipLibrary& shared();

    /// Loads the named library (never unloaded again); available() says whether that worked.
    explicit ZipLibrary(const std::string& name);

    // The library's own calls; only valid when available().
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_init_with_code) error_init_with_code = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_error_code_zip) error_code_zip = nullptr;
    decltype(&::zip_name_locate) name_locate = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_stat_init) stat_init = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_get_error) file_get_error = nullptr;
    decltype(&::zip_file_strerror) file_strerror = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_set_file_compression) set_file_compression = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_source_keep) source_keep = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_source_open) source_open = nullptr;
    decltype(&::zip_source_close) source_close = nullptr;
    decltype(&::zip_source_read) source_read = nullptr;
    decltype(&::zip_source_stat) source_stat = nullptr;
    decltype(&::zip_source_error) source_error = nullptr;

private:
    bool resolveAll();
};

/// The process's ZIP library (ZipLibrary::shared()).
inline const ZipLibrary& zipLibrary() { return ZipLibrary::shared(); }

} // namespace common
