// `billing collection` against the fake API: the readiness read that names no company, the
// standing reads, and every write (its checks after the company and before the gate, its exact
// body and path, its description and result line, and its JSON envelope).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_collection_test {
namespace {

using nlohmann::ordered_json;

// The path under which the company's reads and most of the writes here go out. Setup and revoke
// use `/api/v1/c/acme/...` instead and spell out their own paths.
const std::string kCollection = "/api/v1/platform/companies/acme/billing/collection";

// The members stand in the order the command prints them, which lets the status test splice this
// string straight into the expected JSON.
const std::string kStatus =
    R"({"enabled":true,"environment":"live","missing":[],"provider":"Quillpay","ready":true,"termsVersion":"v3"})";
// Holds 5 of the 13 members the JSON view prints; the other eight come out as null. The revoke
// test swaps the word `pending`, so it must occur exactly once here.
const std::string kMethod = R"({"environment":"live","isChargeable":false,"provider":"Quillpay","state":"pending",)"
                            R"("uuid":"5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10"})";
// Two tests edit a copy of this string by searching for `"position":"scheduled",` and
// `"payableCents":11500`, with fixed lengths. A change to the spelling or the values here has to
// be carried over to them.
const std::string kPosition =
    R"({"allocatedCents":0,"attempts":[],"creditedCents":0,"currency":"ZAR","grossCents":11500,)"
    R"("invoiceUuid":"i-1","number":"INV-7","payableCents":11500,"position":"scheduled","receipts":[]})";
// The amount, 150000 cents, differs from the 1 and 500 cents the tests send, so a result line
// showing 150000 or 1500.00 must have come from the answer and not from the command line.
const std::string kReceipt = R"({"amountCents":150000,"currency":"ZAR","receivedAt":"2025-03-01T00:00:00Z",)"
                             R"("source":"recorded","state":"allocated","uuid":"rc-1"})";

// Builds the answer to a company's collection standing by pasting fragments into JSON. `invoices`
// is a comma-joined list without brackets, and `method` is either empty or a whole
// `"method":{...},` member with its own trailing comma, because `"status"` follows it directly.
// `ready` stays false throughout; `enabled` can be switched off for the lock release.
std::string summary(const std::string& method, const std::string& invoices, bool enabled = true) {
    return R"({"companySlug":"acme","currency":"ZAR","invoices":[)" + invoices + "]," + method +
           R"("status":{"enabled":)" + (enabled ? "true" : "false") +
           R"(,"environment":"live","missing":[],"provider":"Quillpay","ready":false,"termsVersion":"v3"}})";
}

// Builds a command line without `--company`, so a command that needs one has to look it up, while
// one that does not must run without asking.
std::vector<std::string> no_company(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail);
    return all;
}

// Registers the lookup a command makes when no company is named. With two companies in the answer
// there is no single choice, and the command has to stop with kSeveral.
void expect_several_companies(FakeApi& api) {
    api.expect("GET", "/api/v1/me/companies")
        .respond_json(200, R"([{"name":"Acme","permissions":[],"slug":"acme"},{"name":"Beta","permissions":[],"slug":"beta"}])");
}

// The complete error output, with the companies listed as slug and name in the order the API gave
// them.
const std::string kSeveral =
    "harbrix: No --company. This account belongs to several companies; name one with --company <slug> or "
    "HARBRIX_COMPANY:\n  acme  Acme\n  beta  Beta\n";

