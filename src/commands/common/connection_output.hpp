#pragma once
// The text blocks of the company's connections to the outside world: a secret-manager
// connection with its mappings, and a container-registry connection. Each is a few lines that
// begin with two spaces, with no final line feed: the answer printer adds it. Stored values are
// shown as the platform holds them; nothing is reformatted.

#include <string>
#include <vector>

#include "model/connections/registry_connection.hpp"
#include "model/hosting/external_secrets.hpp"
#include "output/text.hpp"

namespace harbrix {

// "  NAME <- PATH/KEY  resolved" (or "not resolved yet"), one line per mapping, in order.
std::vector<Text> render_secret_reference_lines(
    const std::vector<api::HostingExternalSecretReferenceData>& references);

// The connection's identity and state, where the manager is, whether an identity is stored
// (and the last error of a refresh), then its mappings or "  nothing mapped yet".
Text render_secret_connection(const api::HostingExternalSecretConnectionData& connection);

// Three lines (what it is and its state; where and for whom, with the credential's version;
// what it was last proved to read), and one more each for a revocation, an expiry and a last
// failure.
Text render_registry_connection(const api::HostingRegistryConnectionData& connection);

}  // namespace harbrix
