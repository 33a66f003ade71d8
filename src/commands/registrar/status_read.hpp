#pragma once
// The registrar's view of one name, read by `registrar status` and, before they describe
// themselves, by the registrar writes on one name.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/domains/registrar.hpp"

namespace harbrix {

// The failure names the domain as typed: "the registrar status for {domain}".
Result<api::RegistrarStatusData> read_registrar_status(const ApiClient& client, std::string_view company,
                                                       std::string_view domain);

}  // namespace harbrix
