/*
 * Builds the answer and messages that go with a saved file, and tells whether that file is also
 * the stream's own destination.
 */
#include "output/saved_file.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/files.hpp"
#include "platform/io.hpp"

namespace harbrix {

Json make_saved_file_answer(std::string_view path, std::uint64_t bytes) {
    Json value = Json::object();
    value["kind"] = "saved";
    value["path"] = path;
    value["bytes"] = bytes;
    return value;
}

bool saved_into(const platform::OutputStream& stream, const std::string& path) {
    const auto descriptor = stream.descriptor();
    // A stream without a descriptor cannot be matched to a path, so it gives false without
    // checking the path.
    return descriptor && platform::names_open_file(path, *descriptor);
}

Text format_wrote_bytes_message(std::uint64_t bytes, std::string_view path) {
    return text::format("Wrote {} bytes to {}.", bytes, path);
}

Text export_left_beside_note(std::string_view path, const platform::SaveFailure& stays) {
    // Nothing separates "written" from stays.left, so any separator must come from that text.
    return text::format("harbrix: note: the export file [{}] is written{}\n", path, stays.left);
}

}  // namespace harbrix
