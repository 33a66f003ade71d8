#pragma once
// The answer and the message of a file saved to disk. Pure functions: none prints.

#include <cstdint>
#include <string>
#include <string_view>

#include "output/json.hpp"
#include "output/text.hpp"

namespace harbrix {

// {"kind": "saved", "path": path, "bytes": bytes}
Json make_saved_file_answer(std::string_view path, std::uint64_t bytes);

// "Wrote {bytes} bytes to {path}."
Text format_wrote_bytes_message(std::uint64_t bytes, std::string_view path);

}  // namespace harbrix
