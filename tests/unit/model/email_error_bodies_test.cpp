// The error bodies of the email operations: the generic message and validation shapes, named
// after each operation as the API names them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "api/client/frame_operation.hpp"
#include "json/read_record.hpp"
#include "unit/model/error_bodies.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace email_error_bodies_test {
namespace {

using record_checks::FailureCase;
using record_checks::read_outcome;

using record_checks::MessageOf;
using record_checks::ValidationOf;

// Reads JSON error bodies into two generic shapes, one with a message and one with a message and a
// map of errors by field. An operation name and a status pick the concrete type and so its printed
// name, which turns up again in the failure texts. A table pairs bodies with readers and expected
// outcomes, and the last test looks inside a body that was read. The two nested strings must stay
// defined above the table, because objects at namespace scope are initialised in the order they
// stand.
TEST(EmailErrorBodies, TakeTheirNamesFromTheOperation) {
    EXPECT_EQ((ValidationOf<"email.sending-dns.managed-check", 422>::name),
              "EmailSendingDnsManagedCheckResponse422");
    // Capitals inside a part survive, so `emailSendingIpRelease` becomes `EmailSendingIpRelease`,
    // while a dot or hyphen starts a new word. The extra parentheses keep the comma in the
    // template arguments from splitting the macro's arguments.
    EXPECT_EQ((MessageOf<"emailSendingIpRelease.completeRelease", 403>::name),
              "EmailSendingIpReleaseCompleteReleaseResponse403");
    EXPECT_EQ((MessageOf<"companySentEmail.index", 401>::name),
              "CompanySentEmailIndexResponse401");
    EXPECT_EQ((MessageOf<"emailBlocklist.update", 404>::name),
              "EmailBlocklistUpdateResponse404");
}

// Arrays nested 200 deep: skipped whole as an unknown member, but read (and over the nesting
// budget) as the value of a field in the error map.
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
const std::string deep_skipped =
    R"({"message":"Unauthenticated.","trace":)" + nested_arrays(200) + "}";
// The arrays stand where the messages of `sender` belong, so they have to be read. Their elements
// are of the wrong type too, yet the depth failure is the one expected.
const std::string deep_in_map =
    R"({"errors":{"sender":)" + nested_arrays(200) + R"(},"message":"Invalid."})";

using HoldsIndex401 = MessageOf<"email.holds.index", 401>;
using HoldsIndex422 = ValidationOf<"email.holds.index", 422>;
using SendingDnsCheck422 = ValidationOf<"email.sending-dns.check", 422>;

// A record may also come as an array of its members in name order: `["Unauthenticated."]` fills
// `message`, and `[{},"Invalid."]` fills `errors` and then `message`. The `errors` member itself
// has no such form. White space around the document is accepted, a stray `x` after it is not.
const FailureCase bodies[] = {
    {R"({"message":"Unauthenticated."})", read_outcome<HoldsIndex401>, "ok"},
    {R"({"message":"Unauthenticated.","hint":{"login":[1,2]}})", read_outcome<HoldsIndex401>, "ok"},
    {R"(["Unauthenticated."])", read_outcome<HoldsIndex401>, "ok"},
    {R"({})", read_outcome<HoldsIndex401>, "missing field `message`"},
    {R"([])", read_outcome<MessageOf<"email.sending-dns.check", 401>>,
     "invalid length 0, expected struct EmailSendingDnsCheckResponse401 with 1 element"},
    {"  {\"message\":\"Forbidden.\"}\n ", read_outcome<MessageOf<"email.mailboxes.show", 403>>, "ok"},
    {"{\"message\":\"Forbidden.\"}x", read_outcome<MessageOf<"email.mailboxes.show", 403>>, "trailing characters"},
    {"", read_outcome<MessageOf<"email.mailboxes.show", 403>>, "EOF while parsing a value"},
    {deep_skipped, read_outcome<HoldsIndex401>, "ok"},
    {deep_in_map, read_outcome<SendingDnsCheck422>, "recursion limit exceeded"},
    {R"({"errors":{"reason":["Pick a reason."],"mailboxUuid":[]},"message":"Invalid."})", read_outcome<HoldsIndex422>, "ok"},
    {R"({"errors":{"sender":"Required."},"message":"Invalid."})", read_outcome<SendingDnsCheck422>,
     R"(invalid type: string "Required.", expected a sequence)"},
    {R"({"errors":{"sender":null},"message":"Invalid."})", read_outcome<SendingDnsCheck422>,
     "invalid type: null, expected a sequence"},
    {R"({"errors":{"sender":[5]},"message":"Invalid."})", read_outcome<SendingDnsCheck422>,
     "invalid type: integer `5`, expected a string"},
    {R"({"errors":[["sender"]],"message":"Invalid."})", read_outcome<HoldsIndex422>,
     "invalid type: sequence, expected struct EmailHoldsIndexResponse422Errors"},
    {R"({"message":"Invalid."})", read_outcome<HoldsIndex422>, "missing field `errors`"},
    {R"({"errors":{}})", read_outcome<HoldsIndex422>, "missing field `message`"},
    {R"([{},"Invalid."])", read_outcome<HoldsIndex422>, "ok"},
};

TEST(EmailErrorBodies, ReadByTheGenericShapes) {
    record_checks::expect_outcomes(bodies);
}

// A repeated key inside the error map is not a failure, and the later list replaces the earlier
// one instead of being added to it.
TEST(EmailErrorBodies, AFieldNamedTwiceKeepsItsLastMessages) {
    auto body = record_checks::read_body<HoldsIndex422>(
        R"({"message":"Invalid.","errors":{"status":["First."],"reason":["Pick one."],"status":["Second.","Third."]}})");
    ASSERT_TRUE(body) << body.failure().message;
    ASSERT_EQ(body->errors.size(), 2U);
    // The text opens with `status`, yet iteration starts at `reason`, so the map does not keep the
    // order of first appearance.
    auto first = body->errors.begin();
    EXPECT_EQ(first->first, "reason");
    EXPECT_EQ(body->errors.at("status"), (std::vector<std::string>{"Second.", "Third."}));
}

}  // namespace
}  // namespace email_error_bodies_test
}  // namespace harbrix
