#pragma once
// How a connection to an old host and a check of one are shown: their text, the
// one-line summary of a list, and the short texts that tell the user what to do next when a
// check fails or a wait is cut short. Multi-line texts carry no final line feed; the answer
// printer adds it. The database password a check found is in the JSON only, never in a text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.hpp"
#include "json/record.hpp"
#include "model/connections/provider_check.hpp"
#include "model/connections/provider_connection.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

// Finished, and either a failure reason or a stage that did not pass.
bool provider_check_failed(const api::HostingProviderCheckData& check);

// "  pass  address-found" or "  FAIL  signed-in", one per stage, in order.
std::vector<std::string> render_check_stage_lines(const std::vector<api::HostingProviderCheckStageData>& stages);
Text render_provider_connection_check(const api::HostingProviderCheckData& check);

Text render_provider_connection_line(const api::HostingProviderConnectionData& connection);
Text render_provider_connection(const api::HostingProviderConnectionData& connection);

// "Check {} failed." (exit 1) for a failed check, nothing otherwise.
std::optional<CommandFailure> make_failed_check_failure(const api::HostingProviderCheckData& check);

// The connection named, where to read the check's progress (when a check is given), and the
// commands that check it again or revoke and remove it.
std::string describe_connection_recovery(std::string_view connection, std::optional<std::string_view> check);
std::string describe_gentle_retry(std::string_view connection);
// The Gentle line on standard error when the check failed because the host limits connections.
void print_gentle_retry_hint(platform::Context& context, const api::HostingProviderCheckData& check);

// What to repair for a failed check; no reason reads as "unknown".
std::string_view describe_check_failure_repair(std::optional<api::ProviderFailureReason> reason,
                                               api::ProviderCredentialType credential_type);

// Every setting of the connection restated, without `credential` so that the stored login stays.
api::UpdateHostingProviderConnectionRequest restate_provider_connection_request(
    const api::HostingProviderConnectionData& connection);

}  // namespace harbrix
