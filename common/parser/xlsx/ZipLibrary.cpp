/*
 * Binds the ZIP library's functions at run time, so that callers reach them through member
 * pointers instead of linked symbols. Construction loads the library by name and then fills the
 * pointers; shared does this once for the process.
 */
#include "common/parser/xlsx/ZipLibrary.h"

#include "common/lang/Log.h"

namespace common {

// The static's initializer runs once even when threads race to the first call. An instance that
// failed to load is kept too, so later calls neither retry nor log again, and callers must check
// available() before using a pointer.
const ZipLibrary& ZipLibrary::shared() {
    // Never destroyed: an archive may still be read while the static objects go at exit.
    static const ZipLibrary* library = [] {
        auto* made = new ZipLibrary(DefaultName);
        if (!made->available()) KAV_LOG_ERROR("ZIP archives cannot be read or written: " + made->error());
        return made;
    }();
    return *library;
}

ZipLibrary::ZipLibrary(const std::string& name) : RuntimeLibrary(name, "ZIP") {
    // Without a loaded library there is nothing to look up, and the pointers keep their null
    // defaults.
    if (loaded()) resolveAll();
}

// The chain stops at the first name that does not resolve, leaving the pointers after it null. A
// newly declared call needs its own entry here, or its pointer stays null.
bool ZipLibrary::resolveAll() {
    return resolve(open, "zip_open") && resolve(open_from_source, "zip_open_from_source") &&
           resolve(close, "zip_close") && resolve(discard, "zip_discard") && resolve(strerror, "zip_strerror") &&
           resolve(error_init, "zip_error_init") && resolve(error_init_with_code, "zip_error_init_with_code") &&
           resolve(error_fini, "zip_error_fini") && resolve(error_strerror, "zip_error_strerror") &&
           resolve(error_code_zip, "zip_error_code_zip") && resolve(name_locate, "zip_name_locate") &&
           resolve(get_num_entries, "zip_get_num_entries") && resolve(stat_init, "zip_stat_init") &&
           resolve(stat_index, "zip_stat_index") &&
           resolve(file_get_external_attributes, "zip_file_get_external_attributes") &&
           resolve(fopen_index, "zip_fopen_index") && resolve(fread, "zip_fread") && resolve(fclose, "zip_fclose") &&
           resolve(file_get_error, "zip_file_get_error") && resolve(file_strerror, "zip_file_strerror") &&
           resolve(file_add, "zip_file_add") && resolve(set_file_compression, "zip_set_file_compression") &&
           resolve(source_buffer_create, "zip_source_buffer_create") && resolve(source_buffer, "zip_source_buffer") &&
           resolve(source_keep, "zip_source_keep") && resolve(source_free, "zip_source_free") &&
           resolve(source_open, "zip_source_open") && resolve(source_close, "zip_source_close") &&
           resolve(source_read, "zip_source_read") && resolve(source_stat, "zip_source_stat") &&
           resolve(source_error, "zip_source_error");
}

} // namespace common
