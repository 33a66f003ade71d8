/*
 * Writes one suppression as a JSON value, its nested reason included.
 */
#include "model/email/suppressions.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_email_recipient_suppression_json(const EmailRecipientSuppressionData& suppression) { return json::to_json_value(suppression); }

}  // namespace harbrix::api
