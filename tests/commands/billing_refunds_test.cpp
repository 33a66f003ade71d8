// `billing refund` against the fake API: the client's request under a request key, the
// provider's view of the original payment, and the four recorded outcomes, which look the
// return up first (dry runs included) and then send one POST.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_refunds_test {
namespace {

using nlohmann::ordered_json;

// The read of the recorded returns, the provider view and the four outcome POSTs hang off this
// platform path, while a new request goes to the company path in `kStore`. The two must stay
// apart: an expectation on the wrong one would not match what the command sends.
const std::string kRefunds = "/api/v1/platform/companies/acme/billing/refunds";
const std::string kStore = "/api/v1/c/acme/billing/refunds";

// Builds one return as the API would answer it, with the amount fixed at 125000 cents. `extra` is
// pasted in as raw JSON between two members, so a non-empty value must end with its own comma.
// Nothing is escaped, so `uuid` and `status` must not hold quotes or backslashes. Optional members
// such as `settledAt` stay out unless `extra` brings them.
std::string refund(const std::string& uuid, const std::string& status, const std::string& extra = "") {
    return R"({"amountCents":125000,"currency":"ZAR","originalTransactionMasked":"tx-****12",)" + extra +
           R"("reason":"Double charge","requestedAt":"2025-03-04T09:00:00Z","status":")" + status +
           R"(","uuid":")" + uuid + R"("})";
}

// Wraps ready-made JSON objects in the `items` envelope. The comma goes before each item but the
// first, so an empty vector still gives valid JSON, `{"items":[]}`.
std::string list(const std::vector<std::string>& items) {
    std::string all = R"({"items":[)";
    for (std::size_t i = 0; i < items.size(); ++i) all += (i > 0 ? "," : "") + items[i];
    return all + "]}";
}

// The 12.50 here comes from typing `12.5`, and the reason and key appear without the spaces they
// are typed with. Unconfirmed, dry and confirmed runs share this text, so a change of wording
// shows in each of them.
const std::string kRequestDescription =
    "Ask for 12.50 rand back on acme's account, recorded as: Double charge (request key k-1). The money goes back to "
    "the payment that paid us; no destination is named here and none can be supplied. This records the request. The "
    "return stays open until its outcome is known, so no part of it is reported as paid.";

