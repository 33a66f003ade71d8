/*
 * Turns the wizard's answers into the store request for one connection kind. The kind and sign-in
 * method are checked against each other first, then the plain members and limits are copied, and
 * the credential is filled in last, which for a private key means finding and reading its file.
 * Problems come back as a ConnectionRequestError, whose kind tells make_key_file_repair whether
 * reopening the key path can help. The answers are only read, so the same ones can serve for
 * several kinds in turn.
 */
#include "commands/provider_connections/setup_request.hpp"

#include <filesystem>
#include <utility>

#include "cli/inputs.hpp"
#include "commands/provider_connections/setup_attempts.hpp"

namespace harbrix {
namespace provider_connections_setup_request {
namespace {

using Request = api::StoreHostingProviderConnectionRequest;

ConnectionRequestError key_file_error(const FailureMessage& message) {
    return {ConnectionRequestError::Kind::KeyFile, make_unusable_failure(message)};
}

// Used only when the answers hold no port. WebDAV and S3 share the default case, 443, the HTTPS
// port.
std::uint16_t default_port(std::uint8_t kind) {
    switch (kind) {
        case tui::kOldHostKindSftp:
            return 22;
        case tui::kOldHostKindFtps:
        case tui::kOldHostKindFtp:
            return 21;
        default:
            return 443;
    }
}

// An unlisted number becomes sftp here, so a new kind needs its own case before it can be sent as
// itself.
api::ProviderConnectionKind connection_kind(std::uint8_t kind) {
    switch (kind) {
        case tui::kOldHostKindFtps:
            return api::ProviderConnectionKind::ftps;
        case tui::kOldHostKindFtp:
            return api::ProviderConnectionKind::ftp;
        case tui::kOldHostKindWebdav:
            return api::ProviderConnectionKind::webdav;
        case tui::kOldHostKindS3:
            return api::ProviderConnectionKind::s3;
        default:
            return api::ProviderConnectionKind::sftp;
    }
}

api::ProviderCredentialType credential_type(tui::CredentialKind kind) {
    switch (kind) {
        case tui::CredentialKind::PrivateKey:
            return api::ProviderCredentialType::private_key;
        case tui::CredentialKind::GeneratedKey:
            return api::ProviderCredentialType::generated_key;
        case tui::CredentialKind::Password:
            break;
    }
    return api::ProviderCredentialType::password;
}

// Keeps three states apart: NotSet gives an absent member, None an explicit null, and Value the
// number or text. The difference matters for an update, where update_retained_draft_request fills
// absent members from the draft but leaves null alone.
template <typename T, typename Wire>
json::Tristate<Wire> limit_member(const tui::LimitSetting<T>& setting) {
    using State = typename tui::LimitSetting<T>::State;
    switch (setting.state) {
        case State::NotSet:
            return {};
        case State::None:
            return json::Tristate<Wire>::null();
        case State::Value:
            return json::Tristate<Wire>(Wire(setting.value));
    }
    return {};
}

}  // namespace
}  // namespace provider_connections_setup_request

std::optional<std::string> resolve_key_file_path(std::string_view typed, const platform::Environment& env,
                                                 const std::optional<std::string>& account_home) {
    // Only a leading "~/" is expanded. With HOME=/home/sam, "~/.ssh/id_key" becomes
    // "/home/sam/.ssh/id_key", while "~" alone or "~sam/id_key" is returned unchanged.
    if (!typed.starts_with("~/")) return std::string(typed);
    std::optional<std::string> home = env.get("HOME");
    if (!home || home->empty()) home = account_home;
    if (!home || home->empty()) return std::nullopt;
    return (std::filesystem::path(*home) / std::string(typed.substr(2))).string();
}

ConnectionRequest build_connection_request(platform::Context& context, const tui::AddressLoginAnswers& answers,
                                           std::uint8_t kind, const std::optional<std::string>& account_home) {
    using namespace provider_connections_setup_request;
    // Refused before any file is read: the key would be of no use over this kind.
    if (kind != tui::kOldHostKindSftp && answers.credential_kind != tui::CredentialKind::Password) {
        return ConnectionRequestError{
            ConnectionRequestError::Kind::NeedsSftp,
            make_unusable_failure("SSH keys require SFTP / SSH. Choose that connection type and use the SSH server "
                                  "address and port from your old host's SSH Access settings.")};
    }
    Request request;
    request.kind = connection_kind(kind);
    request.host = tui::display_old_host(answers.host);
    // A new connection is named after its host. On an update this name is replaced by the draft's
    // own, so editing the host does not rename the draft.
    request.name = request.host;
    request.port = answers.port.value_or(default_port(kind));
    request.username = answers.username;
    // Key logins over other kinds were refused above, so the password branch agrees with the
    // answers for every kind that gets this far.
    request.credentialType =
        kind == tui::kOldHostKindSftp ? credential_type(answers.credential_kind) : api::ProviderCredentialType::password;
    request.retention = api::CredentialMode::saved;
    if (answers.start_path) request.startPath = *answers.start_path;
    // Left unset when the user chose nothing, which lets an update keep the draft's number.
    if (answers.limits.connections) request.connections = *answers.limits.connections;
    if (answers.limits.hostImports) request.hostImports = *answers.limits.hostImports;
    request.requestsPerSecond = limit_member<std::uint32_t, std::int64_t>(answers.limits.requestsPerSecond);
    request.retryWaitSeconds = limit_member<std::uint32_t, std::int64_t>(answers.limits.retryWaitSeconds);
    request.speedLimit = limit_member<std::string, std::string>(answers.limits.speedLimit);

    switch (request.credentialType) {
        case api::ProviderCredentialType::password:
            // This is a second copy of the password. The answers keep theirs for the next kind,
            // and the one in the request has to be wiped separately after sending.
            request.credential = std::string(answers.password.view());
            break;
        // No credential is sent for a generated key; setup later takes the public key from the
        // draft in the platform's answer.
        case api::ProviderCredentialType::generated_key:
            break;
        case api::ProviderCredentialType::private_key: {
            if (!answers.key_path || answers.key_path->empty()) {
                return key_file_error(
                    "Choose the private key file saved when your SSH key was created, or choose Generate a key if you "
                    "do not have one.");
            }
            std::optional<std::string> path = resolve_key_file_path(*answers.key_path, context.env, account_home);
            if (!path) {
                return key_file_error(
                    "The home folder could not be found. Paste the full private-key file path from your file manager "
                    "instead of using ~/ .");
            }
            // The limit is passed along with the path, so a wrongly chosen large file is not meant
            // to be taken as a key. A failure here counts as KeyFile, which lets the wizard reopen
            // the path.
            auto key = cli::read_secret_input(context, "private-key", std::filesystem::path(*path), false,
                                              kPrivateKeyFileMaximum);
            if (!key) return ConnectionRequestError{ConnectionRequestError::Kind::KeyFile, std::move(key).failure()};
            request.credential = std::move(*key);
            break;
        }
    }
    return request;
}

std::variant<KeyFileRepair, CommandFailure> make_key_file_repair(const ConnectionRequestError& error) {
    if (error.kind == ConnectionRequestError::Kind::NeedsSftp) return error.failure;
    const std::string_view hint =
        "Choose the private key file, without .pub, or choose Generate a key. Check its file permissions and try "
        "again.";
    // The message is the text for the repair screen; the failure says the same and is what the run
    // ends with if the user declines to edit.
    return KeyFileRepair{error.failure.message + " " + std::string(hint), append_repair_hint(error.failure, hint),
                         tui::kKeyPathField};
}

}  // namespace harbrix
