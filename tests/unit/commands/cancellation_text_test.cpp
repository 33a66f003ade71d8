// A cancellation's text and JSON, and the line of an application's update pause.

#include "commands/cancellation/cancellation_text.hpp"
#include "support/shown_text.hpp"

#include <gtest/gtest.h>

#include "commands/application/updates_pause_text.hpp"
#include "json/write_record.hpp"
#include "support/shown_text.hpp"
#include "unit/model/golden.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace cancellation_text_test {
namespace {

using json::Json;

// The answer of unit/model/golden/hosting_cancellation_answer.json, read.
api::HostingCancellationData golden_answer() {
    auto read = json::parse_json_body<api::HostingCancellationData>(golden::text("hosting_cancellation_answer.json"));
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. After a failed read the caller gets a default answer, and its own comparison
    // then fails as well, without reading an absent result.
    EXPECT_TRUE(read) << read.failure().message;
    return read ? *read : api::HostingCancellationData{};
}

TEST(CancellationJson, IsEveryMemberInDeclaredOrderWithNullsForTheAbsent) {
    // The reader and the writer are passed as template arguments, and the parsed answer comes
    // back, so a member can be checked on the record itself as well as in the written JSON.
    auto read = golden::expect_golden<record_checks::read_body<api::HostingCancellationData>,
                                      json::to_json_value<api::HostingCancellationData>>(
        "hosting_cancellation_answer.json", "hosting_cancellation_pretty.json");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->deletionRetainTenantSecrets);

    // An empty review still writes its five lists, and absent flags are null rather than false.
    api::HostingCancellationData minimal;
    // Nothing is set, so what follows pins the defaults a reader of the JSON will meet, including
    // the restore point state, which starts as "observed" and not as null.
    const Json written = json::to_json_value(minimal);
    for (const char* list : {"applications", "blockers", "databases", "domains", "volumes"}) {
        EXPECT_EQ(written["review"][list], Json::array()) << list;
    }
    EXPECT_EQ(written["steps"], Json::array());
    EXPECT_TRUE(written["deletionRetainBackups"].is_null());
    EXPECT_TRUE(written["deletionRetainTenantSecrets"].is_null());
    EXPECT_TRUE(written["reviewGeneration"].is_null());
    EXPECT_EQ(written["review"]["restorePointState"], "observed");
    // The counts catch a member that is added or dropped without being named in this test: a new
    // member in either record must change its number here.
    EXPECT_EQ(written.size(), 26U);
    EXPECT_EQ(written["review"].size(), 22U);
}

TEST(CancellationText, AFullAnswer) {
    // The whole text is compared, so the order of the parts is fixed too: request, agreed date,
    // flags, recovery date, steps, review, and last what the account may do. A step that is not
    // done carries its reason at the end of the line.
    EXPECT_EQ(render_cancellation(golden_answer()),
              "Cancellation of Shop (shop) \u2014 Deletion approved\n"
              "  requested  moving to another host  by Anna\n"
              "  agreed for 2026-01-31T23:59:59Z\n"
              "  service ended: true  withdrawable: false  irreversible: true\n"
              "  data recoverable until 2026-03-02\n"
              "  step Request recorded  done\n"
              "  step Stop service  outstanding  after the agreed date\n"
              "  review:\n"
              "    1 application(s), 1 database(s), 1 volume(s), 3 access user(s)\n"
              "    domains shop.example, www.shop.example\n"
              "    retention 30 day(s)  restore point none_found\n"
              "    digest sha256:91fe\n"
              "    blocker: deletion-protection Shop database \u2014 unlock with environment\n"
              "  this account may: view=true request=false withdraw=false delete-now=true reconfirm=true");
}

TEST(CancellationText, AMinimalAnswerIsNineLines) {
    // Just the fields the nine lines print are set. The flags left alone show as false, the empty
    // inventories as 0, the empty domain list as "none", and the lines for the agreed date and the
    // steps do not appear at all.
    api::HostingCancellationData minimal;
    minimal.review.environmentName = "Shop";
    minimal.review.environmentSlug = "shop";
    minimal.review.dataRecoverableUntil = "2026-03-02";
    minimal.review.inventoryDigest = "sha256:0";
    minimal.review.retentionDays = 30;
    minimal.capabilities.view = true;
    minimal.capabilities.request = true;
    // Shown nowhere in the text.
    minimal.requestedBy = "Anna";
    // Who asked and when do not bring the "requested" line by themselves. The full answer, which
    // has that line, also carries what was given as the reason, and the next test keeps the line
    // even without a name.
    minimal.requestedAt = "2026-01-05T12:00:00Z";
    EXPECT_EQ(render_cancellation(minimal),
              "Cancellation of Shop (shop) \u2014 no cancellation recorded\n"
              "  service ended: false  withdrawable: false  irreversible: false\n"
              "  data recoverable until 2026-03-02\n"
              "  review:\n"
              "    0 application(s), 0 database(s), 0 volume(s), 0 access user(s)\n"
              "    domains none\n"
              "    retention 30 day(s)  restore point observed\n"
              "    digest sha256:0\n"
              "  this account may: view=true request=true withdraw=false delete-now=false reconfirm=false");
}

TEST(CancellationText, TitleRequestAndRefusalLines) {
    // Starts from the full answer and takes parts away, so each changed line can be put down to
    // one edit below.
    api::HostingCancellationData answer = golden_answer();
    // Without a display name the title falls back to the status word itself, "deletion-approved"
    // in place of "Deletion approved".
    answer.statusName.reset();
    answer.requestedBy.reset();
    answer.refusal = "a deletion lock stands";
    const std::string text = testing::piped(render_cancellation(answer));
    EXPECT_EQ(text.substr(0, text.find('\n')), "Cancellation of Shop (shop) \u2014 deletion-approved");
    // The line breaks at both ends make this match a whole line, so extra words before or after it
    // would fail.
    EXPECT_NE(text.find("\n  requested  moving to another host  by unknown\n"), std::string::npos) << text;
    // The search text spans three lines because the place matters: the refusal stands after the
    // recovery date and before the first step.
    EXPECT_NE(text.find("\n  data recoverable until 2026-03-02\n  recorded refusal: a deletion lock stands\n"
                        "  step Request recorded  done\n"),
              std::string::npos)
        << text;
}

TEST(UpdatesPauseText, FollowsThePauseTheAnswerReports) {
    EXPECT_EQ(render_updates_pause_text({true, std::nullopt}),
              "Updates are paused; the release that is serving is unchanged.");
    // A time is given although the pause is off. The flag alone decides the wording, and the time
    // is not shown in either case.
    EXPECT_EQ(render_updates_pause_text({false, "2026-01-05T12:00:00Z"}),
              "Updates are not paused; the release that is serving is unchanged.");
}

}  // namespace
}  // namespace cancellation_text_test
}  // namespace harbrix
