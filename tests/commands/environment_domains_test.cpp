// `harbrix environment domains`, the domain writes and the redirects, against the fake API.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_domains_test {
namespace {

using nlohmann::ordered_json;

// Runs environment domain and redirect commands against a fake API and pins down what each one
// sends, prints and returns as its status. A test queues the replies first, then runs commands
// built by args, so the replies must be registered before the run that uses them. Small builders
// supply the reply JSON, and tests that must stay off the network check that the fake recorded no
// requests. The UUID here is lower case on purpose: tests pass an upper-case spelling and compare
// the request body with this one.
const std::string kUuid = "3f2a1c4e-5b6d-4e7f-8a9b-0c1d2e3f4a5b";

// Builds one domain record as the API would answer it. Just the uuid and hostname vary; every
// record is primary, ready and without certificate or routing observations, which is why kShopLine
// reads "routing unchecked" and "public address: unknown".
ordered_json domain(const std::string& uuid, const std::string& hostname) {
    return {{"hostname", hostname}, {"isIntended", false}, {"isPrimary", true},   {"records", ordered_json::array()},
            {"status", "ready"},    {"statusName", "Ready"}, {"uuid", uuid},       {"workloadName", "blog"},
            {"workloadType", "wordpress"}, {"workloadUuid", kUuid}};
}

// Wraps domains in the reply shape shared by the list and by most domain writes. An empty argument
// still yields a "domains" array, so page({}) stands for an environment with no names rather than
// a malformed reply.
std::string page(std::vector<ordered_json> domains) {
    return ordered_json{{"canManage", true}, {"domains", domains}, {"environmentUuid", "env-1"}}.dump();
}

// The text rendering of domain("d-1", "shop.example.com"), spaces included. It has no trailing
// newline, so tests can place it after a write's description and add the line end themselves.
// Changing the values in domain() means changing this too.
const std::string kShopLine =
    "  shop.example.com                         primary   Ready        routing unchecked\n"
    "    public address: unknown — no certificate or publication observation recorded yet";

TEST(EnvironmentDomains, ListsEachDomainOrSaysThereAreNone) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/domains").respond_json(200, page({domain("d-1", "shop.example.com")}));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "domains", "env-1"})).out, kShopLine + "\n");

    // Two replies are queued because the text run and the --json run each send their own GET.
    api.expect("GET", kEnvironment + "/domains").times(2).respond_json(200, page({}));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "domains", "env-1"})).out,
              "No domains routed to this environment.\n");
    // Text mode replaces an empty list with a sentence, but JSON mode must keep the empty array
    // under "page" so that scripts can iterate it without a special case.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "domains", "env-1"})).out);
    EXPECT_EQ(json["kind"], "domains");
    EXPECT_EQ(json["page"]["domains"], ordered_json::array());
}

// The request body carries cleaned values while the printed description keeps the UUID as typed,
// so the two are checked against different spellings.
TEST(EnvironmentDomainAdd, SendsTheTrimmedNameAndTheLowerCaseUuid) {
    FakeApi api;
    api.expect("POST", kEnvironment + "/domains")
        .header("content-type", "application/json")
        .body(R"({"hostname":"shop.example.com","intended":true,"workloadUuid":")" + kUuid + R"("})")
        .respond_json(201, page({domain("d-1", "shop.example.com")}));
    std::string upper = kUuid;
    // The cast to unsigned char matters because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto run = run_harbrix(args(api, {"environment", "domain-add", "env-1", "--hostname", "  shop.example.com ",
                                      "--application", upper, "--intended", "on", "--confirm"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Serve shop.example.com from application " + upper + " as an intended name.\n" + kShopLine + "\n");
}

