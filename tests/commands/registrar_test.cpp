// `harbrix registrar` against the fake API: the reads, the quote, the paid operations and the
// smaller writes on one name (each reading the name's status first, in a dry run too), and the
// saved contacts with their file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace registrar_test {
namespace {

using nlohmann::ordered_json;

const std::string kDomain = "/api/v1/c/acme/domains/example.co.za";
// The domain commands below hang off this path, so a change of the typed name or the company has
// to be made in kDomain.
const std::string kRegistrar = kDomain + "/registrar";
const std::string kContacts = "/api/v1/c/acme/registrar/contacts";
// Lower case with letters in it, so that an upper-case copy differs from it and a test can show
// which form is sent.
const std::string kQuoteUuid = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";

// The least a status can carry and still be read here. It has no `providerName`, so descriptions
// built from it say "the registrar", and no `latestOperation`, so the text ends after the eight
// common lines.
const std::string kStatusBare =
    R"({"checkStale":false,"dnsProvisioned":false,"dnsServingReady":false,"domainUuid":"d-1",)"
    R"("hasRegistration":false,"hostname":"example.co.za","operationCount":0,"renewalResponsibility":"platform",)"
    R"("suffix":"co.za"})";
// Its action is `register` whatever command it answers. A closed transfer or a nameserver change
// therefore prints `register pending` below, which shows that the result line comes from the
// answer and not from the command.
const std::string kOperation =
    R"({"acceptedCurrencyCode":"ZAR","acceptedSupplierAmount":"99.00","action":"register",)"
    R"("consentedAt":"2026-01-01T00:00:00Z","createdAt":"2026-01-01T00:00:00Z","isUnresolved":true,"periodYears":1,)"
    R"("providerSlug":"zacr","status":"pending","statusName":"Pending","uuid":"op-1"})";
// The hostname is in mixed case, unlike the `example.co.za` that the tests type, so a test can
// tell which of the two is printed. `setupState` has no detail beside it, which brings out the "no
// detail recorded" wording.
const std::string kStatusFull =
    R"({"autoRenewObserved":false,"autoRenewRequested":true,"checkStale":true,"dnsProvisioned":true,)"
    R"("dnsServingReady":false,"dnsZoneStatus":"active","domainUuid":"d-1","expiresAt":"2027-01-01",)"
    R"("hasRegistration":true,"hostname":"Example.CO.ZA","nextCheckAt":"2026-06-02","observedAt":"2026-06-01",)"
    R"("observedOutcome":"ok","operationCount":1,"providerName":"ZACR","renewalResponsibility":"platform",)"
    R"("suffix":"co.za","latestOperation":{"acceptedCurrencyCode":"ZAR","acceptedSupplierAmount":"99.00",)"
    R"("action":"register","consentedAt":"c","createdAt":"2026-01-01T00:00:00Z","isUnresolved":true,)"
    R"("outcomeDetail":"waiting","periodYears":2,"providerSlug":"zacr","setupState":"dns","status":"pending",)"
    R"("statusName":"Pending","uuid":"op-1"}})";
// Absent values show as a dash. The auto-renew pair has three states, since absent must not read
// as "no", while `registered` and the two DNS flags are present in the body and print as true or
// false.
const std::string kBareText =
    "example.co.za\n"
    "  registered      false\n"
    "  expires         \u2014\n"
    "  auto-renew      requested \u2014  observed \u2014\n"
    "  dns provisioned false  serving ready false\n"
    "  dns zone        \u2014\n"
    "  last check      \u2014  next \u2014\n"
    "  outcome         \u2014\n";
// `outcome` appears twice from different sources: `ok` is the status's `observedOutcome`, and
// `waiting` is the latest operation's `outcomeDetail`. The stale line shows up because
// `checkStale` is true here and false in the bare body.
const std::string kFullText =
    "Example.CO.ZA\n"
    "  registered      true\n"
    "  expires         2027-01-01\n"
    "  auto-renew      requested yes  observed no\n"
    "  dns provisioned true  serving ready false\n"
    "  dns zone        active\n"
    "  last check      2026-06-01  next 2026-06-02\n"
    "  outcome         ok\n"
    "  the last check is stale\n"
    "  latest          register  Pending  2026-01-01T00:00:00Z  unresolved\n"
    "  outcome         waiting\n"
    "  setup           dns  no detail recorded\n";

TEST(RegistrarStatus, TextWithAndWithoutALatestOperationAndJson) {
    FakeApi api;
    // Four answers wait on one route and are used up in this order, so the runs below have to stay
    // in step: text bare, text full, JSON bare, JSON full.
    api.expect("GET", kRegistrar).header("accept", "application/json").respond_json(200, kStatusBare);
    api.expect("GET", kRegistrar).respond_json(200, kStatusFull);
    api.expect("GET", kRegistrar).respond_json(200, kStatusBare);
    api.expect("GET", kRegistrar).respond_json(200, kStatusFull);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "status", "example.co.za"})).out, kBareText);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "status", "example.co.za"})).out, kFullText);

    auto bare = ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "status", "example.co.za"})).out);
    // The JSON lists every one of these members even though the bare body left many out, so a
    // script can read a key without testing for it first.
    EXPECT_EQ(keys_of(bare),
              (std::vector<std::string>{"autoRenewObserved", "autoRenewRequested", "checkStale", "dnsModeSlug",
                                        "dnsProvisioned", "dnsServingReady", "dnsZoneStatus", "domainUuid",
                                        "emailIntentSlug", "expiresAt", "externalExpiresAt", "externalObservedAt",
                                        "externalObservedDetail", "externalObservedOutcome", "externalSource",
                                        "hasRegistration", "hostname", "latestOperation", "nextCheckAt", "observedAt",
                                        "observedDetail", "observedOutcome", "operationCount", "providerName",
                                        "providerSlug", "providerStatus", "renewalResponsibility", "suffix"}));
    EXPECT_TRUE(bare["latestOperation"].is_null());
    EXPECT_TRUE(bare["expiresAt"].is_null());
    auto full = ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "status", "example.co.za"})).out);
    // The fixture's operation has 13 members and 19 are printed. The other six are filled in,
    // `resolvedAt` as null among them.
    EXPECT_EQ(keys_of(full["latestOperation"]).size(), 19u);
    EXPECT_TRUE(full["latestOperation"]["resolvedAt"].is_null());
    EXPECT_EQ(full["latestOperation"]["periodYears"], 2);
}

