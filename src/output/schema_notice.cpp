/*
 * Fills a fixed sentence with a schema's name and version, both inserted exactly as given.
 */
#include "output/schema_notice.hpp"

#include <fmt/format.h>

namespace harbrix {

std::string format_schema_version_notice(std::string_view name, std::string_view version) {
    return fmt::format("{} schema at version {}. Use --json for the document body.", name,
                       version);
}

}  // namespace harbrix
