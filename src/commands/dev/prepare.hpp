#pragma once
// Making a dev copy: the site's files pulled with the copy engine, a fresh export of its
// database waited for, downloaded and checked, a local wp-config.php and compose.yaml with new
// secrets, and the manifest last. A preparation that does not end with a manifest removes the
// folder it made; the export it asked for stays on the platform.

#include <cstdint>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "cli/tree/dev.hpp"
#include "commands/dev/outcome.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/databases/exports.hpp"
#include "platform/io.hpp"

namespace harbrix {

struct DevPrepareRequest {
    std::string folder;       // absolute
    std::string environment;
    std::string database;
    std::string from;         // normalised, without "env:"
    std::optional<std::string> seed_folder;
    cli::DevSignIn sign_in;
};

Result<DevPrepareResult> run_dev_command(platform::Context& context, const GlobalOptions& globals,
                                         const DevPrepareRequest& request);

// A port on the loopback address that nothing listens on now, for the copy's web and mail.
Result<std::uint16_t> find_free_local_port();

}  // namespace harbrix