// Each command line here is refused or dry, and later arguments are often wrong as well, so the
// message that comes out shows which check ran first: company, amount, reason, then request key.
TEST(BillingRefundRequest, ChecksInOrderBeforeTheGate) {
    FakeApi api;
    // An unusable company is reported before a bad amount.
    api.expect("GET", "/api/v1/me/companies").respond_json(200, "[]");
    // This line is built by hand to leave out `--company`. With an empty company list there is
    // nothing to fall back on, and `abc` would fail the amount check if that ran earlier.
    auto no_company = run_harbrix({"--api-url", api.api_url(), "--token", "t", "billing", "refund", "request",
                                   "--amount", "abc", "--reason", "r", "--request-key", "k"});
    EXPECT_EQ(no_company.err, "harbrix: No --company. Pass --company <slug>.\n");

    // The refused forms are zero, a sign, three decimals, a point without digits on one side, a
    // thousands comma and a leading space. The last one shows that the amount is not trimmed,
    // although the reason and the key are.
    for (const char* bad : {"0", "0.00", "+5", "12.505", "12.", ".50", "1,250", " 12.50"}) {
        auto refused = run_harbrix(
            args(api, {"billing", "refund", "request", "--amount", bad, "--reason", "r", "--request-key", "k", "--dry-run"}));
        // Exit status 2 covers what the command itself turns down; a refusal by the API exits with
        // 1, as the later tests show.
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_EQ(refused.err, std::string("harbrix: --amount must be a positive amount of rand with at most two "
                                           "decimal places, e.g. 12.50 (got ") + bad + ").\n");
    }
    // A reason of spaces alone counts as missing. The amount `1` passes, so whole rand need no
    // decimals.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "request", "--amount", "1", "--reason", "  ",
                                     "--request-key", "k", "--dry-run"}))
                  .err,
              "harbrix: --reason is required.\n\nharbrix billing <subcommand> [flags]\n");
    // An absent key and a blank one must give the same message, so the text is kept once and
    // compared twice.
    const std::string key_required =
        "harbrix: --request-key is required: it is what makes a retried request answer the same return instead of "
        "asking for the same money twice.\n\nharbrix billing <subcommand> [flags]\n";
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "request", "--amount", "1", "--reason", "r", "--dry-run"})).err,
              key_required);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "request", "--amount", "1", "--reason", "r",
                                     "--request-key", "  ", "--dry-run"}))
                  .err,
              key_required);

    // Neither `--confirm` nor `--dry-run` is on this line, so it stops at the gate. The padding
    // around the reason and the key must be gone from the description.
    const std::vector<std::string> line = args(api, {"billing", "refund", "request", "--amount", "12.5", "--reason",
                                                     " Double charge ", "--request-key", " k-1 "});
    auto unconfirmed = run_harbrix(line);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kRequestDescription + kNothingSent);
    std::vector<std::string> dry = line;
    // With both flags present the dry run wins: `sent` is false although `--confirm` was given.
    dry.insert(dry.end(), {"--dry-run", "--confirm", "--json"});
    // Comparing dumps of ordered JSON makes member order part of the contract. An unsent outcome
    // has a description and no `result` member.
    EXPECT_EQ(ordered_json::parse(run_harbrix(dry).out).dump(),
              ordered_json({{"kind", "refundsRequested"},
                            {"outcome", {{"sent", false}, {"description", kRequestDescription}}}})
                  .dump());
}

// The same command line is run again and again while the fake answer changes, so differences in
// output come from the answer alone. Each expectation is set up just before the run that uses it.
TEST(BillingRefundRequest, SentRequestListsWhatWasRecorded) {
    FakeApi api;
    const std::vector<std::string> line = args(api, {"billing", "refund", "request", "--amount", "12.5", "--reason",
                                                     " Double charge ", "--request-key", " k-1 ", "--confirm"});
    // `12.5` rand becomes 1250 cents, with the missing second decimal read as zero. The reason and
    // key go out trimmed.
    const std::string body = R"({"amountCents":1250,"reason":"Double charge","requestKey":"k-1"})";
    api.expect("POST", kStore).body(body).header("content-type", "application/json").respond_json(
        201, list({refund("r-1", "requested")}));
    auto one = run_harbrix(line);
    // The sent text repeats the description and then lists what the API recorded. The command
    // asked for 1250 cents, but the answer holds 125000, so the list shows ZAR 1 250.00: amounts
    // come from the answer and not from the flag. The request time is cut to its date.
    EXPECT_EQ(one.out, kRequestDescription +
                           "\n1 return(s) recorded: 1 requested:\n"
                           "  r-1  requested  ZAR 1 250.00\n"
                           "    Double charge\n"
                           "    asked 2025-03-04  to the payment that paid us (tx-****12)\n"
                           "An operator records the outcome; a client cannot, and the money goes back to where it "
                           "came from.\n");
    // The key travels in the JSON body and not in a header. `back()` is the latest recorded
    // request, so this check has to stay ahead of the next run.
    EXPECT_EQ(api.requests().back().header_count("idempotency-key"), 0U);

    // A 200 is read like the 201 above. One request may come back as several returns; r-1 and r-3
    // are not neighbours, yet they are counted together as 2 requested.
    api.expect("POST", kStore).body(body).respond_json(
        200, list({refund("r-1", "requested"), refund("r-2", "submitted"), refund("r-3", "requested")}));
    auto three = run_harbrix(line);
    EXPECT_NE(three.out.find("\n3 return(s) recorded: 2 requested, 1 submitted:\n"), std::string::npos);
    // The sentence about several payments belongs between the last return and the closing operator
    // note. It appears here with three returns and is missing from the single-return text above.
    EXPECT_NE(three.out.find("(tx-****12)\nThe amount spanned more than one payment, so each return follows the "
                             "receipt it was taken from.\nAn operator records"),
              std::string::npos);

    api.expect("POST", kStore).respond_json(200, list({refund("r-1", "requested")}));
    std::vector<std::string> json_line = line;
    json_line.push_back("--json");
    auto json = ordered_json::parse(run_harbrix(json_line).out);
    // `result` is an array even for a single return. Members the answer left out, such as
    // `settledAt`, are written as null, so a script can rely on the keys being there.
    EXPECT_EQ(json.at("outcome").at("result").dump(),
              "[" +
                  ordered_json::parse(R"({"amountCents":125000,"currency":"ZAR","originalTransactionMasked":"tx-****12",)"
                                      R"("providerRefundReference":null,"reason":"Double charge",)"
                                      R"("requestedAt":"2025-03-04T09:00:00Z","settledAt":null,"status":"requested",)"
                                      R"("submittedAt":null,"uuid":"r-1"})")
                      .dump() +
                  "]");

    // A 202 with an empty list must not pass as "0 recorded": it is reported as unreadable and
    // exits with 2.
    api.expect("POST", kStore).respond_json(202, list({}));
    auto accepted = run_harbrix(line);
    EXPECT_EQ(accepted.status, 2);
    EXPECT_EQ(accepted.err,
              "harbrix: the API answered the refund request with 202 and a body this client could not read\n");
    // The answer names `reason` before `amountCents`, but the message lists the fields sorted. The
    // API's own texts, `No.`, `x` and `y`, are not repeated.
    api.expect("POST", kStore).respond_json(422, R"({"message":"No.","errors":{"reason":["x"],"amountCents":["y"]}})");
    auto refused = run_harbrix(line);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the refund request with 422 in amountCents, reason\n");
}