TEST(RegistrarStatus, FailuresNameTheDomainAsTyped) {
    FakeApi api;
    // The typed name has to stay one path segment: in `a/b c` the slash becomes `%2F` and the
    // space `%20`. An unescaped slash would ask for a different route.
    api.expect("GET", "/api/v1/c/acme/domains/a%2Fb%20c/registrar")
        .respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "req-9"}});
    auto missing = run_harbrix(args(api, {"registrar", "status", "a/b c"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the registrar status for a/b c with 404\nRequest req-9\n");

    // A 204 counts as success in HTTP but has no status to print, so it is reported as an
    // unreadable answer with exit 2, and no field is named.
    api.expect("GET", kRegistrar).respond(204);
    auto empty = run_harbrix(args(api, {"registrar", "status", "example.co.za"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the registrar status for example.co.za with 204 and a body this client could "
              "not read\n");

    // `checkStale` is there, so the reader gets past it and names `dnsProvisioned`, one of several
    // required members that this body lacks.
    api.expect("GET", kRegistrar).respond_json(200, R"({"checkStale":false})");
    auto unreadable = run_harbrix(args(api, {"registrar", "status", "example.co.za"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("could not read: the body carried no `dnsProvisioned` field"), std::string::npos)
        << unreadable.err;
}

TEST(RegistrarRefresh, IsSentWithoutTheGateEvenInADryRun) {
    FakeApi api;
    // No status read is queued before this POST, unlike the gated writes. The explicit zero length
    // and empty body pin that nothing is sent with it.
    api.expect("POST", kRegistrar + "/refresh")
        .header("content-length", "0")
        .body("")
        .respond_json(200, kStatusFull);
    auto refreshed = run_harbrix(args(api, {"registrar", "refresh", "example.co.za", "--dry-run"}));
    EXPECT_EQ(refreshed.status, 0);
    EXPECT_EQ(refreshed.out, kFullText);

    api.expect("POST", kRegistrar + "/refresh").respond_json(403, R"({"message":"No."})");
    // The refusal speaks of the "registrar check", a different noun from the "registrar status" of
    // the read, so the two failures can be told apart on the same domain.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "refresh", "example.co.za"})).err,
              "harbrix: the API refused the registrar check for example.co.za with 403\n");
}

TEST(RegistrarHistory, OnePageWithItsNextPage) {
    // The two rows differ on purpose: the first has a status, an error and a request body, the
    // second has none of them. One page thus covers both the filled and the absent form of each.
    const std::string page =
        R"({"entries":[{"httpStatus":201,"method":"POST","path":"/domains/register","recordedAt":"2026-01-01",)"
        R"("requestBody":"{}","requestTruncated":false,"responseTruncated":true,"uuid":"h-1","errorType":"timeout"},)"
        R"({"method":"GET","path":"/domains/info","recordedAt":"2026-01-02","requestTruncated":false,)"
        R"("responseTruncated":false,"uuid":"h-2"}],"nextPage":3})";
    FakeApi api;
    // The first run gives no `--page`, yet `page=1` is expected in the query, so the default is
    // sent rather than left to the API.
    api.expect("GET", kRegistrar + "/request-history").query("page=1").respond_json(200, page);
    api.expect("GET", kRegistrar + "/request-history").query("page=2").respond_json(200, page);
    api.expect("GET", kRegistrar + "/request-history").query("page=-4").respond_json(200, R"({"entries":[]})");
    // A row without `httpStatus` prints a dash in that column, but a row without `errorType`
    // simply ends. The last line takes its number from `nextPage`, not from the page asked for.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "history", "example.co.za"})).out,
              "Requests (2)\n"
              "  2026-01-01  POST /domains/register  201  timeout\n"
              "  2026-01-02  GET /domains/info  \u2014\n"
              "Next page: 3\n");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "registrar", "history", "example.co.za", "--page", "2"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"entries", "nextPage"}));
    // The second entry is the one checked because it had the fewest members: five optional ones
    // are absent from its body and must still appear as keys.
    EXPECT_EQ(keys_of(json["entries"][1]),
              (std::vector<std::string>{"errorType", "httpStatus", "method", "operationUuid", "path", "recordedAt",
                                        "requestBody", "requestTruncated", "responseBody", "responseTruncated",
                                        "uuid"}));
    EXPECT_TRUE(json["entries"][1]["httpStatus"].is_null());
    EXPECT_EQ(json["entries"][0]["requestBody"], "{}");
    // `-4` as its own word is taken as the value of `--page` and not as another flag. The answer
    // has no `nextPage`, so the text has no closing line about one.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "history", "example.co.za", "--page", "-4"})).out,
              "Requests (0)\n  none\n");

    // Page 0 is not refused locally. It goes out, and the 422 comes back with the field it names.
    api.expect("GET", kRegistrar + "/request-history")
        .respond_json(422, R"({"message":"No.","errors":{"page":["bad"]}})");
    auto refused = run_harbrix(args(api, {"registrar", "history", "example.co.za", "--page", "0"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the registrar history for example.co.za with 422 in page\n");
}

// A request's path and error as the API recorded them are values of its row: on a terminal a line
// break in one shows as an escape there, so it cannot pass for a request of its own.
TEST(RegistrarHistory, ALineBreakInARecordedValueStaysInItsRowOnATerminal) {
    FakeApi api;
    // The backslashes stay as they are in the raw string, so the JSON parser is what turns them
    // into real line breaks. The error value is shaped like a whole row, ending in `GET /ok  200`,
    // to make a leak into a second row visible.
    api.expect("GET", kRegistrar + "/request-history")
        .query("page=1")
        .times(2)
        .respond_json(200, R"({"entries":[{"errorType":"x\r\n  2026-01-02  GET /ok  200","httpStatus":500,)"
                           R"("method":"POST","path":"/a\nb","recordedAt":"2026-01-01","requestTruncated":false,)"
                           R"("responseTruncated":false,"uuid":"h-1"}]})");
    const auto command = args(api, {"registrar", "history", "example.co.za"});
    // Both breaks show as the visible characters `\n` and `\r\n`, so the output keeps one heading
    // and one row.
    EXPECT_EQ(run_on_terminal(command).out,
              "Requests (1)\n  2026-01-01  POST /a\\nb  500  x\\r\\n  2026-01-02  GET /ok  200\n");
    // The same command with its output captured instead of on a terminal keeps the recorded bytes,
    // which is what a program reading it would want to compare.
    EXPECT_EQ(run_harbrix(command).out, "Requests (1)\n  2026-01-01  POST /a\nb  500  x\r\n  2026-01-02  GET /ok  200\n");
    api.verify();
}

// Used for every accepted case below whatever its flags are. The case that asks for three years
// therefore still prints `1 year`, as the text is built from the answer.
const std::string kQuoteAnswer =
    R"({"available":true,"currencyCode":"ZAR","domainUuid":"d-1","expiresAt":"e","hostname":"example.co.za",)"
    R"("includesIcannFee":false,"observedAt":"o","periodYears":1,"quoteUuid":"q-1","supplierPriceDecimal":"99.00"})";

TEST(RegistrarQuote, BodiesAndLocalRefusals) {
    // The first cases show the defaults: a register gets `hosting-managed` and a renew gets
    // `provider-default`. Nameserver lists are trimmed and blanks dropped before counting, so `,
    // a, ,` counts as one and is refused, six are refused, and ` , ,` counts as none and passes as
    // if the flag were absent.
    struct Case {
        std::vector<std::string> flags;
        std::string body;   // empty: refused before any call
        std::string error;  // for a refusal
    } cases[] = {
        {{}, R"({"action":"register","dnsMode":"hosting-managed","periodYears":1})", ""},
        {{"--action", "renew"}, R"({"action":"renew","dnsMode":"provider-default","periodYears":1})", ""},
        {{"--action", "transfer", "--period", "3", "--dns", "hosting-managed"},
         R"({"action":"transfer","dnsMode":"hosting-managed","periodYears":3})", ""},
        {{"--dns", "external-nameservers", "--nameservers", "ns1.example.net, ns2.example.net"},
         R"({"action":"register","dnsMode":"external-nameservers","nameservers":["ns1.example.net","ns2.example.net"],"periodYears":1})",
         ""},
        {{"--nameservers", " , ,"}, R"({"action":"register","dnsMode":"hosting-managed","periodYears":1})", ""},
        {{"--dns", "external-nameservers", "--nameservers", ", a, ,"}, "",
         "--dns external-nameservers needs 2 to 5 comma-separated --nameservers."},
        {{"--dns", "external-nameservers", "--nameservers", "a,b,c,d,e,f"}, "",
         "--dns external-nameservers needs 2 to 5 comma-separated --nameservers."},
        {{"--dns", "external-nameservers"}, "", "--dns external-nameservers needs 2 to 5 comma-separated --nameservers."},
        {{"--nameservers", "ns1.example.net"}, "", "--nameservers only applies with --dns external-nameservers."},
        {{"--dns", "provider-default", "--nameservers", "a,b"}, "",
         "--nameservers only applies with --dns external-nameservers."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body + c.error);
        // A new fake for each case keeps one case's expectation from answering another's request.
        FakeApi api;
        // A refusal case queues nothing, since the command has to stop on its flags alone. An
        // accepted case compares the whole body, so an extra or reordered member fails it.
        if (!c.body.empty()) {
            api.expect("POST", kRegistrar + "/quote")
                .header("content-type", "application/json")
                .body(c.body)
                .respond_json(200, kQuoteAnswer);
        }
        std::vector<std::string> command = args(api, {"registrar", "quote", "example.co.za"});
        command.insert(command.end(), c.flags.begin(), c.flags.end());
        auto run = run_harbrix(command);
        if (c.body.empty()) {
            // A refusal by the client's own checks exits with 2. Exit 1 is what the tests here see
            // when the API itself turns a request down.
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "example.co.za  1 year  available  99.00 ZAR\n  Quote: q-1\n");
        }
    }
}

TEST(RegistrarQuote, AnswerTextAndJson) {
    // Not available, a null price and no `quoteUuid` at all: together these give the answer that
    // cannot be bought from.
    const std::string odd =
        R"({"available":false,"currencyCode":"ZAR","domainUuid":"d-1","expiresAt":"e","hostname":"example.co.za",)"
        R"("includesIcannFee":true,"isRegistryPremium":true,"observedAt":"o","periodYears":2,)"
        R"("supplierPriceDecimal":null})";
    const std::string premium =
        R"({"available":true,"currencyCode":"ZAR","domainUuid":"d-1","expiresAt":"e","hostname":"example.co.za",)"
        R"("includesIcannFee":true,"isRegistryPremium":true,"observedAt":"o","periodYears":5,"quoteUuid":"q-2",)"
        R"("supplierPriceDecimal":"1200.50"})";
    FakeApi api;
    // The order matters: the first two serve the text runs, the repeated `odd` the JSON run, and
    // the 503 the renew at the end.
    api.expect("POST", kRegistrar + "/quote").respond_json(200, odd);
    api.expect("POST", kRegistrar + "/quote").respond_json(200, premium);
    api.expect("POST", kRegistrar + "/quote").respond_json(200, odd);
    api.expect("POST", kRegistrar + "/quote").respond_json(503, R"({"message":"Later."})");
    // A null price becomes "no usable price", and without a `quoteUuid` the quote line is replaced
    // by a sentence, so no empty identifier is offered for `--quote`.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "quote", "example.co.za"})).out,
              "example.co.za  2 years  not available  no usable price (registry premium)\n"
              "  No quote was recorded, so there is nothing to consent to.\n");
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "quote", "example.co.za"})).out,
              "example.co.za  5 years  available  1200.50 ZAR (registry premium)\n  Quote: q-2\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "quote", "example.co.za"})).out);
    // Fifteen members, of which `odd` supplied ten. The rest, such as `quoteUuid` and
    // `registryPremiumGroup`, are added by the client.
    EXPECT_EQ(keys_of(json),
              (std::vector<std::string>{"actionSlug", "available", "currencyCode", "dnsModeSlug", "domainUuid",
                                        "expiresAt", "hostname", "includesIcannFee", "isRegistryPremium",
                                        "observedAt", "periodYears", "quoteUuid", "registrarProviderSlug",
                                        "registryPremiumGroup", "supplierPriceDecimal"}));
    EXPECT_TRUE(json["registryPremiumGroup"].is_null());
    // The message names the action asked for, "the renew price", so `--action` reaches the wording
    // of the failure as well as the body.
    auto unavailable = run_harbrix(args(api, {"registrar", "quote", "example.co.za", "--action", "renew"}));
    EXPECT_EQ(unavailable.status, 1);
    EXPECT_EQ(unavailable.err, "harbrix: the API refused the renew price for example.co.za with 503\n");

    // Action values are matched with their case. No answer is left in the queue at this point, so
    // the run has to fail on its arguments.
    auto capital = run_harbrix(args(api, {"registrar", "quote", "example.co.za", "--action", "Register"}));
    EXPECT_EQ(capital.status, 2);
}

