/*
 * Turns assembled JSON values into typed registrar requests; the struct named as template argument
 * decides which members and types are expected, and failure returns as a `Result`.
 */
#include "model/domains/registrar.hpp"

#include "model/domains/read_options.hpp"
#include "json/read_record.hpp"

namespace harbrix::api {

Result<RegistrarOperationRequest> convert_value_to_registrar_operation_request(const json::Json& value) {
    return json::convert_json_value<RegistrarOperationRequest>(value);
}

Result<RegistrarContactRequest> convert_value_to_registrar_contact_request(const json::Json& value) {
    return json::convert_json_value<RegistrarContactRequest>(value);
}

}  // namespace harbrix::api
