#pragma once
// The failure of a file the user named that could not be read.

#include <string_view>

#include "core/failure.hpp"

namespace harbrix {

// "the {role} file [{path}] could not be read"
CommandFailure make_unreadable_file_failure(std::string_view role, std::string_view path);

}  // namespace harbrix
