#pragma once
// The read of one stored registry connection, shared by `show` and by `update`, which sends
// the whole definition back.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/connections/registry_connection.hpp"

namespace harbrix {

// The stored connection, its failures phrased "registry connection {connection}".
Result<api::HostingRegistryConnectionData> read_registry_connection(const ApiClient& client, std::string_view company,
                                                                    std::string_view connection);

}  // namespace harbrix
