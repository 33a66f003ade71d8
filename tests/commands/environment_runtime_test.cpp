// `harbrix environment runtime-versions`, `runtime-version-grants`, `activate`, `budget`,
// `storage-journal`, `storage-classes`, `client-image-disks`, `client-image-disk-release` and
// `component-version`, against the fake API.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_runtime_test {
namespace {

using nlohmann::ordered_json;

// Paths are spelled as they appear on the wire, so an identifier with a space or slash is already
// percent-encoded in the text appended to this prefix or to kEnvironment.
const std::string kCompany = "/api/v1/c/acme/hosting";

// The answer leaves out `revokedAt` and `workloadUuid`, which lets the tests below see what the
// client makes of absent members.
const std::string kGrant = R"({"active":true,"expiresAt":"2026-01-01T00:00:00Z","line":"8.3","reason":"legacy",)"
                           R"("scope":"company","type":"php","uuid":"g-1"})";
// Keys come out in alphabetical order, and the two members kGrant lacks are printed as null. Tests
// also parse this text back for JSON comparisons; ordered_json keeps insertion order and compares
// it, so a reordered member fails there too.
const std::string kGrantPretty =
    "{\n  \"active\": true,\n  \"expiresAt\": \"2026-01-01T00:00:00Z\",\n  \"line\": \"8.3\",\n"
    "  \"reason\": \"legacy\",\n  \"revokedAt\": null,\n  \"scope\": \"company\",\n  \"type\": \"php\",\n"
    "  \"uuid\": \"g-1\",\n  \"workloadUuid\": null\n}";

// php stands before node in the answer and must stay there, which an alphabetical sort would undo.
TEST(RuntimeVersions, TypesAndLinesInTheApisOrder) {
    FakeApi api;
    // The four php versions cover the forms a reason can take: present on an offered version,
    // absent, null, and real text. The node type has no versions, so it prints its heading alone,
    // and its unknown member `extra` must not make the answer unreadable.
    api.expect("GET", kCompany + "/runtime-versions")
        .times(2)
        .respond_json(200, R"([{"type":"php","default":"8.3","versions":[)"
                           R"({"value":"8.3","label":"PHP 8.3","offered":true,"unavailableReason":"kept in JSON"},)"
                           R"({"value":"7.4","label":"PHP 7.4","offered":false},)"
                           R"({"value":"7.3","label":"PHP 7.3","offered":false,"unavailableReason":null},)"
                           R"({"value":"5.6","label":"PHP 5.6","offered":false,"unavailableReason":"past its end"}]},)"
                           R"({"type":"node","default":"20","versions":[],"extra":1}])");
    // Reading changes nothing, so --dry-run has no effect here: the GET is still made and the full
    // list printed. An absent and a null reason both read "no image", and the reason on the
    // offered 8.3 is left out of the text.
    EXPECT_EQ(run_harbrix(args(api, {"environment", "runtime-versions", "--dry-run"})).out,
              "  php  default 8.3\n"
              "    8.3  PHP 8.3  offered\n"
              "    7.4  PHP 7.4  not offered: no image\n"
              "    7.3  PHP 7.3  not offered: no image\n"
              "    5.6  PHP 5.6  not offered: past its end\n"
              "  node  default 20\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "runtime-versions"})).out);
    EXPECT_EQ(json["kind"], "runtime-versions");
    // Comparing the dumped string fixes the member order as well as the values. The reason that
    // text mode dropped for 8.3 is kept, and the absent one for 7.4 becomes null.
    EXPECT_EQ(json["types"][0].dump(),
              R"({"default":"8.3","type":"php","versions":[)"
              R"({"label":"PHP 8.3","offered":true,"unavailableReason":"kept in JSON","value":"8.3"},)"
              R"({"label":"PHP 7.4","offered":false,"unavailableReason":null,"value":"7.4"},)"
              R"({"label":"PHP 7.3","offered":false,"unavailableReason":null,"value":"7.3"},)"
              R"({"label":"PHP 5.6","offered":false,"unavailableReason":"past its end","value":"5.6"}]})");

    // An empty list is a success in both modes: a sentence for people, an empty `types` array for
    // scripts.
    api.expect("GET", kCompany + "/runtime-versions").times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "runtime-versions"})).out,
              "No application type on this platform offers a version line.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "runtime-versions"})).out,
              "{\n  \"kind\": \"runtime-versions\",\n  \"types\": []\n}\n");

    // The body is the same `[]` that was accepted with 200 just above, so the status alone makes
    // this answer unusable. The command accepts no 2xx status on trust and exits with 2.
    api.expect("GET", kCompany + "/runtime-versions").respond_json(203, "[]");
    auto other = run_harbrix(args(api, {"environment", "runtime-versions"}));
    EXPECT_EQ(other.err, "harbrix: the API answered the runtime versions this platform offers with 203 and a body "
                         "this client could not read\n");
    EXPECT_EQ(other.status, 2);
}

