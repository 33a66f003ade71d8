// The email request bodies converted from JSON values: the message submission document, the
// send-as, hold and reporting-mailbox bodies, and the mailbox sync bodies.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/email/requests.hpp"
#include "model/shared/mailbox_sync.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_requests_test {

using namespace api;
using record_checks::converted_body;
using record_checks::converted_outcome;

// Converts JSON values to the email request records and compares the text of each outcome. A
// reader made with `converted_body` yields `ok` and the body written out again, so a row shows
// what was kept, dropped or normalised; a refused value yields the message instead. Rows of body,
// reader and expected text go to `expect_outcomes`. A second table sends a password through the
// two sync account readers, whose messages must not repeat what they found.
constexpr auto submit = converted_body<convert_value_to_submit_managed_email_request>;
// Takes a UUID in braces, with the `urn:uuid:` prefix or without hyphens, in either case, and
// writes it in lower case with hyphens. The groups are counted from zero in the failure text, so a
// last group of 11 digits is reported as group 4.
constexpr auto send_as = converted_body<convert_value_to_store_email_send_as_grant_request>;
// An absent `mailboxUuid` stays absent, while an explicit `null` is written back as `null`, so the
// two must not be merged. A reason in object form comes out as the plain word.
constexpr auto hold = converted_body<convert_value_to_store_email_sending_hold_request>;
// Keeps the same difference between an absent and a `null` mailbox. In array form the slots are
// `enabled` and then `mailboxUuid`.
constexpr auto reporting = converted_body<convert_value_to_update_email_reporting_mailbox_request>;
// An instant is written back with the offset it came with, here `+02:00`, and is not moved to
// another zone. Without an offset it is refused.
constexpr auto start = converted_body<convert_value_to_start_email_mailbox_sync_action_request>;
// Requires `sourcePassword`, while the update reader below accepts a body without it.
constexpr auto store = converted_body<convert_value_to_store_email_mailbox_sync_account_request>;
// Accepts an empty object, which writes back as `{}`. A `null` recurrence is dropped from the
// written body, in contrast to the mailbox of a hold, where `null` is kept.
constexpr auto update = converted_body<convert_value_to_update_email_mailbox_sync_account_request>;
// Uses `converted_outcome`, so a success is plain `ok` with no body after it, even for a UUID that
// arrived in capitals.
constexpr auto mapping =
    converted_outcome<convert_value_to_commit_email_mailbox_sync_csv_request_mappings_item>;