// Kept as flag and value in turn, flags at even positions. RegistrantFlagsAreRequiredInOrder steps
// through it two at a time, so an odd number of entries would make it read past the end.
const std::vector<std::string> kRegistrant = {"--name",    "Ann Smith", "--email",       "ann@example.com",
                                              "--country", "ZA",        "--province",    "Gauteng",
                                              "--contact", "+27.1234",  "--postal-code", "2000",
                                              "--address1", "1 Main Rd", "--city",       "Johannesburg"};
const std::string kRegistrantJson =
    R"({"address1":"1 Main Rd","city":"Johannesburg","contactNumber":"+27.1234","country":"ZA",)"
    R"("email":"ann@example.com","name":"Ann Smith","postalCode":"2000","province":"Gauteng"})";
// What a register looks like when the status is kStatusBare: one year because no `--period` is
// given, and "the registrar" because no provider is named.
const std::string kRegisterDescription = "Register example.co.za for 1 year(s) at 99.00 ZAR through the registrar.";

// Adds what the paid operations share: the quote and the accepted price of 99.00 ZAR, which comes
// back in the descriptions and in the consent. `quote` can be replaced to try an identifier that
// is malformed or in another case.
std::vector<std::string> operation(const FakeApi& api, const std::string& verb, std::vector<std::string> extra,
                                   const std::string& quote = kQuoteUuid) {
    std::vector<std::string> command =
        args(api, {"registrar", verb, "example.co.za", "--quote", quote, "--amount", "99.00", "--currency", "ZAR"});
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
}