// Looking at the provider's view is a read, so it needs no `--confirm`, and `--dry-run` still
// performs the GET.
TEST(BillingRefundStatus, ProviderViewSentUntrimmed) {
    FakeApi api;
    // The leading space of the typed uuid survives and is percent-encoded as `%20`. The four
    // outcome commands differ, since they trim `--refund`.
    const std::string path = kRefunds + "/%20r-1/provider-status";
    // The answer mixes the edge values: a zero and a negative amount are real and get printed, a
    // null amount loses its line, and an absent provider status reads as unavailable. The uuid in
    // the text comes from `refundUuid`, hence no leading space.
    api.expect("GET", path)
        .respond_json(200, R"({"availableBalanceCents":-5,"availableForRefundCents":null,"checkedAt":"2025-03-05T10:00:00Z",)"
                           R"("fundingType":"card","historyOutcome":"found","originalAmountCents":0,)"
                           R"("queryOutcome":"ok","recordedStatus":"submitted","refundUuid":"r-1",)"
                           R"("transactions":[{"amountCents":-125000,"date":"2025-03-05","type":"refund"}]})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "status", "--refund", " r-1", "--dry-run"})).out,
              "Return r-1 is locally recorded as submitted.\n"
              "Provider check of the original payment: ok at 2025-03-05T10:00:00Z (provider status unavailable).\n"
              "  original payment amount: 0 cents\n"
              "  provider account balance: -5 cents\n"
              "  funding type: card\n"
              "Provider transaction history: found.\n"
              "  2025-03-05 refund -125000 cents\n"
              "This original-payment lookup does not confirm whether this return was settled locally.\n");

    // The optional amounts and the funding type are absent here, so their lines vanish from the
    // text. `checkedAt` is just `c`, which shows that it is passed through without being parsed as
    // a time.
    const std::string bare = R"({"checkedAt":"c","historyOutcome":"none","providerStatus":"paid","queryOutcome":"ok",)"
                             R"("recordedStatus":"requested","refundUuid":"r-1","transactions":[]})";
    api.expect("GET", kRefunds + "/r-1/provider-status").respond_json(200, bare);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "status", "--refund", "r-1"})).out,
              "Return r-1 is locally recorded as requested.\n"
              "Provider check of the original payment: ok at c (provider status paid).\n"
              "Provider transaction history: none.\n"
              "This original-payment lookup does not confirm whether this return was settled locally.\n");
    api.expect("GET", kRefunds + "/r-1/provider-status").respond_json(200, bare);
    // JSON output fills in the absent optional members as null, where the text output drops them.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"billing", "refund", "status", "--refund", "r-1", "--json"})).out)
                  .dump(),
              R"({"kind":"refundProviderStatus","status":{"availableBalanceCents":null,"availableForRefundCents":null,)"
              R"("checkedAt":"c","fullRefundMethod":null,"fundingType":null,"historyOutcome":"none",)"
              R"("originalAmountCents":null,"partialRefundMethod":null,"providerStatus":"paid","queryOutcome":"ok",)"
              R"("recordedStatus":"requested","refundUuid":"r-1","transactions":[]}})");

    std::string missing = bare;
    // The member with its trailing comma is exactly 19 characters long: 12 for the quoted name, 1
    // colon, 5 for the quoted value and 1 comma. Another uuid would need another count, or the
    // rest would stop being valid JSON.
    missing.erase(missing.find(R"("refundUuid":"r-1",)"), 19);
    api.expect("GET", kRefunds + "/r-1/provider-status").respond_json(200, missing);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "status", "--refund", "r-1"})).err,
              "harbrix: the API answered the original payment's provider status with 200 and a body this client "
              "could not read: the body carried no `refundUuid` field\n");
    // Without an `errors` object the refusal ends at the status code, with no field list, and the
    // API's message is left out.
    api.expect("GET", kRefunds + "/r-1/provider-status").respond_json(404, R"({"message":"No such return."})");
    auto missing_return = run_harbrix(args(api, {"billing", "refund", "status", "--refund", "r-1"}));
    EXPECT_EQ(missing_return.status, 1);
    EXPECT_EQ(missing_return.err, "harbrix: the API refused the original payment's provider status with 404\n");
}