// Covers two refusals made before sending, a dry run, and one failure that can be seen only after
// the API has answered.
TEST(EnvironmentDomainAdd, RefusesBeforeAnyRequestAndWhenTheAnswerLacksTheName) {
    FakeApi api;
    // A hostname of two spaces is empty once trimmed, so it gets the same message as a flag left
    // out.
    auto blank = run_harbrix(args(api, {"environment", "domain-add", "env-1", "--hostname", "  ", "--application",
                                        kUuid, "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: domain-add needs --hostname and --application.\n");
    EXPECT_EQ(blank.status, 2);
    auto not_uuid = run_harbrix(args(api, {"environment", "domain-add", "env-1", "--hostname", "a.example",
                                           "--application", "blog", "--dry-run"}));
    // rfind with position 0 is a prefix test: it returns 0 only if the message starts with this
    // text. The wording after the colon is left open, and the actual message is printed on
    // failure.
    EXPECT_EQ(not_uuid.err.rfind("harbrix: --application must be the uuid of an application in this environment: ", 0),
              0u)
        << not_uuid.err;
    EXPECT_EQ(not_uuid.out, "");
    EXPECT_TRUE(api.requests().empty());

    // Without --intended the description drops "as an intended name". The whole document is
    // compared, so a dry run must also carry no "result" key.
    auto dry = run_harbrix(args(api, {"--json", "environment", "domain-add", "env-1", "--hostname", "a.example",
                                      "--application", kUuid, "--dry-run"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "domain-write"},
                            {"outcome", {{"sent", false}, {"description", "Serve a.example from application " + kUuid + "."}}}}));

    // The reply differs from the request only in the case of one letter. "A.example" does not
    // count as "a.example", so the command reports that the name is absent from the answer.
    api.expect("POST", kEnvironment + "/domains").respond_json(201, page({domain("d-1", "A.example")}));
    auto renamed = run_harbrix(args(api, {"environment", "domain-add", "env-1", "--hostname", "a.example",
                                          "--application", kUuid, "--confirm"}));
    EXPECT_EQ(renamed.err, "harbrix: The API accepted a.example but answered no domain for it; read `environment "
                           "domains` to see the result.\n");
    // The POST was accepted, yet stdout stays empty and the status is 2. A 403 refusal, tested
    // further down, ends with status 1.
    EXPECT_EQ(renamed.out, "");
    EXPECT_EQ(renamed.status, 2);
}

TEST(EnvironmentDomainWrites, BodilessActsAndTheRemovalBody) {
    FakeApi api;
    // The act sends no body, so the content length must be 0 and there must be no content type or
    // query. The reply lists d-2 and not the d-1 acted on, and the output ends in "Done."; the
    // verify step below gets d-1 back and prints its line.
    api.expect("POST", kEnvironment + "/domains/d-1/primary")
        .header("content-length", "0")
        .match([](const RecordedRequest& r) { return !r.header("content-type") && r.query.empty(); })
        .respond_json(200, page({domain("d-2", "other.example.com")}));
    auto primary = run_harbrix(args(api, {"environment", "domain-primary", "env-1", "d-1", "--confirm"}));
    EXPECT_EQ(primary.out, "Make this name the environment's canonical address.\nDone.\n");
    EXPECT_EQ(primary.status, 0);

    api.expect("POST", kEnvironment + "/domains/d-1/verify").respond_json(200, page({domain("d-1", "shop.example.com")}));
    auto verify = run_harbrix(args(api, {"environment", "domain-verify", "env-1", "d-1", "--confirm"}));
    EXPECT_EQ(verify.out, "Check this name's ownership TXT record now.\n" + kShopLine + "\n");

    // Both expectations share a path and differ only in the body. Removal without a flag sends
    // fallBackToGenerated as true, and "off" turns it to false.
    api.expect("POST", kEnvironment + "/domains/d-1/remove").body(R"({"fallBackToGenerated":true})").respond_json(200, page({}));
    api.expect("POST", kEnvironment + "/domains/d-1/remove").body(R"({"fallBackToGenerated":false})").respond_json(200, page({}));
    EXPECT_EQ(run_harbrix(args(api, {"environment", "domain-remove", "env-1", "d-1", "--confirm"})).status, 0);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "domain-remove", "env-1", "d-1", "--fall-back-to-generated",
                                     "off", "--confirm"}))
                  .status,
              0);

    // The error names the action and the status code; the API's own message, "No.", does not
    // appear in it.
    api.expect("POST", kEnvironment + "/domains/d-1/intended").respond_json(403, R"({"message":"No."})");
    auto intended = run_harbrix(args(api, {"environment", "domain-intended", "env-1", "d-1", "--confirm"}));
    EXPECT_EQ(intended.err, "harbrix: the API refused marking domain d-1 as intended with 403\n");
    EXPECT_EQ(intended.status, 1);

    // With neither --confirm nor --dry-run, the description moves to stderr, followed by the
    // notice that nothing was sent.
    auto unconfirmed = run_harbrix(args(api, {"environment", "domain-remove", "env-1", "d-1"}));
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Stop serving this name. Its record stays readable, and the environment keeps its generated "
              "hostname.\n\nNothing was sent. Pass --confirm to make this change, or --dry-run to see it without "
              "making it.\n");
}