// The list is a bare array with no `kind` wrapper, and text mode prints that JSON too, so an empty
// list is `[]` rather than a sentence.
TEST(RuntimeVersionGrants, ListIsTheSameDocumentInBothModes) {
    FakeApi api;
    api.expect("GET", kCompany + "/runtime-version-grants").times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "runtime-version-grants", "list"})).out, "[]\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "runtime-version-grants", "list"})).out, "[]\n");
    api.expect("GET", kCompany + "/runtime-version-grants").respond_json(200, "[" + kGrant + "]");
    // Parsing kGrantPretty and dumping it inside an array gives the deeper indentation of a nested
    // object, which the constant itself does not have.
    EXPECT_EQ(run_harbrix(args(api, {"environment", "runtime-version-grants", "list"})).out,
              ordered_json::array({ordered_json::parse(kGrantPretty)}).dump(2) + "\n");
}

TEST(RuntimeVersionGrants, GrantOpensItsFileOnlyWhenConfirmed) {
    FakeApi api;
    TempDir dir;
    // This path is never created. A command that opened it too early would fail with a read error
    // instead of printing the description, so the runs below prove the file is left alone until
    // the change is confirmed.
    const std::string missing = dir.str() + "/missing.json";
    const std::string description = "Grant exceptional access to runtime php 8.3.";
    // The tail lands after the subcommand's own options, so callers choose the file and the gate
    // flags, and one of them also passes --json there to show that it is accepted late on the
    // line.
    auto grant = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> all = args(api, {"environment", "runtime-version-grants", "grant", "--type", "php",
                                                  "--line", "8.3"});
        all.insert(all.end(), tail);
        return run_harbrix(all);
    };
    // With both flags given, --dry-run wins: nothing is sent and the exit status is 0.
    for (auto flags : {std::vector<std::string>{"--dry-run"}, std::vector<std::string>{"--dry-run", "--confirm"}}) {
        std::vector<std::string> all = args(api, {"environment", "runtime-version-grants", "grant", "--type", "php",
                                                  "--line", "8.3", "--file", missing});
        all.insert(all.end(), flags.begin(), flags.end());
        auto dry = run_harbrix(all);
        EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
        EXPECT_EQ(dry.status, 0);
    }
    // With neither flag the same description goes to stderr and the status is 2, so a script can
    // tell a stopped change from a dry run.
    auto unconfirmed = grant({"--file", missing});
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    EXPECT_EQ(unconfirmed.status, 2);
    // This has to stand before the first confirmed grant, since it speaks for all the runs above
    // it.
    EXPECT_TRUE(api.requests().empty());

    // An unknown member is read past and not sent; the instant keeps its offset.
    const std::string workload = write_file(
        dir, "workload.json", R"({"expiresAt":"2026-01-01T02:00:00+02:00","reason":"legacy","scope":"workload","comment":"x"})");
    api.expect("POST", kCompany + "/runtime-versions/php/8.3/grants")
        .header("content-type", "application/json")
        .body(R"({"expiresAt":"2026-01-01T02:00:00+02:00","reason":"legacy","scope":"workload"})")
        .respond_json(201, kGrant);
    EXPECT_EQ(grant({"--file", workload, "--confirm"}).out, description + "\n" + kGrantPretty + "\n");

    // The scope is `company` although a workload is named. The client passes both on, leaving that
    // combination for the API to judge.
    const std::string company = write_file(dir, "company.json",
                                           R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"r","scope":"company",)"
                                           R"("workloadUuid":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})");
    // The UUID typed in capitals is sent in lower case. This answer is 200 where the previous
    // grant got 201, and both count as success.
    api.expect("POST", kCompany + "/runtime-versions/php/8.3/grants")
        .body(R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"r","scope":"company",)"
              R"("workloadUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})")
        .respond_json(200, kGrant);
    // The JSON outcome of a gated command has `sent`, `description` and `result`, in that order,
    // with the grant normalised as in text mode.
    EXPECT_EQ(ordered_json::parse(grant({"--json", "--file", company, "--confirm"}).out),
              (ordered_json{{"sent", true}, {"description", description}, {"result", ordered_json::parse(kGrantPretty)}}));

    // An explicit null is treated like an absent member: `workloadUuid` does not appear in the
    // request body.
    const std::string null_workload = write_file(
        dir, "null.json", R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"r","scope":"company","workloadUuid":null})");
    // The answer names `scope` before `expiresAt`, while the failure lists the fields sorted. The
    // API's own words, "No.", "bad" and "past", are not repeated; the status and the field names
    // are what the user sees.
    api.expect("POST", kCompany + "/runtime-versions/php/8.3/grants")
        .body(R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"r","scope":"company"})")
        .respond_json(422, R"({"message":"No.","errors":{"scope":["bad"],"expiresAt":["past"]}})");
    EXPECT_EQ(grant({"--file", null_workload, "--confirm"}).err,
              "harbrix: the API refused the runtime grant with 422 in expiresAt, scope\n");
}

