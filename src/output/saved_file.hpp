#pragma once
// The answer and the message of a file saved to disk. None prints.

#include <cstdint>
#include <string>
#include <string_view>

#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/save_failure.hpp"

namespace harbrix {
namespace platform {
class OutputStream;
}

// {"kind": "saved", "path": path, "bytes": bytes}
Json make_saved_file_answer(std::string_view path, std::uint64_t bytes);

// Whether the file saved at `path` is the stream's own file or pipe (`--out /dev/stdout`): the
// document is then the stream's output, and no answer may follow it there, nor land over it.
bool saved_into(const platform::OutputStream& stream, const std::string& path);

// "Wrote {bytes} bytes to {path}."
Text format_wrote_bytes_message(std::uint64_t bytes, std::string_view path);

// The note, for standard error, of an export file saved at `path` beside which the save left a
// file of its own that the folder would not let go again (`stays`, as the save names it).
Text export_left_beside_note(std::string_view path, const platform::SaveFailure& stays);

}  // namespace harbrix