TEST(EnvironmentDomainWrites, RoutingCheckReportsWhatWasObserved) {
    FakeApi api;
    // This reply has 12 keys and leaves out routingVerifiedAt, which the JSON assertions below
    // depend on.
    const std::string check =
        R"({"aRecords":[],"aaaaRecords":[],"checkedAt":"t","detail":"no A record","domainUuid":"d-1",)"
        R"("expectedAddresses":["1.2.3.4"],"hostname":"shop.example.com","lookupError":false,)"
        R"("observedAddresses":[],"ready":false,"targetHostname":"lb.example","unreachableAddresses":[]})";
    api.expect("POST", kEnvironment + "/domains/d-1/check-routing").header("content-length", "0").times(2).respond_json(200, check);
    auto text = run_harbrix(args(api, {"environment", "domain-check-routing", "env-1", "d-1", "--confirm"}));
    EXPECT_EQ(text.out, "Check this name's routing now.\n  shop.example.com  not routing  no A record\n");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "environment", "domain-check-routing", "env-1", "d-1", "--confirm"})).out);
    // A field absent from the reply is written out as null instead of being dropped, so the 12
    // keys received become 13 in the output.
    EXPECT_TRUE(json["outcome"]["result"]["routingVerifiedAt"].is_null());
    EXPECT_EQ(json["outcome"]["result"].size(), 13u);
}

// Builds one redirect record. The three parameters are the parts that the listing turns into its
// state and DNS text; the other values are fixed.
ordered_json redirect(bool active, bool dns_ready, std::optional<std::string> pending) {
    ordered_json r = {{"active", active},        {"dnsReady", dns_ready},     {"mode", "permanent"},
                      {"modeName", "Permanent"}, {"records", ordered_json::array()}, {"removalPending", false},
                      {"sourceHostname", "old.example"}, {"sourceUuid", "d-9"}, {"target", "application"},
                      {"uuid", "r-1"}};
    // With nullopt the key is left out altogether, which is different from sending it as null.
    if (pending) r["pendingReason"] = *pending;
    return r;
}

TEST(EnvironmentRedirects, ListShowsStateAndDns) {
    FakeApi api;
    // The inner braces become a JSON array because their elements are objects, not pairs that
    // begin with a string. The first record is active with DNS ready and gets no DNS note; the
    // second shows its pending reason and "DNS not ready".
    ordered_json listed = {{"canManage", false},
                           {"environmentUuid", "env-1"},
                           {"redirects", {redirect(true, true, std::nullopt), redirect(false, false, "waiting")}}};
    api.expect("GET", kEnvironment + "/domain-redirects").respond_json(200, listed.dump());
    EXPECT_EQ(run_harbrix(args(api, {"environment", "redirects", "env-1"})).out,
              "Redirects (2):  can manage: false\n"
              "  old.example  Permanent (permanent), to application  active\n"
              "  old.example  Permanent (permanent), to application  pending: waiting  DNS not ready\n");
    api.expect("GET", kEnvironment + "/domain-redirects")
        .respond_json(200, R"({"canManage":true,"environmentUuid":"env-1","redirects":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "redirects", "env-1"})).out,
              "This environment answers no redirects.\n");
}

