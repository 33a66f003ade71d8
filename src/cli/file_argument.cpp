/*
 * Measures the path given to an option and turns any result but a regular file into a failure that
 * names the option and the path.
 */
#include "cli/file_argument.hpp"

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "platform/open_file.hpp"

namespace harbrix::cli {

Result<std::uint64_t> check_file_argument(std::string_view option, std::string_view path) {
    platform::FileMeasure measure = platform::measure_file(std::filesystem::path(std::string(path)));
    switch (measure.status) {
        case platform::FileMeasureStatus::Regular:
            return measure.size;
        case platform::FileMeasureStatus::NotRegular:
            return make_unusable_failure(failure_format("--{} [{}] is not a file.", option, path));
        // Leaves the switch for the return below, which also ends the function should no case
        // match.
        case platform::FileMeasureStatus::Unreadable:
            break;
    }
    return make_unusable_failure(failure_format("--{} [{}] cannot be read.", option, path));
}

}  // namespace harbrix::cli