TEST(BillingCollectionReads, StatusNamesNoCompanyWhereShowNeedsOne) {
    FakeApi api;
    // No company lookup is registered ahead of this, so the status read has to go straight to its
    // own path.
    api.expect("GET", "/api/v1/platform/billing/collection/status")
        .respond_json(200, R"({"enabled":false,"environment":"sandbox","missing":["merchant id","webhook secret"],)"
                           R"("provider":"Quillpay","ready":false,"termsVersion":"v3"})");
    auto status = run_harbrix(no_company(api, {"billing", "collection", "status"}));
    EXPECT_EQ(status.err, "");
    EXPECT_EQ(status.out, "Quillpay sandbox: enabled false, ready false. Missing: merchant id, webhook secret.\n");

    api.expect("GET", "/api/v1/platform/billing/collection/status").respond_json(200, kStatus);
    // Text comparison against kStatus means the status must come through with the same members, in
    // the same order and with nothing added.
    EXPECT_EQ(ordered_json::parse(run_harbrix(no_company(api, {"billing", "collection", "status", "--json"})).out)
                  .dump(),
              R"({"kind":"collectionStatus","status":)" + kStatus + "}");

    // With nothing missing the sentence is kept and its list is simply empty, which leaves
    // `Missing: .` as the expected text.
    api.expect("GET", "/api/v1/platform/billing/collection/status").respond_json(200, kStatus);
    EXPECT_EQ(run_harbrix(no_company(api, {"billing", "collection", "status"})).out,
              "Quillpay live: enabled true, ready true. Missing: .\n");

    api.expect("GET", "/api/v1/platform/billing/collection/status").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(no_company(api, {"billing", "collection", "status"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused collection readiness with 403\n");

    // The same kind of command line that just worked for `status` makes `show` look up the company
    // and stop there with 2, before any read of the standing.
    expect_several_companies(api);
    auto show = run_harbrix(no_company(api, {"billing", "collection", "show"}));
    EXPECT_EQ(show.status, 2);
    EXPECT_EQ(show.err, kSeveral);
}

TEST(BillingCollectionReads, CompanyStandingTextAndEveryMemberInJson) {
    FakeApi api;
    api.expect("GET", kCollection).respond_json(200, summary("", ""));
    // A read passes no gate: --dry-run still reads.
    auto bare = run_harbrix(args(api, {"billing", "collection", "show", "--dry-run"}));
    EXPECT_EQ(bare.out, "acme: method not enrolled; collection ready false.\n");

    // A second invoice with a negative payable amount and a `blockedReason`, which adds a sentence
    // at the end of its line. The first invoice lacks that member, and its line stops after the
    // allocated amount.
    const std::string blocked =
        R"({"allocatedCents":300,"attempts":[],"blockedReason":"Disputed","creditedCents":0,"currency":"ZAR",)"
        R"("grossCents":-1250,"invoiceUuid":"i-2","number":"INV-8","payableCents":-1250,"position":"refused",)"
        R"("receipts":[]})";
    api.expect("GET", kCollection).respond_json(200, summary(R"("method":)" + kMethod + ",", kPosition + "," + blocked));
    // These lines print the amounts as plain cents, 11500 ZAR and not 115.00 ZAR. The reversal
    // hold and refund lines further down use decimals.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "show"})).out,
              "acme: method pending; collection ready false.\n"
              "INV-7: scheduled; payable 11500 ZAR, allocated 0.\n"
              "INV-8: refused; payable -1250 ZAR, allocated 300. Blocked: Disputed\n");

    api.expect("GET", kCollection).respond_json(200, summary(R"("method":)" + kMethod + ",", kPosition));
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "collection", "show", "--json"})).out);
    EXPECT_EQ(json.at("kind"), "collection");
    EXPECT_EQ(json.at("summary").at("method").dump(),
              R"({"activatedAt":null,"consentAt":null,"consentEffectiveFrom":null,"consentTermsVersion":null,)"
              R"("environment":"live","failureReason":null,"isChargeable":false,"provider":"Quillpay",)"
              R"("replacedByUuid":null,"revokeReason":null,"revokedAt":null,"state":"pending",)"
              R"("uuid":"5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10"})");
    // The position's ten members grow to fourteen: `blockedReason`, `liveAttempt`, `methodUuid`
    // and `nextCollectionOn` are added as nulls, in alphabetical place.
    EXPECT_EQ(json.at("summary").at("invoices").at(0).dump(),
              R"({"allocatedCents":0,"attempts":[],"blockedReason":null,"creditedCents":0,"currency":"ZAR",)"
              R"("grossCents":11500,"invoiceUuid":"i-1","liveAttempt":null,"methodUuid":null,)"
              R"("nextCollectionOn":null,"number":"INV-7","payableCents":11500,"position":"scheduled","receipts":[]})");

    api.expect("GET", kCollection).respond_json(200, summary("", ""));
    // at() throws when the key is missing, so this proves that `method` is printed as null. With
    // operator[] on a mutable value a missing key would be created as null, and the check would
    // pass either way.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"billing", "collection", "show", "--json"})).out)
                  .at("summary")
                  .at("method"),
              nullptr);
}

