/*
 * Pins the text that each listed enum shows and reads back from JSON. displayed() walks an enum's
 * word table by index, turns the index into a variant, collects that variant's display word and
 * parses the same word as JSON to see the variant return. The first test compares the collected
 * lists with literal ones, so a renamed, moved, added or dropped word shows up as a difference.
 * The second looks at how single words print.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/read_record.hpp"
#include "model/shared/mailbox_sync.hpp"
#include "model/shared/words.hpp"

namespace harbrix {
namespace words_test {
namespace {

using namespace api;

// The display words of every variant in order, each checked to read back as its own variant.
template <class E>
std::vector<std::string_view> displayed() {
    // The argument is just the zero value of E, so the enum type is what tells one call from
    // another. As a constexpr variable, the table must be computable at compile time.
    constexpr auto table = wire_words(E{});
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        // The index is used as the variant's value, so this works for enums numbered from 0
        // without gaps, in table order: for GitRefKind, 0 must be branch and 1 must be tag. A gap
        // would produce a value that names no variant.
        const E variant = static_cast<E>(i);
        // A view is stored, not a copy of the text, so the characters behind display_word must
        // outlive the returned vector.
        words.push_back(display_word(variant));
        // The added quotes make the word a JSON string, so branch is parsed as "branch". Nothing
        // is escaped here, which holds as long as no word contains a quote or a backslash.
        auto read = json::parse_json_body<E>("\"" + std::string(display_word(variant)) + "\"");
        // Testing read first keeps a failed parse from being dereferenced. An EXPECT lets the loop
        // go on, so one bad word does not hide the others.
        EXPECT_TRUE(read && *read == variant) << display_word(variant);
    }
    return words;
}

using Words = std::vector<std::string_view>;

// The expected lists are written out by hand rather than taken from the table, so a change to the
// table cannot change both sides. Vector equality covers length as well as order: a new variant
// with a word fails here until its list is extended.
TEST(DisplayWords, AreTheApiWordsInVariantOrder) {
    EXPECT_EQ(displayed<HostnameWordScope>(), (Words{"platform", "company"}));
    EXPECT_EQ(displayed<SeedPreparationMode>(),
              (Words{"pending", "reuse-existing", "useful-seed", "no-seed"}));
    EXPECT_EQ(displayed<HostnameWordPosition>(), (Words{"adjective", "noun"}));
    EXPECT_EQ(displayed<GitRefKind>(), (Words{"branch", "tag"}));
    // These words have capitals and a space while others use hyphens or underscores, so a word
    // cannot be derived from its variant's name by one rule.
    EXPECT_EQ(displayed<CompanyMemberRole>(), (Words{"Company Admin", "Company Member"}));
    EXPECT_EQ(displayed<SpeedReportStrategy>(), (Words{"desktop", "mobile"}));
    EXPECT_EQ(displayed<ReportRunOutcome>(), (Words{"success", "failed"}));
    EXPECT_EQ(displayed<SiteInsightsState>(),
              (Words{"registering", "awaiting-verification", "withdrawing-attestation", "auditing",
                     "audited", "unavailable"}));
    EXPECT_EQ(displayed<SiteUserStatus>(),
              (Words{"pending", "active", "removal-pending", "suspended"}));
    EXPECT_EQ(displayed<SiteFixMode>(), (Words{"automatic", "one-click", "manual"}));
    EXPECT_EQ(displayed<SiteFixKind>(), (Words{"https-redirect", "compression", "http-cache",
                                               "canonical-host", "real-not-found"}));
    EXPECT_EQ(displayed<ProviderSyncStatus>(),
              (Words{"not-configured", "pending", "synced", "failed"}));
    EXPECT_EQ(displayed<SearchPropertyStatus>(), (Words{"pending", "active", "failing", "revoked"}));
    EXPECT_EQ(displayed<UptimeState>(), (Words{"unknown", "up", "failing", "down", "paused"}));
    EXPECT_EQ(displayed<SiteSearchProvider>(), (Words{"google", "bing"}));
    EXPECT_EQ(displayed<ConnectionCheckStep>(),
              (Words{"address-found", "reachable", "secure-connection", "signed-in",
                     "start-folder-readable", "site-detected"}));
    EXPECT_EQ(displayed<ProviderConnectionKind>(),
              (Words{"sftp", "ftps", "ftp", "webdav", "s3", "mysql", "postgresql"}));
    EXPECT_EQ(displayed<ProfileCoverageMode>(),
              (Words{"complete", "short_of_catalog", "not_participating"}));
    EXPECT_EQ(displayed<ConfigurationPresence>(), (Words{"configured", "partial", "absent"}));
    EXPECT_EQ(displayed<RestorePointState>(), (Words{"observed", "none_found", "unconfirmed"}));
    EXPECT_EQ(displayed<DatabaseExportStatus>(),
              (Words{"queued", "running", "succeeded", "failed", "expired"}));
    EXPECT_EQ(displayed<BuildFailureReason>(),
              (Words{"source-not-reachable", "commit-not-found", "recipe-refusal", "build-timeout",
                     "build-command-failed", "worker-never-reported", "image-unavailable",
                     "dependency-unsatisfied", "release-task-failed", "validation-refusal",
                     "bundle-refused", "source-refused", "rebuild-required", "kubernetes-refusal",
                     "resource-conflict", "transient-transport", "unclassified"}));
    EXPECT_EQ(displayed<RuntimeFailureReason>(),
              (Words{"out-of-memory", "crash-loop", "image-unavailable", "start-refused",
                     "health-check-failing", "not-ready"}));
    // The hyphen in redis-durable and the underscore in client_image are both part of the exact
    // text; making them uniform would change what is parsed and shown.
    EXPECT_EQ(displayed<ApplicationType>(),
              (Words{"wordpress", "moodle", "redis", "mariadb", "node", "postgres", "mysql",
                     "laravel", "redis-durable", "ruby", "infisical", "supabase-auth",
                     "supabase-rest", "supabase-realtime", "go", "rust", "dotnet", "python",
                     "client_image", "static", "php"}));
    EXPECT_EQ(displayed<MailboxQuota>(), (Words{"gb-5", "gb-10", "gb-20"}));
    EXPECT_EQ(displayed<MonitoredMessageState>(), (Words{"pending", "processed", "quarantined"}));
    EXPECT_EQ(displayed<EmailHoldReason>(), (Words{"compromise", "abuse", "operator"}));
    EXPECT_EQ(displayed<MailboxSyncEncryption>(), (Words{"tls", "starttls"}));
    EXPECT_EQ(displayed<MailboxSyncRunStatus>(),
              (Words{"requested", "running", "succeeded", "failed"}));
    EXPECT_EQ(displayed<MailboxSyncAttemptKind>(), (Words{"test", "sync"}));
    EXPECT_EQ(displayed<MailboxSyncRecurrence>(), (Words{"once", "until"}));
    EXPECT_EQ(displayed<CollectionMethodStatus>(), (Words{"pending", "active", "revoked", "failed"}));
    EXPECT_EQ(displayed<InvoiceCollectionState>(),
              (Words{"not_enrolled", "scheduled", "sending", "collected", "refused", "unknown",
                     "settled", "not_collected", "not_issued"}));
    EXPECT_EQ(displayed<ReceiptAllocationState>(), (Words{"allocated", "unallocated", "reversed"}));
    EXPECT_EQ(displayed<CollectionAttemptState>(),
              (Words{"reserved", "submitted", "settled", "refused", "unknown", "abandoned"}));
}

TEST(DisplayWords, PrintNothingButTheWord) {
    // The brackets would reveal quotes or padding around the word, and the space inside it must
    // survive formatting.
    EXPECT_EQ(fmt::format("[{}]", display_word(CompanyMemberRole::company_admin)), "[Company Admin]");
    // static and operator are C++ keywords, so their enumerators need a trailing underscore, which
    // must not reach the displayed word.
    EXPECT_EQ(display_word(ApplicationType::static_), "static");
    EXPECT_EQ(display_word(EmailHoldReason::operator_), "operator");
}

}  // namespace
}  // namespace words_test
}  // namespace harbrix
