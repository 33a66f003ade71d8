#include "commands/common/connection_output.hpp"

#include <fmt/format.h>

#include "output/terminal_text.hpp"

namespace harbrix {

std::vector<std::string> render_secret_reference_lines(
    const std::vector<api::HostingExternalSecretReferenceData>& references) {
    std::vector<std::string> lines;
    lines.reserve(references.size());
    for (const auto& reference : references) {
        lines.push_back(fmt::format("  {} <- {}/{}  {}", reference.name, reference.remotePath, reference.remoteKey,
                                    reference.resolved ? "resolved" : "not resolved yet"));
    }
    return lines;
}

std::string render_secret_connection(const api::HostingExternalSecretConnectionData& connection) {
    std::string text = fmt::format("  {}  {}  {}{}", inline_value(connection.uuid), inline_value(connection.provider),
                                   inline_value(connection.status.status), connection.revoked ? "  REVOKED" : "");
    text += fmt::format("\n  {}  project {}  env {}", inline_value(connection.endpoint),
                        inline_value(connection.projectId), inline_value(connection.environment));
    text += connection.identityConfigured ? "\n  identity stored" : "\n  identity NOT stored - no value will be served";
    if (connection.status.lastError) text += fmt::format("\n  last error: {}", *connection.status.lastError);
    if (connection.references.empty()) return text + "\n  nothing mapped yet";
    for (const auto& line : render_secret_reference_lines(connection.references)) text += "\n" + line;
    return text;
}

std::string render_registry_connection(const api::HostingRegistryConnectionData& connection) {
    const std::string revoked =
        connection.revokedAt ? fmt::format("\n  REVOKED {}", inline_value(*connection.revokedAt)) : std::string();
    const std::string credential = connection.hasCredential
                                       ? fmt::format("credential v{}", connection.credentialVersion)
                                       : std::string("no credential stored");
    const std::string expiry =
        connection.expiresAt ? fmt::format("\n  expires {}", inline_value(*connection.expiresAt)) : std::string();
    const std::string verified =
        connection.lastVerifiedRepository
            ? fmt::format("verified {}:{} at {}", inline_value(*connection.lastVerifiedRepository),
                          inline_value(connection.lastVerifiedReference.value_or("?")),
                          inline_value(connection.lastVerifiedAt.value_or("an unknown time")))
            : std::string("never verified");
    const std::string failure =
        connection.lastFailureCode ? fmt::format("\n  last failure: {}", *connection.lastFailureCode) : std::string();
    return fmt::format("  {}  {}  {}  {}{}\n  {}  scope {}  user {}  {}{}\n  {}{}", inline_value(connection.uuid),
                       inline_value(connection.name), inline_value(connection.provider),
                       inline_value(connection.status), revoked, inline_value(connection.host),
                       inline_value(connection.repositoryScope), inline_value(connection.username), credential, expiry,
                       verified, failure);
}

}  // namespace harbrix