// Takes its argument by value and appends to that copy, so kRegistrant stays as it was for the
// next caller.
std::vector<std::string> with_registrant(std::vector<std::string> extra) {
    extra.insert(extra.end(), kRegistrant.begin(), kRegistrant.end());
    return extra;
}

TEST(RegistrarOperation, TheStatusIsReadBeforeTheGateAndTheChecksRunOnlyWhenSending) {
    FakeApi api;
    // Three reads for the three runs that follow, and no POST is queued: the dry run, the
    // unconfirmed run and the run without terms all have to stop after the status.
    api.expect("GET", kRegistrar).times(3).respond_json(200, kStatusBare);
    // `--dry-run` wins over `--confirm`. The malformed quote, the absent terms and the absent
    // registrant pass unremarked, since those checks belong to sending.
    auto dry = run_harbrix(operation(api, "register", {"--dry-run", "--confirm"}, "not-a-uuid"));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, dry_text(kRegisterDescription));

    // Without `--confirm` the description still appears, now on the error stream and with exit 2,
    // so the user sees what would have been done.
    auto refused = run_harbrix(operation(api, "register", {}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + kRegisterDescription + kNothingSent);

    // Passing the gate with `--confirm` is not enough: the terms are a second consent, and they
    // are checked after the gate.
    auto no_terms = run_harbrix(operation(api, "renew", {"--confirm"}));
    EXPECT_EQ(no_terms.status, 2);
    EXPECT_EQ(no_terms.err, "harbrix: Starting a renew needs --accept-terms, which accepts the registrar's terms.\n");

    // The description names the status's hostname and provider, not the text typed.
    api.expect("GET", kRegistrar).respond_json(200, kStatusFull);
    // The status is read for a dry run too, because the description needs it: `Example.CO.ZA` and
    // `ZACR` appear in no argument.
    EXPECT_EQ(run_harbrix(operation(api, "transfer", {"--period", "2", "--dry-run"})).out,
              dry_text("Transfer Example.CO.ZA for 2 year(s) at 99.00 ZAR through ZACR."));

    // If the status cannot be read there is nothing to describe, so even a dry run fails with exit
    // 1. The message falls back on the name as typed.
    api.expect("GET", kRegistrar).respond_json(404, R"({"message":"No."})");
    auto unknown = run_harbrix(operation(api, "register", {"--dry-run"}));
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "harbrix: the API refused the registrar status for example.co.za with 404\n");
}

TEST(RegistrarOperation, RegistrantFlagsAreRequiredInOrder) {
    // `drop` leaves a flag out and `empty` passes it with a blank value; `named` is the one flag
    // the message must mention. With both `--name` and `--email` gone it mentions `--name`, so the
    // first gap in the checking order is reported and the others are not.
    struct Case {
        std::vector<std::string> drop;  // flags left out
        std::vector<std::string> empty;
        std::string named;
    } cases[] = {
        {{"--city"}, {}, "--city"},
        {{"--name", "--email"}, {}, "--name"},
        {{}, {"--name"}, "--name"},
        {{"--postal-code"}, {}, "--postal-code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        FakeApi api;
        // One status read and no POST: the registrant is checked after the read and before
        // anything is sent.
        api.expect("GET", kRegistrar).respond_json(200, kStatusBare);
        std::vector<std::string> flags{"--confirm", "--accept-terms"};
        // Rebuilds the registrant from its pairs. A dropped flag takes its value with it, as a
        // value left alone would be read as a stray argument.
        for (std::size_t i = 0; i < kRegistrant.size(); i += 2) {
            const std::string& flag = kRegistrant[i];
            if (std::find(c.drop.begin(), c.drop.end(), flag) != c.drop.end()) continue;
            const bool blank = std::find(c.empty.begin(), c.empty.end(), flag) != c.empty.end();
            flags.push_back(flag);
            // An empty string counts the same as a flag that was not given, so it must lead to the
            // same message.
            flags.push_back(blank ? "" : kRegistrant[i + 1]);
        }
        auto run = run_harbrix(operation(api, "register", flags));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.named + " is required here, because a register or a transfer names the "
                                                   "registrant.\n");
    }
}