// `R-1` is in capitals so that a search for `r-1` can miss it. The uuid `r 1` occurs twice with
// different statuses, and the outcome commands must still go ahead. Its inner space forces
// encoding in the path.
const std::string kRecorded = list({refund("R-1", "requested"), refund("r 1", "requested"), refund("r 1", "second")});
// This must agree with the values fixed in `refund()`: 125000 cents, the date part of
// `requestedAt` and the masked transaction.
const std::string kRefundSummary = "ZAR 1 250.00 asked for on 2025-03-04, going back to the payment that paid us (tx-****12)";

// Every row is run four times: unconfirmed, dry, confirmed as text and confirmed as JSON. Each run
// needs its own answer to the GET, because the description is built from the return that was
// found.
TEST(BillingRefundOutcomes, EachOutcomeLooksUpThenSendsItsBody) {
    FakeApi api;
    const struct {
        std::vector<std::string> line;  // after `billing refund`
        // It is not always the subcommand's name: `refuse` posts to `fail`.
        std::string tail;               // the path's last segment
        // An empty string means that the POST carries no body, as for `submit`.
        std::string body;
        std::string description;
        std::string paragraph;  // what follows the head line of the sent text
        std::string kind;
    } cases[] = {
        {{"submit"}, "submit", "",
         "Submit return r 1 for acme: " + kRefundSummary +
             ". This reserves the amount so nothing else can spend it, and records the return as submitted to the "
             "provider. The provider operation is performed outside this command: nothing is sent to the provider "
             "from here, and no money moves.",
         "The amount is reserved, so no other application or return can spend it. Nothing has gone back yet: the "
         "provider operation is performed outside this command.",
         "refundSubmitted"},
        {{"settle", "--provider-refund-reference", " PR-9 "}, "settle", R"({"providerRefundReference":"PR-9"})",
         "Record the provider's confirmation for return r 1 for acme: " + kRefundSummary +
             ", provider refund reference PR-9. This records what the provider confirmed and is the only transition "
             "that posts the money back; it sends no refund. The reference is typed by an operator: this command "
             "cannot verify it against the provider, so the evidence is only as good as the check behind it.",
         "The money is posted out against the payment that paid us.\nThis recorded a reference an operator "
         "supplied; it did not verify the return with the provider.",
         "refundSettled"},
        {{"refuse", "--note", " Bank said no "}, "fail", R"({"note":"Bank said no"})",
         "Record that return r 1 for acme did not happen: " + kRefundSummary +
             ", noting: Bank said no. The reservation is released, so those cents can be spent again, and the "
             "liability remains. Record this only when the provider confirmed the return failed; an outcome nobody "
             "established is `refund unknown`.",
         "The reservation is released, so those cents can be spent again, and the liability remains.",
         "refundRefused"},
        {{"unknown", "--note", "Portal down"}, "unknown", R"({"note":"Portal down"})",
         "Record that the outcome of return r 1 for acme could not be established: " + kRefundSummary +
             ", noting: Portal down. The reservation is RETAINED because money may have moved, so those cents are "
             "not spendable again. Do not send this return again before it is reconciled: a resend is the double "
             "refund this lifecycle prevents.",
         "The reservation is retained, not released: money may have moved, so those cents stay out of "
         "circulation.\nDo not send this return again before reconciling it.",
         "refundUnknown"},
    };
    for (const auto& c : cases) {
        // Names the row in any failure message, since the same assertions run for all four.
        SCOPED_TRACE(c.tail);
        // Puts the row's own arguments first, then the padded uuid, then the flags of the
        // particular run. The spaces around `r 1` must be trimmed before the lookup, or it would
        // match no recorded return.
        auto line = [&](std::initializer_list<std::string> tail) {
            std::vector<std::string> all = args(api, {"billing", "refund"});
            all.insert(all.end(), c.line.begin(), c.line.end());
            all.insert(all.end(), {"--refund", " r 1 "});
            all.insert(all.end(), tail);
            return all;
        };
        // Unconfirmed and dry runs still read the returns: the description names the found one.
        api.expect("GET", kRefunds).respond_json(200, kRecorded);
        auto unconfirmed = run_harbrix(line({}));
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);
        api.expect("GET", kRefunds).respond_json(200, kRecorded);
        EXPECT_EQ(ordered_json::parse(run_harbrix(line({"--dry-run", "--confirm", "--json"})).out).dump(),
                  ordered_json({{"kind", c.kind}, {"outcome", {{"sent", false}, {"description", c.description}}}})
                      .dump());

        api.expect("GET", kRefunds).respond_json(200, kRecorded);
        // The reference matters: the branches below add further conditions to this same
        // expectation, and a copy would leave the registered one without them.
        auto& post = api.expect("POST", kRefunds + "/r%201/" + c.tail).body(c.body);
        // A POST without a body must still state a length of 0, and must not claim a content type.
        // With a body, the JSON content type is required.
        if (c.body.empty()) {
            post.header("content-length", "0").match([](const RecordedRequest& request) {
                return !request.header("content-type");
            });
        } else {
            post.header("content-type", "application/json");
        }
        // `later` is a made-up status. The text repeats it as it came, so a status the client does
        // not know still reaches the reader.
        post.respond_json(200, refund("r 1", "later"));
        auto sent = run_harbrix(line({"--confirm"}));
        EXPECT_EQ(sent.err, "");
        EXPECT_EQ(sent.out, c.description + "\nReturn r 1 is later.\n" + c.paragraph + "\n");

        api.expect("GET", kRefunds).respond_json(200, kRecorded);
        api.expect("POST", kRefunds + "/r%201/" + c.tail).respond_json(200, refund("r 1", "later"));
        auto json = ordered_json::parse(run_harbrix(line({"--confirm", "--json"})).out);
        EXPECT_EQ(json.at("kind"), c.kind);
        // Null even for `settle`, which sent `PR-9`: the result reflects the answer, and this
        // answer has no reference.
        EXPECT_EQ(json.at("outcome").at("result").at("providerRefundReference"), nullptr);
    }
}

