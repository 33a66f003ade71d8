#include "model/domains/registrar.hpp"

#include "model/domains/read_options.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<RegistrarOperationRequest> convert_value_to_registrar_operation_request(const json::Json& value) {
    return json::convert_json_value<RegistrarOperationRequest>(value);
}

Result<RegistrarContactRequest> convert_value_to_registrar_contact_request(const json::Json& value) {
    return json::convert_json_value<RegistrarContactRequest>(value);
}

std::string write_registrar_operation_request_json(const RegistrarOperationRequest& request) {
    return json::write_request_json(request);
}

std::string write_registrar_contact_request_json(const RegistrarContactRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
