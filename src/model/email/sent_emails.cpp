/*
 * Parses archive answers from JSON text, either one email with its bodies or a page of summaries
 * without them.
 */
#include "model/email/sent_emails.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<SentEmailData> parse_sent_email_data(std::string_view body) {
    return json::parse_json_body<SentEmailData>(body);
}

Result<SentEmailPageData> parse_sent_email_page_data(std::string_view body) {
    return json::parse_json_body<SentEmailPageData>(body);
}

}  // namespace harbrix::api
