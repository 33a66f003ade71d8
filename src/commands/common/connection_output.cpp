/*
 * Turns connection records already read into display text, sending nothing and changing nothing.
 * The mapping lines are built once and joined into the secret connection's block, while the
 * registry block is assembled from fragments. In both, an optional part brings its own leading
 * line feed, so leaving it out leaves no blank line.
 */
#include "commands/common/connection_output.hpp"

#include <fmt/format.h>


namespace harbrix {

std::vector<Text> render_secret_reference_lines(
    const std::vector<api::HostingExternalSecretReferenceData>& references) {
    std::vector<Text> lines;
    lines.reserve(references.size());
    for (const auto& reference : references) {
        lines.push_back(text::format("  {} <- {}/{}  {}", reference.name, reference.remotePath, reference.remoteKey,
                                     reference.resolved ? "resolved" : "not resolved yet"));
    }
    return lines;
}

Text render_secret_connection(const api::HostingExternalSecretConnectionData& connection) {
    Text text = text::format("  {}  {}  {}{}", connection.uuid, connection.provider, connection.status.status,
                             connection.revoked ? "  REVOKED" : "");
    text += text::format("\n  {}  project {}  env {}", connection.endpoint, connection.projectId,
                         connection.environment);
    text += connection.identityConfigured ? Text("\n  identity stored")
                                          : Text("\n  identity NOT stored - no value will be served");
    // The error is shown whatever the status word says, and it comes before the mappings, so the
    // early return below can't hide it.
    if (connection.status.lastError) text += text::format("\n  last error: {}", *connection.status.lastError);
    if (connection.references.empty()) return text + "\n  nothing mapped yet";
    // Each mapping line already has its two-space indent, so only the line feed is added here.
    for (const Text& line : render_secret_reference_lines(connection.references)) text += text::format("\n{}", line);
    return text;
}

Text render_registry_connection(const api::HostingRegistryConnectionData& connection) {
    // An absent date gives an empty fragment, which adds nothing to the final format.
    const Text revoked = connection.revokedAt ? text::format("\n  REVOKED {}", *connection.revokedAt) : Text();
    const Text credential = connection.hasCredential ? text::format("credential v{}", connection.credentialVersion)
                                                     : Text("no credential stored");
    const Text expiry = connection.expiresAt ? text::format("\n  expires {}", *connection.expiresAt) : Text();
    // The repository alone decides this wording: without it, a stored reference or time is not
    // shown. With repository "app" and neither of the others, the line reads "verified app:? at an
    // unknown time".
    const Text verified =
        connection.lastVerifiedRepository
            ? text::format("verified {}:{} at {}", *connection.lastVerifiedRepository,
                          connection.lastVerifiedReference.value_or("?"),
                          connection.lastVerifiedAt.value_or("an unknown time"))
            : Text("never verified");
    const Text failure =
        connection.lastFailureCode ? text::format("\n  last failure: {}", *connection.lastFailureCode) : Text();
    // The fragments must stay in their slots: revocation closes the first line, expiry the second
    // and the failure the third. With all three present the block has six lines, with none it has
    // three.
    return text::format("  {}  {}  {}  {}{}\n  {}  scope {}  user {}  {}{}\n  {}{}", connection.uuid,
                       connection.name, connection.provider,
                       connection.status, revoked, connection.host,
                       connection.repositoryScope, connection.username, credential, expiry,
                       verified, failure);
}

}  // namespace harbrix
