/*
 * Reads a check's JSON body into its record, reporting the outcome through the Result.
 */
#include "model/connections/provider_check.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingProviderCheckData> parse_hosting_provider_check_data(std::string_view body) {
    return json::parse_json_body<HostingProviderCheckData>(body);
}

}  // namespace harbrix::api
