#pragma once
// The description of a database backup. Pure functions: none prints.

#include <string>
#include <string_view>

namespace harbrix {

// The description of a database backup: "Back up the database behind database connection {}
// {}. {}, downloadable until its expiry." with the timing ("now", or "on {} cron pattern(s)")
// and whether it is a download only or also copied to the company's backup destination.
std::string describe_database_backup(std::string_view connection, std::string_view when, bool download_only);

}  // namespace harbrix
