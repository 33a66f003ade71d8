/*
 * Builds the typed bodies for recording and promoting seed versions; the contract is parsed from
 * file text, the others converted from JSON values.
 */
#include "model/hosting/seeds.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

// Takes raw text, so malformed JSON fails here; the two conversions below start from a value
// already parsed.
Result<StoreHostingSeedVersionRequestContentContract>
parse_store_hosting_seed_version_request_content_contract(std::string_view file) {
    return json::parse_json_body<StoreHostingSeedVersionRequestContentContract>(file);
}

Result<StoreHostingSeedVersionRequest> convert_value_to_store_hosting_seed_version_request(
    const json::Json& value) {
    return json::convert_json_value<StoreHostingSeedVersionRequest>(value);
}

Result<PromoteHostingSeedVersionRequest> convert_value_to_promote_hosting_seed_version_request(
    const json::Json& value) {
    return json::convert_json_value<PromoteHostingSeedVersionRequest>(value);
}

}  // namespace harbrix::api