TEST(RuntimeVersionGrants, TheRequestFileRule) {
    FakeApi api;
    TempDir dir;
    // This text also serves as the expected request body, so the padding added to it on disk must
    // not reach the API.
    const std::string valid = R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"r","scope":"company"})";
    // The document is 67 bytes long, so 262077 spaces bring the file to exactly 262144 bytes, the
    // largest size accepted. Trailing blanks are legal JSON, which leaves size as the one thing
    // being tested.
    const std::string exact = write_file(dir, "exact.json", valid + std::string(262144 - valid.size(), ' '));
    api.expect("POST", kCompany + "/runtime-versions/php/8.3/grants").body(valid).respond_json(200, kGrant);
    auto read = run_harbrix(args(api, {"environment", "runtime-version-grants", "grant", "--type", "php", "--line",
                                       "8.3", "--file", exact, "--confirm"}));
    EXPECT_EQ(read.status, 0) << read.err;

    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // The command has to recognise the file type without waiting, or this test hangs. The
    // assertion stops the test if the FIFO cannot be made, because its row would then be checking
    // a missing path.
    const std::string fifo = dir.str() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to exact.json, which was just accepted under its own name, so a refusal can
    // only be due to the link itself.
    const std::string link = dir.str() + "/link.json";
    std::filesystem::create_symlink(exact, link);
    // Each row pairs a path with the end of the failure message; the loop builds the rest around
    // the path.
    struct Case {
        std::string path;
        std::string failure;
    };
    const std::string not_regular = "is not a regular file of at most 262144 bytes";
    const std::string invalid = "is not valid JSON for this request";
    const std::string unreadable = "could not be read";
    // long.json is 262145 bytes, one over the limit. In latin1.json the lone byte 0xE9 is not
    // valid UTF-8, and that is reported as unreadable rather than as bad JSON. The remaining files
    // can be read but break the request's form: a byte order mark, a scope in the wrong case, a
    // time without `T` and offset, and a second object after a valid one.
    const Case cases[] = {
        {write_file(dir, "long.json", valid + std::string(262145 - valid.size(), ' ')), not_regular},
        {fifo, not_regular},
        {link, not_regular},
        {dir.str(), not_regular},
        {dir.str() + "/none.json", unreadable},
        {write_file(dir, "latin1.json", R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"caf)" "\xe9" R"(","scope":"company"})"),
         unreadable},
        {write_file(dir, "bom.json", "\xef\xbb\xbf" + valid), invalid},
        {write_file(dir, "capital.json", R"({"expiresAt":"2026-01-01T00:00:00Z","reason":"r","scope":"Company"})"),
         invalid},
        {write_file(dir, "no_offset.json", R"({"expiresAt":"2026-01-01 00:00","reason":"r","scope":"company"})"),
         invalid},
        {write_file(dir, "twice.json", valid + "{}"), invalid},
    };
    // Each run carries --confirm, yet no POST is expected: the one expectation was used by
    // exact.json, and a file that fails the rule stops the command before anything is sent.
    for (const auto& [path, failure] : cases) {
        auto run = run_harbrix(args(api, {"environment", "runtime-version-grants", "grant", "--type", "php", "--line",
                                          "8.3", "--file", path, "--confirm"}));
        EXPECT_EQ(run.err, "harbrix: the runtime grant file [" + path + "] " + failure + "\n");
        EXPECT_EQ(run.status, 2);
    }
}

