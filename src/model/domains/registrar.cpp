#include "model/domains/registrar.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<RegistrarStatusData> parse_registrar_status_data(std::string_view body) {
    return json::parse_json_body<RegistrarStatusData>(body, kDomainsNesting);
}

Result<RegistrarOperationData> parse_registrar_operation_data(std::string_view body) {
    return json::parse_json_body<RegistrarOperationData>(body, kDomainsNesting);
}

Result<RegistrarContactData> parse_registrar_contact_data(std::string_view body) {
    return json::parse_json_body<RegistrarContactData>(body, kDomainsNesting);
}

Result<RegistrarContactPageData> parse_registrar_contact_page_data(std::string_view body) {
    return json::parse_json_body<RegistrarContactPageData>(body, kDomainsNesting);
}

Result<RegistrarQuoteData> parse_registrar_quote_data(std::string_view body) {
    return json::parse_json_body<RegistrarQuoteData>(body, kDomainsNesting);
}

Result<RegistrarSetupIntentData> parse_registrar_setup_intent_data(std::string_view body) {
    return json::parse_json_body<RegistrarSetupIntentData>(body, kDomainsNesting);
}

Result<RegistrarRequestHistoryData> parse_registrar_request_history_data(std::string_view body) {
    return json::parse_json_body<RegistrarRequestHistoryData>(body, kDomainsNesting);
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
