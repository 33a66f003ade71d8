/*
 * Words a database backup from its connection, timing and destination.
 */
#include "output/database_backup_text.hpp"

#include <fmt/format.h>

namespace harbrix {

// The timing is set in just before a full stop, so it must come without one.
std::string describe_database_backup(std::string_view connection, std::string_view when, bool download_only) {
    return fmt::format("Back up the database behind database connection {} {}. {}, downloadable until its expiry.",
                       connection, when,
                       download_only ? "It is a download only"
                                     : "It is also copied to the company's backup destination when one is set");
}

}  // namespace harbrix
