// The texts of environment database identities and imports, and the PostgreSQL extension check.

#include "commands/environment/database_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace database_text_test {
namespace {

using api::PostgresExtension;

// The table is walked by position, so word i must read as the enumerator whose value is i. Adding
// an extension means putting its word and its enumerator at the same place and raising the count
// below.
TEST(PostgresExtensions, EveryPreloadedNameReadsAsItselfAndNothingElseDoes) {
    constexpr auto table = wire_words(PostgresExtension{});
    // The loop compares the table only with itself and would pass with a name dropped from both
    // sides, so the size is pinned separately.
    ASSERT_EQ(table.list.size(), 83u);
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        EXPECT_EQ(api::postgres_extension_from_name(table.list[i]),
                  static_cast<PostgresExtension>(i))
            << table.list[i];
    }
    // Each of these is one step away from a real name or a piece of one: underscore for hyphen,
    // capitals, a trailing space, nothing at all, a bare prefix, one letter too many. The match is
    // on the exact, whole name, with no trimming or case folding.
    for (std::string_view near :
         {"uuid_ossp", "PostGIS", "postgis ", "", "pg_", "postgis_topologyx"}) {
        EXPECT_EQ(api::postgres_extension_from_name(near), std::nullopt) << near;
    }
}

TEST(PostgresExtensions, TheListKeepsOrderAndDuplicatesAndStopsAtTheFirstUnknownName) {
    // An empty failure marks a case that must succeed, and read is compared only then. In a
    // failing case read stays empty and is not looked at.
    struct Case {
        std::vector<std::string> names;
        std::vector<PostgresExtension> read;
        std::string failure;
    };
    // In the last case both uuid_ossp and nope are unknown, yet the message names uuid_ossp,
    // because reading stops at the first bad name. The valid postgis before it is not handed back
    // either: the answer is the whole list or a failure.
    const Case cases[] = {
        {{}, {}, ""},
        {{"postgis", "pg_trgm"}, {PostgresExtension::postgis, PostgresExtension::pg_trgm}, ""},
        {{"postgis", "postgis"}, {PostgresExtension::postgis, PostgresExtension::postgis}, ""},
        {{"uuid-ossp", "pg_background"},
         {PostgresExtension::uuid_ossp, PostgresExtension::pg_background},
         ""},
        {{"PostGIS"},
         {},
         "--extensions must be a PostgreSQL extension this platform preloads (got PostGIS)."},
        {{"postgis", "uuid_ossp", "nope"},
         {},
         "--extensions must be a PostgreSQL extension this platform preloads (got uuid_ossp)."},
    };
    for (const Case& c : cases) {
        auto read = parse_postgres_extensions(c.names);
        if (c.failure.empty()) {
            ASSERT_TRUE(read) << read.failure().message;
            EXPECT_EQ(*read, c.read);
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.failure().message, c.failure);
            EXPECT_EQ(read.failure().exit_kind, ExitKind::Unusable);
        }
    }
}

// The smallest record the tests start from. Owner, configuration key, grants and retirement are
// left unset, so each test sets just the ones it is about, and an untouched record shows the
// fallback words.
api::HostingDatabaseData database() {
    api::HostingDatabaseData record;
    record.databaseName = "orders";
    record.uuid = "d-1";
    record.engine = api::WorkloadType::postgres;
    record.server = "pg-1";
    record.userName = "orders_user";
    return record;
}

// The lines after the first four, which never vary here.
std::string tail_of(const api::HostingDatabaseData& record) {
    const std::string text = testing::piped(render_database_lines(record));
    const std::string head =
        "orders (d-1)\n  engine     postgres\n  server     pg-1\n  user       orders_user\n";
    // This check does not stop the test. If the text were shorter than the head, the substr below
    // would throw std::out_of_range, so a changed heading can show up as an exception as well as a
    // mismatch.
    EXPECT_EQ(text.substr(0, head.size()), head);
    return text.substr(head.size());
}

