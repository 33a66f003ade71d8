#include "model/operator/operator_terms.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<OperatorTermsDocumentData> parse_operator_terms_document_data(std::string_view body) {
    return json::parse_json_body<OperatorTermsDocumentData>(body);
}

json::Json write_operator_terms_document_data_json(const OperatorTermsDocumentData& document) {
    return json::to_json_value(document);
}

}  // namespace harbrix::api
