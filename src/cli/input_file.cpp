/*
 * Reads one whole file into a string and reduces everything that can go wrong to two messages. A
 * wrong kind of file or one over the limit gets the message that states the limit; a failed open,
 * a failed read and bytes that are not UTF-8 share the other.
 */
#include "cli/input_file.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <utility>

#include "core/utf8.hpp"
#include "platform/files.hpp"

namespace harbrix::cli {

CommandFailure make_unreadable_input_file_failure(std::string_view path) {
    return make_unusable_failure(failure_format("the file [{}] could not be read", path));
}

Result<std::string> read_utf8_input_file(std::string_view path, std::uint64_t limit) {
    platform::FileRead read = platform::read_regular_file(std::filesystem::path(std::string(path)),
                                                          limit, platform::Links::Follow);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::NotRegular:
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(failure_format(
                "the file [{}] is not a regular file of at most {} bytes", path, limit));
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            return make_unreadable_input_file_failure(path);
    }
    // What these files hold travels as JSON text, so bytes that are not UTF-8 could not be sent
    // as written.
    if (!utf8::is_valid(read.bytes))
        return make_unreadable_input_file_failure(path);
    // A plain return would copy the text, since a member of a local is not moved implicitly.
    return std::move(read.bytes);
}

}  // namespace harbrix::cli
