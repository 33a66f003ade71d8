#pragma once
// Where a file import copies from: a saved provider connection, by UUID or by name, of which
// only the UUID is sent; or an old host given once (`--source`), whose address, login and
// password or key travel inside the start request and are never saved or shown.

#include <optional>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "cli/tree/files.hpp"
#include "core/result.hpp"
#include "json/record.hpp"
#include "model/files/file_import_request.hpp"
#include "platform/io.hpp"

namespace harbrix {

// Secrets read for a one-off source are at most this long, from a file, standard input or the
// hidden prompt alike.
inline constexpr std::uint64_t kOldHostSecretMaximum = 16384;

// A UUID is used as it is; a name is looked up among the company's connections (one list
// read), the first unrevoked one with exactly that name.
Result<json::Uuid> resolve_saved_connection(const ApiClient& client, std::string_view company, std::string_view value);

struct OneOffSource {
    api::StoreHostingFileImportRequestOneOff one_off;
    json::Nullable<std::string> source_path;
};

// The address parsed, then the key file or the password (from a file, standard input or, in
// a terminal, the hidden prompt). The password or key is in `one_off.credential` only.
Result<OneOffSource> build_one_off_source(platform::Context& context, const cli::files::ImportStartArgs& args);

}  // namespace harbrix
