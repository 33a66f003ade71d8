#pragma once
// The checks of what a user gives `registry-connections`, each the value in its checked form
// or an Unusable failure that names the option and the rule. The credential comes only from
// standard input or HARBRIX_REGISTRY_CREDENTIAL: a secret on argv would land in shell history
// and process listings. No message ever quotes it.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/registry_connection_requests.hpp"
#include "platform/io.hpp"

namespace harbrix {

inline constexpr std::string_view kRegistryCredentialVariable = "HARBRIX_REGISTRY_CREDENTIAL";
inline constexpr std::uint64_t kRegistryCredentialMaximum = 4096;

// HARBRIX_REGISTRY_CREDENTIAL less one final line end; empty when unset or not UTF-8.
std::string read_registry_credential_variable(const platform::Context& context);

// The credential from standard input (`credential_stdin`) or from the variable, one way only.
Result<std::string> read_registry_credential(platform::Context& context, bool credential_stdin);

// Nothing for an absent or blank text; otherwise the RFC 3339 instant with its offset, or
// "--expires-at must be an ISO 8601 instant such as ... (got "{}")." naming the trimmed text.
Result<std::optional<json::DateTime>> parse_expires_at_option(const std::optional<std::string>& text);

// "{action} needs --confirm-auth-relationship: ..." unless the flag is set.
Status require_auth_relationship_confirmation(bool confirmed, std::string_view action);

// The provider whose word equals the trimmed, lower-cased text, or the failure listing the
// eight words.
Result<api::RegistryProvider> parse_registry_provider_option(std::string_view text);

// The trimmed text, or "{label} is required." when it is absent or blank.
Result<std::string> require_option_value(const std::optional<std::string>& text, std::string_view label);

std::string_view registry_provider_word(api::RegistryProvider provider);

}  // namespace harbrix
