#pragma once
// An API client aimed at a fake API, for in-process tests of operations and of the frame.

#include <optional>
#include <string>
#include <utility>

#include "api/client/api_client.hpp"
#include "support/fake_api.hpp"

namespace harbrix::testing {

inline ApiClient client_for(const FakeApi& api, std::optional<std::string> token = "tok") {
    ApiClient client = default_api_client(*build_http_client());
    client.base_url = api.api_url();
    client.token = std::move(token);
    return client;
}

}  // namespace harbrix::testing