TEST(RegistrarOperation, SentBodiesAndAnswers) {
    // The price stays a string, `"99.00"`, as it was typed. Turning it into a number could lose
    // the trailing zero.
    const std::string consent = R"("consent":{"accepted":true,"acceptedCurrencyCode":"ZAR","acceptedSupplierPriceDecimal":"99.00"})";
    FakeApi api;
    // One for each of the six runs in this test, including the last two, which are refused locally
    // but after the status was read.
    api.expect("GET", kRegistrar).times(6).respond_json(200, kStatusBare);
    // The exact body shows three conversions: the upper-case quote goes out in lower case, the
    // blank between the commas of `ns1.a,,ns2.a` disappears, and the single space given for
    // `--address2` is sent untouched.
    api.expect("POST", kRegistrar + "/operations")
        .header("content-type", "application/json")
        .body(R"({"acceptedTerms":true,"action":"register",)" + consent +
              R"(,"dnsMode":"external-nameservers","nameservers":["ns1.a","ns2.a"],"periodYears":1,"quoteUuid":")" +
              kQuoteUuid +
              R"(","registrant":{"address1":"1 Main Rd","address2":" ","city":"Johannesburg","contactNumber":"+27.1234",)"
              R"("country":"ZA","email":"ann@example.com","name":"Ann Smith","postalCode":"2000","province":"Gauteng"}})")
        .respond_json(201, kOperation);
    std::string upper = kQuoteUuid;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    auto sent = run_harbrix(operation(api, "register",
                                      with_registrant({"--confirm", "--accept-terms", "--address2", " ", "--dns",
                                                       "external-nameservers", "--nameservers", "ns1.a,,ns2.a"}),
                                      upper));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, kRegisterDescription + "\n  register pending  1 year  99.00 ZAR  unresolved\n");

    // A renewal names no registrant and defaults to the registrar's own DNS.
    api.expect("POST", kRegistrar + "/operations")
        .body(R"({"acceptedTerms":true,"action":"renew",)" + consent +
              R"(,"dnsMode":"provider-default","periodYears":1,"quoteUuid":")" + kQuoteUuid + R"("})")
        .respond_json(201, kOperation);
    // The same command needs no registrant flags when the verb is `renew`, so operation() is
    // called without with_registrant().
    auto renewed = run_harbrix(operation(api, "renew", {"--json", "--confirm", "--accept-terms"}));
    auto outcome = ordered_json::parse(renewed.out);
    // `sent` and `description` wrap the operation, so a script can tell a sent write from its
    // result.
    EXPECT_EQ(keys_of(outcome), (std::vector<std::string>{"sent", "description", "result"}));
    // The fixture has 11 members and the output 19, the same shape that a status prints for its
    // `latestOperation`.
    EXPECT_EQ(keys_of(outcome["result"]).size(), 19u);
    EXPECT_TRUE(outcome["result"]["resolvedAt"].is_null());

    // The body is a perfectly good operation. The status alone makes it unacceptable, since
    // starting an operation is answered with 201.
    api.expect("POST", kRegistrar + "/operations").respond_json(200, kOperation);
    auto wrong = run_harbrix(operation(api, "renew", {"--confirm", "--accept-terms"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the renew of example.co.za with 200 and a body this client could not read\n");

    // The field is named as the API spells it, `quoteUuid`, not as the flag `--quote`. The request
    // identifier follows on a line of its own.
    api.expect("POST", kRegistrar + "/operations")
        .respond_json(422, R"({"message":"No.","errors":{"quoteUuid":["stale"]}})", {{"X-Request-Id", "r-2"}});
    auto stale = run_harbrix(operation(api, "register", with_registrant({"--confirm", "--accept-terms"})));
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.err,
              "harbrix: the API refused the register of example.co.za with 422 in quoteUuid\nRequest r-2\n");

    // When sending, the quote has to parse as a uuid, a check that the dry run above skipped.
    auto bad_quote = run_harbrix(operation(api, "renew", {"--confirm", "--accept-terms"}, "q-1"));
    EXPECT_EQ(bad_quote.status, 2);
    // rfind with position 0 tests for a prefix. The text after the colon is left open, so its
    // wording can change without breaking this.
    EXPECT_EQ(bad_quote.err.rfind("harbrix: --quote must be the uuid of a quote this account holds: ", 0), 0u)
        << bad_quote.err;

    // The nameserver rule is the one the quote command applies, with the same message, but here it
    // is reached only after the status read.
    auto bad_dns = run_harbrix(operation(api, "renew", {"--confirm", "--accept-terms", "--nameservers", "a,b"}));
    EXPECT_EQ(bad_dns.err, "harbrix: --nameservers only applies with --dns external-nameservers.\n");
}

TEST(RegistrarOperation, TheTransferKeyTravelsOnlyInTheBody) {
    TempDir dir;
    const std::string key_file = (dir.path() / "key").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before any run reads it. The line break is there to be stripped from the key.
    std::ofstream(key_file) << "s3cret-KEY\n";
    ::chmod(key_file.c_str(), 0600);
    const std::string body_start = R"({"acceptedTerms":true,"action":"transfer",)";
    FakeApi api;
    // Two runs that send and two that are refused, each after its own status read.
    api.expect("GET", kRegistrar).times(4).respond_json(200, kStatusBare);
    // The closing quote and comma directly after the key prove that the line ending was removed,
    // since a kept one would appear as an escape between them. The key is looked for in the body
    // because the answer does not contain it.
    api.expect("POST", kRegistrar + "/operations")
        .match([](const RecordedRequest& r) { return r.body.find(R"("eppKey":"s3cret-KEY",)") != std::string::npos; })
        .times(2)
        .respond_json(201, kOperation);
    auto from_file =
        run_harbrix(operation(api, "transfer", with_registrant({"--confirm", "--accept-terms", "--epp-key-file", key_file})));
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    RunOptions stdin_key;
    // A CRLF ending, where the file used a plain line feed. Both have to give the same key.
    stdin_key.input = "s3cret-KEY\r\n";
    auto from_stdin = run_harbrix(
        operation(api, "transfer", with_registrant({"--json", "--confirm", "--accept-terms", "--epp-key-stdin"})),
        stdin_key);
    EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
    // One run prints text and the other JSON, so both formats and both streams are searched for
    // the key.
    for (const auto& run : {from_file, from_stdin}) {
        EXPECT_EQ(run.out.find("s3cret"), std::string::npos);
        EXPECT_EQ(run.err.find("s3cret"), std::string::npos);
    }

    // A failed conversion never quotes the request it came from.
    auto bad_quote = run_harbrix(
        operation(api, "transfer", with_registrant({"--confirm", "--accept-terms", "--epp-key-file", key_file}), "x"));
    // With `x` as the quote the request is refused while the key has already been supplied, which
    // is the moment an error could repeat it.
    EXPECT_EQ(bad_quote.status, 2);
    EXPECT_EQ(bad_quote.err.find("s3cret"), std::string::npos);

    // Truncating leaves a lone line break. Once that is stripped nothing remains, and an empty key
    // is refused locally rather than sent.
    std::ofstream(key_file, std::ios::trunc) << "\n";
    auto empty = run_harbrix(
        operation(api, "transfer", with_registrant({"--confirm", "--accept-terms", "--epp-key-file", key_file})));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "harbrix: The transfer key read was empty.\n");
}

TEST(RegistrarSupersede, DryRunTermsAndAnswer) {
    // Mixes two sources: `op/1` is the identifier as typed, and the hostname is the one from the
    // status.
    const std::string description =
        "Close the unknown zero-cost transfer op/1 for Example.CO.ZA. Its prior outcome remains unknown; this does "
        "not start another transfer.";
    // The slash in `op/1` has to become `%2F`, otherwise it would split the identifier into two
    // path segments.
    const std::string path = kRegistrar + "/operations/op%2F1/supersede-transfer";
    FakeApi api;
    // One read for each of the five runs below, the dry run and the one without terms included.
    api.expect("GET", kRegistrar).times(5).respond_json(200, kStatusFull);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "supersede-transfer", "example.co.za", "--operation", "op/1",
                                     "--dry-run"}))
                  .out,
              dry_text(description));
    // `--confirm` is given so that the run gets past the gate and the terms are what stops it. The
    // wording is specific to this command.
    auto no_terms =
        run_harbrix(args(api, {"registrar", "supersede-transfer", "example.co.za", "--operation", "op/1", "--confirm"}));
    EXPECT_EQ(no_terms.err,
              "harbrix: Superseding an unknown transfer needs --accept-terms, which confirms this closure after the "
              "provider checks.\n");
    // Closing succeeds with 200, where starting an operation needs 201. The second answer swaps in
    // 201 with the same body and must be rejected, so the three replies have to keep this order.
    api.expect("POST", path).body(R"({"acceptedTerms":true})").respond_json(200, kOperation);
    api.expect("POST", path).respond_json(201, kOperation);
    api.expect("POST", path).respond_json(404, R"({"message":"No."})");
    const auto send = args(api, {"registrar", "supersede-transfer", "example.co.za", "--operation", "op/1",
                                 "--confirm", "--accept-terms"});
    auto closed = run_harbrix(send);
    EXPECT_EQ(closed.out, description + "\n  register pending  1 year  99.00 ZAR  unresolved\n");
    auto wrong = run_harbrix(send);
    EXPECT_EQ(wrong.status, 2);
    auto missing = run_harbrix(send);
    // The operation is named as typed, without the path's escape, and the domain likewise is the
    // typed name and not `Example.CO.ZA`.
    EXPECT_EQ(missing.err, "harbrix: the API refused closing operation op/1 of example.co.za with 404\n");
}

