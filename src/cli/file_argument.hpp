#pragma once
// A file that a path option names, checked before anything is sent.

#include <cstdint>
#include <string_view>

#include "core/result.hpp"

namespace harbrix::cli {

// The size in bytes of the regular file at `path`, links followed, without opening it:
// "--{option} [{path}] cannot be read." or "--{option} [{path}] is not a file." otherwise.
// `option` has no dashes; the path is shown as given.
Result<std::uint64_t> check_file_argument(std::string_view option, std::string_view path);

}  // namespace harbrix::cli
