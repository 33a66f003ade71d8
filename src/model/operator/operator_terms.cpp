/*
 * Writes an operator terms record as a JSON value, leaving the record unchanged.
 */
#include "model/operator/operator_terms.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_operator_terms_document_data_json(const OperatorTermsDocumentData& document) {
    return json::to_json_value(document);
}

}  // namespace harbrix::api
