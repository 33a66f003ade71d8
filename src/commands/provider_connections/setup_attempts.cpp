/*
 * Decides what the guided setup does between attempts, without sending a request itself. The
 * wizard's candidate kinds are first filtered by sign-in method and FTP consent. When a request is
 * refused, the refused member is mapped to a wizard field, and that field to a hint that is added
 * to the failure. When a check fails, its reason becomes a plain refusal, an offer of gentler
 * limits or a repair of one field. A draft kept from an earlier attempt is merged with the next
 * request so that it can be updated. The functions share no state and work only on their
 * arguments.
 */
#include "commands/provider_connections/setup_attempts.hpp"

#include <fmt/format.h>

#include <utility>

#include "commands/provider_connections/output.hpp"
#include "tui/wizard/connection.hpp"

namespace harbrix {
namespace provider_connections_setup_attempts {
namespace {

using Reason = api::ProviderFailureReason;

// The repair hints tell passwords from keys; a generated key is repaired as a private key.
api::ProviderCredentialType repair_credential_type(tui::CredentialKind credential) {
    return credential == tui::CredentialKind::Password ? api::ProviderCredentialType::password
                                                       : api::ProviderCredentialType::private_key;
}

}  // namespace
}  // namespace provider_connections_setup_attempts

// A number without a case reads as "S3", so a new kind needs its own case here or the progress
// lines will name it wrongly.
std::string_view setup_protocol_word(std::uint8_t kind) {
    switch (kind) {
        case tui::kOldHostKindSftp:
            return "Sftp";
        case tui::kOldHostKindFtps:
            return "Ftps";
        case tui::kOldHostKindFtp:
            return "Ftp";
        case tui::kOldHostKindWebdav:
            return "Webdav";
        default:
            return "S3";
    }
}

// The result keeps the order of the candidates, which is the order they are tried in. For
// candidates SFTP, FTPS, FTP, a password without FTP consent leaves SFTP and FTPS, and a key
// leaves SFTP alone.
Result<std::vector<std::uint8_t>> usable_candidate_kinds(const tui::AddressLoginAnswers& answers) {
    const bool password = answers.credential_kind == tui::CredentialKind::Password;
    std::vector<std::uint8_t> usable;
    for (std::uint8_t kind : answers.candidate_kinds) {
        bool allowed = kind == tui::kOldHostKindSftp ||
                       (kind == tui::kOldHostKindFtp ? password && answers.allow_ftp != 0 : password);
        if (allowed) usable.push_back(kind);
    }
    if (!usable.empty()) return usable;
    if (!password) {
        return make_refused_failure(
            "SSH keys require SFTP / SSH. Choose that type and use the server address and SSH port from your old "
            "host's SSH Access settings.");
    }
    // With a password every kind but FTP passes the filter, so candidates that were all dropped
    // were FTP without consent. That is why this message speaks only of FTP.
    return make_refused_failure(
        "FTP was not attempted: it sends your password and files without encryption. Explicitly allow unencrypted "
        "FTP in setup, or choose SFTP/FTPS.");
}

// A refused "credential" depends on the sign-in method: a password or key path can be edited, but
// a generated key was never typed, so the user is sent back to the method itself.
std::optional<tui::AddressLoginField> repair_field_for_rejected_member(std::string_view member, tui::CredentialKind credential) {
    if (member == "credential") {
        switch (credential) {
            case tui::CredentialKind::Password:
                return tui::kPasswordField;
            case tui::CredentialKind::PrivateKey:
                return tui::kKeyPathField;
            case tui::CredentialKind::GeneratedKey:
                return tui::kSignInMethodField;
        }
    }
    if (member == "credentialType") return tui::kSignInMethodField;
    if (member == "host" || member == "port" || member == "startPath") return tui::kAddressField;
    if (member == "username") return tui::kUsernameField;
    if (member == "kind") return tui::kConnectionTypeField;
    // A member without a wizard field, such as "retention", gives nothing; a caller then has no
    // field to reopen and must treat the failure as final.
    return std::nullopt;
}

std::optional<tui::AddressLoginField> first_repair_field(
    const std::map<std::string, std::vector<std::string>>& field_errors, tui::CredentialKind credential) {
    // The map iterates in byte order of its keys, and members without a field are skipped. Errors
    // on "connections", "port" and "username" therefore lead to the address field, through "port".
    for (const auto& [member, messages] : field_errors) {
        if (auto field = repair_field_for_rejected_member(member, credential)) return field;
    }
    return std::nullopt;
}

std::string_view repair_hint_for_field(std::uint8_t field, tui::CredentialKind credential) {
    switch (field) {
        case tui::kAddressField:
            return "Check the server address, port, and folder in your old host's connection settings, then edit "
                   "them here.";
        case tui::kUsernameField:
            return "Check the username in your old host's account settings, then edit it here.";
        case tui::kSignInMethodField:
            // A refused generated key also lands on this field, and there the useful advice is to
            // change the connection type or the method.
            if (credential == tui::CredentialKind::GeneratedKey) {
                return "SSH keys require SFTP. Choose SFTP or a different sign-in method, then try again.";
            }
            return "Choose the sign-in method offered by your old host, then try again.";
        case tui::kPasswordField:
            return "Check the password in your old host's account settings, then edit it here.";
        case tui::kKeyPathField:
            return "Choose the private key file, without .pub, or choose Generate a key. Check its file permissions "
                   "and try again.";
        case tui::kConnectionTypeField:
            return "Choose the connection type your old host supports, then try again.";
        default:
            return "Review the connection type and encryption choice, then try again.";
    }
}

std::string displayed_failure(const CommandFailure& failure) {
    if (!failure.request_id) return failure.message;
    return fmt::format("{}\nRequest {}", failure.message, *failure.request_id);
}

// The new failure is built from the text and the exit kind alone, so read status and field_errors
// from the old failure before calling this.
CommandFailure append_connection_recovery(const CommandFailure& failure, std::optional<std::string_view> recovery) {
    FailureMessage message = failure.typed_display();
    if (recovery) message += " " + FailureMessage::value(*recovery);
    return failure.exit_kind == ExitKind::Unusable ? make_unusable_failure(message) : make_refused_failure(message);
}

CommandFailure append_repair_hint(const CommandFailure& failure, std::string_view hint) {
    return append_connection_recovery(failure, hint);
}

api::UpdateHostingProviderConnectionRequest update_retained_draft_request(
    api::StoreHostingProviderConnectionRequest kind_request, const api::HostingProviderConnectionData& draft) {
    api::UpdateHostingProviderConnectionRequest request;
    // The update type derives from the store type, so this assignment fills all the inherited
    // members at once. It must come first, because the lines below replace some of them with the
    // draft's values.
    static_cast<api::StoreHostingProviderConnectionRequest&>(request) = std::move(kind_request);
    // The draft's own name and certificate host; one it lacks stays out of the body.
    request.name = draft.name ? json::Tristate<std::string>(*draft.name) : json::Tristate<std::string>();
    request.certificateHost =
        draft.certificateHost ? json::Tristate<std::string>(*draft.certificateHost) : json::Tristate<std::string>();
    request.retention = draft.retention;
    // Limits given in the answers win; only those left out are taken from the draft.
    if (!request.connections) request.connections = draft.connections;
    if (!request.hostImports) request.hostImports = draft.hostImports;
    // Absent and null differ here. An explicit null in the answers means no limit and is kept,
    // while an absent member takes the stored value, or null when the draft has none. With 5
    // stored, absent becomes 5 and null stays null.
    auto keep = [](json::Tristate<std::int64_t>& member, const std::optional<std::int64_t>& stored) {
        if (member.absent()) member = stored ? json::Tristate<std::int64_t>(*stored) : json::Tristate<std::int64_t>::null();
    };
    keep(request.requestsPerSecond, draft.requestsPerSecond);
    keep(request.retryWaitSeconds, draft.retryWaitSeconds);
    if (request.speedLimit.absent()) {
        request.speedLimit = draft.speedLimit ? json::Tristate<std::string>(*draft.speedLimit)
                                              : json::Tristate<std::string>::null();
    }
    return request;
}

FailedCheckOutcome classify_failed_check(const api::HostingProviderCheckData& check,
                                         const api::HostingProviderConnectionData& draft,
                                         tui::CredentialKind credential) {
    using namespace provider_connections_setup_attempts;
    // A check without a reason is handled as unknown, which falls to the default case and stays
    // Refused.
    const Reason reason = check.failureReason.value_or(Reason::unknown);
    FailedCheckOutcome outcome;
    outcome.hint = std::string(describe_check_failure_repair(reason, repair_credential_type(credential)));
    switch (reason) {
        // A draft with 1 connection and 2 requests a second stays Refused. One with 4 connections,
        // or with 1 connection and no request limit, gets the offer. This is what keeps a Gentle
        // retry that is limited again from being offered once more.
        case Reason::connection_limited:
            // Already at Gentle or below: offering Gentle again would change nothing.
            if (!(draft.connections <= 1 && draft.requestsPerSecond && *draft.requestsPerSecond <= 2)) {
                outcome.kind = FailedCheckOutcome::Kind::ConnectionLimited;
            }
            break;
        case Reason::host_unreachable:
        case Reason::certificate_invalid:
        case Reason::path_not_found:
        case Reason::private_address_refused:
            outcome.kind = FailedCheckOutcome::Kind::NeedsRepair;
            outcome.field = tui::kAddressField;
            break;
        case Reason::wrong_credentials:
            outcome.kind = FailedCheckOutcome::Kind::NeedsRepair;
            // A generated key cannot be retyped, so the username is the value left to correct for
            // that sign-in method.
            outcome.field = credential == tui::CredentialKind::Password     ? tui::kPasswordField
                            : credential == tui::CredentialKind::PrivateKey ? tui::kKeyPathField
                                                                            : tui::kUsernameField;
            break;
        default:
            break;
    }
    return outcome;
}

}  // namespace harbrix
