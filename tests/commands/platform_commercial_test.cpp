// The operator's commercial subcommands against the fake API: the company of the four company
// subcommands from --company alone, before the gate; the "commercial" and "commercial-write"
// envelopes; the NVMe holding's instant sent in UTC; the discount preview sent whatever the
// gate flags say; the month's storage accounting with and without a period.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_commercial_test {
namespace {

using nlohmann::ordered_json;

// Runs the commercial subcommands against a scripted API and compares the requests sent and the
// text printed exactly. Reads print the record as indented JSON, or under "data" in an envelope
// with --json; writes first pass a gate of --dry-run or --confirm and then print a description
// followed by the record. The company must come from the option and is checked ahead of that gate.
// Answers are often queued with optional keys left out, and the expected output shows them as
// null. An error status from the API exits with 1, an unreadable answer or a local refusal with 2.
const std::string kHolding = R"({"blocks":12,"capacityBytes":null,"recorded":true,"usableFrom":null})";

// Checks both directions: four subcommands insist on --company, and two others refuse it. Nothing
// may be sent in any of these runs.
TEST(PlatformCommercial, CompanyComesFromTheOptionAloneBeforeTheGate) {
    FakeApi api;
    // The variable is set to a usable slug, so the refusals below show that these subcommands do
    // not fall back to the environment.
    const RunOptions env{{{"HARBRIX_COMPANY", "acme"}}};
    // The list mixes reads, dry runs and a write without --confirm. All get the same message,
    // which places the company check before the gate: otherwise the last line would be asked to
    // confirm instead.
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"company-pool"},
             {"company-nvme-blocks"},
             {"--dry-run", "company-pool-activate"},
             {"--dry-run", "company-nvme-blocks-set", "--blocks", "12"},
             {"company-pool-activate"},
         }) {
        auto run = run_harbrix(platform(api, line), env);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: --company <slug> is required.\n");
    }
    // Each line is complete apart from the unwanted option, so no other missing argument can
    // explain the refusal.
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"discount-preview", "--code", "X"}, {"storage-accounting"}}) {
        std::vector<std::string> with_company{"--company", "acme"};
        with_company.insert(with_company.end(), line.begin(), line.end());
        auto run = run_harbrix(platform(api, with_company));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: --company only applies to company commands, and this command does not read it\n");
    }
    EXPECT_TRUE(api.requests().empty());
}