TEST(RegistrarAutorenew, ExactlyOneIntentThenTermsThenTheStatusAnswer) {
    FakeApi api;
    // The empty string stands for giving neither flag; the other round gives both. Neither choice
    // can be described, so `--dry-run` does not help.
    for (std::string both : {"", "--disabled"}) {
        auto command = args(api, {"registrar", "autorenew", "example.co.za", "--dry-run"});
        if (!both.empty()) command.insert(command.end(), {"--enabled", both});
        auto run = run_harbrix(command);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: Set the intent with exactly one of --enabled or --disabled.\n");
    }
    // Proves that the intent is checked before the status is read. The terms are checked after it,
    // as the queued reads below show.
    EXPECT_TRUE(api.requests().empty());

    // A dry run, a confirmed run without terms, and the one that sends.
    api.expect("GET", kRegistrar).times(3).respond_json(200, kStatusBare);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "autorenew", "example.co.za", "--enabled", "--dry-run"})).out,
              dry_text("Set supplier auto-renew on for example.co.za."));
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "autorenew", "example.co.za", "--disabled", "--confirm"})).err,
              "harbrix: Changing auto-renew needs --accept-terms, which accepts the registrar's terms for the "
              "change.\n");
    // The two consents are separate members here, and `enabled` is false for `--disabled` rather
    // than left out.
    api.expect("POST", kRegistrar + "/autorenew")
        .body(R"({"accepted":true,"acceptedTerms":true,"enabled":false})")
        .respond_json(200, kStatusBare);
    auto sent = run_harbrix(
        args(api, {"--json", "registrar", "autorenew", "example.co.za", "--disabled", "--confirm", "--accept-terms"}));
    auto outcome = ordered_json::parse(sent.out);
    EXPECT_EQ(outcome["description"], "Set supplier auto-renew off for example.co.za.");
    // This write is answered with a status and not an operation, so the result has the status's
    // members, with null for what the bare body lacks.
    EXPECT_TRUE(outcome["result"]["latestOperation"].is_null());
    EXPECT_TRUE(outcome["result"]["autoRenewObserved"].is_null());
}

TEST(RegistrarNameservers, CountFirstThenStatusThenTerms) {
    FakeApi api;
    // After trimming and dropping blanks these count as one, six and none. Only two to five are
    // accepted.
    for (std::string list : {"ns1.a", "a,b,c,d,e,f", " , ,"}) {
        auto run = run_harbrix(args(api, {"registrar", "nameservers", "example.co.za", "--nameservers", list, "--dry-run"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: Changing nameservers needs 2 to 5 comma-separated --nameservers.\n");
    }
    // The count needs no status, so a bad list costs no request, not even in a dry run.
    EXPECT_TRUE(api.requests().empty());

    api.expect("GET", kRegistrar).times(3).respond_json(200, kStatusBare);
    // Blanks are dropped but duplicates are kept: `ns1.a,,ns1.a,` counts as two and passes, with
    // the same name twice in the description.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "nameservers", "example.co.za", "--nameservers", "ns1.a,,ns1.a,",
                                     "--dry-run"}))
                  .out,
              dry_text("Change example.co.za to the nameservers ns1.a, ns1.a."));
    // Confirmed but without `--accept-terms`, so it uses up a status read and still stops with 2.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "nameservers", "example.co.za", "--nameservers", "a,b", "--confirm"}))
                  .status,
              2);
    // `--accept-terms` is required to get here, yet this body has `accepted` and no
    // `acceptedTerms`, unlike the auto-renew one. The spaces around the names are gone.
    api.expect("POST", kRegistrar + "/nameservers")
        .body(R"({"accepted":true,"nameservers":["ns1.a","ns2.a"]})")
        .respond_json(201, kOperation);
    auto sent = run_harbrix(args(api, {"registrar", "nameservers", "example.co.za", "--nameservers", " ns1.a , ns2.a ",
                                       "--confirm", "--accept-terms"}));
    EXPECT_EQ(sent.out,
              "Change example.co.za to the nameservers ns1.a, ns2.a.\n  register pending  1 year  99.00 ZAR  unresolved\n");
}

TEST(RegistrarSetupIntent, DescriptionBodyAndAnswer) {
    // The mail choice is absent in two ways, a null name and no slug at all. Both have to read as
    // no choice.
    const std::string answer =
        R"({"acceptedAt":"2026-02-02","dnsModeName":"Provider default","dnsModeSlug":"provider-default",)"
        R"("domainUuid":"d-1","mailIntentName":null})";
    FakeApi api;
    // This command asks for no terms, so a dry run and two confirmed runs account for the three
    // reads.
    api.expect("GET", kRegistrar).times(3).respond_json(200, kStatusBare);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "setup-intent", "example.co.za", "--dns", "provider-default",
                                     "--dry-run"}))
                  .out,
              dry_text("Record the DNS and mail choice for example.co.za: DNS provider-default, leaving the accepted "
                       "mail choice unchanged."));
    // Without `--mail` the member is left out of the body, which matches the description's promise
    // that the accepted mail choice stays unchanged.
    api.expect("POST", kRegistrar + "/setup-intent").body(R"({"dnsMode":"provider-default"})").respond_json(200, answer);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "setup-intent", "example.co.za", "--dns", "provider-default",
                                     "--confirm"}))
                  .out,
              "Record the DNS and mail choice for example.co.za: DNS provider-default, leaving the accepted mail "
              "choice unchanged.\nSetup choice recorded for d-1\n  DNS: Provider default (provider-default)\n  Email: "
              "no choice recorded yet\n  Accepted: 2026-02-02\n");
    // An empty `--mail` is a value and is sent as one. It differs from leaving the flag out, and
    // the description shows that by ending in `mail .`.
    api.expect("POST", kRegistrar + "/setup-intent")
        .body(R"({"dnsMode":"hosting-managed","mailIntent":""})")
        .respond_json(200, answer);
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "setup-intent", "example.co.za",
                                                           "--dns", "hosting-managed", "--mail", "", "--confirm"}))
                                        .out);
    EXPECT_EQ(json["description"], "Record the DNS and mail choice for example.co.za: DNS hosting-managed, mail .");
    // `mailIntentSlug` was not in the answer and is added as null, so both mail members are there
    // for a script.
    EXPECT_EQ(keys_of(json["result"]), (std::vector<std::string>{"acceptedAt", "dnsModeName", "dnsModeSlug",
                                                                 "domainUuid", "mailIntentName", "mailIntentSlug"}));
    EXPECT_TRUE(json["result"]["mailIntentSlug"].is_null());
}