// The identifier is not checked or trimmed. It appears raw in the description and percent-encoded
// in the path, where the slash becomes %2F so that it cannot split the segment in two.
TEST(RuntimeVersionGrants, RevokeSendsTheIdentifierAsTyped) {
    FakeApi api;
    // When nothing is sent, the JSON outcome has no `result` member at all, rather than a null
    // one.
    auto dry = run_harbrix(args(api, {"--json", "environment", "runtime-version-grants", "revoke", "a b/c", "--dry-run"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"sent", false}, {"description", "Revoke runtime grant a b/c."}}));
    // The PUT carries no body, and the explicit zero length says so on the wire.
    api.expect("PUT", kCompany + "/runtime-version-grants/a%20b%2Fc/revoke")
        .header("content-length", "0")
        .respond_json(200, kGrant);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "runtime-version-grants", "revoke", "a b/c", "--confirm"})).out,
              "Revoke runtime grant a b/c.\n" + kGrantPretty + "\n");
    // The error body has no `errors`, so the message ends at the status, without the "in ..." list
    // of fields that a 422 can add.
    api.expect("PUT", kCompany + "/runtime-version-grants/g-1/revoke").respond_json(403, "{}");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "runtime-version-grants", "revoke", "g-1", "--confirm"})).err,
              "harbrix: the API refused the runtime grant revocation with 403\n");
}

// Twelve members are given here. The client prints seventeen, so five come from its own model of a
// period; the activation test counts them.
const std::string kPeriod = R"({"companySlug":"acme","cpuLimitMillicores":1000,"cpuRequestMillicores":500,)"
                            R"("entitlementKind":"paid","environmentUuid":"env-1","heldFrom":"2026-01-01",)"
                            R"("memoryLimitMib":1024,"memoryRequestMib":512,"startedAt":"2026-01-01",)"
                            R"("storageLimitMib":10240,"updatedAt":"2026-01-01","uuid":"p-1"})";

