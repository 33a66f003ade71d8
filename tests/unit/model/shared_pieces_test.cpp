// The pieces these families share with other areas: the rotation phase, and the error bodies
// the frame names after each operation.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "api/client/frame_operation.hpp"
#include "json/read_record.hpp"
#include "model/storage/rotation_phase.hpp"
#include "unit/model/error_bodies.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace shared_pieces_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// Ties the words to the numeric values of the enumerators, so inserting or reordering a phase
// fails here.
TEST(StorageRotationPhase, ReadsItsSevenWordsInOrder) {
    // The position in this list is the expected enumerator value: "preparing" is 0 and "failed" is
    // 6.
    constexpr std::string_view words[] = {"preparing", "waiting_for_uploads", "rewriting",
                                          "verifying", "retaining",          "completed",
                                          "failed"};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        // The parser expects JSON, so the bare word is wrapped in quotes; none of the words needs
        // escaping.
        auto phase = json::parse_json_body<StorageRotationPhase>("\"" + std::string(words[i]) + "\"");
        ASSERT_TRUE(phase) << words[i];
        EXPECT_EQ(static_cast<std::size_t>(*phase), i);
    }
    // Hyphens do not stand in for underscores: the word must match exactly.
    EXPECT_EQ(record_checks::read_outcome<StorageRotationPhase>(R"("waiting-for-uploads")"),
              "unknown variant `waiting-for-uploads`, expected one of `preparing`, "
              "`waiting_for_uploads`, `rewriting`, `verifying`, `retaining`, `completed`, `failed`");
    // For an enum, null gives this short message and not the "invalid type: null" seen with other
    // kinds of member.
    EXPECT_EQ(record_checks::read_outcome<StorageRotationPhase>("null"), "expected value");
}

using record_checks::MessageOf;
using record_checks::ValidationOf;

// The record name comes from the operation and the status: "hostingDatabaseExport.index" with 403
// gives `HostingDatabaseExportIndexResponse403`. For validation bodies the nested record adds
// `Errors` to that name. It must be an object, so even an empty array is refused, and its members
// hold lists of strings, not a single string.
const FailureCase error_bodies[] = {
    {R"({"message":"Unauthenticated."})", read_outcome<MessageOf<"hosting.application-cache.purge", 401>>, "ok"},
    {"{}", read_outcome<MessageOf<"hostingDatabase.reveal", 401>>, "missing field `message`"},
    {"[]", read_outcome<MessageOf<"hostingDatabaseExport.index", 403>>, "invalid length 0, expected struct HostingDatabaseExportIndexResponse403 with 1 element"},
    {R"({"errors":{"reason":["Required."]},"message":"Invalid."})", read_outcome<ValidationOf<"platformSystemDatabasePool.update", 422>>, "ok"},
    {R"({"errors":[],"message":"Invalid."})", read_outcome<ValidationOf<"platformSystemDatabasePool.update", 422>>, "invalid type: sequence, expected struct PlatformSystemDatabasePoolUpdateResponse422Errors"},
    {R"({"errors":{"sourceId":"Unknown."},"message":"Invalid."})", read_outcome<ValidationOf<"hostingExport.store", 422>>, "invalid type: string \"Unknown.\", expected a sequence"},
};

// The names show up only in the failure messages, so it is the failing rows that check them; the
// "ok" rows check the shape.
TEST(ErrorBodies, NameTheirRecordAfterTheOperation) {
    record_checks::expect_outcomes(error_bodies);
}

}  // namespace
}  // namespace shared_pieces_test
}  // namespace harbrix
