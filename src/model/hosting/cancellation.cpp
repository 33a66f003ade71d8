/*
 * Builds the typed cancellation request from assembled JSON; callers must check the Result before
 * using it.
 */
#include "model/hosting/cancellation.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<CreateHostingCancellationRequest> convert_value_to_create_hosting_cancellation_request(
    json::Json value) {
    return json::convert_json_value<CreateHostingCancellationRequest>(value);
}

}  // namespace harbrix::api
