/*
 * Builds one shared Unusable failure that names an unreadable file by role and path.
 */
#include "commands/common/unreadable_file.hpp"

#include <fmt/format.h>

namespace harbrix {

CommandFailure make_unreadable_file_failure(std::string_view role, std::string_view path) {
    return make_unusable_failure(failure_format("the {} file [{}] could not be read", role, path));
}

}  // namespace harbrix