// The period and the setup charge are shown in JSON alone; text mode confirms the activation with
// one fixed sentence.
TEST(EnvironmentActivate, GatedPostWithoutBodyAndTheAnswerOnlyInJson) {
    FakeApi api;
    const std::string description = "Activate paid hosting for environment env 1.";
    EXPECT_EQ(run_harbrix(args(api, {"environment", "activate", "env 1"})).err, "harbrix: " + description + kNothingSent);
    // --dry-run beats --confirm here too. Unlike a grant revocation, the JSON wraps the outcome in
    // an object with a `kind`.
    auto dry = run_harbrix(args(api, {"--json", "environment", "activate", "env 1", "--dry-run", "--confirm"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "activation"}, {"outcome", {{"sent", false}, {"description", description}}}}));

    // The space typed in "env 1" becomes %20 in the path, while the description keeps the
    // identifier as typed.
    const std::string path = kCompany + "/environments/env%201/activation";
    // A null `setupCharge` is a complete answer: an activation need not carry a charge.
    api.expect("POST", path)
        .header("content-length", "0")
        .respond_json(200, R"({"period":)" + kPeriod + R"(,"setupCharge":null})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "activate", "env 1", "--confirm"})).out,
              description + "\nPaid activation recorded.\n");
    // The charge omits `rateUuid`, has a negative amount, and uses "t" and "d" where dates belong.
    // They come back unchanged below, so the client carries these times as plain text and puts no
    // lower bound of zero on the amount.
    api.expect("POST", path)
        .respond_json(200, R"({"period":)" + kPeriod +
                               R"(,"setupCharge":{"approvedAt":"t","netCents":-5,"productCode":"setup","suppliedOn":"d","uuid":"c-1"}})");
    auto sent = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "activate", "env 1", "--confirm"})).out);
    EXPECT_EQ(sent["kind"], "activation");
    // Seventeen is the twelve members of kPeriod plus five the answer left out; `endedAt` is one
    // of them and is written as null.
    EXPECT_EQ(sent["outcome"]["result"]["period"].size(), 17u);
    EXPECT_TRUE(sent["outcome"]["result"]["period"]["endedAt"].is_null());
    EXPECT_EQ(sent["outcome"]["result"]["setupCharge"].dump(),
              R"({"approvedAt":"t","netCents":-5,"productCode":"setup","rateUuid":null,"suppliedOn":"d","uuid":"c-1"})");

    // This answer differs from the accepted ones in its status, 201, and in leaving `setupCharge`
    // out altogether. The request has already been made by then, but stdout stays empty, without
    // even the description, so a caller cannot take the run for a recorded activation.
    api.expect("POST", path).respond_json(201, R"({"period":)" + kPeriod + "}");
    auto created = run_harbrix(args(api, {"environment", "activate", "env 1", "--confirm"}));
    EXPECT_EQ(created.err, "harbrix: the API answered paid activation with 201 and a body this client could not read\n");
    EXPECT_EQ(created.status, 2);
    EXPECT_TRUE(created.out.empty());
}

TEST(EnvironmentDocuments, BudgetJournalAndOffersPrintTheSameDocumentWithAndWithoutJson) {
    // `command` is what follows `environment` on the line. `answer` has its members in a different
    // order from `printed`, so the comparison shows that the client writes its own order and does
    // not echo the body.
    struct Case {
        std::vector<std::string> command;
        std::string path;
        std::string answer;
        std::string printed;
    };
    // The budget row leaves out `used`, `workloadUuid` and the suggested amounts, and the journal
    // row three details of a claim; all of them must be printed as null. The storage-classes row
    // takes a cluster name with a space and a slash, which must stay one path segment.
    const Case cases[] = {
        {{"budget", "env-1"},
         kEnvironment + "/budget",
         R"({"windowDays":14,"purchase":{"cpuLimitMillicores":4,"cpuRequestMillicores":3,"memoryLimitMib":2,)"
         R"("memoryRequestMib":1},"members":[{"kind":"shared-pod","name":"pod","replicas":1,"reserved":)"
         R"({"cpuLimitMillicores":4,"cpuRequestMillicores":3,"memoryLimitMib":2,"memoryRequestMib":1},)"
         R"("suggestion":{"outcome":"unmeasured","reason":"new"}}]})",
         R"({"members":[{"kind":"shared-pod","name":"pod","replicas":1,"reserved":{"cpuLimitMillicores":4,)"
         R"("cpuRequestMillicores":3,"memoryLimitMib":2,"memoryRequestMib":1},"suggestion":{"cpuRequestMillicores":null,)"
         R"("memoryMib":null,"outcome":"unmeasured","reason":"new"},"used":null,"workloadUuid":null}],)"
         R"("purchase":{"cpuLimitMillicores":4,"cpuRequestMillicores":3,"memoryLimitMib":2,"memoryRequestMib":1},)"
         R"("windowDays":14})"},
        {{"storage-journal", "env-1"},
         kEnvironment + "/storage/journal",
         R"({"verifiedDeleted":1,"truncated":true,"open":2,"evidence":"e","claims":[{"capturedAt":"c","claim":"pvc",)"
         R"("disposal":"delete","stage":"s","stateChangedAt":"t"}]})",
         R"({"claims":[{"blockedReason":null,"capturedAt":"c","claim":"pvc","disposal":"delete",)"
         R"("reclaimGuardObservedAt":null,"reclaimRequestedAt":null,"stage":"s","stateChangedAt":"t"}],)"
         R"("evidence":"e","open":2,"truncated":true,"verifiedDeleted":1})"},
        {{"storage-classes", "eu one/x"},
         kCompany + "/clusters/eu%20one%2Fx/storage-classes",
         R"({"volumeTypes":[],"placement":false,"cluster":{"uuid":"u","name":"eu","baseDomain":"b"}})",
         R"({"cluster":{"baseDomain":"b","name":"eu","uuid":"u"},"placement":false,"volumeTypes":[]})"},
    };
    // A new FakeApi for each row keeps one row's expectations from answering another row's
    // requests.
    for (const auto& c : cases) {
        FakeApi api;
        api.expect("GET", c.path).times(2).respond_json(200, c.answer);
        std::vector<std::string> text = args(api, {"environment"});
        text.insert(text.end(), c.command.begin(), c.command.end());
        std::vector<std::string> json = text;
        // --json goes to the very front of the line, ahead of whatever args() puts there, so the
        // flag is also tried as the first argument.
        json.insert(json.begin(), "--json");
        auto plain = run_harbrix(text);
        // The expected text is stored compactly and indented here, which keeps the table short
        // while still checking the exact bytes printed.
        EXPECT_EQ(plain.out, ordered_json::parse(c.printed).dump(2) + "\n") << c.path;
        EXPECT_EQ(run_harbrix(json).out, plain.out) << c.path;

        // This body is valid JSON but lacks members that each of the three documents requires.
        // Even the journal, which does have `claims`, must refuse it and print nothing rather than
        // show a partial document.
        api.expect("GET", c.path).respond_json(200, R"({"claims":[]})");
        auto unreadable = run_harbrix(text);
        EXPECT_EQ(unreadable.status, 2) << c.path;
        EXPECT_TRUE(unreadable.out.empty());
    }
}

