/*
 * Looks up an extension by its wire name, scanning the word table and using the matching position
 * as the enumerator.
 */
#include "model/databases/database_writes.hpp"

namespace harbrix::api {

std::optional<PostgresExtension> postgres_extension_from_name(std::string_view name) {
    constexpr auto table = wire_words(PostgresExtension{});
    // Compares counts only, with pg_background as the last enumerator; swapped names would pass.
    static_assert(table.list.size() == static_cast<std::size_t>(PostgresExtension::pg_background) + 1,
                  "one name per extension");
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        // "uuid-ossp" matches at index 5, giving uuid_ossp; "UUID-OSSP" matches nothing.
        if (table.list[i] == name) return static_cast<PostgresExtension>(i);
    }
    return std::nullopt;
}

}  // namespace harbrix::api
