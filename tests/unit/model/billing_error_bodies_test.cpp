// The error bodies of the billing operations: the generic message and validation shapes, named
// after each operation as the API names them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "json/read_record.hpp"
#include "unit/model/error_bodies.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_error_bodies_test {
namespace {

using record_checks::FailureCase;
using record_checks::read_outcome;

using record_checks::MessageOf;
using record_checks::ValidationOf;

using RefundFail401 = MessageOf<"platformBillingRefund.fail", 401>;
using RefundFail422 = ValidationOf<"platformBillingRefund.fail", 422>;
using CreditNoteFile404 = MessageOf<"billing.credit-note-documents.file", 404>;
// The invoice download answers its 422 with a plain message.
using InvoiceDownload422 = MessageOf<"companyBillingInvoice.download", 422>;

// Each row pairs a body with the reader for one operation's error shape and the text that reader
// must give back: `ok` or the reason for the refusal. A body may be an object or an array of its
// values in order; one value too many ends in `trailing characters`, one too few in `invalid
// length`. Unknown members such as `trace` are skipped however deep they nest. The struct name in
// a refusal comes from operation and status: `billing.credit-note-documents.file` with 404 gives
// `BillingCreditNoteDocumentsFileResponse404`, so a renamed operation changes these texts.
const FailureCase bodies[] = {
    {R"({"message":"Unauthenticated.","trace":{"id":[1,{"deep":null}]}})", read_outcome<RefundFail401>, "ok"},
    {R"(["Unauthenticated."])", read_outcome<RefundFail401>, "ok"},
    {R"(["Unauthenticated.","again"])", read_outcome<RefundFail401>, "trailing characters"},
    {"{}", read_outcome<RefundFail401>, "missing field `message`"},
    {R"({"message":null})", read_outcome<RefundFail401>, "invalid type: null, expected a string"},
    {"[]", read_outcome<CreditNoteFile404>,
     "invalid length 0, expected struct BillingCreditNoteDocumentsFileResponse404 with 1 element"},
    {R"({"message":"Invalid.","errors":{"reason":["Say why.","Keep it short."]}})", read_outcome<RefundFail422>, "ok"},
    {R"([{"reason":["Say why."]}])", read_outcome<RefundFail422>,
     "invalid length 1, expected struct PlatformBillingRefundFailResponse422 with 2 elements"},
    {R"({"message":"Invalid."})", read_outcome<RefundFail422>, "missing field `errors`"},
    {R"({"message":"Invalid.","errors":null})", read_outcome<RefundFail422>,
     "invalid type: null, expected struct PlatformBillingRefundFailResponse422Errors"},
    {R"({"message":"Invalid.","errors":[["reason"]]})", read_outcome<RefundFail422>,
     "invalid type: sequence, expected struct PlatformBillingRefundFailResponse422Errors"},
    {R"({"message":"Invalid.","errors":{"reason":"Say why."}})", read_outcome<RefundFail422>,
     R"(invalid type: string "Say why.", expected a sequence)"},
    {R"({"message":"Invalid.","errors":{"reason":[4]}})", read_outcome<RefundFail422>,
     "invalid type: integer `4`, expected a string"},
    {R"({"message":"The document is not ready.","errors":{"document":["pending"]}})", read_outcome<InvoiceDownload422>, "ok"},
};

TEST(BillingErrorBodies, ReadByTheGenericShapesUnderTheirOperationsNames) {
    record_checks::expect_outcomes(bodies);
}

TEST(BillingErrorBodies, TheLaterOfTwoEqualFieldsWinsAndFieldsComeInNameOrder) {
    // `errors` stands before `message`, and `zeta` is written on both sides of `alpha`, so the
    // checks below cannot pass merely because the input was already in order.
    auto body = record_checks::read_body<RefundFail422>(
        R"({"errors":{"zeta":["Last."],"alpha":["First."],"zeta":["Kept."]},"message":"Invalid."})");
    // The check is fatal because the lines after it dereference `body`; on a refusal the reader's
    // own message is printed.
    ASSERT_TRUE(body) << body.failure().message;
    // Three lists were written and two must remain. This is fatal too, since the next line
    // dereferences `begin()`, which an empty map does not allow.
    ASSERT_EQ(body->errors.size(), 2U);
    EXPECT_EQ(body->errors.begin()->first, "alpha");
    // The second `zeta` list replaces the first and is not joined to it, so `Last.` is gone.
    EXPECT_EQ(body->errors.at("zeta"), std::vector<std::string>{"Kept."});
}

}  // namespace
}  // namespace billing_error_bodies_test
}  // namespace harbrix
