// The one-off invoice file and the request that issues an invoice from a run's revision.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "model/billing/one_off_invoices.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_one_off_invoices_test {
namespace {

using namespace api;

// Reads the file's text and gives `ok ` with the body to be sent, or the refusal.
const auto one_off = record_checks::parsed_body<parse_store_billing_one_off_invoice_request>;
// This request is converted from a JSON value and not read straight from text, which shows in one
// refusal: a surplus array element is reported as `expected fewer elements in array`, not as
// `trailing characters`.
const auto issuing = record_checks::converted_body<read_issue_billing_invoice_request_from_value>;

// The issuing key is sent in one form whatever form the file wrote it in.
TEST(BillingOneOffInvoiceRecords, TheOneOffFileReadsIntoTheBodySent) {
    // The key may be written with braces, in capitals or without hyphens, and comes out in lower
    // case with hyphens; text that is no UUID is refused, with the position counted from 1. A line
    // given as an array follows the order description, discount, quantity, unit price, label. A
    // null discount is dropped from the body, but its place must be kept.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"issuingRequestKey":"{6F7A8B9C-0D1E-4F2A-8B3C-4D5E6F7A8B9C}","lines":[
            {"description":"Site migration","quantity":3,"unitGrossCents":1000,"discountCents":500,"unitLabel":"hours"},
            ["Domain transfer",null,3,1000,{"items":null}]]})",
         R"(ok {"issuingRequestKey":"6f7a8b9c-0d1e-4f2a-8b3c-4d5e6f7a8b9c","lines":[{"description":"Site migration",)"
         R"("discountCents":500,"quantity":3,"unitGrossCents":1000,"unitLabel":"hours"},{"description":"Domain transfer",)"
         R"("quantity":3,"unitGrossCents":1000,"unitLabel":"items"}]})"},
        {R"({"issuingRequestKey":"6f7a8b9c0d1e4f2a8b3c4d5e6f7a8b9c","lines":[]})",
         R"(ok {"issuingRequestKey":"6f7a8b9c-0d1e-4f2a-8b3c-4d5e6f7a8b9c","lines":[]})"},
        {R"({"issuingRequestKey":"invoice-7","lines":[]})",
         "UUID parsing failed: invalid character: found `i` at 1"},
        {R"({"issuingRequestKey":"6f7a8b9c-0d1e-4f2a-8b3c-4d5e6f7a8b9c"})", "missing field `lines`"},
        {R"({"issuingRequestKey":"6f7a8b9c-0d1e-4f2a-8b3c-4d5e6f7a8b9c","lines":[{"description":"d","quantity":1,"unitGrossCents":1,"unitLabel":"Hours"}]})",
         "unknown variant `Hours`, expected `hours` or `items`"},
        {R"({"issuingRequestKey":"6f7a8b9c-0d1e-4f2a-8b3c-4d5e6f7a8b9c","lines":[["d",null,1,1]]})",
         "invalid length 4, expected struct StoreBillingOneOffInvoiceRequestLinesItem with 5 elements"},
    };
    // Prints the file with a failure, since the rows share this line.
    for (const auto& [file, expected] : cases) EXPECT_EQ(one_off(file), expected) << file;
}

TEST(BillingOneOffInvoiceRecords, TheIssuingRequestConvertsFromTheAssembledValue) {
    // Here `run` must be a UUID and is put into the same form, while `issuingRequestKey` is plain
    // text, so `key-1` passes. A null key is dropped and the unknown `note` ignored. In array form
    // the order is key, revision, run, and the run has to be written even when null: two values
    // are refused, three read.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"revision":3})", R"(ok {"revision":3})"},
        {R"({"revision":4,"run":"3E4F5A6B-7C8D-4E9F-A0B1-C2D3E4F5A6B7","issuingRequestKey":null,"note":"x"})",
         R"(ok {"revision":4,"run":"3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7"})"},
        {R"(["key-1",4,null])", R"(ok {"issuingRequestKey":"key-1","revision":4})"},
        {R"({"run":null})", "missing field `revision`"},
        {R"({"revision":4,"run":"r-1"})",
         "UUID parsing failed: invalid character: found `r` at 1"},
        {R"(["key-1",4])", "invalid length 2, expected struct IssueBillingInvoiceRequest with 3 elements"},
        {R"(["key-1",4,null,"extra"])", "invalid length 4, expected fewer elements in array"},
    };
    // Prints the value, which tells the rows apart when one fails.
    for (const auto& [value, expected] : cases) EXPECT_EQ(issuing(value), expected) << value;
}

}  // namespace
}  // namespace billing_one_off_invoices_test
}  // namespace harbrix
