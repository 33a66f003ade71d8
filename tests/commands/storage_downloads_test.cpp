// `harbrix storage downloads` and `storage ceiling` against the fake API: a month of measured
// downloads, and reading, setting and removing the download overage ceiling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_downloads_test {
namespace {

using nlohmann::ordered_json;
using namespace storage_fixtures;

// Runs `storage downloads` and `storage ceiling` against a FakeApi and compares their output with
// fixed text or parsed JSON. One sample month feeds the download test, which then edits a parsed
// copy to reach the other wordings. The ceiling's read and its write print the same block and
// closing note, and a write goes from unconfirmed to dry run to confirmed by changing the end of
// one argument list. Amounts travel as whole cents and are printed with two decimals, so 1250
// becomes 12.50.
const std::string kDownloads = "/api/v1/c/acme/hosting/storage-downloads";
// The read and the write share this path and differ only in method, GET or PUT.
const std::string kCeiling = "/api/v1/c/acme/hosting/storage-download-ceiling";

// The figures agree with each other. "media" has 3221225472 external bytes less 1073741824
// included, which leaves 2147483648 chargeable in 2 blocks. "logs" leaves its own allowance unused
// and this does not reduce the excess of "media". The uncapped 1500 cents split at the ceiling
// into 1000 charged and 500 absorbed. "logs" has no sealedThrough, as its month is still being
// measured.
const std::string kMonth =
    R"({"absorbedCents":500,"buckets":[)"
    R"({"bucketName":"media","bucketUuid":"u-1","chargeableBlocks":2,"chargeableBytes":2147483648,)"
    R"("externalBytes":3221225472,"includedBytes":1073741824,"platformBytes":1048576,)"
    R"("sealedThrough":"2026-11-30T23:59:59Z","state":"complete"},)"
    R"({"bucketName":"logs","bucketUuid":"u-2","chargeableBlocks":0,"chargeableBytes":0,"externalBytes":0,)"
    R"("includedBytes":1073741824,"platformBytes":0,"state":"measuring"}],)"
    R"("ceilingCents":1000,"chargeableBlocks":2,"chargeableBytes":2147483648,"chargedCents":1000,"currency":"ZAR",)"
    R"("externalBytes":3221225472,"includedBytes":2147483648,"localPeriod":"2026-11","measured":true,)"
    R"("platformBytes":1048576,"platformReadsDistinguishable":true,"priced":true,"uncappedCents":1500,)"
    R"("windowFrom":"2026-11-01T00:00:00+02:00","windowTo":"2026-12-01T00:00:00+02:00"})";

// Compares the full text once, then looks only at the lines that change with the edited answers.
TEST(StorageDownloads, TheMonthInTextAndJson) {
    FakeApi api;
    // Without --period the request must carry no query at all. The two answers are for the text
    // run and the JSON run.
    api.expect("GET", kDownloads).match(no_query).match(json_accept).times(2).respond_json(200, kMonth);
    auto text = run_harbrix(args(api, {"storage", "downloads"}));
    EXPECT_EQ(text.err, "");
    // Sizes of a GiB or more get one decimal and smaller ones are whole MiB: 3221225472 prints as
    // 3.0 GiB, 1048576 as 1 MiB and zero as 0 MiB.
    EXPECT_EQ(text.out,
              "  period           2026-11, 2026-11-01T00:00:00+02:00 to 2026-12-01T00:00:00+02:00\n"
              "  measured         yes: every bucket's month is proved and priced\n"
              "  external         3.0 GiB\n"
              "  platform         1 MiB\n"
              "  included         2.0 GiB a month, across 2 bucket(s)\n"
              "  chargeable       2 block(s) above the allowance, from 2.0 GiB\n"
              "  ceiling          ZAR 10.00 a month, above which overage is absorbed rather than charged\n"
              "  uncapped         ZAR 15.00 for the measured bytes\n"
              "  charged          ZAR 10.00 after the ceiling\n"
              "  absorbed         ZAR 5.00 carried by Hosting\n"
              "\n"
              "  media  u-1  complete, sealed through 2026-11-30T23:59:59Z  external 3.0 GiB, platform 1 MiB, 1.0 GiB "
              "included, 2 block(s) above it, 2.0 GiB chargeable\n"
              "  logs  u-2  incomplete: nothing chargeable is counted for it  external 0 MiB, platform 0 MiB, 1.0 GiB "
              "included, 0 block(s) above it, 0 MiB chargeable\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "storage", "downloads"})).out);
    EXPECT_EQ(json["kind"], "downloads");
    EXPECT_EQ(json["downloads"]["buckets"][1]["sealedThrough"], nullptr);
    EXPECT_EQ(json["downloads"]["windowTo"], "2026-12-01T00:00:00+02:00");

    // The period goes as typed; the API judges it. Without buckets or distinguishable reads.
    ordered_json empty = ordered_json::parse(kMonth);
    // The totals are left alone, so the text reads 2.0 GiB across 0 buckets: the size comes from
    // the total and the count from the list.
    empty["buckets"] = ordered_json::array();
    empty["platformReadsDistinguishable"] = false;
    // Null means that no ceiling is set, which is worded differently from a ceiling of 0.
    empty["ceilingCents"] = nullptr;
    api.expect("GET", kDownloads).query("period=2026-10").respond_json(200, empty.dump());
    auto quiet = run_harbrix(args(api, {"storage", "downloads", "--period", "2026-10"}));
    EXPECT_NE(quiet.out.find("  platform         not distinguishable from external reads on this deployment, so no "
                             "zero is claimed\n  included         2.0 GiB a month, across 0 bucket(s)\n"),
              std::string::npos)
        << quiet.out;
    EXPECT_NE(quiet.out.find("  ceiling          none set, so measured overage above the allowance is charged in full\n"),
              std::string::npos);
    // Checking the end of the output shows that no bucket line follows the closing sentence.
    EXPECT_TRUE(quiet.out.ends_with("ZAR 5.00 carried by Hosting\n\nNo bucket was billable for storage in this month.\n"));

    // Month 13 is still sent, and the refusal comes back from the API with status 1.
    api.expect("GET", kDownloads).query("period=2025-13").respond_json(422, R"({"message":"No.","errors":{"period":["x"]}})");
    auto refused = run_harbrix(args(api, {"storage", "downloads", "--period", "2025-13"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the download accounting of acme with 422 in period\n");
}

// Begins with two newlines: the first ends the line before it and the second leaves a blank one.
// Text placed in front must therefore have no newline of its own at the end.
const std::string kNote =
    "\n\nA ceiling is spent in bucket order, and the row recorded at the end of a month governs that month:\n"
    "changing it now cannot rewrite a month already closed.\n";

// Without --set or --remove the command is a read, and adding --confirm changes nothing about it.
TEST(StorageCeiling, TheRead) {
    FakeApi api;
    const std::string ceiling = R"({"ceilingCents":null,"currency":"ZAR","effectiveFrom":null})";
    // Three answers: plain, with --confirm and with --json.
    api.expect("GET", kCeiling).match(no_query).match(json_accept).times(3).respond_json(200, ceiling);
    const std::string text =
        "  ceiling          none set, so measured overage above the allowance is charged in full\n"
        "  currency         ZAR" +
        kNote;
    // A null effectiveFrom leaves its line out of the text, while the JSON form keeps the member
    // as null.
    EXPECT_EQ(run_harbrix(args(api, {"storage", "ceiling"})).out, text);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "storage", "ceiling"})).out, text);
    // Compared as raw text, which also fixes the two-space indentation and the final newline that
    // parsing would hide.
    EXPECT_EQ(run_harbrix(args(api, {"--json", "storage", "ceiling"})).out,
              "{\n  \"kind\": \"ceiling\",\n  \"ceiling\": {\n    \"ceilingCents\": null,\n    \"currency\": \"ZAR\",\n"
              "    \"effectiveFrom\": null\n  }\n}\n");
    // A success status other than 200 is reported as unreadable and not taken for an unset
    // ceiling.
    api.expect("GET", kCeiling).respond_json(204, ceiling);
    EXPECT_EQ(run_harbrix(args(api, {"storage", "ceiling"})).err,
              "harbrix: the API answered the download overage ceiling of acme with 204 and a body this client could not "
              "read\n");
}

TEST(StorageCeiling, SettingAndRemoving) {
    // " 12.5 " is trimmed and becomes 1250 cents, described as 12.50. Zero and removal are
    // opposites and must not be confused: 0 absorbs all overage, while null lets all of it be
    // charged.
    const struct {
        std::vector<std::string> flags;
        std::string body;
        std::string description;
    } cases[] = {
        {{"--set", " 12.5 "}, R"({"ceilingCents":1250})",
         "Set the download overage ceiling for acme to 12.50 rand a month, including VAT. Overage above it is absorbed "
         "by Hosting rather than charged."},
        {{"--set", "0"}, R"({"ceilingCents":0})",
         "Set the download overage ceiling for acme to 0.00 rand a month, which is a ceiling of its own: no overage is "
         "allowed above the included allowance and every chargeable block is absorbed."},
        {{"--remove"}, R"({"ceilingCents":null})",
         "Remove the download overage ceiling for acme: measured overage above the included allowance is then charged "
         "in full."},
    };
    // The same answer for all three cases, so the printed ceiling of 12.50 must come from the
    // API's reply even after --set 0 or --remove.
    const std::string answer = R"({"ceilingCents":1250,"currency":"ZAR","effectiveFrom":"2026-12"})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        std::vector<std::string> argv = args(api, {"storage", "ceiling"});
        argv.insert(argv.end(), c.flags.begin(), c.flags.end());
        EXPECT_EQ(run_harbrix(argv).err, "harbrix: " + c.description + kNothingSent);
        argv.push_back("--dry-run");
        EXPECT_EQ(run_harbrix(argv).out, "Would: " + c.description + "\nNothing was sent (--dry-run).\n");
        // Replaces the --dry-run added above instead of following it, so the list holds just one
        // of the two flags.
        argv.back() = "--confirm";
        api.expect("PUT", kCeiling)
            .header("content-type", "application/json")
            .match(json_accept)
            .body(c.body)
            .times(2)
            .respond_json(200, answer);
        EXPECT_EQ(run_harbrix(argv).out,
                  c.description +
                      "\n  ceiling          ZAR 12.50 a month, above which overage is absorbed rather than charged\n"
                      "  currency         ZAR\n"
                      "  effective from   2026-12" +
                      kNote);
        // Here the flag comes after the subcommand. The written ceiling appears under `result` in
        // the same kind-and-ceiling form that the read prints at the top level.
        argv.push_back("--json");
        EXPECT_EQ(ordered_json::parse(run_harbrix(argv).out)["result"],
                  (ordered_json{{"kind", "ceiling"}, {"ceiling", ordered_json::parse(answer)}}));
    }
    FakeApi api;
    // A thousands separator is refused instead of guessed at, and the message quotes the amount
    // without its surrounding spaces.
    auto unreadable_amount = run_harbrix(args(api, {"--dry-run", "storage", "ceiling", "--set", " 1,000 "}));
    EXPECT_EQ(unreadable_amount.status, 2);
    EXPECT_EQ(unreadable_amount.err,
              "harbrix: --set must be an amount of rand with at most two decimal places, e.g. 250.00 (got 1,000).\n");
    // This refusal lists no field errors, so the message ends at the status, without the "in
    // period" part seen for downloads.
    api.expect("PUT", kCeiling).respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"--confirm", "storage", "ceiling", "--remove"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the download overage ceiling of acme with 403\n");
}

}  // namespace
}  // namespace storage_downloads_test
}  // namespace harbrix::testing
