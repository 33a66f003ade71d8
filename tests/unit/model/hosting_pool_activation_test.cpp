/*
 * Checks reading and writing of a company's pool activation, in object form and in array form. The
 * start time is treated as plain text, and a table fixes the error for incomplete bodies and for
 * units that are not a 64-bit integer.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "model/hosting/pool_activation.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_pool_activation_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;

// The +01:00 offset must come back without being converted to UTC, and "not an instant" is
// accepted, so code that uses startedAt cannot rely on it being a valid time.
TEST(HostingCompanyPoolActivation, ReadsBothFormsAndKeepsTheStartAsSent) {
    expect_reads_and_writes_back<HostingCompanyPoolActivationData>(
        R"({"entitlementKind":"paid_pool","startedAt":"2026-02-01T00:00:00+01:00","units":4})");
    auto array_form =
        json::parse_json_body<api::HostingCompanyPoolActivationData>(R"(["paid_pool","not an instant",4])");
    ASSERT_TRUE(array_form) << array_form.failure().message;
    EXPECT_EQ(*array_form, (HostingCompanyPoolActivationData{"paid_pool", "not an instant", 4}));
}

constexpr auto pool_activation = record_checks::read_outcome<api::HostingCompanyPoolActivationData>;

// Units must be an integer in the JSON itself: "4" and 4.5 are both refused. 9223372036854775808
// is one more than the largest signed 64-bit value, so it fails as out of range instead of
// wrapping to a negative number.
const FailureCase failures[] = {
    {R"(["paid_pool","2026-02-01T00:00:00Z"])", pool_activation, "invalid length 2, expected struct HostingCompanyPoolActivationData with 3 elements"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s"})", pool_activation, "missing field `units`"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s","units":"4"})", pool_activation, "invalid type: string \"4\", expected i64"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s","units":4.5})", pool_activation, "invalid type: floating point `4.5`, expected i64"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s","units":9223372036854775808})", pool_activation, "invalid value: integer `9223372036854775808`, expected i64"},
};

TEST(HostingCompanyPoolActivation, FailsAsAWhole) {
    record_checks::expect_outcomes(failures);
}

}  // namespace hosting_pool_activation_test
}  // namespace
}  // namespace harbrix