// Written bodies have their members in name order, and the unknown `cc` is gone. In the submission
// `null` is kept for `html` and `replyTo` but dropped for `subject`, `template` and `attachments`.
// Template slots are free-form: numbers, lists and `null` pass through, and their keys come out
// sorted, so `total`, `name`, `lines` becomes `lines`, `name`, `total`. They must still be an
// object, as an array or a string is refused. An empty `recipients` list is accepted.
const record_checks::FailureCase conversions[] = {
    // The submission document.
    {R"({"from":"shop@shop.example","recipients":["ada@home.example"]})", submit,
     R"(ok {"from":"shop@shop.example","recipients":["ada@home.example"]})"},
    {R"({"recipients":["ada@home.example"],"from":"shop@shop.example","html":null,"text":"Hi","template":null,"cc":["x"]})", submit,
     R"(ok {"from":"shop@shop.example","html":null,"recipients":["ada@home.example"],"text":"Hi"})"},
    {R"({"from":"s","recipients":[],"replyTo":null,"subject":null,"unsubscribeUrls":["https://shop.example/u"]})", submit,
     R"(ok {"from":"s","recipients":[],"replyTo":null,"unsubscribeUrls":["https://shop.example/u"]})"},
    {R"({"from":"s","subject":"Hello"})", submit, "missing field `recipients`"},
    {R"({"from":"s","recipients":["r"],"attachments":[{"contentBase64":"aGk=","filename":"a.txt"}]})", submit,
     "missing field `mediaType`"},
    {R"({"from":"s","recipients":["r"],"attachments":null,"template":{"revision":"3","slots":{}}})", submit,
     R"(ok {"from":"s","recipients":["r"],"template":{"revision":"3","slots":{}}})"},
    {R"({"from":"s","recipients":["r"],"template":{"revision":"3","slots":{"total":1250.5,"name":"Ada","lines":[{"sku":"A-1","qty":2}],"paid":false,"note":null}}})", submit,
     R"(ok {"from":"s","recipients":["r"],"template":{"revision":"3","slots":{"lines":[{"sku":"A-1","qty":2}],"name":"Ada","note":null,"paid":false,"total":1250.5}}})"},
    {R"({"from":"s","recipients":["r"],"template":{"revision":"3","slots":[["name","Ada"]]}})", submit,
     "invalid type: sequence, expected struct EmailSendingTemplateSelectionDataSlots"},
    {R"({"from":"s","recipients":["r"],"template":{"revision":"3","slots":"name=Ada"}})", submit,
     R"(invalid type: string "name=Ada", expected struct EmailSendingTemplateSelectionDataSlots)"},
    {R"({"from":"s","recipients":"r"})", submit, R"(invalid type: string "r", expected a sequence)"},
    {R"("shop@shop.example")", submit, R"(invalid type: string "shop@shop.example", expected struct SubmitManagedEmailRequest)"},
    // UUID forms, in either case.
    {R"({"grantedAddressUuid":"{6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E}"})", send_as,
     R"(ok {"grantedAddressUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})"},
    {R"({"grantedAddressUuid":"urn:uuid:6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})", send_as,
     R"(ok {"grantedAddressUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})"},
    {R"({"grantedAddressUuid":"6b7c8d9e0f1a4b2c9d3e4f5a6b7c8d9e"})", send_as,
     R"(ok {"grantedAddressUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})"},
    {R"({"grantedAddressUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9"})", send_as,
     "UUID parsing failed: invalid group length in group 4: expected 12, found 11"},
    {R"({"grantedAddressUuid":42})", send_as, "invalid type: integer `42`, expected a formatted UUID string"},
    // Hold reasons.
    {R"({"reason":"abuse"})", hold, R"(ok {"reason":"abuse"})"},
    {R"({"reason":"abuse","mailboxUuid":null})", hold, R"(ok {"mailboxUuid":null,"reason":"abuse"})"},
    {R"({"mailboxUuid":"6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E","reason":{"operator":null}})", hold,
     R"(ok {"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","reason":"operator"})"},
    {R"({"reason":"spam"})", hold, "unknown variant `spam`, expected one of `compromise`, `abuse`, `operator`"},
    {R"({"mailboxUuid":null})", hold, "missing field `reason`"},
    {R"({"enabled":false,"mailboxUuid":null})", reporting, R"(ok {"enabled":false,"mailboxUuid":null})"},
    {R"({"enabled":false})", reporting, R"(ok {"enabled":false})"},
    {R"([true,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"])", reporting,
     R"(ok {"enabled":true,"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})"},
    // The mailbox sync bodies.
    {R"({"recurrence":"until","endsAt":"2025-01-31T18:00:00+02:00"})", start,
     R"(ok {"endsAt":"2025-01-31T18:00:00+02:00","recurrence":"until"})"},
    {R"({"recurrence":"until","endsAt":"2025-01-31T18:00:00"})", start,
     "invalid RFC 3339 date-time: the offset is missing (`Z` or a signed hh:mm)"},
    {R"({"recurrence":"weekly"})", start, "unknown variant `weekly`, expected `once` or `until`"},
    {R"({})", update, "ok {}"},
    {R"({"recurrence":null,"sourceUsername":"ada@old-host.example"})", update,
     R"(ok {"sourceUsername":"ada@old-host.example"})"},
    {R"({"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","recurrence":"once","sourceUsername":"ada"})", store,
     "missing field `sourcePassword`"},
    {R"({"mailboxUuid":"6B7C8D9E0F1A4B2C9D3E4F5A6B7C8D9E","recurrence":"once","sourcePassword":"pw","sourceUsername":"ada"})", store,
     R"(ok {"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","recurrence":"once","sourcePassword":"pw","sourceUsername":"ada"})"},
    {R"({"line":3,"mailboxUuid":"6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E"})", mapping, "ok"},
    {R"({"line":3.5,"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})", mapping, "invalid type: floating point `3.5`, expected i64"},
    {R"({"line":3,"mailboxUuid":"mailbox-3"})", mapping, "UUID parsing failed: invalid character: found `m` at 1"},
};

TEST(EmailRequests, ConvertWhatTheRulesAcceptAndRefuseTheRest) {
    record_checks::expect_outcomes(conversions);
}

// The old host's password may stand where a word, a UUID or an instant was due; the failure
// names what was wrong without quoting what stood there.
TEST(EmailRequests, ASyncAccountFailureNeverQuotesThePassword) {
    // The array slots are endsAt, mailboxUuid, recurrence, sourcePassword and sourceUsername, so
    // the misplaced password meets the word, UUID and date checks in turn. The UUID failure gives
    // just the position, whereas the mapping reader above also quotes the character `m`. A number
    // in the password's place is called an integer without its digits, and an object there is
    // called a map without its key. The update reader keeps quiet even when the body has no
    // `sourcePassword` member.
    const record_checks::FailureCase quiet[] = {
        {R"([null,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","hunter2-secret","once","ada"])", store,
         "unknown variant, expected `once` or `until`"},
        {R"([null,"hunter2-secret","once","pw","ada"])", store, "UUID parsing failed: invalid character at 1"},
        {R"(["hunter2-secret","6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","once","pw","ada"])", store,
         "invalid RFC 3339 date-time: the year must be four digits"},
        {R"({"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","recurrence":"once","sourcePassword":20251231,"sourceUsername":"ada"})", store,
         "invalid type: integer, expected a string"},
        {R"({"sourceUsername":"hunter2-secret","recurrence":"hunter2-secret"})", update,
         "unknown variant, expected `once` or `until`"},
        {R"({"sourcePassword":{"hunter2-secret":null}})", update, "invalid type: map, expected a string"},
    };
    record_checks::expect_outcomes(quiet);
    // Records without a secret still say what they found.
    EXPECT_EQ(start(R"({"recurrence":"hunter2"})"), "unknown variant `hunter2`, expected `once` or `until`");
}

}  // namespace email_requests_test
}  // namespace
}  // namespace harbrix