TEST(BillingCollectionReads, InvoiceStandingPathAndUnreadableAnswers) {
    FakeApi api;
    // The uuid is not checked for its form but encoded as one path segment. The slash has to
    // become %2F, since a bare one would split the segment and reach another path.
    const std::string invoice = kCollection + "/invoices/not%20a%2Fuuid";
    api.expect("GET", invoice).respond_json(200, kPosition);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "invoice", "--uuid", "not a/uuid"})).out,
              "INV-7: scheduled; payable 11500 ZAR, allocated 0.\n");

    api.expect("GET", invoice).respond_json(200, kPosition);
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"billing", "collection", "invoice", "--uuid", "not a/uuid", "--json"})).out);
    EXPECT_EQ(json.begin().key(), "kind");
    EXPECT_EQ(json.at("kind"), "invoiceCollection");
    EXPECT_EQ(json.at("position").at("number"), "INV-7");

    // A 204 is a success status but has no body to read, so it is reported as unreadable with exit
    // status 2. No field is named, unlike in the case below.
    api.expect("GET", invoice).respond(204);
    auto empty = run_harbrix(args(api, {"billing", "collection", "invoice", "--uuid", "not a/uuid"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the invoice's collection standing with 204 and a body this client could "
              "not read\n");

    std::string without = kPosition;
    // 23 is the length of `"position":"scheduled",` with its comma. Taking the comma along keeps
    // the JSON well formed, so the failure is about the missing member and not about syntax.
    without.erase(without.find(R"("position":"scheduled",)"), 23);
    api.expect("GET", invoice).respond_json(200, without);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "invoice", "--uuid", "not a/uuid"})).err,
              "harbrix: the API answered the invoice's collection standing with 200 and a body this client could "
              "not read: the body carried no `position` field\n");
}