// The number goes into the name and the uuid and nowhere else, so a printed line can be traced
// back to the row it came from.
std::string contact_json(int n) {
    return R"({"address1":"1 Main Rd","city":"Cape Town","contactNumber":"+27.1","contactPerson":"Person )" +
           std::to_string(n) +
           R"(","country":"ZA","createdAt":"c","email":"p@example.com","label":"L","mode":"person","postalCode":"8000",)"
           R"("province":"WC","updatedAt":"u","uuid":"c-)" +
           std::to_string(n) + R"("})";
}

// `last` and `total` are stated apart from `rows`, which lets a test claim 250 contacts with one
// row per page or answer with the wrong page. `perPage` is fixed at 100 to agree with the query
// the command sends.
std::string contact_page(int page, int last, int total, std::vector<int> rows) {
    std::string items;
    for (int n : rows) items += (items.empty() ? "" : ",") + contact_json(n);
    return R"({"canManage":true,"items":[)" + items + R"(],"meta":{"currentPage":)" + std::to_string(page) +
           R"(,"lastPage":)" + std::to_string(last) + R"(,"perPage":100,"total":)" + std::to_string(total) + "}}";
}

TEST(RegistrarContacts, ListWalksEveryPageAndChecksEach) {
    FakeApi api;
    // 250 rows at 100 per page make three pages, and the walk stops at `lastPage` without asking
    // for a fourth.
    api.expect("GET", kContacts).query("perPage=100&page=1").respond_json(200, contact_page(1, 3, 250, {1}));
    api.expect("GET", kContacts).query("perPage=100&page=2").respond_json(200, contact_page(2, 3, 250, {2}));
    api.expect("GET", kContacts).query("perPage=100&page=3").respond_json(200, contact_page(3, 3, 250, {3}));
    // The heading's 250 is the total from `meta`; three rows were actually received. Rows keep the
    // order of the pages.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "list"})).out,
              "Registrar contacts (250):\n"
              "  Person 1  p@example.com  +27.1  ZA\n"
              "  Person 2  p@example.com  +27.1  ZA\n"
              "  Person 3  p@example.com  +27.1  ZA\n");

    // Page 1 was asked for and page 2 came back. Following it would silently leave out rows, so
    // the whole list is refused with exit 2.
    api.expect("GET", kContacts).respond_json(200, contact_page(2, 3, 250, {}));
    auto skipped = run_harbrix(args(api, {"registrar", "contact", "list"}));
    EXPECT_EQ(skipped.status, 2);
    EXPECT_EQ(skipped.err,
              "harbrix: the API answered page 1 of registrar contacts with page 2 of 3 (250 row(s), 100 per page), "
              "which cannot be followed\n");

    // An empty list is a normal answer. JSON keeps its shape with an empty array, so a reader need
    // not handle a sentence.
    api.expect("GET", kContacts).times(2).respond_json(200, contact_page(1, 1, 0, {}));
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "list"})).out, "No registrar contacts recorded.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "contact", "list"})).out).dump(),
              R"({"kind":"contacts","company":"acme","contacts":[]})");
}

TEST(RegistrarContacts, ShowAndDelete) {
    // A second address line but no third, to show both how an extra line prints and how an absent
    // one is handled.
    const std::string with_lines = R"({"address1":"1 Main Rd","address2":"Unit 4","city":"Cape Town",)"
                                   R"("contactNumber":"+27.1","contactPerson":"Ann","country":"ZA","createdAt":"c",)"
                                   R"("email":"a@example.com","label":"L","mode":"organisation","postalCode":"8000",)"
                                   R"("province":"WC","updatedAt":"u","uuid":"c-1"})";
    FakeApi api;
    api.expect("GET", kContacts + "/c-1").times(2).respond_json(200, with_lines);
    // The second address line is indented under the first without a label, and no blank line
    // stands in for the absent third one.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "show", "c-1"})).out,
              "Ann (c-1)\n  email    a@example.com\n  phone    +27.1\n  address  1 Main Rd\n           Unit 4\n"
              "  city     Cape Town\n  country  ZA\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "contact", "show", "c-1"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "contact"}));
    EXPECT_EQ(json["contact"]["mode"], "organisation");
    EXPECT_TRUE(json["contact"]["address3"].is_null());
    api.expect("GET", kContacts + "/gone").respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "r-4"}});
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "show", "gone"})).err,
              "harbrix: the API refused registrar contact gone with 404\nRequest r-4\n");

    // No read is queued before a delete, since the description needs nothing but the uuid as
    // typed.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "delete", "c-1"})).err,
              "harbrix: Delete contact c-1." + kNothingSent);
    // As with the paid operations, `--dry-run` wins when both flags are given.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "delete", "c-1", "--dry-run", "--confirm"})).out,
              dry_text("Delete contact c-1."));
    // The text run prints the API's own message under the description, and the JSON run keeps it
    // inside `result`.
    api.expect("DELETE", kContacts + "/c-1").times(2).respond_json(200, R"({"message":"Deleted."})");
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "delete", "c-1", "--confirm"})).out,
              "Delete contact c-1.\n  Deleted.\n");
    // Contact writes wrap the outcome in `kind` and `outcome`, while the domain writes above put
    // `sent` and `description` at the top level.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "registrar", "contact", "delete", "c-1", "--confirm"})).out)
                  .dump(),
              R"({"kind":"write","outcome":{"sent":true,"description":"Delete contact c-1.","result":{"message":"Deleted."}}})");
}

// Each oddity has a counterpart in kContactBody: `label` given twice, spaces after the city, an
// empty second address line, a number as the third, and a member nobody asked for.
const std::string kContactFile =
    R"({"label":" Home ","contactPerson":"Ann","email":"a@example.com","contactNumber":"+27.1","country":"ZA",)"
    R"("province":"WC","postalCode":"8000","address1":"1 Main Rd","city":"Cape Town  ","mode":"person",)"
    R"("address2":"","address3":7,"extra":{"x":1},"label":"Work"})";
// The last `label` wins, the city is trimmed, the empty and the numeric address lines both become
// null, `legalOrganisationName` is added as null and `extra` is dropped.
const std::string kContactBody =
    R"({"address1":"1 Main Rd","address2":null,"address3":null,"city":"Cape Town","contactNumber":"+27.1",)"
    R"("contactPerson":"Ann","country":"ZA","email":"a@example.com","label":"Work","legalOrganisationName":null,)"
    R"("mode":"person","postalCode":"8000","province":"WC"})";
// Built from the cleaned values, so the user confirms `Work` and `Cape Town` as they will be sent,
// not as the file spells them.
const std::string kSaveDescription = "Record a contact: Work (person).\n  Ann <a@example.com>  Cape Town, ZA";

