#pragma once
// A local input file the user names, read whole as text before anything is sent: a regular
// file (links followed) of at most `limit` bytes, valid UTF-8, unchanged. The size is taken on
// the open descriptor and the read itself stops past the cap, so a file that grows meanwhile
// is still refused.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix::cli {

// "the file [{path}] could not be read"
CommandFailure make_unreadable_input_file_failure(std::string_view path);

// The text, or "the file [{path}] could not be read" (missing, unreadable, not UTF-8) or
// "the file [{path}] is not a regular file of at most {limit} bytes"; the path as typed.
Result<std::string> read_utf8_input_file(std::string_view path, std::uint64_t limit);

}  // namespace harbrix::cli