// Covers the two reads, each with an answer that omits optional keys, and the refusal of one of
// them.
TEST(PlatformCommercial, ReadsPrintTheRecordInTheCommercialEnvelope) {
    FakeApi api;
    // One budget object is reused for total, allocated and remaining. Its keys are already in
    // output order, so it fits both the answer and the expectation.
    const std::string budget =
        R"({"cpuLimitMillicores":1000,"cpuRequestMillicores":500,"memoryLimitMib":2048,"memoryRequestMib":1024,)"
        R"("storageLimitMib":10240,"toolsCpuLimitMillicores":250})";
    // The expected record, with every optional member written as null in its sorted place. The
    // answer queued below carries just agreed, recorded and the three budgets.
    const std::string pool = R"({"agreed":true,"allocated":)" + budget +
                             R"(,"monthly":null,"monthlyUnavailable":null,"objectStorageAllocatedMib":null,)"
                             R"("purchasedStorage":null,"purchasedStorageMib":null,"recorded":true,"remaining":)" +
                             budget + R"(,"total":)" + budget + R"(,"units":null})";
    // Two identical answers, one for the plain run and one for --json. The slash in the slug must
    // be escaped as %2F to remain a single path segment.
    api.expect("GET", "/api/v1/platform/companies/a%2Fb/hosting/pool")
        .times(2)
        .respond_json(200, R"({"agreed":true,"allocated":)" + budget + R"(,"recorded":true,"remaining":)" + budget +
                               R"(,"total":)" + budget + "}");
    // Without --json the record is printed alone; the "kind" and "data" wrapper belongs to the
    // JSON form below.
    EXPECT_EQ(run_harbrix(platform(api, {"--company", "a/b", "company-pool"})).out, pretty(pool) + "\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--company", "a/b", "--json", "company-pool"})).out).dump(),
              R"({"kind":"commercial","data":)" + pool + "}");

    // A company with no holding is a normal answer, not an error: recorded is false and the other
    // three members become null.
    api.expect("GET", "/api/v1/platform/companies/acme/storage/nvme-blocks").respond_json(200, R"({"recorded":false})");
    EXPECT_EQ(run_harbrix(platform(api, {"--company", "acme", "company-nvme-blocks"})).out,
              pretty(R"({"blocks":null,"capacityBytes":null,"recorded":false,"usableFrom":null})") + "\n");
    // The refusal names the record and the status, and leaves out the message from the body.
    api.expect("GET", "/api/v1/platform/companies/acme/storage/nvme-blocks").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(platform(api, {"--company", "acme", "company-nvme-blocks"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the NVMe holding with 403\n");
    api.verify();
}

// Takes one write through dry run, refusal at the gate, success and an unexpected status.
TEST(PlatformCommercial, PoolActivationSendsNoBody) {
    FakeApi api;
    const std::string description = "Activate the paid pool for acme.";
    // --confirm is passed as well, and --dry-run still wins: sent is false and no POST has been
    // queued to answer it.
    auto dry = run_harbrix(platform(api, {"--company", "acme", "--json", "--dry-run", "--confirm", "company-pool-activate"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(ordered_json::parse(dry.out).dump(),
              R"({"kind":"commercial-write","outcome":{"sent":false,"description":")" + description + R"("}})");
    auto unconfirmed = run_harbrix(platform(api, {"--company", "acme", "company-pool-activate"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    const std::string activation = R"({"entitlementKind":"pool","startedAt":"2026-04-01T00:00:00Z","units":3})";
    // The empty body is stated with content-length 0. The client must not add a content type,
    // which is checked after the run.
    api.expect("POST", "/api/v1/platform/companies/acme/hosting/pool/activation")
        .header("content-length", "0")
        .body("")
        .respond_json(200, activation);
    auto sent = run_harbrix(platform(api, {"--company", "acme", "--confirm", "company-pool-activate"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n" + pretty(activation) + "\n");
    // back() is the latest request, the confirmed POST just made.
    EXPECT_FALSE(api.requests().back().header("content-type"));

    // The body is the one that was accepted with 200 a moment ago, so the status alone makes the
    // difference: pool activation takes 200 and treats 201 as unreadable. Standard output stays
    // empty, without even the description.
    api.expect("POST", "/api/v1/platform/companies/acme/hosting/pool/activation").respond_json(201, activation);
    auto created = run_harbrix(platform(api, {"--company", "acme", "--confirm", "company-pool-activate"}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.out, "");
    EXPECT_EQ(created.err, "harbrix: the API answered pool activation with 201 and a body this client could not read\n");
    api.verify();
}

// Moves from refused input to the exact bodies sent, and ends with the API's own refusal and the
// JSON envelope.
TEST(PlatformCommercial, NvmeHoldingIsSentAsGivenWithItsInstantInUtc) {
    FakeApi api;
    auto unconfirmed = run_harbrix(platform(api, {"--company", "acme", "company-nvme-blocks-set", "--blocks", "12"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: Set acme's purchased NVMe holding to 12 blocks." + kNothingSent);
    // Zero, a negative number and a word are all refused, so the count must be a positive integer.
    // --confirm is present because a missing one would also give status 2 and hide the reason.
    for (const char* bad : {"0", "-3", "two"}) {
        EXPECT_EQ(run_harbrix(platform(api, {"--company", "acme", "--confirm", "company-nvme-blocks-set", "--blocks", bad}))
                      .status,
                  2);
    }
    // Placed before the first queued POST, so it covers both the unconfirmed run and the three bad
    // counts.
    EXPECT_TRUE(api.requests().empty());

    struct Case {
        std::vector<std::string> usable_from;
        std::string body;
    };
    // Without the option, usableFrom is left out of the body instead of being sent as null. The
    // instant is converted to UTC: 01:30 at +02:00 on 1 May is 23:30 on 30 April, and the fraction
    // .500 is shortened to .5.
    for (const Case& c : {Case{{}, R"({"blocks":12})"},
                          Case{{"--usable-from", "2026-05-01T00:00:00+00:00"}, R"({"blocks":12,"usableFrom":"2026-05-01T00:00:00Z"})"},
                          Case{{"--usable-from", "2026-05-01T01:30:00.500+02:00"},
                               R"({"blocks":12,"usableFrom":"2026-04-30T23:30:00.5Z"})"}}) {
        api.expect("POST", "/api/v1/platform/companies/acme/storage/nvme-blocks")
            .header("content-type", "application/json")
            .body(c.body)
            .respond_json(200, kHolding);
        std::vector<std::string> line{"--company", "acme", "--confirm", "company-nvme-blocks-set", "--blocks", "12"};
        line.insert(line.end(), c.usable_from.begin(), c.usable_from.end());
        auto run = run_harbrix(platform(api, line));
        EXPECT_EQ(run.status, 0) << run.err;
        // The description mentions the blocks but not the instant, so it is the same for all three
        // cases.
        EXPECT_EQ(run.out, "Set acme's purchased NVMe holding to 12 blocks.\n" + pretty(kHolding) + "\n");
    }

    // The client does not compare the count with the current holding; a lower one is sent and the
    // API answers 422. The message picks out the field name, blocks.
    api.expect("POST", "/api/v1/platform/companies/acme/storage/nvme-blocks")
        .respond_json(422, R"({"message":"No decrease.","errors":{"blocks":["lower"]}})");
    auto lower = run_harbrix(platform(api, {"--company", "acme", "--confirm", "company-nvme-blocks-set", "--blocks", "1"}));
    EXPECT_EQ(lower.status, 1);
    EXPECT_EQ(lower.err, "harbrix: the API refused the NVMe holding with 422 in blocks\n");
    api.expect("POST", "/api/v1/platform/companies/acme/storage/nvme-blocks").respond_json(200, kHolding);
    // With --json the description moves into the outcome beside sent and result, so it must not
    // also be printed as a line of its own.
    auto json = run_harbrix(platform(api, {"--company", "acme", "--json", "--confirm", "company-nvme-blocks-set", "--blocks", "12"}));
    EXPECT_EQ(ordered_json::parse(json.out).dump(),
              R"({"kind":"commercial-write","outcome":{"sent":true,"description":"Set acme's purchased NVMe holding to )"
              R"(12 blocks.","result":)" + kHolding + "}}");
    api.verify();
}

// The preview is a POST that is sent without confirmation and even under --dry-run, so the gate
// flags have no effect on it.
TEST(PlatformDiscountPreview, SentWhateverTheGateFlagsAndPrintedWhole) {
    FakeApi api;
    // The full record expected from a shorter answer: missing members become null, and the unknown
    // member "other" from the answer is dropped.
    const std::string full =
        R"({"amountCents":null,"applies":true,"basisPoints":1250,"currency":"ZAR","durationMonths":null,)"
        R"("expiresAt":null,"kind":"percent","listAmountCents":null,"packageKey":null})";
    struct Case {
        std::vector<std::string> line;
        std::string body;
    };
    // An empty code is passed on as it is, leaving the judgement to the API. The key packageKey
    // appears in the body when --package is given and is omitted otherwise.
    for (const Case& c : {Case{{"--dry-run", "discount-preview", "--code", ""}, R"({"code":""})"},
                          Case{{"discount-preview", "--code", "LAUNCH", "--package", "pro"},
                               R"({"code":"LAUNCH","packageKey":"pro"})"}}) {
        // The answer's keys are deliberately out of order, so the output order has to come from
        // the client's own record.
        api.expect("POST", "/api/v1/platform/hosting/discount-preview")
            .header("content-type", "application/json")
            .body(c.body)
            .respond_json(200, R"({"kind":"percent","currency":"ZAR","applies":true,"basisPoints":1250,"other":1})");
        auto run = run_harbrix(platform(api, c.line));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, pretty(full) + "\n");
    }
    // Leaves out basisPoints as well, so that member is optional, in contrast to applies, whose
    // absence is an error below.
    api.expect("POST", "/api/v1/platform/hosting/discount-preview")
        .respond_json(200, R"({"kind":"percent","currency":"ZAR","applies":true})");
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "discount-preview", "--code", "X"})).out)["data"].dump(),
              R"({"amountCents":null,"applies":true,"basisPoints":null,"currency":"ZAR","durationMonths":null,)"
              R"("expiresAt":null,"kind":"percent","listAmountCents":null,"packageKey":null})");

    struct Failure {
        int status;
        std::string body;
        std::string err;
    };
    // The first two answers are both 200s that can't be read: a missing member is named, while an
    // unknown kind gives the short message. In the 422 the fields arrive as packageKey, code and
    // are listed sorted as code, packageKey.
    for (const Failure& f : {Failure{200, R"({"kind":"amount","currency":"ZAR"})",
                                     "the API answered the discount preview with 200 and a body this client could not "
                                     "read: the body carried no `applies` field"},
                             Failure{200, R"({"kind":"fixed","currency":"ZAR","applies":true})",
                                     "the API answered the discount preview with 200 and a body this client could not read"},
                             Failure{422, R"({"message":"m","errors":{"packageKey":["x"],"code":["y"]}})",
                                     "the API refused the discount preview with 422 in code, packageKey"}}) {
        api.expect("POST", "/api/v1/platform/hosting/discount-preview").respond_json(f.status, f.body);
        auto run = run_harbrix(platform(api, {"discount-preview", "--code", "X"}));
        // The one refusal by the API exits with 1; the two unreadable answers exit with 2.
        EXPECT_EQ(run.status, f.status == 422 ? 1 : 2);
        EXPECT_EQ(run.err, "harbrix: " + f.err + "\n");
    }
    api.verify();
}

// Checks the query string in its three forms (absent, filled, empty), then a nested member that is
// missing.
TEST(PlatformStorageAccounting, PeriodIsTheOnlyQueryAndTheAnswerPrintsWhole) {
    FakeApi api;
    // Usage of a single company with every member present, nested below as one entry of companies.
    const std::string usage =
        R"({"absorbedCents":0,"buckets":[{"bucketName":"media","bucketUuid":"b-1","chargeableBlocks":1,)"
        R"("chargeableBytes":10,"externalBytes":5,"includedBytes":5,"platformBytes":0,"sealedThrough":null,)"
        R"("state":"open"}],"ceilingCents":null,"chargeableBlocks":1,"chargeableBytes":10,"chargedCents":100,)"
        R"("currency":"ZAR","externalBytes":5,"includedBytes":5,"localPeriod":"2026-03","measured":true,)"
        R"("platformBytes":0,"platformReadsDistinguishable":true,"priced":true,"uncappedCents":100,)"
        R"("windowFrom":"2026-03-01T00:00:00Z","windowTo":"2026-04-01T00:00:00Z"})";
    const std::string accounting =
        R"({"absorbedCents":0,"chargedCents":100,"companies":[{"companyName":"Acme","companySlug":"acme","usage":)" +
        usage +
        R"(}],"currency":"ZAR","externalBytes":5,"localPeriod":"2026-03","measuredCompanies":1,"platformBytes":0,)"
        R"("platformReadsDistinguishable":true,"unmeasuredCompanies":0,"windowFrom":"2026-03-01T00:00:00Z",)"
        R"("windowTo":"2026-04-01T00:00:00Z"})";
    // Removes a null from two depths, one in a bucket and one in the usage around it, to show that
    // nested records are completed too. Each fragment includes its comma so the JSON stays valid,
    // and must be found exactly: replace() throws if find() returns npos.
    std::string sparse = accounting;
    for (const std::string& member : {std::string(R"("sealedThrough":null,)"), std::string(R"("ceilingCents":null,)")}) {
        sparse.replace(sparse.find(member), member.size(), "");
    }
    // Without --period the query has to be empty. --confirm is accepted and changes nothing for
    // this read.
    api.expect("GET", "/api/v1/platform/billing/storage-accounting").query("").respond_json(200, sparse);
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "storage-accounting"})).out, pretty(accounting) + "\n");
    // The value isn't a real month, which shows that the client sends it unchecked. It is
    // form-encoded: the space becomes "+" and the slash %2F.
    api.expect("GET", "/api/v1/platform/billing/storage-accounting").query("period=2026+03%2F1").respond_json(200, sparse);
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "storage-accounting", "--period", "2026 03/1"})).out)
                  .dump(),
              R"({"kind":"commercial","data":)" + accounting + "}");
    // An empty value still counts as given, so "period=" is sent, distinct from the run with no
    // option at all.
    api.expect("GET", "/api/v1/platform/billing/storage-accounting").query("period=").respond_json(200, sparse);
    EXPECT_EQ(run_harbrix(platform(api, {"storage-accounting", "--period", ""})).status, 0);

    // The top level is complete and just the company entry lacks its usage. The error gives the
    // member's bare name, without saying which company it belongs to.
    api.expect("GET", "/api/v1/platform/billing/storage-accounting")
        .respond_json(200, R"({"absorbedCents":0,"chargedCents":0,"companies":[{"companyName":"A","companySlug":"a"}],)"
                           R"("currency":"ZAR","externalBytes":0,"localPeriod":"p","measuredCompanies":0,"platformBytes":0,)"
                           R"("platformReadsDistinguishable":false,"unmeasuredCompanies":0,"windowFrom":"f","windowTo":"t"})");
    auto missing = run_harbrix(platform(api, {"storage-accounting"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "harbrix: the API answered storage accounting with 200 and a body this client could not "
                           "read: the body carried no `usage` field\n");
    api.verify();
}

}  // namespace
}  // namespace platform_commercial_test
}  // namespace harbrix::testing
