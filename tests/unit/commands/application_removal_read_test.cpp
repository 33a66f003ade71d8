// The removal review read against the fake API: both answer forms, a missing member named in
// the failure, and an identifier that must be encoded in the path but shown as given.

#include <gtest/gtest.h>

#include <string>

#include "commands/application/removal_read.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix {
namespace application_removal_read_test {
namespace {

using testing::FakeApi;
using testing::client_for;

// Reads the removal review through read_application_removal_review and checks either the record or
// the failure that comes back. One review is held twice, as a JSON object and as a positional
// array, and both must read to equal records. The failure cases are made by cutting a piece out of
// those same two texts, so a change to either text must keep the pieces that are cut.
constexpr const char* kPath = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/removal";

// Leaves out blockedReason, database and removal, which are optional, and adds an unknown member,
// "later", which the reader must ignore.
constexpr const char* kObjectForm =
    R"({"certificateHosts":["shop.example"],"codePaths":["/srv/shop"],"desiredGeneration":-3,)"
    R"("environmentUuid":"env-1","hosts":["shop.example","www.shop.example"],"interruption":"brief",)"
    R"("inventoryDigest":"d1","label":"Shop","membershipAfter":[],"membershipBefore":[],"name":"shop",)"
    R"("retained":["backups"],"type":"wordpress","typeName":"WordPress","workloadUuid":"app-1","later":{"x":1}})";

// Holds 18 values in the alphabetical order of the member names. A position cannot be skipped, so
// the three absent members appear as null at indexes 0, 3 and 13.
constexpr const char* kArrayForm =
    R"([null,["shop.example"],["/srv/shop"],null,-3,"env-1",["shop.example","www.shop.example"],"brief",)"
    R"("d1","Shop",[],[],"shop",null,["backups"],"wordpress","WordPress","app-1"])";

TEST(ApplicationRemovalReview, TheArrayFormReadsLikeTheObjectForm) {
    FakeApi api;
    api.expect("GET", kPath).respond_json(200, kObjectForm);
    api.expect("GET", kPath).respond_json(200, kArrayForm);
    ApiClient client = client_for(api);

    auto object = read_application_removal_review(client, "acme", "env-1", "app-1");
    ASSERT_TRUE(object.ok()) << object.failure().message;
    auto array = read_application_removal_review(client, "acme", "env-1", "app-1");
    ASSERT_TRUE(array.ok()) << array.failure().message;
    EXPECT_EQ(*object, *array);
    // Equality alone would also pass if both forms were misread in the same way, so a few values
    // are pinned directly.
    EXPECT_EQ(array->desiredGeneration, -3);
    EXPECT_EQ(array->hosts.size(), 2U);
    // A member missing from the object and a null in the array must both come out as an unset
    // optional.
    EXPECT_FALSE(array->blockedReason || array->database || array->removal);
    EXPECT_EQ(api.requests().at(0).target, kPath);
}

TEST(ApplicationRemovalReview, FailuresSayWhatWentWrongAndNameTheApplicationAsGiven) {
    std::string without_digest = kObjectForm;
    // The 23 characters are the whole member with its trailing comma: 17 for the quoted name, 1
    // for the colon, 4 for the quoted value and 1 for the comma. Changing the digest's text means
    // changing this count.
    without_digest.erase(without_digest.find(R"("inventoryDigest":"d1",)"), 23);
    std::string short_array = kArrayForm;
    // Cuts from the last comma to the end, closing bracket included, which is why the bracket is
    // added back. The result is valid JSON with 17 of the 18 values.
    short_array.erase(short_array.rfind(",\"app-1\""));
    short_array += "]";

    struct Case {
        int status;
        std::string body;
        ExitKind exit;
        std::string message_part;
    };
    // The 201 row carries a complete object, so it fails on its status and not on its body.
    const Case cases[] = {
        {200, without_digest, ExitKind::Unusable, ": the body carried no `inventoryDigest` field"},
        {200, short_array, ExitKind::Unusable, "could not read"},
        {201, kObjectForm, ExitKind::Unusable, "could not read"},
        {404, R"({"message":"No such application."})", ExitKind::Refused, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        api.expect("GET", kPath).respond_json(c.status, c.body);
        auto review = read_application_removal_review(client_for(api), "acme", "env-1", "app-1");
        ASSERT_FALSE(review.ok());
        EXPECT_EQ(review.failure().exit_kind, c.exit);
        EXPECT_NE(review.failure().message.find("the removal review for application app-1"), std::string::npos)
            << review.failure().message;
        EXPECT_NE(review.failure().message.find(c.message_part), std::string::npos) << review.failure().message;
    }
}

TEST(ApplicationRemovalReview, AnIdentifierWithASpaceIsEncodedInThePathAndPlainInTheFailure) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1/applications/app%201/removal")
        .respond_json(404, R"({"message":"No such application."})");
    auto review = read_application_removal_review(client_for(api), "acme", "env-1", "app 1");
    ASSERT_FALSE(review.ok());
    EXPECT_EQ(review.failure().status, 404);
    // The space after "app 1" is part of the search, so a longer or differently ended identifier
    // would not match.
    EXPECT_NE(review.failure().message.find("the removal review for application app 1 "), std::string::npos)
        << review.failure().message;
    EXPECT_EQ(review.failure().message.find("app%201"), std::string::npos);
}

}  // namespace
}  // namespace application_removal_read_test
}  // namespace harbrix
