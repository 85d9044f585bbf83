#pragma once

namespace app {

/// The table "resources" of the publication's database, read only: the items of every
/// resource collection. A row belongs to a collection through collection_index, the
/// collection's position in the library's list of resource collections.
struct ResourcesSchema {
    static constexpr const char* TABLE = "resources";
    static constexpr const char* resource_id = "resource_id";
    static constexpr const char* collection_index = "collection_index";
    static constexpr const char* resource_name = "resource_name";
    static constexpr const char* book = "book";            // may be NULL
    static constexpr const char* chapter = "chapter";
    static constexpr const char* reference = "reference";  // may be NULL
    static constexpr const char* content = "content";      // lines of marker text

    static constexpr const char* SELECT_CHAPTER =
        "SELECT \"reference\", \"content\" FROM \"resources\" "
        "WHERE \"collection_index\" = ? AND \"book\" = ? AND \"chapter\" = ?";
    static constexpr const char* SELECT_ITEM =
        "SELECT \"resource_name\", \"content\" FROM \"resources\" WHERE \"resource_id\" = ? LIMIT 1";
};

}  // namespace app
