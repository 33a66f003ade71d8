// The operator's domain-claim commands against the fake API: the claim as text and JSON, the
// transfer's checks in their order and its statuses, the ownership attestation writes, and the
// DNS purge attestation with its instants converted to UTC.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_domain_claims_test {
namespace {

using nlohmann::ordered_json;

// The transfer and attestation paths below are built from this one, so they all address claim c-1.
const std::string kClaimPath = "/api/v1/platform/domains/c-1";

// releaseRefusal is left out here so that the JSON output can show it filled in as null.
const std::string kSummary =
    R"({"dnsStatus":null,"managedDns":true,"placement":"edge","releaseRefused":false,"websiteAttached":true})";

// Builds the claim that show, attest and revoke read back. The attestation argument is a whole
// JSON member including its trailing comma, or nothing, because claimActive follows directly. The
// routing argument is a complete JSON array, so "[]" stands for no observations.
std::string claim(const std::string& attestation, const std::string& routing) {
    return R"({)" + attestation + R"("claimActive":true,"claimStatus":"verified","companyName":"Acme Ltd",)"
           R"("companySlug":"acme","hostname":"shop.acme.test","routing":)" + routing +
           R"(,"summary":)" + kSummary + R"(,"uuid":"c-1"})";
}

// The same claim is read bare and then fully attested, so both forms of the "attest" and "routing"
// lines are covered, followed by the JSON form, a refusal and a flag the command does not read.
TEST(PlatformDomainShow, TextAndJson) {
    FakeApi api;
    api.expect("GET", kClaimPath).header("accept", "application/json").respond_json(200, claim("", "[]"));
    EXPECT_EQ(run_harbrix(platform(api, {"domain", "show", "c-1"})).out,
              "shop.acme.test\n  company   Acme Ltd (acme)\n  claim     verified  active true\n"
              "  attest    none\n  routing   0 observation(s)\n");

    // In text an attestation shows up as "overridden" and nothing more; its basis, reason and time
    // appear in the JSON output alone.
    const std::string attested =
        R"("attestation":{"attestedAt":"2026-01-02T00:00:00Z","basis":"registrar","reason":"checked"},)";
    // The three observations differ in what they lack. The first has neither result nor detail,
    // the second has a detail but no result, and the third has a result but no detail. A missing
    // result prints as a dash, a missing detail prints nothing, and checkedAt is not part of the
    // text.
    const std::string routing =
        R"([{"ready":false,"scope":"web"},{"checkedAt":"T","detail":"no A record","ready":true,"scope":"mail"},)"
        R"({"lastResult":"ok","ready":true,"scope":"edge"}])";
    api.expect("GET", kClaimPath).times(2).respond_json(200, claim(attested, routing));
    EXPECT_EQ(run_harbrix(platform(api, {"domain", "show", "c-1"})).out,
              "shop.acme.test\n  company   Acme Ltd (acme)\n  claim     verified  active true\n"
              "  attest    overridden\n  routing   3 observation(s)\n    web  not ready  \u2014\n"
              "    mail  ready  \u2014  no A record\n    edge  ready  ok\n");
    auto json = run_harbrix(platform(api, {"--json", "domain", "show", "c-1"}));
    // Absent optional members come back as null at each level: attestedByUserUuid inside the
    // attestation, checkedAt, detail or lastResult in the observations, releaseRefusal in the
    // summary, and transfer on the claim itself.
    EXPECT_EQ(ordered_json::parse(json.out).dump(),
              R"({"attestation":{"attestedAt":"2026-01-02T00:00:00Z","attestedByUserUuid":null,"basis":"registrar",)"
              R"("reason":"checked"},"claimActive":true,"claimStatus":"verified","companyName":"Acme Ltd",)"
              R"("companySlug":"acme","hostname":"shop.acme.test","routing":[{"checkedAt":null,"detail":null,)"
              R"("lastResult":null,"ready":false,"scope":"web"},{"checkedAt":"T","detail":"no A record",)"
              R"("lastResult":null,"ready":true,"scope":"mail"},{"checkedAt":null,"detail":null,"lastResult":"ok",)"
              R"("ready":true,"scope":"edge"}],"summary":{"dnsStatus":null,"managedDns":true,"placement":"edge",)"
              R"("releaseRefusal":null,"releaseRefused":false,"websiteAttached":true},"transfer":null,)"
              R"("transferredFromCompanySlug":null,"uuid":"c-1"})");

    // The slash in a/b is escaped for the path but printed as typed in the message. The
    // X-Request-Id header of the refusal adds a second line to stderr.
    api.expect("GET", "/api/v1/platform/domains/a%2Fb")
        .respond_json(404, R"({"message":"Not found."})", {{"X-Request-Id", "req-404"}});
    auto missing = run_harbrix(platform(api, {"domain", "show", "a/b"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "harbrix: the API refused the domain claim a/b with 404\nRequest req-404\n");

    // --company is read by transfer alone.
    auto company = run_harbrix(platform(api, {"--company", "acme", "domain", "show", "c-1"}));
    // An option that does not apply counts as a usage error, hence status 2 rather than the 1 of
    // an API refusal.
    EXPECT_EQ(company.status, 2);
    EXPECT_EQ(company.err, "harbrix: --company only applies to company commands, and this command does not read it\n");
    api.verify();
}

// Namespace-scope constants in one source file are initialised in the order they are defined, so
// this must stay below kClaimPath.
const std::string kTransferPath = kClaimPath + "/transfer";
// completedAt, refusalReason and resultDomainUuid are missing on purpose for the JSON test, which
// expects them as null.
const std::string kTransfer =
    R"({"domainUuid":"d-1","fromCompanySlug":"acme","hostname":"shop.acme.test","reason":"sold",)"
    R"("requestedAt":"2026-02-01T00:00:00Z","status":"completed","toCompanySlug":"beta","uuid":"t-1"})";

// The order is reason, then target company, then the confirmation gate. Each case leaves a later
// check failing or passing so that the message reveals which check ran first.
TEST(PlatformDomainTransfer, ChecksRunInOrderBeforeAnythingIsSent) {
    FakeApi api;
    const std::string no_reason = "harbrix: This needs a reason: pass --reason <TEXT>.\n";
    const std::string no_company = "harbrix: Moving a name needs the client it moves to: pass --company <slug>.\n";
    struct Case {
        std::vector<std::string> line;
        std::string err;
    };
    // The first case lacks both reason and company and hears about the reason, so that check
    // leads. Tabs, newlines and spaces alone count as missing. The two dry runs without a usable
    // company are still refused, so --dry-run does not skip the checks. The last case is complete
    // but has neither --confirm nor --dry-run, and is stopped by the gate with the description of
    // what it would have done.
    const std::vector<Case> cases = {
        {{"--confirm", "domain", "transfer", "c-1"}, no_reason},
        {{"--company", "beta", "--confirm", "domain", "transfer", "c-1", "--reason", "   "}, no_reason},
        {{"--company", " ", "--confirm", "domain", "transfer", "c-1", "--reason", "\t\n"}, no_reason},
        {{"--dry-run", "domain", "transfer", "c-1", "--reason", "sold"}, no_company},
        {{"--company", " \t", "--dry-run", "domain", "transfer", "c-1", "--reason", "sold"}, no_company},
        {{"--company", "beta", "domain", "transfer", "c-1", "--reason", "sold"},
         "harbrix: Transfer domain claim c-1 to client beta, with reason: sold" + kNothingSent},
    };
    for (const Case& c : cases) {
        // The address and token come before the word platform, and the case's own words after it,
        // so a case can begin with flags such as --confirm.
        std::vector<std::string> line{"--api-url", api.api_url(), "--token", "t", "platform"};
        line.insert(line.end(), c.line.begin(), c.line.end());
        auto run = run_harbrix(line);
        // The last word of the command line is printed on failure to tell the cases apart.
        EXPECT_EQ(run.status, 2) << c.line.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    const std::string description = "Transfer domain claim a/b to client beta, with reason: sold to beta";
    // When both flags are given, --dry-run wins over --confirm. Blanks are trimmed from the ends
    // of the company and the reason but kept inside "sold to beta", and the claim id appears
    // unescaped in the description.
    auto dry = run_harbrix(platform(api, {"--company", "  beta ", "--dry-run", "--confirm", "domain", "transfer", "a/b",
                                          "--reason", " sold to beta  "}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    auto dry_json = run_harbrix(
        platform(api, {"--json", "--company", "beta", "--dry-run", "domain", "transfer", "a/b", "--reason", "sold to beta"}));
    // A dry run reports sent as false and has no result member, unlike the confirmed run in the
    // next test.
    EXPECT_EQ(ordered_json::parse(dry_json.out).dump(), R"({"sent":false,"description":")" + description + R"("})");
    // Covers the refused cases and both dry runs together: none of them reached the API.
    EXPECT_TRUE(api.requests().empty());
}

// Success here depends on the status as well as the body: the same transfer is accepted with 201
// or 202 and turned down with 200.
TEST(PlatformDomainTransfer, SendsTheTrimmedBodyAndReadsOnly201And202) {
    FakeApi api;
    const std::string description = "Transfer domain claim c-1 to client beta, with reason: sold";
    // Both statuses lead to the same text, so the user sees "Transferred." either way.
    for (int status : {201, 202}) {
        api.expect("POST", kTransferPath)
            .header("content-type", "application/json")
            .header("accept", "application/json")
            .body(R"({"company":"beta","reason":"sold"})")
            .respond_json(status, kTransfer);
        auto run = run_harbrix(
            platform(api, {"--company", " beta\t", "--confirm", "domain", "transfer", "c-1", "--reason", "  sold "}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, description + "\nTransferred.\n");
    }
    api.expect("POST", kTransferPath).respond_json(202, kTransfer);
    auto json = run_harbrix(
        platform(api, {"--json", "--company", "beta", "--confirm", "domain", "transfer", "c-1", "--reason", "sold"}));
    // The result member holds the transfer as read from the answer, with the members the API left
    // out added as null.
    EXPECT_EQ(ordered_json::parse(json.out).dump(),
              R"({"sent":true,"description":")" + description +
                  R"(","result":{"completedAt":null,"domainUuid":"d-1","fromCompanySlug":"acme",)"
                  R"("hostname":"shop.acme.test","reason":"sold","refusalReason":null,)"
                  R"("requestedAt":"2026-02-01T00:00:00Z","resultDomainUuid":null,"status":"completed",)"
                  R"("toCompanySlug":"beta","uuid":"t-1"}})");

    // This body was readable a moment ago under 202, so it is the status 200 alone that makes the
    // client report it as unreadable.
    api.expect("POST", kTransferPath).respond_json(200, kTransfer);
    auto ok200 = run_harbrix(platform(api, {"--company", "beta", "--confirm", "domain", "transfer", "c-1", "--reason", "sold"}));
    EXPECT_EQ(ok200.status, 2);
    EXPECT_EQ(ok200.out, "");
    EXPECT_EQ(ok200.err, "harbrix: the API answered the transfer of c-1 with 200 and a body this client could not read\n");

    // The names of the rejected fields are listed but not the API's messages about them. They come
    // out as company, reason although the answer puts reason first.
    api.expect("POST", kTransferPath)
        .respond_json(422, R"({"message":"Invalid.","errors":{"reason":["short"],"company":["unknown"]}})");
    auto refused =
        run_harbrix(platform(api, {"--company", "beta", "--confirm", "domain", "transfer", "c-1", "--reason", "sold"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the transfer of c-1 with 422 in company, reason\n");
    api.verify();
}

// Attest and revoke share one sequence: the reason is checked, then the confirmation gate, and
// then a single POST is sent.
TEST(PlatformDomainAttestation, ReasonFirstThenGateThenOneRequest) {
    FakeApi api;
    for (const auto& verb : {"attest", "revoke"}) {
        // No flag, an empty value and a value of blanks must all give the same sentence. The runs
        // use --dry-run, so the refusal cannot come from the gate and shows that a dry run needs a
        // reason too.
        for (const auto& reason : std::vector<std::vector<std::string>>{{}, {"--reason", ""}, {"--reason", " \t\n"}}) {
            std::vector<std::string> line = platform(api, {"--dry-run", "domain", verb, "c-1"});
            line.insert(line.end(), reason.begin(), reason.end());
            auto run = run_harbrix(line);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "harbrix: This needs a reason: pass --reason <TEXT>.\n");
        }
    }
    // With a reason in place the gate is what stops the command, and its message quotes the
    // reason.
    auto unconfirmed = run_harbrix(platform(api, {"domain", "revoke", "c-1", "--reason", "wrong"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Revoke the ownership attestation of domain claim c-1, with reason: wrong" + kNothingSent);
    auto dry = run_harbrix(platform(api, {"--dry-run", "--confirm", "domain", "attest", "a b", "--reason", " seen "}));
    EXPECT_EQ(dry.out, "Would: Attest that domain claim a b is owned, with reason: seen\nNothing was sent (--dry-run).\n");
    // The checks above have all ended before a request; the expectations start from here.
    EXPECT_TRUE(api.requests().empty());

    // The id "a b" is sent as %20 in the path, and only the ends of "  seen it " are trimmed, so
    // the body keeps its inner space.
    api.expect("POST", "/api/v1/platform/domains/a%20b/ownership-attestation")
        .header("content-type", "application/json")
        .body(R"({"reason":"seen it"})")
        .respond_json(200, claim("", "[]"));
    auto attest = run_harbrix(platform(api, {"--confirm", "domain", "attest", "a b", "--reason", "  seen it "}));
    EXPECT_EQ(attest.status, 0) << attest.err;
    // The updated claim is summed up in one line of hostname, company slug and status, not in the
    // layout that show uses.
    EXPECT_EQ(attest.out, "Attest that domain claim a b is owned, with reason: seen it\n  shop.acme.test  acme  verified\n");

    // Revoking is a POST to a path below the attestation, not a DELETE of it.
    api.expect("POST", kClaimPath + "/ownership-attestation/revocation")
        .body(R"({"reason":"wrong"})")
        .respond_json(200, claim("", "[]"));
    auto json = ordered_json::parse(
        run_harbrix(platform(api, {"--json", "--confirm", "domain", "revoke", "c-1", "--reason", "wrong"})).out);
    EXPECT_EQ(json["sent"], true);
    EXPECT_EQ(json["description"], "Revoke the ownership attestation of domain claim c-1, with reason: wrong");
    EXPECT_EQ(json["result"]["hostname"], "shop.acme.test");
    EXPECT_TRUE(json["result"]["attestation"].is_null());

    // A refused revoke is worded as "the attestation", the same as attest would be.
    api.expect("POST", kClaimPath + "/ownership-attestation/revocation").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "domain", "revoke", "c-1", "--reason", "x"})).err,
              "harbrix: the API refused the attestation of c-1 with 404\n");
    // Unlike the transfer, an attestation answered with 201 is not accepted, even though the claim
    // in the body is the one read under 200 above.
    api.expect("POST", kClaimPath + "/ownership-attestation").respond_json(201, claim("", "[]"));
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "domain", "attest", "c-1", "--reason", "x"})).err,
              "harbrix: the API answered the attestation of c-1 with 201 and a body this client could not read\n");
    api.verify();
}

// Builds a complete purge-attest command in which just the two instants and the leading flags
// vary. The flags go in front of "domain" and default to --confirm, so a caller that wants a dry
// run or JSON replaces the whole list and must repeat --confirm if it still means to send.
std::vector<std::string> purge_attest(const FakeApi& api, const std::string& observed, const std::string& expires,
                                      std::initializer_list<std::string> flags = {"--confirm"}) {
    std::vector<std::string> line = platform(api, flags);
    const std::vector<std::string> tail = {"domain", "purge-attest", "a/b", "--generation", "7", "--parent-zone",
                                           "acme.test", "--provider-account", "acct-9", "--provider-zone",
                                           "shop.acme.test", "--basis", "provider-api", "--evidence", "ticket 42",
                                           "--observed-at", observed, "--expires-at", expires};
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// Both instants are validated before anything is sent, then normalised to UTC for the body, while
// the sentence shown to the user keeps them as typed.
TEST(PlatformDomainPurgeAttest, InstantsAreCheckedExpiresFirstAndSentInUtc) {
    FakeApi api;
    struct Refusal {
        std::string observed;
        std::string expires;
        std::string err;
    };
    // In the first case both instants are wrong and --expires-at is reported, so it is checked
    // first. In the second it is valid, which lets the --observed-at error through. The last two
    // show what is not an instant: a time without Z or an offset, and a date without a time.
    for (const Refusal& r : {Refusal{"yesterday", "soon", "--expires-at must be an ISO-8601 instant, not soon."},
                             Refusal{"yesterday", "2026-03-01T00:00:00Z",
                                     "--observed-at must be an ISO-8601 instant, not yesterday."},
                             Refusal{"2026-03-01T10:00:00", "2026-03-02T00:00:00Z",
                                     "--observed-at must be an ISO-8601 instant, not 2026-03-01T10:00:00."},
                             Refusal{"2026-03-01T10:00:00Z", "2026-03-02",
                                     "--expires-at must be an ISO-8601 instant, not 2026-03-02."}}) {
        // Using --dry-run shows that these errors arise even when nothing would be sent.
        auto run = run_harbrix(purge_attest(api, r.observed, r.expires, {"--dry-run"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + r.err + "\n");
    }
    EXPECT_TRUE(api.requests().empty());

    // The first two members are what is typed, the last two what must reach the API. 10:00 at
    // +02:00 becomes 08:00Z, and 23:30 at -01:00 on 31 December 2026 becomes 00:30Z on 1 January
    // 2027, crossing the year. Trailing zeros of a fraction are dropped: .500 becomes .5 and .000
    // disappears.
    struct Sent {
        std::string observed;
        std::string expires;
        std::string observed_sent;
        std::string expires_sent;
    };
    const std::string path = "/api/v1/platform/domains/a%2Fb/dns/purge-attestation";
    // Without observedAt and expiresAt the text output says "not recorded" and "never", and a
    // current value of false prints as STALE.
    const std::string view =
        R"({"current":false,"desiredGeneration":7,"hostname":"shop.acme.test","zoneUuid":"z-1"})";
    // Later observed than expiring still goes out: the API judges the evidence.
    for (const Sent& s : {Sent{"2026-03-01T10:00:00+02:00", "2026-03-01T08:00:00.500Z", "2026-03-01T08:00:00Z",
                               "2026-03-01T08:00:00.5Z"},
                          Sent{"2026-12-31T23:30:00-01:00", "2020-01-01T00:00:00.000Z", "2027-01-01T00:30:00Z",
                               "2020-01-01T00:00:00Z"}}) {
        // The flags get other names in the body: --evidence becomes evidenceReference and
        // --generation becomes expectedGeneration, sent as a number rather than a string. Keys
        // must appear in exactly this order, as the body is written here as one string.
        api.expect("POST", path)
            .header("content-type", "application/json")
            .body(R"({"basis":"provider-api","evidenceReference":"ticket 42","expectedGeneration":7,"expiresAt":")" +
                  s.expires_sent + R"(","observedAt":")" + s.observed_sent +
                  R"(","parentZone":"acme.test","providerAccount":"acct-9","providerZone":"shop.acme.test"})")
            .respond_json(200, view);
        auto run = run_harbrix(purge_attest(api, s.observed, s.expires));
        EXPECT_EQ(run.status, 0) << run.err;
        // The description repeats s.observed and s.expires, not the converted values, so +02:00 is
        // still visible to the user here.
        EXPECT_EQ(run.out, "Attest that shop.acme.test in acct-9 is physically purged (generation 7, basis "
                           "provider-api), observed " + s.observed + " and expiring " + s.expires +
                               ", on ticket 42.\n  shop.acme.test  generation 7  STALE\n"
                               "  observed not recorded  expires never\n");
    }
    // "E" and "O" are not instants, yet they come back unchanged: the instants in an answer are
    // passed on without being parsed.
    api.expect("POST", path).respond_json(
        200, R"({"current":true,"desiredGeneration":7,"expiresAt":"E","hostname":"h","observedAt":"O","zoneUuid":"z"})");
    auto json = ordered_json::parse(run_harbrix(purge_attest(api, "2026-03-01T10:00:00Z", "2026-04-01T10:00:00Z",
                                                             {"--json", "--confirm"}))
                                        .out);
    EXPECT_EQ(json["result"].dump(),
              R"({"current":true,"desiredGeneration":7,"expiresAt":"E","hostname":"h","observedAt":"O","zoneUuid":"z"})");
    // This relies on ordered_json. The default json type sorts its keys, so "description" would
    // come before "sent" whatever the command printed.
    EXPECT_EQ(json.begin().key(), "sent");

    api.expect("POST", path).respond_json(403, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(purge_attest(api, "2026-03-01T10:00:00Z", "2026-04-01T10:00:00Z")).err,
              "harbrix: the API refused the purge attestation of a/b with 403\n");
    // The other flags are all filled in and the two instants are valid, so the generation of 0 is
    // what is left to be refused. Just the status is checked, not the wording.
    auto generation = run_harbrix(platform(api, {"--dry-run", "domain", "purge-attest", "c-1", "--generation", "0",
                                                 "--parent-zone", "p", "--provider-account", "a", "--provider-zone",
                                                 "z", "--basis", "b", "--evidence", "e", "--observed-at",
                                                 "2026-03-01T10:00:00Z", "--expires-at", "2026-03-01T10:00:00Z"}));
    EXPECT_EQ(generation.status, 2);
    api.verify();
}

// Follows the same order as attest and revoke, but a missing reason has its own sentence about
// withdrawing an attestation.
TEST(PlatformDomainPurgeRevoke, ReasonBeforeGateAndItsOwnWords) {
    FakeApi api;
    // As --dry-run is given, the blank reason must be caught before the gate or the dry run has
    // its say.
    auto blank = run_harbrix(platform(api, {"--dry-run", "domain", "purge-revoke", "c-1", "--reason", "  "}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: Withdrawing an attestation needs a reason: pass --reason <TEXT>.\n");
    EXPECT_TRUE(api.requests().empty());

    const std::string path = kClaimPath + "/dns/purge-attestation/revocation";
    // The answer is a full view with current set to true and both instants present, the
    // counterpart of the STALE view in the purge-attest test.
    api.expect("POST", path)
        .body(R"({"reason":"wrong zone"})")
        .respond_json(200, R"({"current":true,"desiredGeneration":3,"expiresAt":"2026-05-01T00:00:00Z",)"
                           R"("hostname":"shop.acme.test","observedAt":"2026-04-01T00:00:00Z","zoneUuid":"z-1"})");
    auto run = run_harbrix(platform(api, {"--confirm", "domain", "purge-revoke", "c-1", "--reason", " wrong zone "}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The generation 3 shown here comes from the answer, as the command itself does not pass one.
    EXPECT_EQ(run.out, "Withdraw the physical purge attestation of c-1, with reason: wrong zone\n"
                       "  shop.acme.test  generation 3  current\n"
                       "  observed 2026-04-01T00:00:00Z  expires 2026-05-01T00:00:00Z\n");
    // The same path is expected anew because the earlier expectation was used up by the successful
    // run.
    api.expect("POST", path).respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "domain", "purge-revoke", "c-1", "--reason", "x"})).err,
              "harbrix: the API refused the purge attestation withdrawal of c-1 with 404\n");
    api.verify();
}

// The long help pages carry the paragraph the short ones leave out.
TEST(PlatformDomainHelp, LongHelpAddsItsParagraph) {
    // argv ends in --help; opening is how that page must start, and short_opening how the -h page
    // must start.
    struct Case {
        std::vector<std::string> argv;
        std::string opening;
        std::string short_opening;
    };
    // Each opening runs up to the word Usage or the usage line, so the option and command lists
    // further down can change without touching this test. In the short openings Usage follows
    // straight after the first sentence, which leaves no room for the extra paragraph: if -h
    // printed it, the match would fail.
    const std::vector<Case> cases = {
        {{"platform", "domain", "--help"},
         "A hostname's ownership claim: the live decision, and the three writes that change it\n\n"
         "`--company` on `transfer` is the global flag and names the client the name moves to, not the "
         "actor's own scope: the staff actor who may move a name need not belong to the company that "
         "receives it.\n\nUsage: harbrix platform domain [OPTIONS] <COMMAND>\n",
         "A hostname's ownership claim\n\nUsage: harbrix platform domain [OPTIONS] <COMMAND>\n"},
        {{"platform", "domain", "purge-attest", "--help"},
         "Attest that a zone's records were physically purged at the provider\n\n"
         "Every flag is required, because an attestation is evidence: a missing basis, window or "
         "evidence reference would record a claim nobody could check.\n\nUsage: ",
         "Attest that a zone's records were physically purged at the provider\n\nUsage: "},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(c.argv);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with(c.opening)) << run.out;
        std::vector<std::string> short_form = c.argv;
        // Only the last word is swapped, so a new case must have --help at the end of its argv.
        short_form.back() = "-h";
        // The failure label reads the third word, so a case needs at least three.
        EXPECT_TRUE(run_harbrix(short_form).out.starts_with(c.short_opening)) << c.argv[2];
    }
}

}  // namespace
}  // namespace platform_domain_claims_test
}  // namespace harbrix::testing
