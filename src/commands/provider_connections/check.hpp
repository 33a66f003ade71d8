#pragma once
// Following a check of a connection to an old host. The check runs on the platform and is read
// every 2 seconds until it finishes, under one deadline that covers the pauses and the requests;
// running out of time stops only the watching, never the check itself.

#include <cstdint>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/connections/provider_check.hpp"
#include "platform/io.hpp"

namespace harbrix {

// The first record of `check` that is finished (`check` itself when it already is), reading it
// again by its uuid. Writes nothing.
Result<api::HostingProviderCheckData> read_provider_connection_check(platform::Context& context,
                                                                     const ApiClient& client,
                                                                     std::string_view company,
                                                                     const api::HostingProviderCheckData& check,
                                                                     std::uint64_t limit_seconds);

// How long the guided setup follows each check it starts.
inline constexpr std::uint64_t kSetupCheckLimitSeconds = 240;

// Starts a check of `connection` from `environment`, announces it on standard error, follows it
// to its end within kSetupCheckLimitSeconds, then writes its stage lines on standard error. A
// refused start writes the connection's recovery paragraph on standard error first.
Result<api::HostingProviderCheckData> start_provider_connection_check(platform::Context& context,
                                                                      const ApiClient& client,
                                                                      std::string_view company,
                                                                      std::string_view connection,
                                                                      const json::Uuid& environment);

}  // namespace harbrix