TEST(BillingRefundOutcomes, LookupFailuresComeBeforeTheSecondOption) {
    FakeApi api;
    const std::string not_found =
        "harbrix: No return r-1 is recorded for acme.\n\n`billing refunds --company acme` lists the returns and their "
        "uuids.\n\nharbrix billing <subcommand> [flags]\n";
    // Letter case counts, and a blank reference is not looked at for a return that is not there.
    api.expect("GET", kRefunds).respond_json(200, kRecorded);
    // Two things are wrong here, the letter case of the uuid and the blank reference. The unknown
    // return must be the one reported.
    auto missing = run_harbrix(args(api, {"billing", "refund", "settle", "--refund", "r-1",
                                          "--provider-refund-reference", " ", "--confirm"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, not_found);

    api.expect("GET", kRefunds).respond_json(200, kRecorded);
    // Now the return exists, so the blank reference is reached and reported, still ahead of any
    // POST.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "settle", "--refund", "R-1", "--provider-refund-reference",
                                     " ", "--confirm"}))
                  .err,
              "harbrix: --provider-refund-reference is required.\n\nharbrix billing <subcommand> [flags]\n");
    api.expect("GET", kRefunds).respond_json(200, kRecorded);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "unknown", "--refund", "R-1", "--note", "  ", "--dry-run"})).err,
              "harbrix: --note is required.\n\nharbrix billing <subcommand> [flags]\n");
    // No GET is set up for this one: a blank `--refund` is refused before the returns are read.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "refund", "submit", "--refund", "  ", "--dry-run"})).err,
              "harbrix: --refund is required.\n\nharbrix billing <subcommand> [flags]\n");

    // Even a dry run can exit with 1, because its lookup is a real request that the API may
    // refuse. The message names the returns being read and not the outcome being recorded.
    api.expect("GET", kRefunds).respond_json(403, R"({"message":"Operators only."})");
    auto refused = run_harbrix(args(api, {"billing", "refund", "submit", "--refund", "R-1", "--dry-run"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the returns recorded for acme with 403\n");

    api.expect("GET", kRefunds).respond_json(200, kRecorded);
    // The lookup succeeds and the POST is refused, so the message now speaks of the single return
    // and names the field at fault.
    api.expect("POST", kRefunds + "/R-1/submit")
        .respond_json(422, R"({"message":"Not open.","errors":{"status":["x"]}})");
    auto unprocessable = run_harbrix(args(api, {"billing", "refund", "submit", "--refund", "R-1", "--confirm"}));
    EXPECT_EQ(unprocessable.status, 1);
    EXPECT_EQ(unprocessable.err, "harbrix: the API refused the return with 422 in status\n");

    api.expect("GET", kRefunds).respond_json(200, kRecorded);
    // With a reference in the answer, the closing paragraph gains the words naming `PR-9`. In the
    // table above the answer had none, and the sentence ended earlier.
    api.expect("POST", kRefunds + "/R-1/settle")
        .respond_json(200, refund("R-1", "settled", R"("providerRefundReference":"PR-9",)"));
    EXPECT_NE(run_harbrix(args(api, {"billing", "refund", "settle", "--refund", "R-1", "--provider-refund-reference",
                                     "PR-9", "--confirm"}))
                  .out.find("\nReturn R-1 is settled.\nThe money is posted out against the payment that paid us, "
                            "recorded with provider refund reference PR-9.\n"),
              std::string::npos);
}

}  // namespace
}  // namespace billing_refunds_test
}  // namespace harbrix::testing
