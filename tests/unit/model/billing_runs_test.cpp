// A company's priced month as the platform answers it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/billing/runs.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_runs_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// A run of one line without any optional member.
constexpr std::string_view kRun = R"({"absorbedCents":0,"companySlug":"acme","currency":"ZAR",
    "differences":[],"grossCents":1150,"inputCapturedAt":"2026-12-01T02:00:04+02:00","issuable":true,
    "lines":[{"cpuLimitMillicores":0,"cpuRequestMillicores":0,"description":"Transfer",
    "entitlementKind":"transfer","grossCents":1150,"heldSeconds":0,"lineNumber":1,
    "memoryLimitMib":0,"memoryRequestMib":0,"monthSeconds":2678400,"netCents":1000,
    "priceSource":"default_rate","productCode":"TRF","quantity":12,
    "serviceFrom":"2026-11-01T00:00:00Z","serviceTo":"2026-12-01T00:00:00Z","storageLimitMib":0,
    "taxPointOn":"2026-11-30","vatBasisPoints":1500,"vatCents":150}],"localPeriod":"2026-11",
    "netCents":1000,"periodEnd":"2026-12-01","periodStart":"2026-11-01","provisional":false,
    "quantities":[],"revision":1,"state":"built","timezone":"Africa/Johannesburg","vatCents":150})";

// Each call parses kRun afresh and lays `over` on the top-level members, so one case can't leak
// into the next and a refusal comes from the members named in the case.
std::string run(std::string_view over) { return laid_over(Json::parse(kRun), Json::parse(over)).dump(); }
// Used to show that a member is required: the rest of the run stays valid, so the reader can only
// complain about the one taken out.
std::string run_without(std::string_view member) { return left_out(Json::parse(kRun), member).dump(); }

// The run with its one line changed.
std::string line(std::string_view over) {
    Json body = Json::parse(kRun);
    // update replaces a member that is there and adds one that isn't. A null in `over` stays as a
    // null value and doesn't remove the member, which is how `{"priceSource":null}` reaches the
    // reader as a null.
    body["lines"][0].update(Json::parse(over));
    return body.dump();
}

// The run with its one line in the array form, the last `drop` values left off.
std::string line_array(std::size_t drop) {
    // `drop` must not exceed the 27 names below, or the erase would start before the beginning of
    // the array.
    Json body = Json::parse(kRun);
    // This is a copy, since the slot it comes from is overwritten with the array further down.
    const Json object = body["lines"][0];
    // Position is all that identifies a value in the array form, so this list has to follow the
    // reader's member order. That is byte order: `monthSeconds` comes before `monthlyAmountCents`
    // because a capital S sorts before a small l.
    const char* order[] = {"amountBasis", "cpuLimitMillicores", "cpuRequestMillicores", "description",
                           "entitlementKind", "environmentName", "environmentUuid", "grossCents",
                           "heldSeconds", "lineNumber", "memoryLimitMib", "memoryRequestMib",
                           "monthSeconds", "monthlyAmountCents", "netCents", "packageKey",
                           "priceSource", "productCode", "purchasePeriodUuid", "quantity",
                           "rateUuid", "serviceFrom", "serviceTo", "storageLimitMib", "taxPointOn",
                           "vatBasisPoints", "vatCents"};
    Json values = Json::array();
    // kRun's line holds 20 of the 27 names. The other seven, such as `amountBasis` and `rateUuid`,
    // are optional and become null to keep later values in their places. The contains check
    // matters because a const object can't be indexed by a name it lacks.
    for (const char* name : order) values.push_back(object.contains(name) ? object[name] : Json());
    // With drop 1 `vatCents` goes and 26 values remain, the length the refusal reports. The cast
    // gives the iterator arithmetic a signed offset.
    values.erase(values.end() - static_cast<std::ptrdiff_t>(drop), values.end());
    body["lines"][0] = values;
    return body.dump();
}

// Gives "ok" for a body that reads, or the reader's message, so both kinds of case compare as
// plain text.
std::string read_run(std::string_view body) { return read_outcome<api::BillingRunData>(body); }

TEST(BillingRunRecords, ARunWithADifferenceReadsAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::BillingRunData>>("billing_run");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lines[1].productCode, "XTR");
    // The offset is kept as it was sent: +02:00 is 120 minutes, and the time isn't turned into
    // UTC.
    EXPECT_EQ(read->lines[0].serviceFrom.offset_minutes, 120);
    EXPECT_EQ(read->differences[0].reason, BillingRunDifferenceReason::missing_rate);
}

// The accepted rows mark where checking stops. `periodStart`, `periodEnd` and `inputCapturedAt`
// take any text, while a line's `serviceFrom` must be a full RFC 3339 date-time. An optional
// `amountBasis` may be null but `priceSource` may not, and a variant may also come as an object
// with a null value.
TEST(BillingRunRecords, RefuseWhatTheRulesRefuse) {
    const struct {
        // Owned text, because the helpers build each body at run time; the expected messages are
        // literals, so a view is enough for them.
        std::string body;
        std::string_view expected;
    } cases[] = {
        {run("{}"), "ok"},
        {run(R"({"uuid":null})"), "ok"},
        {run_without("differences"), "missing field `differences`"},
        {run(R"({"periodStart":"the first","periodEnd":"","inputCapturedAt":"yesterday"})"), "ok"},
        {line(R"({"amountBasis":null})"), "ok"},
        {line(R"({"amountBasis":"per_year"})"), 
         "unknown variant `per_year`, expected one of `per_month`, `once_off`, `per_month_including_vat`"},
        {line(R"({"priceSource":"list_price"})"), 
         "unknown variant `list_price`, expected one of `company_rate`, `default_rate`, `protected_rate`, `free_allowance`"},
        {line(R"({"priceSource":null})"), "expected value"},
        {line(R"({"productCode":"mhu-legacy"})"), "ok"},
        {line(R"({"serviceFrom":"2026-11-01"})"), 
         "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {line(R"({"quantity":1.5})"), "invalid type: floating point `1.5`, expected i64"},
        {line_array(0), "ok"},
        {line_array(1), "invalid length 26, expected struct BillingRunLineData with 27 elements"},
        {run(R"({"quantities":[{"cpuLimitMillicores":0,"cpuRequestMillicores":0,"entitlementKind":"w",
             "memoryLimitMib":0,"memoryRequestMib":0,"periods":1,"seconds":60,"storageLimitMib":0}]})"),
         "ok"},
        {run(R"({"quantities":[{"cpuLimitMillicores":0,"cpuRequestMillicores":0,"entitlementKind":"w",
             "memoryLimitMib":0,"memoryRequestMib":0,"periods":1,"storageLimitMib":0}]})"),
         "missing field `seconds`"},
        {run(R"({"differences":[{"detail":"d","reason":"priced_twice"}]})"), 
         "unknown variant `priced_twice`, expected one of `unresolved_package`, `missing_rate`, `missing_measurement`"},
        {run(R"({"differences":[{"detail":"d","reason":{"unresolved_package":null}}]})"), "ok"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the body is printed to tell which
    // row it was.
    for (const auto& c : cases) EXPECT_EQ(read_run(c.body), c.expected) << c.body;
}

}  // namespace
}  // namespace billing_runs_test
}  // namespace harbrix
