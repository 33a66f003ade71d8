#pragma once
// The private request document of `add`, `update` and `rotate`: read from a private file or
// standard input (at most 65536 bytes), parsed as the API's contract, with the limit options laid
// over it. The document can hold the old host's password or private key; the buffers that held
// it are wiped once the request is sent.

#include "cli/tree/provider_connections.hpp"
#include "core/result.hpp"
#include "model/connections/provider_connection.hpp"
#include "platform/io.hpp"
#include "tui/wizard/limits.hpp"

namespace harbrix {

inline constexpr std::uint64_t kProviderRequestMaximum = 65536;

Result<api::StoreHostingProviderConnectionRequest> read_private_store_request(
    platform::Context& context, const cli::ProviderRequestArgs& source);
Result<api::UpdateHostingProviderConnectionRequest> read_private_update_request(
    platform::Context& context, const cli::ProviderRequestArgs& source);
Result<api::RotateHostingProviderConnectionRequest> read_private_rotate_request(
    platform::Context& context, const cli::ProviderRequestArgs& source);

// Each limit the options set replaces the request's member; off becomes null. Members the
// options leave unsaid keep the request's value.
void apply_old_host_limits(api::StoreHostingProviderConnectionRequest& request, const tui::OldHostLimits& limits);

// Overwrites the credential's bytes before they are released.
void wipe_provider_request(api::StoreHostingProviderConnectionRequest& request);
void wipe_rotate_request(api::RotateHostingProviderConnectionRequest& request);

}  // namespace harbrix
