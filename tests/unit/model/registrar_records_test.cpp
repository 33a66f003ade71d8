// The registrar records: status with its latest operation, contacts, quotes, setup intent and
// history as the API answers them, and the operation and contact requests as values convert and
// are sent.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/domains/read_options.hpp"
#include "model/domains/registrar.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace registrar_records_test {
namespace {

using namespace api;
using record_checks::converted_body;
using record_checks::FailureCase;
using record_checks::laid_over_text;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// The golden document supplies a status that has a latest operation. Its amount must stay the
// string "95.00" on reading and on printing, since a JSON number would lose the trailing zeros.
TEST(RegistrarRecords, AStatusReadsWithItsLatestOperationAndPrintsEveryMember) {
    auto status = golden::expect_golden<record_checks::read_body<api::RegistrarStatusData, api::kDomainsNesting>>("registrar_status");
    ASSERT_TRUE(status);
    // This member prints as null below, so the truth test asks whether a value is present, not
    // whether the value is false.
    EXPECT_FALSE(status->autoRenewObserved);
    // Compared with `true` because a bare truth test would also pass for an optional that holds
    // false.
    EXPECT_EQ(status->autoRenewRequested, true);
    ASSERT_TRUE(status->latestOperation);
    EXPECT_EQ(status->latestOperation->acceptedSupplierAmount, "95.00");
    EXPECT_FALSE(status->latestOperation->providerReference);
    const json::Json printed = json::to_json_value(*status);
    EXPECT_TRUE(printed["latestOperation"]["acceptedSupplierAmount"].is_string());
    EXPECT_TRUE(printed["autoRenewObserved"].is_null());
}

TEST(RegistrarRecords, AContactPageReadsArrayFormsAndWordObjects) {
    auto page = golden::expect_golden<record_checks::read_body<api::RegistrarContactPageData, api::kDomainsNesting>>("registrar_contact_page");
    ASSERT_TRUE(page);
    // Must stay an assertion: with an empty page the lines below would index past the end of
    // `items`.
    ASSERT_EQ(page->items.size(), 1U);
    EXPECT_EQ(page->items[0].mode, RegistrarContactMode::organisation);
    EXPECT_FALSE(page->items[0].address2);
    EXPECT_EQ(page->meta.lastPage, 3);
}

// An operation that is complete enough to read as `latestOperation`. The cases below spoil one
// member at a time, so the failure they get is about that member.
const std::string operation =
    R"({"acceptedCurrencyCode":"ZAR","acceptedSupplierAmount":"95.00","action":"renew","consentedAt":"c",)"
    R"("createdAt":"c","isUnresolved":false,"periodYears":1,"providerSlug":"zacr","status":"done",)"
    R"("statusName":"Done","uuid":"u"})";
// Nine of the record's 28 members, and enough for a status to read, as the trailing whitespace
// case below shows. The other nineteen may therefore be absent.
const std::string status =
    R"({"checkStale":false,"dnsProvisioned":true,"dnsServingReady":true,"domainUuid":"d",)"
    R"("hasRegistration":true,"hostname":"shop.example.co.za","operationCount":0,)"
    R"("renewalResponsibility":"platform","suffix":"co.za"})";

// `over` replaces whole top-level members: a `latestOperation` given here is not merged with an
// earlier one. The text is also parsed and dumped before it is read, which would fold a repeated
// member into one.
std::string status_with(std::string_view over) { return read_outcome<api::RegistrarStatusData, api::kDomainsNesting>(laid_over_text(status, over)); }
// Hands the text to the reader untouched, as the cases for duplicate members, array forms,
// trailing characters and nesting need.
std::string status_text(std::string_view body) { return read_outcome<api::RegistrarStatusData, api::kDomainsNesting>(body); }

// A body `depth` arrays deep inside an unknown member of a status (the status itself is one level).
std::string nested_status(int depth) {
    // Drops the closing brace of `status`, adds the member and closes the object again. A depth of
    // 2 ends the body with `,"extra":[[]]}`.
    return status.substr(0, status.size() - 1) + R"(,"extra":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

// Integers must be written as integers: 2.0 is refused although it is whole, and
// 9223372036854775808 is 2^63, one above the largest i64. A count of -1 reads, so no range is
// checked beyond the type. Records also read from arrays by position, and `[null]` passes its
// first element before the length is refused. A bad value is reported before members that are
// still missing: `{"periodYears":1.5}` fails on the number although the quote holds nothing else.
const FailureCase reading[] = {
    {R"({"latestOperation":null,"autoRenewObserved":null})", status_with, "ok"},
    {R"({"latestOperation":{"action":"renew"}})", status_with, "missing field `acceptedCurrencyCode`"},
    {R"({"operationCount":2.0})", status_with, "invalid type: floating point `2.0`, expected i64"},
    {R"({"operationCount":9223372036854775808})", status_with,
     "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"operationCount":-1})", status_with, "ok"},
    {R"({"checkStale":null})", status_with, "invalid type: null, expected a boolean"},
    {R"({"hostname":"a","hostname":"b"})", status_text, "duplicate field `hostname`"},
    {R"({"hostname":1})", status_with, "invalid type: integer `1`, expected a string"},
    {R"([null])", status_text, "invalid length 1, expected struct RegistrarStatusData with 28 elements"},
    {R"([[]])", read_outcome<api::RegistrarContactPageData, api::kDomainsNesting>,
     "invalid type: sequence, expected a boolean"},
    {R"({"canManage":true,"items":[{"mode":"company"}],"meta":[1,1,1,1]})",
     read_outcome<api::RegistrarContactPageData, api::kDomainsNesting>,
     "unknown variant `company`, expected `person` or `organisation`"},
    {R"({"canManage":true,"items":[]})", read_outcome<api::RegistrarContactPageData, api::kDomainsNesting>, "missing field `meta`"},
    {R"({"periodYears":1.5})", read_outcome<api::RegistrarQuoteData, api::kDomainsNesting>,
     "invalid type: floating point `1.5`, expected i64"},
    {R"({"entries":[{"httpStatus":404.0}]})", read_outcome<api::RegistrarRequestHistoryData, api::kDomainsNesting>,
     "invalid type: floating point `404.0`, expected i64"},
    {R"({"entries":[],"nextPage":null})", read_outcome<api::RegistrarRequestHistoryData, api::kDomainsNesting>, "ok"},
    {R"({"acceptedAt":"a","dnsModeSlug":"hosting-managed","domainUuid":"d"})",
     read_outcome<api::RegistrarSetupIntentData, api::kDomainsNesting>, "missing field `dnsModeName`"},
};

TEST(RegistrarRecords, ReadingRefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(reading);
    // A null `uuid` and an absent one fail differently. Laying null over the operation keeps the
    // member, so the complaint is about its type.
    EXPECT_EQ(status_with(R"({"latestOperation":)" + laid_over_text(operation, R"({"uuid":null})") + "}"),
              "invalid type: null, expected a string");
    // Laying over can only replace or add members, so the absent case has to erase one.
    auto without_uuid = json::Json::parse(operation);
    without_uuid.erase("uuid");
    EXPECT_EQ(status_with(R"({"latestOperation":)" + without_uuid.dump() + "}"), "missing field `uuid`");
    EXPECT_EQ(status_text(status + " \n\t"), "ok");
    EXPECT_EQ(status_text(status + " x"), "trailing characters");
    // The status object counts as one level, so 126 arrays make 127 levels and still read, while
    // 127 arrays make 128 and are refused. Nesting inside an unknown member counts as well.
    EXPECT_EQ(status_text(nested_status(126)), "ok");
    EXPECT_EQ(status_text(nested_status(127)), "recursion limit exceeded");
}

// What the register, renew and transfer commands assemble, before any option is laid over it.
const std::string request =
    R"({"acceptedTerms":true,"action":"transfer","consent":{"accepted":true},"dnsMode":"hosting-managed",)"
    R"("periodYears":1,"quoteUuid":"{5E6F7A8B-9C0D-4E1F-8A2B-3C4D5E6F7A8B}"})";
// The expected text is split where optional members go. `contactUuid`, `dnsMode`, `eppKey` and
// `nameservers` sort between `consent` and `periodYears`, so a case writes them between head and
// tail. The leading "ok " comes from `converted_body`.
const std::string sent_head = R"(ok {"acceptedTerms":true,"action":"transfer","consent":{"accepted":true},)";
// The request gives this UUID in braces and upper case; it is sent in lower case with hyphens and
// no braces.
const std::string sent_tail = R"("periodYears":1,"quoteUuid":"5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b"})";

// Gives "ok " and the body that would be sent, or the conversion's message, so one table can hold
// accepted and refused requests.
std::string operation_body(std::string_view over) {
    return converted_body<convert_value_to_registrar_operation_request>(
        laid_over_text(request, over));
}

// `expected` owns its text because cases build it by joining strings; a view would be left
// pointing at a destroyed temporary.
struct BodyCase {
    std::string_view over;
    std::string expected;
};

// An absent member is not sent, but null depends on the member. For `eppKey`, `contactUuid` and
// `nameservers` null is sent as null; a null `registrant` is dropped, and so is a null `city`
// inside one, while `address2` beside it stays null. `dnsMode` and `consent` refuse null. A word
// may also come as an object with one null member, `{"set-autorenew":null}`, and is sent as the
// plain word. Words are matched by case, so `Register` is refused.
TEST(RegistrarRequests, AnOperationRequestIsSentByTheNullableRules) {
    const BodyCase cases[] = {
        {"{}", sent_head + R"("dnsMode":"hosting-managed",)" + sent_tail},
        {R"({"eppKey":null,"contactUuid":null,"nameservers":null})",
         sent_head + R"("contactUuid":null,"dnsMode":"hosting-managed","eppKey":null,"nameservers":null,)" + sent_tail},
        {R"({"eppKey":"Xy-12","nameservers":["ns1.example.net"],"contactUuid":"urn:uuid:2B3C4D5E-6F7A-4B8C-9D0E-1F2A3B4C5D6E"})",
         sent_head + R"("contactUuid":"2b3c4d5e-6f7a-4b8c-9d0e-1f2a3b4c5d6e","dnsMode":"hosting-managed",)"
                     R"("eppKey":"Xy-12","nameservers":["ns1.example.net"],)" + sent_tail},
        {R"({"registrant":null,"action":{"set-autorenew":null},"dnsMode":{"provider-default":null}})",
         R"(ok {"acceptedTerms":true,"action":"set-autorenew","consent":{"accepted":true},"dnsMode":"provider-default",)" +
             sent_tail},
        {R"({"registrant":{"name":"Thandi","address2":null,"city":null},"consent":{"accepted":false,"acceptedCurrencyCode":"ZAR","acceptedSupplierPriceDecimal":null}})",
         R"(ok {"acceptedTerms":true,"action":"transfer","consent":{"accepted":false,"acceptedCurrencyCode":"ZAR",)"
         R"("acceptedSupplierPriceDecimal":null},"dnsMode":"hosting-managed",)"
         R"("periodYears":1,"quoteUuid":"5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b","registrant":{"address2":null,"name":"Thandi"}})"},
        {R"({"action":"Register"})",
         "unknown variant, expected one of `register`, `renew`, `transfer`, `set-nameservers`, `set-autorenew`"},
        {R"({"contactUuid":7})", "invalid type: integer, expected a formatted UUID string"},
        {R"({"dnsMode":null})", "invalid type: null, expected string or map"},
        {R"({"consent":null})", "invalid type: null, expected struct RegistrarOperationRequestConsent"},
        {R"({"quoteUuid":"5e6f7a8b"})", "UUID parsing failed: invalid length: expected length 32 for simple format, found 8"},
    };
    for (const BodyCase& c : cases) EXPECT_EQ(operation_body(c.over), c.expected) << c.over;
    // The quote is the one member tested for absence, which needs an erase because an overlay
    // can't remove anything.
    auto without_quote = json::Json::parse(request);
    without_quote.erase("quoteUuid");
    EXPECT_FALSE(convert_value_to_registrar_operation_request(without_quote));
    EXPECT_EQ(convert_value_to_registrar_operation_request(without_quote).failure().message,
              "missing field `quoteUuid`");
}

TEST(RegistrarRequests, AConversionFailureNeverQuotesTheAuthorisationCode) {
    // Must equal the text written into the bodies below. If only one of them changed, the search
    // would find nothing and the test would pass without checking anything.
    const std::string key = "S3cr3t-EPP-9";
    // The code is placed where a message might repeat it: with the wrong type in its own member,
    // in a boolean member, in a UUID member, and in an array that stands for the whole request.
    for (const std::string& value : {
             laid_over_text(request, R"({"eppKey":["S3cr3t-EPP-9"]})"),
             laid_over_text(request, R"({"acceptedTerms":"S3cr3t-EPP-9"})"),
             laid_over_text(request, R"({"contactUuid":"S3cr3t-EPP-9"})"),
             std::string(R"(["S3cr3t-EPP-9"])"),
         }) {
        auto converted = convert_value_to_registrar_operation_request(json::Json::parse(value));
        ASSERT_FALSE(converted) << value;
        // Searches for the whole code, so a message that names a single character of it would
        // still pass.
        EXPECT_EQ(converted.failure().message.find(key), std::string::npos) << converted.failure().message;
    }
}

TEST(RegistrarRequests, AContactRequestKeepsItsThreeNullableMembersApart) {
    // `mode` is given in its object form and is expected back as the plain word "person".
    const std::string contact =
        R"({"address1":"1 Long Street","city":"Cape Town","contactNumber":"+27.215550100","contactPerson":"T",)"
        R"("country":"ZA","email":"e@x","label":"Office","mode":{"person":null},"postalCode":"8001","province":"WC"})";
    // The expected text is cut where the optional members sort: `address2` follows `address1`, and
    // `legalOrganisationName` follows `label`.
    const std::string head = R"(ok {"address1":"1 Long Street",)";
    const std::string middle = R"("city":"Cape Town","contactNumber":"+27.215550100","contactPerson":"T","country":"ZA","email":"e@x","label":"Office",)";
    const std::string tail = R"("mode":"person","postalCode":"8001","province":"WC"})";
    auto body = [&](std::string_view over) {
        return converted_body<convert_value_to_registrar_contact_request>(
            laid_over_text(contact, over));
    };
    EXPECT_EQ(body("{}"), head + middle + tail);
    // `address2` goes out as null here, while the case before it, which leaves the member out,
    // sends nothing for it.
    EXPECT_EQ(body(R"({"address2":null,"legalOrganisationName":"Acme"})"),
              head + R"("address2":null,)" + middle + R"("legalOrganisationName":"Acme",)" + tail);
    // This message repeats the refused word, unlike the one for an operation's `action`, which
    // leaves it out.
    EXPECT_EQ(body(R"({"mode":"company"})"), "unknown variant `company`, expected `person` or `organisation`");
    auto without_province = json::Json::parse(contact);
    without_province.erase("province");
    EXPECT_EQ(convert_value_to_registrar_contact_request(without_province).failure().message,
              "missing field `province`");
}

}  // namespace
}  // namespace registrar_records_test
}  // namespace harbrix
