#include "model/domains/registrar.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<RegistrarStatusData> parse_registrar_status_data(std::string_view body) {
    return json::parse_json_body<RegistrarStatusData>(body);
}

Result<RegistrarOperationData> parse_registrar_operation_data(std::string_view body) {
    return json::parse_json_body<RegistrarOperationData>(body);
}

Result<RegistrarContactData> parse_registrar_contact_data(std::string_view body) {
    return json::parse_json_body<RegistrarContactData>(body);
}

Result<RegistrarContactPageData> parse_registrar_contact_page_data(std::string_view body) {
    return json::parse_json_body<RegistrarContactPageData>(body);
}

Result<RegistrarQuoteData> parse_registrar_quote_data(std::string_view body) {
    return json::parse_json_body<RegistrarQuoteData>(body);
}

Result<RegistrarSetupIntentData> parse_registrar_setup_intent_data(std::string_view body) {
    return json::parse_json_body<RegistrarSetupIntentData>(body);
}

Result<RegistrarRequestHistoryData> parse_registrar_request_history_data(std::string_view body) {
    return json::parse_json_body<RegistrarRequestHistoryData>(body);
}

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

}  // namespace harbrix::api