// Validation reports one problem at a time, in the order target, mode, destination, and the UUID
// check comes only with --confirm.
TEST(EnvironmentRedirectSet, ChecksInOrderThenSendsTheRecordsBody) {
    FakeApi api;
    struct Case {
        std::vector<std::string> flags;
        std::string error;
    };
    // Each case but the last holds a later mistake too, which proves the order. "Fixed" fails
    // because case counts, " fixed " passes once trimmed so the mode is blamed, and a blank
    // destination counts as missing.
    for (const auto& c : std::vector<Case>{
             {{"--target", "Fixed", "--mode", "sideways"}, "--target must be application or fixed."},
             {{"--target", " fixed ", "--mode", "sideways"}, "--mode must be temporary or permanent."},
             {{"--target", "fixed", "--mode", "temporary", "--destination", "  "},
              "--target fixed needs --destination <url>."}}) {
        std::vector<std::string> command = args(api, {"environment", "redirect-set", "env-1", kUuid, "--dry-run"});
        command.insert(command.end(), c.flags.begin(), c.flags.end());
        auto run = run_harbrix(command);
        EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
        EXPECT_EQ(run.status, 2);
    }

    // A dry run describes the redirect without checking the source UUID, unlike domain-add, which
    // checks --application even then. The same argument with --confirm is refused next, still
    // before any request.
    auto dry = run_harbrix(args(api, {"environment", "redirect-set", "env-1", "not-a-uuid", "--target", "application",
                                      "--mode", "permanent", "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: Redirect this name permanent to its application.\n  The redirect activates once the "
                       "source name's DNS resolves.\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(dry.status, 0);
    auto refused = run_harbrix(args(api, {"environment", "redirect-set", "env-1", "not-a-uuid", "--target",
                                          "application", "--mode", "permanent", "--confirm"}));
    EXPECT_EQ(refused.err.rfind("harbrix: not-a-uuid must be the uuid of a name in this environment: ", 0), 0u)
        << refused.err;
    EXPECT_TRUE(api.requests().empty());

    // This is kUuid in capitals. The path must keep the spelling typed, while hostingDomainUuid in
    // the body is lower case; the destination loses its outer spaces in both the body and the
    // description.
    std::string upper = "3F2A1C4E-5B6D-4E7F-8A9B-0C1D2E3F4A5B";
    api.expect("POST", kEnvironment + "/domains/" + upper + "/redirect")
        .body(R"({"destinationUrl":"https://new.example","hostingDomainUuid":")" + kUuid +
              R"(","mode":"temporary","target":"fixed"})")
        .respond_json(200, R"({"canManage":true,"environmentUuid":"env-1","redirects":[]})");
    auto sent = run_harbrix(args(api, {"environment", "redirect-set", "env-1", upper, "--target", "fixed", "--mode",
                                       "temporary", "--destination", " https://new.example ", "--confirm"}));
    EXPECT_EQ(sent.out, "Redirect this name temporary to https://new.example.\n  The redirect activates once the "
                        "source name's DNS resolves.\nDone.\n");

    // Removal addresses the redirect by its own uuid, r-1, under domain-redirects rather than
    // under a domain, and sends no body. Its JSON output uses the same "domain-write" kind as the
    // domain writes.
    api.expect("POST", kEnvironment + "/domain-redirects/r-1/remove")
        .header("content-length", "0")
        .respond_json(200, R"({"canManage":true,"environmentUuid":"env-1","redirects":[]})");
    auto removed = run_harbrix(args(api, {"--json", "environment", "redirect-remove", "env-1", "r-1", "--confirm"}));
    auto outcome = ordered_json::parse(removed.out);
    EXPECT_EQ(outcome["kind"], "domain-write");
    EXPECT_EQ(outcome["outcome"]["description"], "Remove redirect r-1.");
    EXPECT_EQ(outcome["outcome"]["result"]["redirects"], ordered_json::array());
}

}  // namespace
}  // namespace environment_domains_test
}  // namespace harbrix::testing
