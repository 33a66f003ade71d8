/*
 * Checks how an SSH source connection, and the answer given when one is created, are read from
 * JSON text. A golden document covers one complete answer, a table pairs input texts with the
 * exact outcome text expected, and a last test compares optionals that are absent with optionals
 * that are null. The table's inputs are assembled from string macros that are undefined right
 * after it, so a change to the record's members must reach the macros and the expected element
 * counts together.
 */
#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/connections/ssh_source.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace connection_ssh_source_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// The store answer: the discovered host key in array form, a source with the four optionals
// absent or null, a reference kind beyond branch and tag, and nested members it does not know.
TEST(HostingSshSource, ReadsTheStoreAnswerAndPrintsTheGoldenDocument) {
    auto created = golden::expect_golden<record_checks::read_body<api::HostingSshSourceCreatedData>>(
        "connection_ssh_source_created");
    // Stops the test here when the read failed, because the lines below dereference the result.
    ASSERT_TRUE(created);
    EXPECT_EQ(created->connection.refKind, "commit");
    EXPECT_EQ(created->hostKey.port, 2222);
    EXPECT_FALSE(created->connection.hostKeyConfirmedAt);
    EXPECT_FALSE(created->connection.accessFailureReason);
}

// The compiler joins adjacent literals, so the parts must meet exactly at a comma: this one opens
// the object and ends with a comma, and the tail starts at a key and closes the object.
#define SOURCE_HEAD R"({"createdAt":"t","host":"h","hostKeyFingerprint":"f","hostKeyPublic":"k","hostKeyType":"ed",)"
#define SOURCE_TAIL R"("ref":"main","refKind":"branch","repositoryUrl":"ssh://h/r.git","uuid":"u"})"
// The port is passed as a literal holding raw JSON, which lets a case choose its type: "22" writes
// a number, "\"22\"" a string and "null" a null.
#define SOURCE(port) SOURCE_HEAD R"("keyFingerprint":"d","name":"n","port":)" port R"(,"publicKey":"p",)" SOURCE_TAIL
// Left without its closing bracket so that a case can end it: "]" gives the full 17 elements,
// ",1]" gives 18. Too few elements are reported as a wrong length, one too many as trailing
// characters.
#define SOURCE_ARRAY R"(["why","v","t","h","c","f","k","ed","d","n",22,"p","main","branch","ssh://h/r.git","r","u")"
#define HOST_KEY R"({"fingerprint":"f","host":"h","hostKeyPublic":"k","hostKeyType":"ed","port":22})"

constexpr auto source_read = &read_outcome<api::HostingSshSourceConnectionData>;
constexpr auto list_read = &read_outcome<std::vector<api::HostingSshSourceConnectionData>>;
constexpr auto created_read = &read_outcome<api::HostingSshSourceCreatedData>;

const FailureCase cases[] = {
    {SOURCE("22"), source_read, "ok"},
    {SOURCE("\"22\""), source_read, "invalid type: string \"22\", expected i64"},
    {SOURCE("22.5"), source_read, "invalid type: floating point `22.5`, expected i64"},
    {SOURCE("null"), source_read, "invalid type: null, expected i64"},
    {SOURCE_ARRAY "]", source_read, "ok"},
    {R"(["why","v","t","h","c","f","k","ed","d","n",22,"p","main","branch","ssh://h/r.git","r"])", source_read,
     "invalid length 16, expected struct HostingSshSourceConnectionData with 17 elements"},
    {SOURCE_ARRAY ",1]", source_read, "trailing characters"},
    {SOURCE("22") " {}", source_read, "trailing characters"},
    {"[]", list_read, "ok"},
    {"[" SOURCE("22") "," SOURCE_ARRAY "]]", list_read, "ok"},
    {"[" SOURCE("22") "," SOURCE("1.0") "]", list_read, "invalid type: floating point `1.0`, expected i64"},
    {SOURCE("22"), list_read, "invalid type: map, expected a sequence"},
    {R"({"connection":)" SOURCE("22") "}", created_read, "missing field `hostKey`"},
    {R"({"connection":{"createdAt":"t","host":"h","hostKeyFingerprint":"f","hostKeyPublic":"k","hostKeyType":"ed",)"
     R"("keyFingerprint":"d","name":"n","port":22,)" SOURCE_TAIL R"(,"hostKey":)" HOST_KEY "}",
     created_read, "missing field `publicKey`"},
    {R"({"connection":)" SOURCE("22") R"(,"hostKey":["f","h","k","ed"]})", created_read,
     "invalid length 4, expected struct HostingSshHostKeyCandidateData with 5 elements"},
};

#undef SOURCE_HEAD
#undef SOURCE_TAIL
#undef SOURCE
#undef SOURCE_ARRAY
#undef HOST_KEY

TEST(HostingSshSource, ReadingRules) { record_checks::expect_outcomes(cases); }

TEST(HostingSshSource, AbsentAndNullOptionalsBothReadAsUnset) {
    const std::string absent = R"({"createdAt":"t","host":"h","hostKeyFingerprint":"f","hostKeyPublic":"k",)"
                               R"("hostKeyType":"ed","keyFingerprint":"d","name":"n","port":22,"publicKey":"p",)"
                               R"("ref":"v1","refKind":"tag","repositoryUrl":"r","uuid":"u"})";
    const std::string nulls = record_checks::laid_over_text(
        absent, R"({"accessFailureReason":null,"accessVerifiedAt":null,"hostKeyConfirmedAt":null,"revokedAt":null})");
    auto from_absent = json::parse_json_body<api::HostingSshSourceConnectionData>(absent);
    auto from_nulls = json::parse_json_body<api::HostingSshSourceConnectionData>(nulls);
    ASSERT_TRUE(from_absent && from_nulls);
    EXPECT_TRUE(*from_absent == *from_nulls);
    // Equality alone would also hold if both reads filled in the same wrong value, so the unset
    // state is checked separately.
    EXPECT_FALSE(from_absent->accessVerifiedAt || from_absent->accessFailureReason ||
                 from_absent->hostKeyConfirmedAt || from_absent->revokedAt);
}

}  // namespace
}  // namespace connection_ssh_source_test
}  // namespace harbrix
