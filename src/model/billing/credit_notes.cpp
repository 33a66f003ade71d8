/*
 * Turns a response body into one full credit note or a page of listed ones, handing back the
 * shared JSON reader's Result unchanged.
 */
#include "model/billing/credit_notes.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingCreditNoteData> parse_billing_credit_note_data(std::string_view body) {
    return json::parse_json_body<BillingCreditNoteData>(body);
}

Result<BillingCreditNotePageData> parse_billing_credit_note_page_data(std::string_view body) {
    return json::parse_json_body<BillingCreditNotePageData>(body);
}

}  // namespace harbrix::api
