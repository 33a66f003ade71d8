#include "commands/files_import/old_host.hpp"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <variant>

#include "api/client/frame.hpp"
#include "api/operations/provider_connections.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "commands/files_import/import_inputs.hpp"
#include "commands/provider_connections/request.hpp"
#include "core/secret_text.hpp"
#include "core/utf8.hpp"
#include "platform/terminal.hpp"
#include "tui/ask/hidden_prompt.hpp"
#include "tui/wizard/address.hpp"

namespace harbrix {
namespace files_import_old_host {
namespace {

// The default port of each kind the address names, by the address parser's kind number.
constexpr std::array<std::int64_t, 5> kDefaultPorts = {22, 21, 21, 443, 443};
constexpr std::array<api::ProviderConnectionKind, 5> kKinds = {
    api::ProviderConnectionKind::sftp, api::ProviderConnectionKind::ftps, api::ProviderConnectionKind::ftp,
    api::ProviderConnectionKind::webdav, api::ProviderConnectionKind::s3};

// The credential in a fresh buffer, the source it was read into wiped.
std::string take_secret(std::string& read) {
    std::string secret = copy_secret_text(read);
    wipe_secret_text(read);
    return secret;
}

Result<std::string> read_password(platform::Context& context, const cli::SignInArgs& sign_in) {
    if (sign_in.password_stdin || sign_in.password_file) {
        return cli::read_secret_input(context, "password", sign_in.password_file, sign_in.password_stdin,
                                      kOldHostSecretMaximum);
    }
    if (!sign_in.no_input && context.in.is_terminal() && context.err.is_terminal()) {
        // The prompt owns its line on the terminal behind standard error: it shows the label
        // again when the process comes back from a stop.
        const platform::TerminalPorts ports{context.in.descriptor().value_or(-1),
                                            context.err.descriptor().value_or(-1)};
        // The prompt holds a typed password to the limit a password from a file has.
        static_assert(tui::kPasswordMaximum == kOldHostSecretMaximum);
        return tui::read_hidden_password("Password for the old host (hidden): ", ports);
    }
    return make_unusable_failure(
        "The old host's password is missing: pass --password-stdin or --password-file <path>, or --key-file or "
        "--generate-key for SFTP; it is never taken from an argument.");
}

}  // namespace
}  // namespace files_import_old_host

Result<json::Uuid> resolve_saved_connection(const ApiClient& client, std::string_view company,
                                            std::string_view value) {
    const std::string_view name = utf8::trim_white_space(value);
    if (auto uuid = json::Uuid::parse(name)) return *uuid;
    auto connections = client::call<operations::HostingProviderConnectionsIndex>(client, {company});
    if (!connections) return render_api_error(connections.error(), "the provider connections");
    for (const api::HostingProviderConnectionData& connection : *connections) {
        // Names are compared byte for byte; a revoked connection keeps its name but cannot be
        // copied from.
        if (connection.name && *connection.name == name && !connection.revokedAt) {
            return parse_uuid_value_named(connection.uuid, "the connection");
        }
    }
    return make_unusable_failure(failure_format(
        "No saved provider connection is named \"{}\". `harbrix provider-connections list` shows them.", name));
}

Result<OneOffSource> build_one_off_source(platform::Context& context, const cli::files::ImportStartArgs& args) {
    using namespace files_import_old_host;
    const cli::SignInArgs& sign_in = args.sign_in;
    if (sign_in.generate_key) {
        return make_unusable_failure(
            "A one-off import cannot use --generate-key: the key would have to be added on the old host first. Save "
            "the connection with `provider-connections add --generate-key` instead.");
    }
    const tui::OldHostAddressParse parsed =
        tui::parse_old_host_address(utf8::trim_white_space(args.source.value_or(std::string())));
    if (const auto* error = std::get_if<tui::OldHostAddressError>(&parsed)) {
        return make_unusable_failure(failure_format("--source: {}.", tui::describe_old_host_address_error(*error)));
    }
    const auto& address = std::get<tui::ParsedOldHostAddress>(parsed);
    if (address.kind >= kKinds.size() || !address.user) {
        return make_unusable_failure("--source must name the protocol, the login and the host: sftp://user@host/path.");
    }
    const api::ProviderConnectionKind kind = kKinds.at(address.kind);

    OneOffSource source;
    api::StoreHostingFileImportRequestOneOff& one_off = source.one_off;
    if (sign_in.key_file) {
        if (kind != api::ProviderConnectionKind::sftp) {
            return make_unusable_failure(
                "A key signs in over SFTP only; the other kinds take a password (for S3, the secret key).");
        }
        HARBRIX_TRY(std::string key,
                    cli::read_secret_input(context, "key", sign_in.key_file, false, kOldHostSecretMaximum));
        one_off.credential = take_secret(key);
        one_off.credentialType = api::ProviderCredentialType::private_key;
    } else {
        HARBRIX_TRY(std::string password, read_password(context, sign_in));
        one_off.credential = take_secret(password);
        one_off.credentialType = api::ProviderCredentialType::password;
    }
    one_off.host = tui::display_old_host(address.host);
    one_off.kind = kind;
    one_off.port = address.port ? static_cast<std::int64_t>(*address.port) : kDefaultPorts.at(address.kind);
    one_off.username = *address.user;
    // S3 names its bucket folder as the connection's start; the other kinds copy from the
    // folder as a source path.
    if (kind == api::ProviderConnectionKind::s3) {
        one_off.startPath = address.path;
    } else if (address.path) {
        source.source_path = *address.path;
    }
    return source;
}

}  // namespace harbrix