TEST(ClientImageDisks, ListLinesAndReleasedTimes) {
    FakeApi api;
    // The first disk has no `releasedAt` and counts as retained. The second belongs to a removed
    // application and has a negative size, which is passed through as it came.
    api.expect("GET", kEnvironment + "/client-image-disks")
        .times(2)
        .respond_json(200, R"([{"application":"shop","applicationRemoved":false,"sizeMib":1024,"uuid":"d-1","volume":"data"},)"
                           R"({"application":"blog","applicationRemoved":true,"releasedAt":"2025-03-04T09:30:05.5+02:00",)"
                           R"("sizeMib":-1,"uuid":"d-2","volume":"uploads"}])");
    // The time 09:30:05.5+02:00 is printed as "9:30:05.5 +02:00:00": the hour loses its leading
    // zero, the fraction stays, the offset gains seconds, and nothing is converted to another
    // zone. The count in the heading includes the released disk.
    EXPECT_EQ(run_harbrix(args(api, {"environment", "client-image-disks", "env-1"})).out,
              "Client-image disks nothing mounts (2). Each keeps its data and counts against the package until "
              "released:\n"
              "  d-1  shop/data  1024 MiB  retained\n"
              "  d-2  blog (removed)/uploads  -1 MiB  released 2025-03-04 9:30:05.5 +02:00:00\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "client-image-disks", "env-1"})).out);
    EXPECT_EQ(json["kind"], "client-image-disks");
    // JSON keeps the release time exactly as the API wrote it; the reformatting above belongs to
    // text mode.
    EXPECT_EQ(json["disks"].dump(),
              R"([{"application":"shop","applicationRemoved":false,"releasedAt":null,"sizeMib":1024,"uuid":"d-1",)"
              R"("volume":"data"},{"application":"blog","applicationRemoved":true,)"
              R"("releasedAt":"2025-03-04T09:30:05.5+02:00","sizeMib":-1,"uuid":"d-2","volume":"uploads"}])");

    api.expect("GET", kEnvironment + "/client-image-disks").times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "client-image-disks", "env-1"})).out,
              "No retained client-image disks: every disk is mounted.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "client-image-disks", "env-1"})).out,
              "{\n  \"kind\": \"client-image-disks\",\n  \"disks\": []\n}\n");
}