TEST(BillingCollectionWrites, ReleaseLockOrderOfChecksGateAndBody) {
    FakeApi api;
    // The company comes first: its failure hides a blank reason.
    expect_several_companies(api);
    EXPECT_EQ(run_harbrix(no_company(api, {"billing", "collection", "release-lock", "--reason", " ", "--released-at",
                                           "2025-03-01"}))
                  .err,
              kSeveral);

    // Neither `--confirm` nor `--dry-run` is given, yet the answer is about the blank reason: flag
    // values are checked before the gate asks for confirmation.
    auto blank = run_harbrix(
        args(api, {"billing", "collection", "release-lock", "--reason", " ", "--released-at", "2025-03-01"}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: --reason is required.\n\nharbrix billing <subcommand> [flags]\n");
    // The date is not trimmed, although the reason is, so a leading space is enough to refuse it.
    // The message quotes the value as typed, and `--dry-run` does not skip the check.
    for (const char* bad : {"01/03/2025", " 2025-03-01"}) {
        auto unread = run_harbrix(args(
            api, {"billing", "collection", "release-lock", "--reason", "ok", "--released-at", bad, "--dry-run"}));
        EXPECT_EQ(unread.err, std::string("harbrix: --released-at must be an ISO-8601 date, as YYYY-MM-DD (got ") +
                                  bad + ").\n\nharbrix billing <subcommand> [flags]\n");
    }

    // The reason appears trimmed, but the time appears as typed, with its +02:00 offset. The
    // request body carries the same moment in UTC.
    const std::string description =
        "Release automatic collection for acme at 2025-03-01T10:30:00+02:00: Reviewed funds. This does not charge "
        "an invoice.";
    const std::vector<std::string> line = args(api, {"billing", "collection", "release-lock", "--reason",
                                                     "  Reviewed funds ", "--released-at", "2025-03-01T10:30:00+02:00"});
    // Without `--confirm` the description goes to the error output, standard output stays empty
    // and the status is 2. No POST is registered at this point, so one sent by mistake would have
    // no answer waiting.
    auto unconfirmed = run_harbrix(line);
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.out, "");
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // Copies the base line for every call, so flags added for one run do not carry over into the
    // next.
    auto with = [&](std::initializer_list<std::string> extra) {
        std::vector<std::string> all = line;
        all.insert(all.end(), extra);
        return all;
    };
    // When both flags are given, `--dry-run` wins over `--confirm` and nothing is sent.
    EXPECT_EQ(run_harbrix(with({"--dry-run", "--confirm"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // Dumping the description through ordered_json gives it the quotes and escapes it has inside
    // JSON. `sent` is false, and there is no `result` member.
    EXPECT_EQ(run_harbrix(with({"--dry-run", "--json"})).out,
              "{\n  \"kind\": \"write\",\n  \"outcome\": {\n    \"sent\": false,\n    \"description\": " +
                  ordered_json(description).dump() + "\n  }\n}\n");

    // 10:30 at +02:00 must go out as 08:30Z, and the reason without its outer spaces. The answer
    // has `enabled` false, matching the closing sentence expected below.
    api.expect("POST", kCollection + "/lock/release")
        .body(R"({"reason":"Reviewed funds","releasedAt":"2025-03-01T08:30:00Z"})")
        .header("content-type", "application/json")
        .respond_json(200, summary("", "", false));
    EXPECT_EQ(run_harbrix(with({"--confirm"})).out,
              description + "\nAutomatic collection lock released for acme. Collection remains disabled.\n");

    // A bare date is sent as midnight UTC of that day, 2025-03-01T00:00:00Z. It is not read as
    // local time.
    api.expect("POST", kCollection + "/lock/release")
        .body(R"({"reason":"Reviewed funds","releasedAt":"2025-03-01T00:00:00Z"})")
        .respond_json(200, summary("", ""));
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"billing", "collection", "release-lock", "--reason", "Reviewed funds", "--released-at",
                               "2025-03-01", "--confirm", "--json"}))
            .out);
    EXPECT_EQ(json.at("outcome").at("sent"), true);
    // Under `result` comes the standing from the answer, here with `enabled` true, which shows the
    // value is read and not assumed.
    EXPECT_EQ(json.at("outcome").at("result").at("status").at("enabled"), true);

    // The body is one the command could read, but the release expects exactly 200. Any 2xx is not
    // good enough, and a 201 is reported as unreadable.
    api.expect("POST", kCollection + "/lock/release").respond_json(201, summary("", ""));
    EXPECT_EQ(run_harbrix(with({"--confirm"})).err,
              "harbrix: the API answered the collection lock with 201 and a body this client could not read\n");
}

TEST(BillingCollectionWrites, ReversalHoldAndReceiptRefund) {
    FakeApi api;
    std::string negative = kPosition;
    // 20 is the length of `"payableCents":11500`. The key is part of the search because
    // `grossCents` holds 11500 too and comes first.
    negative.replace(negative.find(R"("payableCents":11500)"), 20, R"("payableCents":-1250)");
    api.expect("POST", kCollection + "/invoices/inv%2F1%20x/reversal-hold/release")
        .body(R"({"reason":"Funds back","releasedAt":"2025-03-01T00:00:00Z"})")
        .respond_json(200, negative);
    // The description shows the invoice as typed, `inv/1 x`, while the path has it encoded. The
    // result line takes the number and the payable amount from the answer and prints -1250 cents
    // as -12.50.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "release-reversal-hold", "--invoice", "inv/1 x",
                                     "--reason", "Funds back", "--released-at", "2025-03-01", "--confirm"}))
                  .out,
              "Release the reversal hold for invoice inv/1 x in acme at 2025-03-01: Funds back. This does not charge "
              "an invoice.\nReversal hold released for INV-7. The payable amount is -12.50 ZAR.\n");

    const std::string refund = kCollection + "/invoices/i-1/receipts/rc-1/refund";
    // The reason and the refund reference carry outer spaces here, and the request bodies below
    // expect both trimmed. The optional amount and request key are left to the single runs.
    const std::vector<std::string> base{"billing", "collection", "refund-receipt", "--invoice", "i-1", "--receipt",
                                        "rc-1", "--reason", " Returned ", "--reversed-at", "2025-03-01",
                                        "--refund-reference", " RF-1 "};
    auto run = [&](std::initializer_list<std::string> extra) {
        std::vector<std::string> all = args(api, {});
        all.insert(all.end(), base.begin(), base.end());
        all.insert(all.end(), extra);
        return run_harbrix(all);
    };
    const std::string description =
        "Record the verified return for receipt rc-1 on invoice i-1 in acme at 2025-03-01: Returned. This records "
        "money already returned; it does not send a refund.";
    // A request key of nothing but spaces counts as not given: it is left out of the body without
    // an error. The amount is likewise absent when its flag is, and no null is sent in its place.
    api.expect("POST", refund)
        .body(R"({"reason":"Returned","refundReference":"RF-1","reversedAt":"2025-03-01T00:00:00Z"})")
        .respond_json(200, kReceipt);
    EXPECT_EQ(run({"--request-key", "   ", "--confirm"}).out,
              description + "\nReceipt rc-1 was recorded as returned: 1500.00 ZAR.\n");
    // With the optional flags set, the amount goes out as a number and the request key is trimmed
    // to `k-1`.
    api.expect("POST", refund)
        .body(R"({"amountCents":500,"reason":"Returned","refundReference":"RF-1","requestKey":"k-1",)"
              R"("reversedAt":"2025-03-01T00:00:00Z"})")
        .respond_json(200, kReceipt);
    auto json = ordered_json::parse(run({"--amount-cents", "500", "--request-key", " k-1 ", "--confirm", "--json"}).out);
    // The result is the receipt as the API returned it, so the amount is 150000 and not the 500
    // just sent. Its three missing members, `allocatedAt`, `reversalReason` and `reversedAt`, are
    // added as nulls.
    EXPECT_EQ(json.at("outcome").at("result").dump(),
              R"({"allocatedAt":null,"amountCents":150000,"currency":"ZAR","receivedAt":"2025-03-01T00:00:00Z",)"
              R"("reversalReason":null,"reversedAt":null,"source":"recorded","state":"allocated","uuid":"rc-1"})");

    // The date is checked first, and a blank reason behind it stays unreported.
    auto unread = run_harbrix(args(api, {"billing", "collection", "refund-receipt", "--invoice", "i-1", "--receipt",
                                         "rc-1", "--reason", " ", "--reversed-at", "soon", "--refund-reference", "r",
                                         "--dry-run"}));
    EXPECT_EQ(unread.err,
              "harbrix: --reversed-at must be an ISO-8601 date, as YYYY-MM-DD (got soon).\n\nharbrix billing "
              "<subcommand> [flags]\n");
    auto blank = run_harbrix(args(api, {"billing", "collection", "refund-receipt", "--invoice", "i-1", "--receipt",
                                        "rc-1", "--reason", "r", "--reversed-at", "2025-03-01", "--refund-reference",
                                        " ", "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: --refund-reference is required.\n\nharbrix billing <subcommand> [flags]\n");
    // Zero is refused as an amount, and already at `--dry-run`, so the check does not depend on a
    // request being sent.
    EXPECT_EQ(run({"--amount-cents", "0", "--dry-run"}).status, 2);
}

TEST(BillingCollectionWrites, SetupNeverShowsTheSignedForm) {
    FakeApi api;
    const std::string setup = "/api/v1/c/acme/billing/collection/setup";
    // This text closes both the description and the result line, so the user reads it before and
    // after the request.
    const std::string paragraph =
        "Nothing is authorized until the provider confirms. Complete setup in the browser; the signed form is never "
        "printed here.";
    const std::string description = "Start collection setup for acme. " + paragraph;
    // The marker in the signature stands where the signed form would be. The tests search for it
    // in the output to prove that the form does not get through.
    const std::string answer = R"({"action":{"form":{"fields":{"signature":"SECRET-SIG"}}},"method":)" + kMethod + "}";

    // Without `--replaces` the body is an empty JSON object, not an empty body, and success is a
    // 201.
    api.expect("POST", setup).body("{}").header("content-type", "application/json").respond_json(201, answer);
    auto sent = run_harbrix(args(api, {"billing", "collection", "setup", "--confirm"}));
    EXPECT_EQ(sent.out, description + "\nMethod 5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10 is pending. " + paragraph + "\n");

    // Braces with capitals, the urn prefix with mixed case, and no hyphens at all are three
    // spellings of one UUID. The request must carry the lower-case hyphenated form in each case.
    for (const char* form : {"{5F0C6C1E-1B7A-4C55-9D43-0C8B4B7E2A10}", "urn:uuid:5F0C6C1E-1b7a-4c55-9d43-0c8b4b7e2a10",
                             "5f0c6c1e1b7a4c559d430c8b4b7e2a10"}) {
        api.expect("POST", setup)
            .body(R"({"replacesMethodUuid":"5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10"})")
            .respond_json(201, answer);
        auto replaced = run_harbrix(args(api, {"billing", "collection", "setup", "--replaces", form, "--confirm", "--json"}));
        EXPECT_EQ(replaced.status, 0) << form;
        auto json = ordered_json::parse(replaced.out);
        EXPECT_EQ(json.at("outcome").at("result").at("uuid"), "5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10");
        // 13 members are exactly those of the method, so neither `action` nor anything from it has
        // been added to the result.
        EXPECT_EQ(json.at("outcome").at("result").size(), 13U);
        // The searches run over the raw output and not the parsed JSON, so a leak is found at
        // whatever depth it occurs. The second one rules out even the name `action`.
        EXPECT_EQ(replaced.out.find("SECRET-SIG"), std::string::npos);
        EXPECT_EQ(replaced.out.find("action"), std::string::npos);
    }

    // A leading space is refused here and not trimmed, and ids such as `m-1` are not accepted. The
    // message also differs from the other flag errors in this test file: no usage text follows it.
    for (const char* bad : {" 5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10", "m-1"}) {
        auto refused = run_harbrix(args(api, {"billing", "collection", "setup", "--replaces", bad, "--dry-run"}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: --replaces must be a method UUID.\n");
    }

    // Setup accepts 201 alone. The same body under a 200 counts as unreadable.
    api.expect("POST", setup).respond_json(200, answer);
    auto ok_status = run_harbrix(args(api, {"billing", "collection", "setup", "--confirm"}));
    EXPECT_EQ(ok_status.status, 2);
    EXPECT_EQ(ok_status.err,
              "harbrix: the API answered collection setup with 200 and a body this client could not read\n");
    // `action` is required in the answer although it is not printed, so an answer without it fails
    // and does not pass for a finished start.
    api.expect("POST", setup).respond_json(201, R"({"method":)" + kMethod + "}");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "setup", "--confirm"})).err,
              "harbrix: the API answered collection setup with 201 and a body this client could not read: the body "
              "carried no `action` field\n");
    // Now `action` has the wrong type and the method lacks most of its members. Whichever is
    // noticed first, the message must not quote the value it stumbled over, so the test looks for
    // the marker and leaves the wording open.
    api.expect("POST", setup).respond_json(201, R"({"action":"SECRET-SIG","method":{"uuid":"m-1"}})");
    auto broken = run_harbrix(args(api, {"billing", "collection", "setup", "--confirm"}));
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err.find("SECRET-SIG"), std::string::npos);
}