TEST(RegistrarContactSave, TheFileIsCheckedBeforeTheGate) {
    TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        const std::string path = (dir.path() / name).string();
        // Binary mode keeps the bytes and the size exact, which the size limit and the byte order
        // mark cases depend on. Opening truncates, so reusing one name leaves nothing of the case
        // before.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    auto without = [&](const std::string& member) {
        // Parsing first folds the duplicate `label` into its last value, so erasing a member
        // removes it altogether and leaves the rest of the file valid.
        ordered_json file = ordered_json::parse(kContactFile);
        file.erase(member);
        return file.dump();
    };
    auto with = [&](const std::string& member, const ordered_json& value) {
        ordered_json file = ordered_json::parse(kContactFile);
        file[member] = value;
        return file.dump();
    };
    // `fault` starts with a space or with `'s` because it is joined straight onto the bracketed
    // path. With both `label` and `city` gone the message names `label`, so that one is checked
    // first. ` person` is refused although labels are trimmed, and 262145 spaces, one byte over
    // the limit, give the size message and not the JSON one.
    struct Case {
        std::string text;
        std::string fault;  // after "The contact file [path]"
    } cases[] = {
        {"", " is not valid JSON."},
        {kContactFile + " x", " is not valid JSON."},
        {"\xEF\xBB\xBF" + kContactFile, " is not valid JSON."},
        {"[1]", " must contain one JSON object."},
        {R"("text")", " must contain one JSON object."},
        {without("city"), " needs a non-empty \"city\" string."},
        {[&] { auto f = ordered_json::parse(without("city")); f.erase("label"); return f.dump(); }(),
         " needs a non-empty \"label\" string."},
        {with("label", "   "), " needs a non-empty \"label\" string."},
        {with("label", 7), " needs a non-empty \"label\" string."},
        {with("email", nullptr), " needs a non-empty \"email\" string."},
        {with("mode", "Person"), "'s \"mode\" must be person or organisation."},
        {with("mode", " person"), "'s \"mode\" must be person or organisation."},
        {without("mode"), "'s \"mode\" must be person or organisation."},
        {std::string(262145, ' '), " must be a regular file of at most 262144 bytes."},
    };
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string path = write("contact.json", c.text);
        // `--confirm` is given so that the gate cannot be what stops the run. The fault has to
        // come from the file.
        auto run = run_harbrix(args(api, {"registrar", "contact", "save", "--file", path, "--confirm"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: The contact file [" + path + "]" + c.fault + "\n");
    }

    // A directory exists but is not a regular file, so it gets the same message as a file that is
    // too large.
    const std::string folder = dir.str();
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "--file", folder, "--dry-run"})).err,
              "harbrix: The contact file [" + folder + "] must be a regular file of at most 262144 bytes.\n");
    const std::string fifo = (dir.path() / "pipe").string();
    // A fatal assertion, because without the pipe the next run would test a path that does not
    // exist and get a different message.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing writes to the pipe: a program that opened it for reading would wait there until
    // the run's bound of a minute ends it.
    auto piped = run_harbrix(args(api, {"registrar", "contact", "save", "--file", fifo, "--dry-run"}));
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err, "harbrix: The contact file [" + fifo + "] must be a regular file of at most 262144 bytes.\n");
    // A path that does not exist says "could not be read", which separates a mistyped name from a
    // file of the wrong kind.
    const std::string nowhere = (dir.path() / "nowhere.json").string();
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "--file", nowhere, "--dry-run"})).err,
              "harbrix: The contact file [" + nowhere + "] could not be read.\n");
    // Holds for the confirmed runs as well as the dry ones: no bad file led to a request.
    EXPECT_TRUE(api.requests().empty());

    // Exactly the limit is read (the padding is white space after the object).
    std::string padded = kContactFile;
    // Growing the string with spaces gives exactly 262144 bytes, and white space after the object
    // is still valid JSON.
    padded.resize(262144, ' ');
    const std::string at_limit = write("limit.json", padded);
    // Without `--confirm` the run ends at the gate, and reaching the gate is the proof that the
    // file was accepted.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "--file", at_limit})).err,
              "harbrix: " + kSaveDescription + kNothingSent);
}

TEST(RegistrarContactSave, PostWithoutUuidAndPutWithOne) {
    TempDir dir;
    const std::string path = (dir.path() / "contact.json").string();
    std::ofstream(path) << kContactFile;
    const std::string link = (dir.path() / "link.json").string();
    // The link leads to a regular file and is accepted, so the file test applies to the target and
    // not to the link itself.
    std::filesystem::create_symlink(path, link);
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "--file", link, "--dry-run"})).out,
              dry_text(kSaveDescription));
    // Creating is answered with 201 and replacing with 200. The body is the same for both, since
    // the uuid is no part of it.
    api.expect("POST", kContacts).header("content-type", "application/json").body(kContactBody)
        .respond_json(201, contact_json(5));
    auto recorded = run_harbrix(args(api, {"--json", "registrar", "contact", "save", "--file", path, "--confirm"}));
    auto outcome = ordered_json::parse(recorded.out);
    EXPECT_EQ(outcome["kind"], "write");
    EXPECT_EQ(outcome["outcome"]["description"], kSaveDescription);
    // The result is the API's answer: `c-5` was in neither the file nor the arguments.
    EXPECT_EQ(outcome["outcome"]["result"]["uuid"], "c-5");

    // Giving a uuid on the command line switches to PUT. It travels in the path alone, with its
    // slash escaped.
    api.expect("PUT", kContacts + "/c%2F5").body(kContactBody).respond_json(200, contact_json(5));
    // Two people appear: Ann comes from the file and describes the request, Person 5 comes from
    // the answer and shows what was stored.
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "c/5", "--file", path, "--confirm"})).out,
              "Replace contact c/5: Work (person).\n  Ann <a@example.com>  Cape Town, ZA\nPerson 5 (c-5)\n"
              "  email    p@example.com\n  phone    +27.1\n  address  1 Main Rd\n  city     Cape Town\n  country  ZA\n");

    // The success codes are swapped here, 201 for the PUT and 200 for the POST. The contact in
    // each is readable, so exit 2 comes from the code alone.
    api.expect("PUT", kContacts + "/c-5").respond_json(201, contact_json(5));
    api.expect("POST", kContacts).respond_json(200, contact_json(5));
    // Last in the queue for POST, so it has to meet the last run. The file has no
    // `legalOrganisationName`, and the API's complaint about it is passed on by that name.
    api.expect("POST", kContacts).respond_json(422, R"({"message":"No.","errors":{"legalOrganisationName":["x"]}})");
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "c-5", "--file", path, "--confirm"})).status, 2);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "--file", path, "--confirm"})).status, 2);
    EXPECT_EQ(run_harbrix(args(api, {"registrar", "contact", "save", "--file", path, "--confirm"})).err,
              "harbrix: the API refused the new registrar contact with 422 in legalOrganisationName\n");
}

}  // namespace
}  // namespace registrar_test
}  // namespace harbrix::testing
