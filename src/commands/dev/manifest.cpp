/*
 * Turns a dev copy's manifest into JSON text and back, and stores it under a fixed name in the
 * copy's folder. Writing renders the record and hands it to the whole-file writer, which the
 * preparation also uses for its other text files; reading checks size and encoding before it
 * parses. Failures come back as sentences that name the path or the folder.
 */
#include "commands/dev/manifest.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"
#include "platform/atomic_file.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace dev_manifest {
namespace {

// Far above any manifest; a larger file is no manifest of ours.
constexpr std::uint64_t manifest_limit = 1024 * 1024;

// The root folder already ends in a slash: "/" gives "/harbrix-dev.json", while "/srv/copy" gives
// "/srv/copy/harbrix-dev.json".
std::string manifest_path(const std::string& folder) {
    return folder == "/" ? fmt::format("/{}", dev_manifest_name) : fmt::format("{}/{}", folder, dev_manifest_name);
}

}  // namespace
}  // namespace dev_manifest

std::string render_dev_manifest_file(const DevManifest& manifest) {
    return render_pretty_json(json::to_json_value(manifest)).value_or("{}") + "\n";
}

Result<DevManifest> parse_dev_manifest(std::string_view text, std::string_view path) {
    auto manifest = json::parse_json_body<DevManifest>(text);
    if (!manifest) return make_unusable_failure(failure_format("{} cannot be read.", path));
    return std::move(*manifest);
}

Status write_dev_manifest(const std::string& folder, const DevManifest& manifest) {
    using namespace dev_manifest;
    return write_whole_file(manifest_path(folder), render_dev_manifest_file(manifest));
}

Result<DevManifest> read_dev_manifest(const std::string& folder) {
    using namespace dev_manifest;
    const std::string path = manifest_path(folder);
    const auto read = platform::read_regular_file(path, manifest_limit, platform::Links::Follow);
    // An oversized file does exist, so it is reported as unreadable and not as a folder that is no
    // dev copy.
    if (read.status == platform::FileReadStatus::TooLarge) {
        return make_unusable_failure(failure_format("{} cannot be read.", path));
    }
    if (read.status != platform::FileReadStatus::Read || !utf8::is_valid(read.bytes)) {
        return make_unusable_failure(failure_format("{} is not a dev copy: it has no {}.", folder, dev_manifest_name));
    }
    return parse_dev_manifest(read.bytes, path);
}

Status write_whole_file(const std::string& path, std::string_view bytes) {
    // A value here is the failure; no value is success. Existing::Replace lets a later write
    // update a manifest that is already there.
    auto problem = platform::save_file_atomically(path, bytes, 0600, platform::Existing::Replace);
    if (problem) {
        // A temporary the folder would not let go is named after the sentence.
        return make_unusable_failure(
            failure_format("{} could not be written.{}", path, problem->left_after(true)));
    }
    return ok_status();
}

}  // namespace harbrix
