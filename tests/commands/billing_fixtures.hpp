#pragma once
// What the billing command tests share: the billing paths of a company and of the operator, the usage line, the
// command line of an operator command, which names no company, the check of a JSON body, and a
// request file written into a temporary folder.

#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {

inline const std::string kBilling = "/api/v1/c/acme/billing";
inline const std::string kOperatorBilling = "/api/v1/platform/billing";
inline const std::string kOperatorCompanyBilling = "/api/v1/platform/companies/acme/billing";
inline const std::string kBillingUsage = "\n\nharbrix billing <subcommand> [flags]\n";

inline std::vector<std::string> platform_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail);
    return all;
}

inline bool json_body_with_type(const RecordedRequest& request) {
    return request.header("content-type") == std::optional<std::string>("application/json");
}

inline std::string write_request_file(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.str() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace harbrix::testing
