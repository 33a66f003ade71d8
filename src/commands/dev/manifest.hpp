#pragma once
// The manifest `harbrix-dev.json` that makes a folder a dev copy: where the copy came from, when
// its files and database were taken, the local ports it publishes and whether its database
// already answers at the local address. Also the whole-file writer of every text file a copy
// holds, which never leaves a half-written file behind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "core/result.hpp"

namespace harbrix {

inline constexpr std::string_view dev_manifest_name = "harbrix-dev.json";

struct DevManifest {
    std::uint8_t schema = 1;
    std::string id;
    std::string company;
    std::string environment;
    std::string database;
    std::string from;
    std::uint16_t webPort = 0;
    std::uint16_t mailPort = 0;
    std::string filesPulledAt;
    std::string databaseExport;
    std::optional<std::string> databaseCapturedAt;
    bool adapted = false;
    friend bool operator==(const DevManifest&, const DevManifest&) = default;
};
BOOST_DESCRIBE_STRUCT(DevManifest, (),
                      (schema, id, company, environment, database, from, webPort, mailPort, filesPulledAt,
                       databaseExport, databaseCapturedAt, adapted))

// The file's text: the pretty object and one line feed.
std::string render_dev_manifest_file(const DevManifest& manifest);
// Reads the file's text; an unusable text fails with "{path} cannot be read.".
Result<DevManifest> parse_dev_manifest(std::string_view text, std::string_view path);

Status write_dev_manifest(const std::string& folder, const DevManifest& manifest);
Result<DevManifest> read_dev_manifest(const std::string& folder);

// Writes the whole file through a private (0600) temporary sibling renamed over `path`, so the
// file holds either its old bytes or all of the new ones. A failure: "{path} could not be
// written.".
Status write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace harbrix