TEST(BillingCollectionWrites, RevokeTrimsTheReasonAndSortsRejectedNames) {
    FakeApi api;
    const std::string revoke = "/api/v1/c/acme/billing/collection/methods/m%201/revoke";
    std::string revoked = kMethod;
    // 7 is the length of `pending`. The answer then differs from kMethod in its state alone, and
    // the result line has to follow it.
    revoked.replace(revoked.find("pending"), 7, "revoked");
    api.expect("POST", revoke).body(R"({"reason":"Card lost"})").respond_json(200, revoked);
    // The first line names the method as typed, `m 1`; the second takes the uuid and state from
    // the answer.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "revoke", "m 1", "--reason", " Card lost ", "--confirm"})).out,
              "Revoke collection method m 1 for acme: Card lost. Future charges stop immediately.\n"
              "Method 5f0c6c1e-1b7a-4c55-9d43-0c8b4b7e2a10 is revoked.\n");
    // A blank reason and a missing flag give the same message, and `--confirm` does not get past
    // it.
    for (std::vector<std::string> reason : {std::vector<std::string>{"--reason", "  "}, std::vector<std::string>{}}) {
        std::vector<std::string> line = args(api, {"billing", "collection", "revoke", "m 1", "--confirm"});
        line.insert(line.end(), reason.begin(), reason.end());
        EXPECT_EQ(run_harbrix(line).err, "harbrix: --reason is required.\n\nharbrix billing <subcommand> [flags]\n");
    }
    // The answer lists `reason` before `methodUuid`, but the message prints them in alphabetical
    // order. That keeps the output stable whatever order the server uses.
    api.expect("POST", revoke).respond_json(422, R"({"message":"Invalid.","errors":{"reason":["x"],"methodUuid":["y"]}})");
    auto refused = run_harbrix(args(api, {"billing", "collection", "revoke", "m 1", "--reason", "r", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the collection method with 422 in methodUuid, reason\n");
}

TEST(BillingCollectionWrites, ReceiptAndReconciliationShareOneStep) {
    FakeApi api;
    // The flags that `receipt` and `reconcile charged` have in common. The outer spaces, the half
    // second and the +02:00 offset are there to be trimmed, kept and converted in the bodies
    // below.
    const std::vector<std::string> settlement{"--transaction", " TX-9 ", "--amount-cents", "1",
                                              "--received-at", "2025-03-01T12:00:00.5+02:00", "--note", " Bank line "};
    // Puts the shared flags between the subcommand and the closing flags, so both commands are
    // tested with identical settlement values.
    auto line = [&](std::initializer_list<std::string> head, std::initializer_list<std::string> tail) {
        std::vector<std::string> all = args(api, head);
        all.insert(all.end(), settlement.begin(), settlement.end());
        all.insert(all.end(), tail);
        return all;
    };
    const std::string receipt_description =
        "Record external receipt against invoice i 1 for acme: 1 cents received 2025-03-01T12:00:00.5+02:00. Note: "
        "Bank line.";
    // The fraction survives the conversion to UTC: 12:00:00.5 at +02:00 becomes 10:00:00.5Z. The
    // transaction reference is sent trimmed as `TX-9`, although the description does not mention
    // it.
    api.expect("POST", kCollection + "/invoices/i%201/receipts")
        .body(R"({"amountCents":1,"note":"Bank line","providerTransactionReference":"TX-9",)"
              R"("receivedAt":"2025-03-01T10:00:00.5Z"})")
        .respond_json(201, kReceipt);
    // The description speaks of the 1 cent typed, the result line of the 150000 in the answer,
    // printed as plain cents.
    EXPECT_EQ(run_harbrix(line({"billing", "collection", "receipt", "--uuid", "i 1"}, {"--confirm"})).out,
              receipt_description + "\nReceipt rc-1: 150000 ZAR (allocated).\n");

    // The body is that of a receipt plus `decision`, and the path names the attempt in place of
    // the invoice. Success here is 200, where a receipt needs 201.
    api.expect("POST", kCollection + "/attempts/a-1/charged")
        .body(R"({"amountCents":1,"decision":"charged","note":"Bank line","providerTransactionReference":"TX-9",)"
              R"("receivedAt":"2025-03-01T10:00:00.5Z"})")
        .respond_json(200, kReceipt);
    EXPECT_EQ(run_harbrix(line({"billing", "collection", "reconcile", "charged", "a-1"}, {"--confirm"})).out,
              "Record charged attempt a-1 for acme: 1 cents received 2025-03-01T12:00:00.5+02:00. Note: Bank line.\n"
              "Receipt rc-1: 150000 ZAR (allocated).\n");

    // Each checks its own success status.
    api.expect("POST", kCollection + "/invoices/i%201/receipts").respond_json(200, kReceipt);
    EXPECT_EQ(run_harbrix(line({"billing", "collection", "receipt", "--uuid", "i 1"}, {"--confirm"})).err,
              "harbrix: the API answered the collection receipt with 200 and a body this client could not read\n");
    api.expect("POST", kCollection + "/attempts/a-1/charged").respond_json(201, kReceipt);
    EXPECT_EQ(run_harbrix(line({"billing", "collection", "reconcile", "charged", "a-1"}, {"--confirm"})).err,
              "harbrix: the API answered the charged collection attempt with 201 and a body this client could not "
              "read\n");
    // As with revoke, the rejected names are sorted: the answer has `receivedAt` first, the
    // message `amountCents`.
    api.expect("POST", kCollection + "/attempts/a-1/charged")
        .respond_json(422, R"({"message":"No.","errors":{"receivedAt":["x"],"amountCents":["y"]}})");
    EXPECT_EQ(run_harbrix(line({"billing", "collection", "reconcile", "charged", "a-1"}, {"--confirm"})).err,
              "harbrix: the API refused the charged collection attempt with 422 in amountCents, receivedAt\n");

    // Both the transaction and the note are blank, and the message names the note, so the note is
    // checked first and one problem is reported at a time.
    auto blanks = run_harbrix(args(api, {"billing", "collection", "receipt", "--uuid", "i", "--transaction", " ",
                                         "--amount-cents", "5", "--received-at", "2025-03-01", "--note", "",
                                         "--dry-run"}));
    EXPECT_EQ(blanks.err, "harbrix: --note is required.\n\nharbrix billing <subcommand> [flags]\n");
    auto dry = run_harbrix(line({"billing", "collection", "receipt", "--uuid", "i 1"}, {"--dry-run", "--json"}));
    // The nested braces become objects because each inner list is a pair that starts with a
    // string; nlohmann would otherwise make arrays of them. Both sides are dumped, so member order
    // counts as well.
    EXPECT_EQ(ordered_json::parse(dry.out).dump(),
              ordered_json({{"kind", "write"}, {"outcome", {{"sent", false}, {"description", receipt_description}}}})
                  .dump());

    const std::string attempt =
        R"({"amountCents":11500,"currency":"ZAR","mode":"automatic_account","reservedAt":"2025-03-01T00:00:00Z",)"
        R"("state":"abandoned","uuid":"a-1"})";
    // The command and the path say `not-charged`, the `decision` in the body `not_charged`. No
    // amount, time or transaction is sent, since no money was received; the note is the one
    // detail, trimmed.
    api.expect("POST", kCollection + "/attempts/a-1/not-charged")
        .body(R"({"decision":"not_charged","note":"Provider says no"})")
        .respond_json(200, attempt);
    // The state in the last line, `abandoned`, comes from the answer and is not derived from the
    // decision that was sent.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "collection", "reconcile", "not-charged", "a-1", "--note",
                                     " Provider says no", "--confirm"}))
                  .out,
              "Record collection attempt a-1 for acme as not charged: Provider says no.\nAttempt a-1 is abandoned.\n");
}

}  // namespace
}  // namespace billing_collection_test
}  // namespace harbrix::testing
