/*
 * Checks how JSON bodies for the hosting, mailbox sync, web delivery and price records are read
 * into structs, written back and refused. Complete bodies go through a round-trip helper, while
 * bodies whose written form differs from their input are parsed and compared by hand. Refusals are
 * compared as exact message text: a table pairs each body with a reader and its expected outcome,
 * and one test runs the whole table. Rule drafts for the refusal test are spliced together from
 * one shared fragment, so a single member can be varied at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/shared/application_import.hpp"
#include "model/shared/mailbox_sync.hpp"
#include "model/shared/prices.hpp"
#include "model/shared/source_review.hpp"
#include "model/shared/web_delivery.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace shared_records_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(SourceReviewRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingRepositoryDetectionData>(R"({
        "buildCommand": "npm run build",
        "command": "node server.js",
        "commitSha": "9fceb02d0ae598e95dc970b74767f19372d61af8",
        "configPath": null,
        "documentRoot": "public",
        "installCommand": "npm ci",
        "kind": "",
        "needsDatabase": true,
        "port": 8080,
        "reason": "package.json names a start script",
        "releaseCommand": null,
        "runtimeVersion": {"label": "Node.js 20", "reason": "engines field", "version": "20"},
        "settings": [{"example": "postgres://db:5432/shop", "name": "DATABASE_URL"}],
        "suggestedName": "shop-api"
    })");
    // The empty `missing` list is a present value here. Leaving the member out is an error, as the
    // first row of the failure table below shows.
    expect_reads_and_writes_back<HostingSourceUploadReviewData>(
        R"({"hasLockfile":true,"hasPackageJson":true,"lockfileName":"pnpm-lock.yaml",)"
        R"("missing":[],"nodeEngine":">=18"})");

    // Only the members without which reading fails are given, plus `runtimeVersion` as null and
    // one unknown member. The unknown `futureMember` must be skipped together with its nested
    // object and array, so that an API that adds members does not break the reader.
    auto bare = json::parse_json_body<HostingRepositoryDetectionData>(
        R"({"needsDatabase":false,"reason":"r","runtimeVersion":null,"settings":[],)"
        R"("suggestedName":"s","futureMember":{"x":[1]}})");
    // The result is dereferenced below, so a failed read has to stop the test here. The failure
    // message is streamed to show why.
    ASSERT_TRUE(bare) << bare.failure().message;
    // A member given as null and a member left out, such as `port` on the next line, both end up
    // empty.
    EXPECT_FALSE(bare->runtimeVersion);
    EXPECT_FALSE(bare->port);
}

TEST(ApplicationImportRecords, ReadAndWriteBack) {
    // `databaseBytes` is -1 to show that the number is signed and that the reader applies no lower
    // bound. `importUuid` is `imp-1`, which passes because this record takes the identifier as
    // plain text and does not parse it as a UUID.
    expect_reads_and_writes_back<HostingApplicationImportFetchData>(R"({
        "archiveUrl": null,
        "connectionUuid": "5b1f0c3e-2f6d-4a53-9a1c-0d4e8f7a6b21",
        "databaseConnectionUuid": "5b1f0c3e-2f6d-4a53-9a1c-0d4e8f7a6b22",
        "jobAppliedAt": "2026-03-02T10:15:00Z",
        "replaces": {"consumedAt": null, "databaseBytes": -1, "fileCount": 1834,
                     "importUuid": "imp-1", "sourceUrl": "https://old.example.com",
                     "stagedAt": "2026-03-01T08:00:00Z"},
        "sourcePath": "/home/site/public_html"
    })");
    expect_reads_and_writes_back<HostingApplicationImportDetectionData>(
        R"({"prefixSource":"wp-config.php","sourceUrl":"https://old.example.com",)"
        R"("tablePrefix":"wp_","version":"6.4.2","wordpressRoot":"public_html"})");
    // Every member at the top of this record is optional, so an empty object reads and equals a
    // default-made record. That ends one level down: once `replaces` is an object, `importUuid`
    // must be in it, as the failure table shows.
    auto empty = json::parse_json_body<HostingApplicationImportFetchData>("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(*empty == HostingApplicationImportFetchData{});
}

TEST(MailboxSyncRecords, ReadAndWriteBack) {
    // The account's `copiedBytes` is 9223372036854775807, the largest signed 64-bit value. A
    // reader or writer that went through a double would round it to 9223372036854775808 and lose
    // the exact count. The nested attempt has its own counters and statuses with the same names as
    // the account's, and they carry different values, for example `succeeded` outside and
    // `running` inside for `destinationStatus`, so mixing the two levels would show.
    expect_reads_and_writes_back<EmailMailboxSyncOverviewData>(R"({
        "accounts": [
            {
                "copiedBytes": 9223372036854775807,
                "copiedMessages": 1200,
                "destinationCheckedAt": "2026-02-01T09:00:00Z",
                "destinationError": null,
                "destinationStatus": "succeeded",
                "endsAt": null,
                "forgetRequestedAt": null,
                "generation": 3,
                "hasSourceCredential": true,
                "lastAttemptAt": "2026-02-01T09:05:00Z",
                "lastSuccessAt": "2026-02-01T09:05:00Z",
                "latestAttempt": {
                    "copiedBytes": 52428800,
                    "copiedMessages": 1200,
                    "destinationCheckedAt": null,
                    "destinationError": null,
                    "destinationStatus": "running",
                    "error": null,
                    "finishedAt": null,
                    "kind": "sync",
                    "queuedAt": "2026-02-01T09:00:00Z",
                    "sourceCheckedAt": "2026-02-01T09:00:30Z",
                    "sourceError": null,
                    "sourceStatus": "succeeded",
                    "startedAt": "2026-02-01T09:01:00Z",
                    "status": "running",
                    "uuid": "att-1"
                },
                "mailboxAddress": "anna@example.com",
                "mailboxUuid": "mbx-1",
                "nextRunAt": "2026-02-02T09:00:00Z",
                "recurrence": "until",
                "sourceCheckedAt": null,
                "sourceError": "login refused",
                "sourceStatus": "failed",
                "sourceUsername": "anna",
                "stoppedAt": null,
                "uuid": "acc-1"
            }
        ],
        "canManage": true,
        "emailDomainUuid": "dom-1",
        "server": {"encryption": "starttls", "host": "mail.old-host.example", "port": 143}
    })");
    // Words also come as one-member objects; they are written back as plain words.
    auto overview = json::parse_json_body<EmailMailboxSyncOverviewData>(
        R"({"accounts":[],"canManage":true,"emailDomainUuid":"d",)"
        R"("server":{"encryption":{"starttls":null},"host":"h","port":993}})");
    ASSERT_TRUE(overview) << overview.failure().message;
    // `server` is optional, so it needs its own check before the lines below dereference it, even
    // though the overview itself was read.
    ASSERT_TRUE(overview->server);
    EXPECT_EQ(overview->server->encryption, MailboxSyncEncryption::starttls);
    // The input had `{"starttls":null}` and the output has `"starttls"`. Input and output differ,
    // which is why this case compares the dumped text directly and does not use the round-trip
    // helper.
    EXPECT_EQ(json::to_json_value(*overview->server).dump(),
              R"({"encryption":"starttls","host":"h","port":993})");
    // A null `server` is accepted and stands for no server, while an object given there must be
    // complete: the failure table has one that lacks `port`.
    expect_reads_and_writes_back<EmailMailboxSyncOverviewData>(
        R"({"accounts":[],"canManage":false,"emailDomainUuid":"dom-2","server":null})");
}

TEST(WebDeliveryDrafts, ReadAndWriteTheRequestBodies) {
    // The two rules differ from their written form on purpose. In the first, the upper-case `uuid`
    // comes out in lower case and the unknown `note` is dropped, while `not-a-uuid` in
    // `domainUuids` is kept because those entries are plain text. In the second, the braces around
    // `workloadUuid` are removed, `{"exact":null}` becomes `"exact"`, and the null `uuid` is still
    // written as null, not left out.
    auto draft = parse_update_hosting_web_delivery_rules_request(R"({
        "revision": "rev-42",
        "rules": [
            {"destinationUrl": "https://shop.example.com/new", "domainUuids": ["not-a-uuid"],
             "enabled": true, "keepQuery": true, "keepSuffix": false, "match": "prefix",
             "mode": "permanent", "path": "/old", "scope": "selected",
             "uuid": "67E55044-10B1-426F-9247-BB680E5FE0C8",
             "workloadUuid": "0b7c2d1e-5f3a-4c8e-9d2b-1a2b3c4d5e6f", "note": {"kept": false}},
            {"destinationUrl": "https://example.com/", "domainUuids": [], "enabled": false,
             "keepQuery": false, "keepSuffix": true, "match": {"exact": null},
             "mode": "temporary", "path": "/", "scope": "all", "uuid": null,
             "workloadUuid": "{0b7c2d1e-5f3a-4c8e-9d2b-1a2b3c4d5e6f}"}
        ]
    })");
    ASSERT_TRUE(draft) << draft.failure().message;
    // The rules keep the file's order: it is the order in which they apply.
    EXPECT_EQ(json::write_request_json(*draft),
              R"({"revision":"rev-42","rules":[)"
              R"({"destinationUrl":"https://shop.example.com/new","domainUuids":["not-a-uuid"],)"
              R"("enabled":true,"keepQuery":true,"keepSuffix":false,"match":"prefix",)"
              R"("mode":"permanent","path":"/old","scope":"selected",)"
              R"("uuid":"67e55044-10b1-426f-9247-bb680e5fe0c8",)"
              R"("workloadUuid":"0b7c2d1e-5f3a-4c8e-9d2b-1a2b3c4d5e6f"},)"
              R"({"destinationUrl":"https://example.com/","domainUuids":[],"enabled":false,)"
              R"("keepQuery":false,"keepSuffix":true,"match":"exact","mode":"temporary",)"
              R"("path":"/","scope":"all","uuid":null,"workloadUuid":"0b7c2d1e-5f3a-4c8e-9d2b-1a2b3c4d5e6f"}]})");

    // A preview carries a `url` where the update carries a `revision`. An empty rule list is
    // valid, and the output is compared byte for byte, so the slashes and the query in the URL
    // must come out unescaped.
    auto preview = parse_preview_hosting_web_delivery_rules_request(
        R"({"rules":[],"url":"https://shop.example.com/old/page?x=1"})");
    ASSERT_TRUE(preview) << preview.failure().message;
    EXPECT_EQ(json::write_request_json(*preview),
              R"({"rules":[],"url":"https://shop.example.com/old/page?x=1"})");
}

TEST(PriceRecords, ReadInDeclaredOrder) {
    // The array form has no names, so position alone decides which member a number fills. The four
    // numbers are all different, so any swap between the reader's order and the struct's order
    // makes the comparison below fail.
    auto resources = json::parse_json_body<HostingResourceData>("[500,250,1024,512]");
    ASSERT_TRUE(resources);
    EXPECT_EQ(*resources, (HostingResourceData{500, 250, 1024, 512}));
    // A limit of 100 below a request of 200, a limit of -1 and a request of 0 all read. The reader
    // checks types, not ranges or how the members relate, so callers cannot take such rules as
    // already enforced.
    expect_reads_and_writes_back<HostingResourceData>(
        R"({"cpuLimitMillicores":100,"cpuRequestMillicores":200,"memoryLimitMib":-1,"memoryRequestMib":0})");
    // The amounts agree with each other, 1000 + 210 = 1210, but reading does not depend on that:
    // the last check in this file reaches its type error with amounts that do not add up.
    expect_reads_and_writes_back<BillingAmountsData>(
        R"({"grossCents":1210,"netCents":1000,"vatCents":210})");
    expect_reads_and_writes_back<BillingAmountsData>(
        R"({"grossCents":0,"netCents":0,"vatCents":0})");
}

// One rule with every required member, for the draft failures below.
constexpr std::string_view kRule =
    R"("destinationUrl":"https://a.example/","domainUuids":[],"enabled":true,"keepQuery":false,)"
    R"("keepSuffix":false,"match":"exact","mode":"temporary","path":"/p","scope":"all")";

// Closes the shared rule with whatever the caller appends, so a non-empty tail has to begin with a
// comma. The fragment lacks `uuid` and `workloadUuid`; an empty tail therefore gives well-formed
// JSON that fails only for a missing member. The views are turned into strings first because
// joining a string and a view with `+` is not available before C++26.
std::string apply_draft(std::string_view rule_tail) {
    return "{\"revision\":\"r\",\"rules\":[{" + std::string(kRule) + std::string(rule_tail) + "}]}";
}

// Starts with a comma so it can directly follow the shared rule. It is a `std::string`, not a
// view, so that a test can append a further member with `+`.
const std::string kWorkload = R"(,"workloadUuid":"0b7c2d1e-5f3a-4c8e-9d2b-1a2b3c4d5e6f")";

// Each row gives a body, its reader and the exact outcome. Reading stops at the first failure in
// text order, and missing members are only noticed when their object ends: `{"kind":"probe"}`
// reports the unknown word although `queuedAt` is absent too, and a bad `runtimeVersion` is
// reported before the outer members that are also missing. Short arrays name the struct and its
// full element count, whereas a surplus element gives `trailing characters`. Messages list two
// allowed words with `or` and longer sets with `one of`.
const FailureCase failures[] = {
    // A failure anywhere inside fails the whole answer, naming the member the API left out.
    {R"({"hasLockfile":true,"hasPackageJson":true})", read_outcome<HostingSourceUploadReviewData>, "missing field `missing`"},
    {"[true]", read_outcome<HostingSourceUploadReviewData>, "invalid length 1, expected struct HostingSourceUploadReviewData with 5 elements"},
    {"[true,true,null,[],null,1]", read_outcome<HostingSourceUploadReviewData>, "trailing characters"},
    {R"({"needsDatabase":true,"reason":"r","settings":[{"name":"PORT"}],"suggestedName":"s"})", read_outcome<HostingRepositoryDetectionData>, "missing field `example`"},
    {R"({"needsDatabase":true,"reason":"r","settings":null,"suggestedName":"s"})", read_outcome<HostingRepositoryDetectionData>, "invalid type: null, expected a sequence"},
    {R"({"needsDatabase":true,"port":"8080","reason":"r","settings":[],"suggestedName":"s"})", read_outcome<HostingRepositoryDetectionData>, "invalid type: string \"8080\", expected i64"},
    {R"({"runtimeVersion":{"label":"Node 20"},"needsDatabase":true})", read_outcome<HostingRepositoryDetectionData>, "missing field `version`"},
    {"[null,null,null,null,null]", read_outcome<HostingApplicationImportFetchData>, "invalid length 5, expected struct HostingApplicationImportFetchData with 6 elements"},
    {R"({"replaces":{"fileCount":null,"sourceUrl":"u"}})", read_outcome<HostingApplicationImportFetchData>, "missing field `importUuid`"},
    {R"({"prefixSource":"p"})", read_outcome<HostingApplicationImportDetectionData>, "missing field `tablePrefix`"},
    {R"({"accounts":[],"canManage":true,"emailDomainUuid":"d","server":{"encryption":"tls","host":"h"}})", read_outcome<EmailMailboxSyncOverviewData>, "missing field `port`"},
    {R"({"accounts":[{"generation":1,"hasSourceCredential":false,"latestAttempt":{"kind":"test","status":"failed","uuid":"a"}}]})", read_outcome<EmailMailboxSyncOverviewData>, "missing field `queuedAt`"},
    {R"({"canManage":true,"emailDomainUuid":"d"})", read_outcome<EmailMailboxSyncOverviewData>, "missing field `accounts`"},
    {R"({"encryption":"TLS","host":"h","port":993})", read_outcome<EmailMailboxSyncServerData>, "unknown variant `TLS`, expected `tls` or `starttls`"},
    {R"({"kind":"test","queuedAt":"q","status":"queued","uuid":"a"})", read_outcome<EmailMailboxSyncAttemptData>, "unknown variant `queued`, expected one of `requested`, `running`, `succeeded`, `failed`"},
    {R"({"kind":"probe"})", read_outcome<EmailMailboxSyncAttemptData>, "unknown variant `probe`, expected `test` or `sync`"},
    {R"({"copiedBytes":1.5})", read_outcome<EmailMailboxSyncAttemptData>, "invalid type: floating point `1.5`, expected i64"},
    {R"({"recurrence":"weekly"})", read_outcome<EmailMailboxSyncAccountData>, "unknown variant `weekly`, expected `once` or `until`"},
    // Drafts: no rule is sent when any part of the file does not read.
    {R"({"revision":"r"})", read_outcome<UpdateHostingWebDeliveryRulesRequest>, "missing field `rules`"},
    {R"({"rules":[]})", read_outcome<UpdateHostingWebDeliveryRulesRequest>, "missing field `revision`"},
    {R"({"rules":[]})", read_outcome<PreviewHostingWebDeliveryRulesRequest>, "missing field `url`"},
    {"[[[]],\"u\"]", read_outcome<PreviewHostingWebDeliveryRulesRequest>, "invalid length 0, expected struct PreviewHostingWebDeliveryRulesRequestRulesItem with 11 elements"},
    {"[\"r\",{}]", read_outcome<UpdateHostingWebDeliveryRulesRequest>, "invalid type: map, expected a sequence"},
};

TEST(SharedRecords, FailAsAWhole) {
    record_checks::expect_outcomes(failures);
}

TEST(WebDeliveryDrafts, RefuseBadRules) {
    // Fixes the record type, so that the checks below differ only in the draft text and the
    // expected message.
    const auto read = [](const std::string& draft) {
        return read_outcome<UpdateHostingWebDeliveryRulesRequest>(draft);
    };
    // The baseline has to read first. Only then do the failures below prove something about the
    // changed tail and not about the shared fragment.
    EXPECT_EQ(read(apply_draft(kWorkload)), "ok");
    // `uuid` is absent here as well but is not named, because it is optional. `workloadUuid` has
    // to be present.
    EXPECT_EQ(read(apply_draft("")), "missing field `workloadUuid`");
    // The identifier stops after `9d2b`, which leaves four groups where a UUID has five. Unlike
    // `domainUuids`, this member is parsed when the draft is read, so the mistake surfaces before
    // a request is written.
    EXPECT_EQ(read(apply_draft(R"(,"workloadUuid":"0b7c2d1e-5f3a-4c8e-9d2b")")),
              "UUID parsing failed: invalid group count: expected 5, found 4");
    // The valid workload stays in the tail, so the number given for the optional `uuid` is the
    // only thing wrong. Optional means null or absent, not any type.
    EXPECT_EQ(read(apply_draft(kWorkload + R"(,"uuid":42)")),
              "invalid type: integer `42`, expected a formatted UUID string");
    // This rule has nothing but a wrongly cased `mode`. The word is refused as soon as it is read,
    // before the many missing members could be reported, so these short drafts are enough to test
    // the words.
    EXPECT_EQ(read(R"({"revision":"r","rules":[{"mode":"Permanent"}]})"),
              "unknown variant `Permanent`, expected `temporary` or `permanent`");
    EXPECT_EQ(read(R"({"revision":"r","rules":[{"scope":"some"}]})"),
              "unknown variant `some`, expected `selected` or `all`");
    EXPECT_EQ(read(R"({"revision":"r","rules":[{"match":"Exact"}]})"),
              "unknown variant `Exact`, expected `exact` or `prefix`");
    // These words are upper case, so here it is the lower-case spelling that is refused. The inner
    // quotes belong to the input, because the whole body is one JSON string.
    EXPECT_EQ(read_outcome<OutboundRuleProtocol>("\"tcp\""), "unknown variant `tcp`, expected `TCP` or `UDP`");
    EXPECT_EQ(read_outcome<OutboundRuleProtocol>("{\"UDP\":null}"), "ok");
}

TEST(PriceWords, ReadBothFormsAndRefuseOthers) {
    // The one-member object form works for a word that is the entire body, not just for one inside
    // a record.
    auto source = json::parse_json_body<PriceSource>(R"({"free_allowance":null})");
    ASSERT_TRUE(source);
    EXPECT_EQ(*source, PriceSource::free_allowance);
    // `per_month` is a prefix of this word, so the reader has to match the whole text and not stop
    // at the first word that fits.
    auto basis = json::parse_json_body<PriceAmountBasis>(R"("per_month_including_vat")");
    ASSERT_TRUE(basis);
    EXPECT_EQ(*basis, PriceAmountBasis::per_month_including_vat);
    // The trailing space stays in the message, which shows that words are not trimmed before they
    // are compared.
    EXPECT_EQ(read_outcome<PriceAmountBasis>(R"("per_month ")"),
              "unknown variant `per_month `, expected one of `per_month`, `once_off`, "
              "`per_month_including_vat`");
    EXPECT_EQ(read_outcome<PriceSource>(R"("list_price")"),
              "unknown variant `list_price`, expected one of `company_rate`, `default_rate`, "
              "`protected_rate`, `free_allowance`");
    // Amounts are whole cents. A fraction is an error and is never rounded or cut off, so 12.5
    // does not quietly become 12 or 13.
    EXPECT_EQ(read_outcome<BillingAmountsData>(R"({"grossCents":1,"netCents":1,"vatCents":12.5})"),
              "invalid type: floating point `12.5`, expected i64");
}

}  // namespace shared_records_test
}  // namespace
}  // namespace harbrix
