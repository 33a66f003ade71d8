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

json::Json write_registrar_status_data_json(const RegistrarStatusData& status) {
    return json::to_json_value(status);
}

json::Json write_registrar_operation_data_json(const RegistrarOperationData& operation) {
    return json::to_json_value(operation);
}

json::Json write_registrar_contact_data_json(const RegistrarContactData& contact) {
    return json::to_json_value(contact);
}

json::Json write_registrar_quote_data_json(const RegistrarQuoteData& quote) {
    return json::to_json_value(quote);
}

json::Json write_registrar_setup_intent_data_json(const RegistrarSetupIntentData& intent) {
    return json::to_json_value(intent);
}

json::Json write_registrar_request_history_data_json(const RegistrarRequestHistoryData& history) {
    return json::to_json_value(history);
}

}  // namespace harbrix::api