// Releasing destroys data, so the description shown before the gate spells out the disk, the
// environment, the company and the loss.
TEST(ClientImageDisks, ReleaseIsGatedAndNamesTheDisk) {
    FakeApi api;
    const std::string description =
        "Release client-image disk d 1 of environment env-1 in company acme. Its storage claim and every file on it "
        "are deleted and cannot be recovered; it stops counting against the package.";
    EXPECT_EQ(run_harbrix(args(api, {"environment", "client-image-disk-release", "env-1", "d 1"})).err,
              "harbrix: " + description + kNothingSent);
    // The JSON form wraps the outcome in a `kind`, as activation does, and leaves out `result`
    // because nothing was sent.
    auto dry = run_harbrix(args(api, {"--json", "environment", "client-image-disk-release", "env-1", "d 1", "--dry-run",
                                      "--confirm"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "client-image-disk-release"},
                            {"outcome", {{"sent", false}, {"description", description}}}}));
    // The DELETE is answered with the released disk, and the closing line takes its application
    // and volume from that answer. The "(removed)" mark used in the list is not repeated here,
    // although the flag is set.
    api.expect("DELETE", kEnvironment + "/client-image-disks/d%201")
        .respond_json(200, R"({"application":"blog","applicationRemoved":true,"releasedAt":"2025-03-03T08:05:09Z",)"
                           R"("sizeMib":5,"uuid":"d 1","volume":"uploads"})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "client-image-disk-release", "env-1", "d 1", "--confirm"})).out,
              description + "\nReleased blog/uploads: its claim and data are being deleted.\n");
    // The failure names the disk as typed and the status, but not the API's message "gone".
    api.expect("DELETE", kEnvironment + "/client-image-disks/d%201").respond_json(404, R"({"message":"gone"})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "client-image-disk-release", "env-1", "d 1", "--confirm"})).err,
              "harbrix: the API refused client-image disk d 1 with 404\n");
}

// The three positional arguments are the environment, the component and the version, in that
// order, and the description puts each in its place.
TEST(ComponentVersion, MovesAndPrintsThePlainOutcome) {
    FakeApi api;
    const std::string description = "Move the curated component w-1 in environment env-1 to version 15.";
    auto dry = run_harbrix(args(api, {"--json", "environment", "component-version", "env-1", "w-1", "15", "--dry-run"}));
    // This command's JSON is the bare outcome, without the `kind` wrapper that activation and disk
    // release use.
    EXPECT_EQ(ordered_json::parse(dry.out), (ordered_json{{"sent", false}, {"description", description}}));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "component-version", "env-1", "w-1", "15"})).err,
              "harbrix: " + description + kNothingSent);

    const std::string path = kEnvironment + "/applications/w-1/version";
    const std::string moved = R"({"version":"15","previous":"14","image":"registry/pg:15"})";
    // The version travels as the string "15", not as a number, even though it looks like one.
    api.expect("PUT", path).body(R"({"version":"15"})").respond_json(200, moved);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "component-version", "env-1", "w-1", "15", "--confirm"})).out,
              description + "\n  version 15 (was 14)\n  image   registry/pg:15\n");
    // The API's order is version, previous, image; the printed result sorts them to image,
    // previous, version, and the comparison depends on that order.
    api.expect("PUT", path).respond_json(200, moved);
    EXPECT_EQ(ordered_json::parse(
                  run_harbrix(args(api, {"--json", "environment", "component-version", "env-1", "w-1", "15", "--confirm"}))
                      .out),
              (ordered_json{{"sent", true},
                            {"description", description},
                            {"result", {{"image", "registry/pg:15"}, {"previous", "14"}, {"version", "15"}}}}));
    // As with grants, a 422 yields the field name `version` and drops the explanation "not
    // pinned".
    api.expect("PUT", path).respond_json(422, R"({"message":"No.","errors":{"version":["not pinned"]}})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "component-version", "env-1", "w-1", "15", "--confirm"})).err,
              "harbrix: the API refused the version of w-1 in environment env-1 with 422 in version\n");
}

}  // namespace
}  // namespace environment_runtime_test
}  // namespace harbrix::testing
