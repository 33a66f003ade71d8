// `harbrix email sending-ip` (a company's dedicated sending address claims), `email pool` (the
// operators' pool of address pairs) and `email sending-credential` (a sender's application
// credentials), against the fake API.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace email_sending_addresses_test {
namespace {

const std::string kClaims = "/api/v1/c/acme/email/sending-ip-assignments";
const std::string kPool = "/api/v1/platform/email-monitoring/sending-ip-pool";
// The sender id is d/1 with its slash encoded, so tests using this path must type `d/1` on the
// command line.
const std::string kCredentials = "/api/v1/c/acme/email/sending-domains/d%2F1/credentials";

// An early claim: no pair, no readiness and no later dates. Tests use it to see what the client
// prints or fills in for absent members.
const std::string kRequestedClaim =
    R"({"canOrder":true,"identityMode":"pool","requestedAt":"2026-12-01T10:00:00Z","state":"requested",)"
    R"("stateLabel":"Requested","stream":"bulk","uuid":"c-1"})";
// The four checks differ within each address family: for IPv4 the forward name holds and the
// reverse fails, for IPv6 it is the other way round. A client that swapped two flags of a family
// would print the wrong names.
const std::string kReadyClaim =
    R"({"canOrder":false,"identityMode":"pool","requestedAt":"2026-12-01T10:00:00Z",)"
    R"("reservedAt":"2026-12-01T11:00:00Z","readyAt":"2026-12-02T09:00:00Z","state":"ready",)"
    R"("stateLabel":"Ready","stream":"transactional","uuid":"c-2","endReason":"moved",)"
    R"("pair":{"ipv4Address":"192.0.2.1","ipv6Address":"2001:db8::1","ptrName":"p.example",)"
    R"("smtpName":"s.example","uuid":"p-1"},)"
    R"("readiness":{"forwardAVerified":true,"forwardAaaaVerified":false,"identityMode":"pool",)"
    R"("observedAt":"2026-12-02T08:00:00Z","ptr4Verified":false,"ptr6Verified":true,"verified":false}})";

// The tail follows the word "email", so flags such as `--json` or `--confirm` placed first in it
// stand between "email" and the subcommand. These tests thereby rely on global flags being
// accepted there.
std::vector<std::string> email(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> line = args(api, {"email"});
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// The pool acts in no company, so --company is not given.
std::vector<std::string> pool(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> line{"--api-url", api.api_url(), "--token", "t", "email", "pool"};
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// Compares the one-line form used by `list` with the longer form used by `show`, for the same two
// claims.
TEST(EmailSendingIp, ListAndShowTexts) {
    FakeApi api;
    api.expect("GET", kClaims)
        .respond_json(200, R"({"canOrder":false,"items":[)" + kRequestedClaim + "," + kReadyClaim +
                               R"(],"orderUnavailableReason":"The pool is empty.","orderableStreams":[],)"
                               R"("poolHasCapacity":false})");
    auto list = run_harbrix(email(api, {"sending-ip", "list"}));
    ASSERT_EQ(list.status, 0) << list.err;
    // "outstanding" names just the checks that are not verified, here two of four. A claim without
    // any observation says so instead, so that it cannot be read as having nothing left to do. The
    // reason for not offering orders follows the rows.
    EXPECT_EQ(list.out,
              "  c-1  bulk  Requested  no pair reserved yet  outstanding: no readiness observation yet\n"
              "  c-2  transactional  Ready  192.0.2.1 / 2001:db8::1  smtp s.example  outstanding: the IPv4 "
              "reverse name, the IPv6 forward AAAA record\n"
              "Ordering is not offered: The pool is empty.\n");

    // The reason is absent because ordering is possible, and the output must write it as null.
    // `orderableStreams` and `poolHasCapacity` are not passed on. Both sides are parsed before
    // comparing, so member order does not count here.
    api.expect("GET", kClaims)
        .respond_json(200, R"({"canOrder":true,"items":[],"orderableStreams":["bulk"],"poolHasCapacity":true})");
    auto empty = run_harbrix(email(api, {"--json", "sending-ip", "list"}));
    EXPECT_EQ(nlohmann::json::parse(empty.out),
              nlohmann::json::parse(R"({"kind":"sending-ip-claims","claims":[],"canOrder":true,)"
                                    R"("orderUnavailableReason":null})"));

    // The typed id has a slash and the answer says c-1, so the path shows the encoding and the
    // printed row shows the answer's own id.
    api.expect("GET", kClaims + "/c%2F1").respond_json(200, kRequestedClaim);
    auto show = run_harbrix(email(api, {"sending-ip", "show", "c/1"}));
    EXPECT_EQ(show.out,
              "  c-1  bulk  Requested\n  no pair reserved yet\n  no readiness observation yet\n"
              "  requested 2026-12-01T10:00:00Z\n");
    api.expect("GET", kClaims + "/c-2").respond_json(200, kReadyClaim);
    auto detail = run_harbrix(email(api, {"sending-ip", "show", "c-2"}));
    // `show` lists all four checks with their result, not just the failing ones, and then prints a
    // line for each date the claim has. A stage without a date gets no line.
    EXPECT_EQ(detail.out,
              "  c-2  transactional  Ready\n  192.0.2.1 / 2001:db8::1  smtp s.example  ptr p.example\n"
              "  the IPv4 reverse name  failing\n  the IPv4 forward A record  verified\n"
              "  the IPv6 reverse name  verified\n  the IPv6 forward AAAA record  failing\n"
              "  observed 2026-12-02T08:00:00Z\n  requested 2026-12-01T10:00:00Z\n"
              "  reserved 2026-12-01T11:00:00Z\n  ready 2026-12-02T09:00:00Z\n  ended because: moved\n");

    // The answer has 7 members and the output must have 17, so the client writes out its full set
    // of fields whatever the API left out.
    api.expect("GET", kClaims + "/c-1").respond_json(200, kRequestedClaim);
    auto json = run_harbrix(email(api, {"--json", "sending-ip", "show", "c-1"}));
    const auto claim = nlohmann::ordered_json::parse(json.out)["claim"];
    std::vector<std::string> members;
    for (const auto& [name, value] : claim.items()) members.push_back(name);
    // `ordered_json` keeps the output order, so this checks order as well as names. The order goes
    // by character code, where capitals come before small letters: `releaseRequestedAt` precedes
    // `releasedAt`.
    EXPECT_EQ(members, (std::vector<std::string>{"activeAt", "canOrder", "endReason", "identityMode",
                                                 "orderUnavailableReason", "pair", "readiness", "readyAt",
                                                 "releaseRequestedAt", "releasedAt", "requestedAt", "reservedAt",
                                                 "sendingHostname", "state", "stateLabel", "stream", "uuid"}));
    EXPECT_TRUE(claim["pair"].is_null());
}

// The request key lets a repeated order return the same claim, so the test covers how the key is
// made, trimmed and shown.
TEST(EmailSendingIp, OrderTrimsTheLaneAndMintsAKeyWhenNoneIsGiven) {
    FakeApi api;
    // The lane is case-sensitive, and it is checked even on a dry run.
    auto bad = run_harbrix(email(api, {"--dry-run", "sending-ip", "order", "--lane", "Bulk"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "harbrix: --lane must be transactional or bulk (got \"Bulk\").\n");

    // Matches the whole output and captures the key. The fixed 4 and the [89ab] group are the
    // version and variant digits of a random (version 4) uuid.
    const std::regex minted(
        "Would: Order a dedicated sending address pair for the bulk lane\\.\n  Retries carry --request-key "
        "([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}) so the same claim comes back "
        "instead of a second address being reserved\\.\nNothing was sent \\(--dry-run\\)\\.\n");
    std::smatch first;
    std::smatch second;
    // Kept in named strings because the match results hold iterators into them, which would dangle
    // if the strings were temporaries.
    const auto one = run_harbrix(email(api, {"--dry-run", "sending-ip", "order", "--lane", " bulk "})).out;
    // A key of blanks counts as no key, so a fresh one is made instead of sending an empty value.
    const auto two =
        run_harbrix(email(api, {"--dry-run", "sending-ip", "order", "--lane", "bulk", "--request-key", "  "})).out;
    // Both matches must succeed before the captured groups are read, hence assertions that end the
    // test.
    ASSERT_TRUE(std::regex_match(one, first, minted)) << one;
    ASSERT_TRUE(std::regex_match(two, second, minted)) << two;
    // Two runs must not share a key, or two separate orders would look like one retried order.
    EXPECT_NE(first[1].str(), second[1].str());

    // The typed " k-1 " is sent trimmed, and the printed advice shows that same trimmed key, so a
    // retry copied from the output repeats the request exactly.
    api.expect("POST", kClaims).body(R"({"requestKey":"k-1","stream":"bulk"})").respond_json(201, kRequestedClaim);
    auto sent = run_harbrix(email(api, {"--confirm", "sending-ip", "order", "--lane", "bulk", "--request-key", " k-1 "}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out,
              "Order a dedicated sending address pair for the bulk lane.\n  Retries carry --request-key k-1 so the "
              "same claim comes back instead of a second address being reserved.\n"
              "  c-1  bulk  Requested  no pair reserved yet  outstanding: no readiness observation yet\n");

    // The claim is readable, but an order is accepted only with 201.
    api.expect("POST", kClaims).respond_json(200, kRequestedClaim);
    auto wrong = run_harbrix(email(api, {"--confirm", "sending-ip", "order", "--lane", "bulk", "--request-key", "k"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the dedicated sending address order with 200 and a body this client "
              "could not read\n");
}

// Tries each limit at its last accepted length and one beyond it, then checks how trimmed values
// are sent.
TEST(EmailSendingIp, HostnameAndReasonLimitsCountCharacters) {
    // 200 characters of two bytes each make 400 bytes. That is over 253 if bytes were counted and
    // under it in characters, so the case passes only when characters are counted.
    std::string two_byte_200;
    for (int i = 0; i < 200; ++i) two_byte_200 += "\u00e9";
    struct Case {
        std::vector<std::string> words;
        std::string refusal;  // empty: accepted
    };
    // A blank hostname is refused but an empty reason is accepted. Each entry needs four words,
    // because the loop reads the fourth for its trace.
    const std::vector<Case> cases = {
        {{"hostname", "c-1", "--hostname", std::string(253, 'h')}, ""},
        {{"hostname", "c-1", "--hostname", std::string(254, 'h')},
         "--hostname must be at most 253 characters (got 254)."},
        {{"hostname", "c-1", "--hostname", two_byte_200}, ""},
        {{"hostname", "c-1", "--hostname", "  "},
         "--hostname must name the host the sending address announces and reverses to."},
        {{"release", "c-1", "--reason", std::string(32, 'r')}, ""},
        {{"release", "c-1", "--reason", std::string(33, 'r')}, "--reason must be at most 32 characters (got 33)."},
        {{"release", "c-1", "--reason", ""}, ""},
    };
    FakeApi api;
    for (const auto& c : cases) {
        // The size is in bytes, so the accented hostname is traced as 400. That separates it from
        // the other hostname cases, which have 253, 254 and 2.
        SCOPED_TRACE(c.words[0] + " " + std::to_string(c.words[3].size()));
        std::vector<std::string> words{"--dry-run", "sending-ip"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        auto run = run_harbrix(email(api, words));
        if (c.refusal.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(run.out.starts_with("Would: ")) << run.out;
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "harbrix: " + c.refusal + "\n");
        }
    }
    // Neither the accepted dry runs nor the refused ones may have reached the API.
    EXPECT_TRUE(api.requests().empty());

    api.expect("PUT", kClaims + "/c%2F1/sending-hostname")
        .body(R"({"sendingHostname":"mail.example"})")
        .respond_json(200, kRequestedClaim);
    // The typed reason is a single blank. It is trimmed to an empty string and still sent as a
    // member, not left out.
    api.expect("POST", kClaims + "/c%2F1/release").body(R"({"reason":""})").respond_json(200, kRequestedClaim);
    EXPECT_EQ(run_harbrix(email(api, {"--confirm", "sending-ip", "hostname", "c/1", "--hostname", " mail.example "}))
                  .status,
              0);
    // Without a flag nothing is sent, so the expectation above stays open for the confirmed run
    // that follows. The empty reason leaves "because: ." in the description.
    auto release = run_harbrix(email(api, {"sending-ip", "release", "c/1", "--reason", " "}));
    EXPECT_EQ(release.err,
              "harbrix: Release dedicated sending address claim c/1 because: .\n  The pair returns to the pool once "
              "the release completes, and the lane sends through the shared pair again." +
                  kNothingSent);
    EXPECT_EQ(run_harbrix(email(api, {"--confirm", "sending-ip", "release", "c/1", "--reason", " "})).status, 0);
}

// Has neither `holdingClaim` nor `retiredAt`, which the list prints as "no claim" and the JSON of
// `retire` has to write as null.
const std::string kPair =
    R"({"allocatedOn":"2025-03-01","ipv4Address":"192.0.2.1","ipv6Address":"2001:db8::1","ptrName":"p.example",)"
    R"("smtpName":"s.example","status":"available","statusLabel":"Available","uuid":"p-1"})";

// Covers the pool list with a free and a retired pair, the empty pool, and the question of who
// held an address at a given time.
TEST(EmailPool, ListAndOwnershipTexts) {
    FakeApi api;
    // The second pair has status "retired" but the label "Withdrawn!", so the expected text shows
    // that the label is printed and not the status. The sellable count comes from
    // `availablePairs`.
    api.expect("GET", kPool)
        .respond_json(200, R"({"availablePairs":1,"pairs":[)" + kPair +
                               R"(,{"allocatedOn":"2025-01-01","ipv4Address":"192.0.2.2","ipv6Address":"2001:db8::2",)"
                               R"("ptrName":"q","smtpName":"r","status":"retired","statusLabel":"Withdrawn!",)"
                               R"("retiredAt":"2026-01-01T00:00:00Z","uuid":"p-2","holdingClaim":{"companySlug":"shop",)"
                               R"("state":"released","stateLabel":"Released","stream":"bulk","uuid":"c-9"}}]})");
    auto list = run_harbrix(pool(api, {"list"}));
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              "  Available p-1  no claim\n    192.0.2.1 / 2001:db8::1  smtp s.example  ptr p.example  allocated "
              "2025-03-01\n"
              "  Withdrawn! p-2  held by shop (bulk) \u2014 Released  retired 2026-01-01T00:00:00Z\n"
              "    192.0.2.2 / 2001:db8::2  smtp r  ptr q  allocated 2025-01-01\n"
              "  sellable: 1 pair(s)\n");
    api.expect("GET", kPool).respond_json(200, R"({"availablePairs":0,"pairs":[]})");
    EXPECT_EQ(run_harbrix(pool(api, {"list"})).out,
              "No sending address pair is in the pool, so the add-on cannot be sold.\n  sellable: 0 pair(s)\n");

    // Names no company, which the text form prints as "unassigned". The time keeps its +02:00
    // offset in the output and is not converted to UTC.
    const std::string ownership =
        R"({"at":"2026-01-01T00:00:00+02:00","ipv4Address":"192.0.2.1","ipv6Address":"2001:db8::1","pairUuid":"p-1"})";
    // The two expectations share a path and differ in the query: `at` is sent only when given. Its
    // plus sign must be encoded as %2B, since a raw plus in a query is often read as a space.
    api.expect("GET", kPool + "/ownership").query("address=192.0.2.1").respond_json(200, ownership);
    api.expect("GET", kPool + "/ownership")
        .query("address=192.0.2.1&at=2026-01-01T00%3A00%3A00%2B02%3A00")
        .respond_json(200, ownership);
    EXPECT_EQ(run_harbrix(pool(api, {"ownership", "--address", "192.0.2.1"})).out,
              "192.0.2.1 / 2001:db8::1 at 2026-01-01T00:00:00+02:00: unassigned\n");
    auto json = run_harbrix(
        pool(api, {"--json", "ownership", "--address", "192.0.2.1", "--at", "2026-01-01T00:00:00+02:00"}));
    EXPECT_EQ(nlohmann::json::parse(json.out)["ownership"]["companySlug"], nullptr);
    // The answer has four members and the output nine, so absent ones are written out, as
    // `companySlug` is with null above.
    EXPECT_EQ(nlohmann::json::parse(json.out)["ownership"].size(), 9U);
}

// Checks the day first, then that the confirmed request carries trimmed values and that its answer
// must be 201.
TEST(EmailPool, RegisterChecksTheDayAndSendsTrimmedValues) {
    FakeApi api;
    // The first day has the wrong shape, without leading zeros. The second has the right shape but
    // does not exist in the calendar. The runs are confirmed with no request expected, so the
    // refusal has to come before sending.
    for (const std::string day : {"2025-3-1", "2025-02-30"}) {
        auto run = run_harbrix(pool(api, {"--confirm", "register", "--ipv4", "a", "--ipv6", "b",
                                           "--smtp-name", "c", "--ptr-name", "d", "--allocated-on", day}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: --allocated-on must be an ISO-8601 date, as YYYY-MM-DD (got " + day + ").\n");
    }
    api.expect("POST", kPool)
        .body(R"({"allocatedOn":"2025-03-01","ipv4Address":"192.0.2.1","ipv6Address":"2001:db8::1",)"
              R"("ptrName":"p.example","smtpName":"s.example"})")
        .respond_json(201, kPair);
    // Blanks around the IPv4 address and the day are removed before the day is checked and the
    // body is built. The same line is run again below to test a 200 answer.
    auto line = pool(api, {"--confirm", "register", "--ipv4", " 192.0.2.1 ", "--ipv6", "2001:db8::1",
                            "--smtp-name", "s.example", "--ptr-name", "p.example", "--allocated-on", " 2025-03-01 "});
    auto sent = run_harbrix(line);
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out,
              "Register a dedicated sending address pair in the pool.\n"
              "  192.0.2.1 / 2001:db8::1  smtp s.example  ptr p.example  allocated 2025-03-01\n"
              "  The pair becomes sellable once it is registered, and only an operator withdraws it.\n"
              "  Available p-1  no claim\n"
              "    192.0.2.1 / 2001:db8::1  smtp s.example  ptr p.example  allocated 2025-03-01\n");
    api.expect("POST", kPool).respond_json(200, kPair);
    EXPECT_EQ(run_harbrix(line).err,
              "harbrix: the API answered the sending address pair with 200 and a body this client could not read\n");

    // `retire` sends a POST without a body that states a length of zero, and unlike `register` it
    // expects 200.
    api.expect("POST", kPool + "/p%2F1/retire").header("content-length", "0").respond_json(200, kPair);
    auto retired = run_harbrix(pool(api, {"--json", "--confirm", "retire", "p/1"}));
    ASSERT_EQ(retired.status, 0) << retired.err;
    const auto outcome = nlohmann::json::parse(retired.out);
    EXPECT_EQ(outcome["result"]["holdingClaim"], nullptr);
    EXPECT_EQ(outcome["result"]["retiredAt"], nullptr);
}

// Completing a release puts the pair back on sale, so both statements have to be made explicitly,
// even for a dry run.
TEST(EmailPool, ReleaseCompletionNeedsBothStatements) {
    FakeApi api;
    struct Case {
        std::string queue;
        std::string bindings;
        std::string refusal;
    };
    // A value is matched with its case, so "ON" is refused. When both values are wrong only the
    // queue is reported, so it is checked first. A blank counts as not given and gets the longer
    // message saying that nothing is assumed.
    const std::vector<Case> cases = {
        {"ON", "on", "--queue-drained must be on or off (got \"ON\")."},
        {"maybe", "never", "--queue-drained must be on or off (got \"maybe\")."},
        {" ", "on",
         "--queue-drained is required: confirm that the queue is drained. It is never assumed, because the pair "
         "is about to be sold again."},
        {"on", "", "--bindings-removed is required: confirm that the bindings are removed. It is never assumed, "
                   "because the pair is about to be sold again."},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(pool(api, {"--dry-run", "release-completion", "c-1", "--queue-drained", c.queue,
                                           "--bindings-removed", c.bindings}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.refusal + "\n");
    }
    // The path lies beside the pool's and not under it, so it is written out in full. An "off" is
    // a valid statement and is sent as false, not treated as a refusal.
    api.expect("POST", "/api/v1/platform/email-monitoring/sending-ip-assignments/c%2F1/release-completion")
        .body(R"({"bindingsRemoved":true,"queueDrained":false})")
        .respond_json(200, R"({"companySlug":"shop","state":"released","stateLabel":"Released","stream":"bulk",)"
                           R"("uuid":"c/1"})");
    // Besides on and off, " true " is accepted once trimmed. The description turns both values
    // into yes or no, so the user sees how they were understood.
    auto sent = run_harbrix(pool(api, {"--confirm", "release-completion", "c/1", "--queue-drained", "off",
                                        "--bindings-removed", " true "}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out,
              "Complete the release of dedicated sending claim c/1.\n"
              "  queue drained: no  \u00b7  bindings removed: yes\n"
              "  The pair returns to the pool and may be sold again.\n"
              "  c/1  shop  bulk  Released\n");
}

// Issuing and rotating are the two writes that return a token. The test also covers a write that
// succeeded without one, and lists, which show just the id and the name.
TEST(EmailSendingCredential, TheTokenIsShownOnceAndOnlyInTheWriteAnswer) {
    FakeApi api;
    // The name differs from the one typed below, so the printed "Shop app" must come from the
    // answer.
    const std::string secret =
        R"({"credential":{"createdAt":"2026-12-01T10:00:00Z","name":"Shop app","uuid":"k-1"},"token":"tok-secret"})";
    auto blank = run_harbrix(email(api, {"--dry-run", "sending-credential", "add", "d/1", "--name", "  "}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: --name is required.\n");

    // The name is trimmed before it is sent, and a new credential needs 201, whereas the rotation
    // below needs 200.
    api.expect("POST", kCredentials).body(R"({"name":"shop"})").respond_json(201, secret);
    auto added = run_harbrix(email(api, {"--confirm", "sending-credential", "add", "d/1", "--name", " shop "}));
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out,
              "Issue sending credential for sender d/1.\n  Shop app: tok-secret\n  This is the only time it is "
              "shown.\n");

    api.expect("POST", kCredentials + "/k%2F1/rotate").header("content-length", "0").respond_json(200, secret);
    auto rotated = run_harbrix(email(api, {"--json", "--confirm", "sending-credential", "rotate", "d/1", "k/1"}));
    ASSERT_EQ(rotated.status, 0) << rotated.err;
    // The JSON form carries the token too, inside `result`, and adds `rotatedAt` as null because
    // the answer left it out.
    EXPECT_EQ(nlohmann::json::parse(rotated.out),
              nlohmann::json::parse(R"({"sent":true,"description":"Rotate sending credential k/1 for sender d/1.",)"
                                    R"("result":{"credential":{"createdAt":"2026-12-01T10:00:00Z","name":"Shop app",)"
                                    R"("rotatedAt":null,"uuid":"k-1"},"token":"tok-secret"}})"));

    // A 201 means the credential now exists, although its token cannot be read. The error
    // therefore also gives the description and says that the write was carried out, so the user
    // does not simply repeat the command and create a second one.
    api.expect("POST", kCredentials).respond_json(201, R"({"credential":{"createdAt":"x","name":"n","uuid":"u"}})");
    auto tokenless = run_harbrix(email(api, {"--confirm", "sending-credential", "add", "d/1", "--name", "n"}));
    EXPECT_EQ(tokenless.err,
              "harbrix: the API answered issuing a sending credential with 201 and a body this client could not "
              "read: the body carried no `token` field\nIssue sending credential for sender "
              "d/1.\nThe API carried out this write and issued a secret that cannot be shown "
              "again; it was not shown.\n");

    api.expect("GET", kCredentials).respond_json(200, R"({"credentials":[]})");
    EXPECT_EQ(run_harbrix(email(api, {"sending-credential", "list", "d/1"})).out, "  No sending credentials.\n");
    api.expect("GET", kCredentials).respond_json(200, R"({"credentials":[{"createdAt":"x","name":"n","uuid":"u"}]})");
    EXPECT_EQ(run_harbrix(email(api, {"sending-credential", "list", "d/1"})).out, "  u  n\n");
}

TEST(EmailSendingCredential, RevokeExpectsNoContentAndAsksForNoJson) {
    FakeApi api;
    // The matcher passes only if the request has no Accept header at all, since a 204 brings no
    // JSON to ask for.
    api.expect("DELETE", kCredentials + "/k-1")
        .match([](const RecordedRequest& request) { return !request.header("accept"); })
        .respond(204);
    auto revoked = run_harbrix(email(api, {"--confirm", "sending-credential", "revoke", "d/1", "k-1"}));
    ASSERT_EQ(revoked.status, 0) << revoked.err;
    EXPECT_EQ(revoked.out, "Revoke sending credential k-1 for sender d/1.\nSending credential revoked.\n");

    // Even a well-formed empty object with 200 is refused, because this command takes 204 as the
    // only proof of success.
    api.expect("DELETE", kCredentials + "/k-1").respond_json(200, "{}");
    auto wrong = run_harbrix(email(api, {"--confirm", "sending-credential", "revoke", "d/1", "k-1"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered revoking a sending credential with 200 and a body this client could not "
              "read\n");
    // No expectation is open any more, so this run has to stop at the gate without sending the
    // DELETE.
    auto unconfirmed = run_harbrix(email(api, {"sending-credential", "revoke", "d/1", "k-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Revoke sending credential k-1 for sender d/1." + kNothingSent);
}

}  // namespace
}  // namespace email_sending_addresses_test
}  // namespace harbrix::testing
