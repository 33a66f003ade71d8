#include "commands/dev/manifest.hpp"

#include <fmt/format.h>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "platform/atomic_file.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace {

// Far above any manifest; a larger file is no manifest of ours.
constexpr std::uint64_t manifest_limit = 1024 * 1024;

bool is_valid_utf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string manifest_path(const std::string& folder) {
    return folder == "/" ? fmt::format("/{}", dev_manifest_name) : fmt::format("{}/{}", folder, dev_manifest_name);
}

}  // namespace

Json write_dev_manifest_json(const DevManifest& manifest) { return json::to_json_value(manifest); }

std::string render_dev_manifest_file(const DevManifest& manifest) {
    return render_pretty_json(write_dev_manifest_json(manifest)).value_or("{}") + "\n";
}

Result<DevManifest> parse_dev_manifest(std::string_view text, std::string_view path) {
    auto manifest = json::parse_json_body<DevManifest>(text);
    if (!manifest) return make_unusable_failure(fmt::format("{} cannot be read.", path));
    return std::move(*manifest);
}

Status write_dev_manifest(const std::string& folder, const DevManifest& manifest) {
    return write_whole_file(manifest_path(folder), render_dev_manifest_file(manifest));
}

Result<DevManifest> read_dev_manifest(const std::string& folder) {
    const std::string path = manifest_path(folder);
    const auto read = platform::read_regular_file(path, manifest_limit, platform::Links::Follow);
    if (read.status == platform::FileReadStatus::TooLarge) {
        return make_unusable_failure(fmt::format("{} cannot be read.", path));
    }
    if (read.status != platform::FileReadStatus::Read || !is_valid_utf8(read.bytes)) {
        return make_unusable_failure(fmt::format("{} is not a dev copy: it has no {}.", folder, dev_manifest_name));
    }
    return parse_dev_manifest(read.bytes, path);
}

Status write_whole_file(const std::string& path, std::string_view bytes) {
    const auto failed = [&] { return make_unusable_failure(fmt::format("{} could not be written.", path)); };
    auto created = platform::AtomicFile::create(path, 0600);
    auto* file = std::get_if<platform::AtomicFile>(&created);
    if (file == nullptr) return failed();
    if (file->write(bytes) || file->commit()) return failed();
    return ok_status();
}

}  // namespace harbrix
