/*
 * Writes whichever record the answer holds as its own JSON, without naming the alternative.
 */
#include "model/email/sending_domains.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_email_sending_domain_answer_json(
    const std::variant<EmailSendingDomainData, MessageData>& answer) {
    // The generic lambda is instantiated for both alternatives, which must give the same return
    // type.
    return std::visit([](const auto& record) { return json::to_json_value(record); }, answer);
}

}  // namespace harbrix::api