TEST(DatabaseRecordText, OwnerConsumersAndRetirement) {
    api::HostingDatabaseData independent = database();
    independent.application = "Shop";  // without a workload the environment owns it
    EXPECT_EQ(tail_of(independent),
              "  config key none\n  owner      independent (environment-owned)\n"
              "  consumers  none\n  retirement none");

    // A workload without an application name still has an owner line: the name reads as unknown
    // and the workload's uuid follows in brackets.
    api::HostingDatabaseData owned = database();
    owned.workloadUuid = "w-1";
    owned.configurationKey = "orders";
    // A grant is listed when both application and workloadUuid are strings. Blog has no uuid, Api
    // has the number 7 and "x" is not an object, so those three drop out silently. Docs stays in
    // spite of its member order and extra member, which leaves "Shop (w-1), Docs (w-3)".
    owned.grants = {json::Json::parse(R"({"application":"Shop","workloadUuid":"w-1"})"),
                    json::Json::parse(R"({"application":"Blog"})"),
                    json::Json::parse(R"({"application":"Api","workloadUuid":7})"),
                    json::Json::parse("\"x\""),
                    json::Json::parse(R"({"workloadUuid":"w-3","application":"Docs","extra":1})")};
    // The values are given by position. The expected texts here and below show the first as the
    // applied time, the third as the failure, the fifth as the requested time and the last as the
    // status; the 4 and "N." do not appear in the text.
    owned.retirement = api::HostingDatabaseRetirementData{
        std::nullopt, 4, std::nullopt, "N.", std::nullopt, "requested"};
    EXPECT_EQ(
        tail_of(owned),
        "  config key orders\n  owner      unknown (w-1)\n  consumers  Shop (w-1), Docs (w-3)\n"
        "  retirement requested");

    owned.application = "Shop";
    // The only grant has a null application, so it is dropped and the line reads none, the same as
    // for an empty list.
    owned.grants = {json::Json::parse(R"({"application":null,"workloadUuid":"w-1"})")};
    owned.retirement =
        api::HostingDatabaseRetirementData{"t2", std::nullopt, "stuck", "N.", "t1", "failed"};
    EXPECT_EQ(tail_of(owned),
              "  config key orders\n  owner      Shop (w-1)\n  consumers  none\n"
              "  retirement failed  requested t1  applied t2  failure: stuck");

    // A dry run carries no record, so the sentence and the notice are the whole text.
    EXPECT_EQ(render_database_record(WriteOutcome<api::HostingDatabaseData>::dry_run("Create it.")),
              "Would: Create it.\nNothing was sent (--dry-run).");
    // After a real write the sentence comes first and the record follows in the same lines that
    // render_database_lines gives, so the two displays cannot drift apart.
    EXPECT_EQ(render_database_record(WriteOutcome<api::HostingDatabaseData>::sent(
                  testing::laid_out_context(), "Create it.", database())),
              "Create it.\n" + testing::piped(render_database_lines(database())));
}

TEST(DatabaseImportReviewText, QuotaTablesAndTheLastLine) {
    api::HostingDatabaseImportReviewData review;
    review.applicationName = "Shop";
    review.sourceEngine = "mysql";
    review.sourceVersion = "8.0";
    review.destinationEngine = "mariadb";
    review.destinationVersion = "11.4";
    review.engineMatches = true;
    review.sourceBytes = 1000;
    review.replaces = "every table";
    review.recovery.inventoryDigest = "sha256:ab";
    struct Case {
        std::optional<std::int64_t> quota;
        bool fits;
        std::int64_t count;
        std::vector<std::string> tables;
        bool truncated;
        std::optional<std::string> blocked;
        std::string size_line;
        std::string table_line;
        std::string last_line;
    };
    // Without a quota the size reads "unknown" while the verdict still comes from fits. The number
    // of tables is the count field, not the length of the list: 40 is shown beside two names. A
    // blocked reason takes the place of the confirmation line, so the digest is not offered for an
    // import that cannot go ahead.
    const Case cases[] = {
        {std::nullopt,
         true,
         0,
         {},
         false,
         std::nullopt,
         "  1000 bytes against unknown of database storage: fits",
         "  0 table(s): ",
         "  confirm with --confirmation sha256:ab"},
        {5000,
         false,
         40,
         {"a", "b"},
         true,
         "Too large.",
         "  1000 bytes against 5000 bytes of database storage: does not fit",
         "  40 table(s) (list truncated): a, b",
         "  BLOCKED: Too large."},
    };
    // One review serves both cases. Every field that differs between them must be assigned here,
    // or the second case would inherit the first one's value.
    for (const Case& c : cases) {
        review.quotaBytes = c.quota;
        review.fitsQuota = c.fits;
        review.tableCount = c.count;
        review.tables = c.tables;
        review.tablesTruncated = c.truncated;
        review.blockedReason = c.blocked;
        EXPECT_EQ(render_database_import_review(review),
                  "  import into Shop\n  mysql 8.0 \u2192 mariadb 11.4: compatible\n" +
                      c.size_line + "\n" + c.table_line + "\n  every table\n" + c.last_line);
    }
}

}  // namespace
}  // namespace database_text_test
}  // namespace harbrix
