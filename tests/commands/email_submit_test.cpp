// `harbrix email submit`: the key, file and document checks, the send-only token and the API
// URL it may go to, and what the relay's answer means, against the fake API.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix::testing {
namespace email_submit_test {
namespace {

using nlohmann::ordered_json;

// This path has no company in it, unlike the routes of the other email commands. The sending test
// gives a company as well and still expects this path.
const std::string kSubmissions = "/api/v1/email/submissions";
// The dash between 1 and 128 is U+2013, not a hyphen, and the tests compare the whole error line,
// so both sides must use the same character.
const std::string kKeyMessage =
    "Provide an idempotency key with 1\u2013128 printable non-space ASCII characters.";
// A missing file, a directory, a file over the limit, bytes that are not UTF-8 and text that is
// not JSON share this one message.
const std::string kFileMessage = "Provide a readable email submission JSON file of at most 1 MiB.";
// For a file that parses as JSON but has the wrong shape, such as an unexpected member or an empty
// recipient list.
const std::string kFormatMessage = "The email submission file does not match the request format.";
const std::string kUrlMessage = "Set an HTTPS API URL with --api-url or HARBRIX_API_URL.";
const std::string kTokenMessage = "Set HARBRIX_EMAIL_SENDING_TOKEN to a send-only credential.";
// Without a receipt the client cannot tell whether the message was accepted. Repeating the same
// key lets the API recognise a second attempt, where a new key could send the mail twice.
const std::string kNoReceipt =
    "No usable submission receipt was received. Retry with the same idempotency key.";
// A sender and one recipient are enough for a document to pass; subject, text, html, template and
// attachments may be left out.
const std::string kMinimal = R"({"from":"a@x.example","recipients":["b@y.example"]})";
// The third recipient id is in upper case and in braces. It has to count as a valid UUID, and the
// JSON output has to give it back as written.
const std::string kReceipt =
    R"({"acceptedAt":"2026-05-01T10:00:00Z","messageId":"6f1c2a3b-1111-4222-8333-944455556666",)"
    R"("recipientIds":["6f1c2a3b-1111-4222-8333-000000000001","6f1c2a3b-1111-4222-8333-000000000002",)"
    R"("{6F1C2A3B-1111-4222-8333-000000000003}"]})";

// A document that is valid apart from its number of attachments, so a test on either side of the
// limit of four depends on the count alone.
std::string attachments(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, because JSON allows none after the last.
        if (!list.empty())
            list += ',';
        list += R"({"contentBase64":"aGk=","filename":"a.txt","mediaType":"text/plain"})";
    }
    return R"({"from":"a@x.example","recipients":["b@y.example"],"attachments":[)" + list + "]}";
}

// A document of exactly `size` bytes.
std::string document_of_size(std::size_t size) {
    const std::string head = R"({"from":"a@x.example","recipients":["b@y.example"],"text":")";
    // The 2 stands for the closing quote and brace. The head is 59 bytes long, so a size of
    // 1048576 takes 1048515 letters: 59 + 1048515 + 2. A size below 61 would wrap around, as the
    // subtraction is unsigned.
    return head + std::string(size - head.size() - 2, 'x') + "\"}";
}

// Adds the file and the key to the usual company command line. The caller passes --dry-run or
// --confirm in `more`, or nothing to test the refusal.
std::vector<std::string> submit(const FakeApi& api, const std::string& file, const std::string& key,
                                std::initializer_list<std::string> more) {
    auto line = args(api, {"email", "submit", "--file", file, "--idempotency-key", key});
    line.insert(line.end(), more);
    return line;
}

TEST(EmailSubmit, KeyFileAndDocumentChecks) {
    FakeApi api;
    TempDir dir;
    // 128 characters is the longest key allowed; the second case adds one more to cross the limit.
    const std::string key(128, 'k');
    struct Case {
        std::string name;
        std::string key;
        std::string file;   // a path
        std::string error;  // empty for a dry run that passes
    };
    // This file is never created. The cases with a bad key point at it and still expect the key
    // message, which shows that the key is checked before the file is opened.
    const std::string missing = (dir.path() / "missing.json").string();
    // Limits are tested from both sides: 128 and 129 key characters, 1048576 and 1048577 bytes,
    // four and five attachments. A null is accepted for html but not for subject, and template
    // slots may hold nested values in any member order.
    const std::vector<Case> cases = {
        {"128-byte key", key, write_file(dir, "min", kMinimal), ""},
        {"129-byte key", key + "k", write_file(dir, "min2", kMinimal), kKeyMessage},
        {"key with a space, file missing", "a b", missing, kKeyMessage},
        {"key with a tab", "a\tb", missing, kKeyMessage},
        {"key outside ASCII", "cl\u00e9", missing, kKeyMessage},
        {"empty key", "", missing, kKeyMessage},
        {"1 MiB file", key, write_file(dir, "exact", document_of_size(1048576)), ""},
        {"1 MiB + 1 file", key, write_file(dir, "over", document_of_size(1048577)), kFileMessage},
        {"missing file", key, missing, kFileMessage},
        {"directory", key, dir.str(), kFileMessage},
        {"not UTF-8", key, write_file(dir, "latin1", "{\"from\":\"\xe9\",\"recipients\":[\"b\"]}"),
         kFileMessage},
        {"not JSON", key, write_file(dir, "text", "from: a"), kFileMessage},
        {"no recipient", key, write_file(dir, "none", R"({"from":"a","recipients":[]})"),
         kFormatMessage},
        {"four attachments", key, write_file(dir, "four", attachments(4)), ""},
        {"five attachments", key, write_file(dir, "five", attachments(5)), kFormatMessage},
        {"extra member", key,
         write_file(dir, "extra", R"({"from":"a","recipients":["b"],"cc":["c"]})"), kFormatMessage},
        {"extra attachment member", key,
         write_file(
             dir, "extra2",
             R"({"from":"a","recipients":["b"],"attachments":[{"contentBase64":"","filename":"f","mediaType":"t","size":1}]})"),
         kFormatMessage},
        {"subject null", key,
         write_file(dir, "subject", R"({"from":"a","recipients":["b"],"subject":null})"),
         kFormatMessage},
        {"html null", key,
         write_file(dir, "html", R"({"from":"a","recipients":["b"],"html":null})"), ""},
        {"template slots out of order", key,
         write_file(
             dir, "slots",
             R"({"from":"a","recipients":["b"],"template":{"slots":{"z":[1,{"b":true,"a":null}],"a":2.5},"revision":"r1"}})"),
         ""},
        {"array document", key, write_file(dir, "array", R"(["a",null,["b"]])"), kFormatMessage},
        {"text document", key, write_file(dir, "string", R"("hello")"), kFormatMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A dry run goes through the key, file and document checks without sending. No sending
        // token is set here, so the passing cases also show that a dry run does not need one.
        auto run = run_harbrix(submit(api, c.file, c.key, {"--dry-run"}));
        if (c.error.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            // The documents that pass have one recipient each, so one expected text serves them
            // all.
            EXPECT_EQ(run.out,
                      "Would: Submit email for 1 recipient(s).\nNothing was sent (--dry-run).\n");
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
        }
    }
    // With neither flag a valid document is still not sent, and the message counts its two
    // recipients. `b` and `c` are no mail addresses, so the client leaves judging them to the API.
    auto unconfirmed = run_harbrix(
        submit(api, write_file(dir, "two", R"({"from":"a","recipients":["b","c"]})"), "k", {}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: Submit email for 2 recipient(s)." + kNothingSent);
}

TEST(EmailSubmit, TheSendingTokenAndTheUrlItMayGoTo) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_file(dir, "min", kMinimal);
    const std::string port = std::to_string(api.port());
    struct Case {
        std::string name;
        std::vector<std::string> line;
        std::vector<std::pair<std::string, std::string>> env;
        std::string error;
    };
    // Puts the URL options, if there are any, in front of a complete and confirmed submit command.
    // An empty list gives a command with no URL at all.
    auto line = [&](std::initializer_list<std::string> url) {
        std::vector<std::string> all(url);
        for (const auto& part :
             {"email", "submit", "--file", file.c_str(), "--idempotency-key", "k-1", "--confirm"}) {
            all.emplace_back(part);
        }
        return all;
    };
    const std::pair<std::string, std::string> token{"HARBRIX_EMAIL_SENDING_TOKEN", "send-1"};
    // Plain http is accepted for loopback hosts but not for example.com. A user name, a password,
    // a query or a fragment is refused even with https. LOCALHOST in capitals shows that the case
    // of the host name does not matter.
    const std::vector<Case> cases = {
        {"no token", line({"--api-url", api.api_url()}), {}, kTokenMessage},
        {"blank token",
         line({"--api-url", api.api_url()}),
         {{"HARBRIX_EMAIL_SENDING_TOKEN", " \t "}},
         kTokenMessage},
        {"no URL", line({}), {token}, kUrlMessage},
        {"http elsewhere", line({"--api-url", "http://example.com/api/v1"}), {token}, kUrlMessage},
        {"user name", line({"--api-url", "https://me@example.com/api/v1"}), {token}, kUrlMessage},
        {"password", line({"--api-url", "https://:pw@example.com/api/v1"}), {token}, kUrlMessage},
        {"query", line({"--api-url", "https://example.com/api/v1?x=1"}), {token}, kUrlMessage},
        {"fragment", line({"--api-url", "https://example.com/api/v1#top"}), {token}, kUrlMessage},
        {"other scheme", line({"--api-url", "ftp://example.com/api/v1"}), {token}, kUrlMessage},
        {"not a URL", line({"--api-url", "not a url"}), {token}, kUrlMessage},
        // Accepted by the check; nothing listens there, so no receipt comes back.
        {"loopback by name", line({"--api-url", "http://LOCALHOST:1/api/v1"}), {token}, kNoReceipt},
        {"IPv6 loopback", line({"--api-url", "http://[::1]:1/api/v1"}), {token}, kNoReceipt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case, so a token set for one cannot carry over to the next.
        RunOptions options;
        options.env = c.env;
        auto run = run_harbrix(c.line, options);
        // The loopback cases get past the URL check and fail on the connection, yet they end with
        // status 2 as well, so the message is what tells them apart.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
    }

    // The profile's URL is not the submission's, even when one is stored.
    TempDir config;
    // The stored profile is usable, with an expiry one hour ahead and the fake API as its URL. If
    // submit fell back on it, the request would arrive there and be recorded.
    StoredCredential stored;
    stored.api_url = api.api_url();
    stored.expires_at = now_seconds() + 3600;
    write_signed_in_profile(config.str(), stored);
    RunOptions signed_in;
    signed_in.config_home = config.str();
    signed_in.env = {token};
    EXPECT_EQ(run_harbrix(line({}), signed_in).err, "harbrix: " + kUrlMessage + "\n");
    // This covers the whole test, including the two token cases that did name the fake API: a
    // missing or blank token stops the command before it connects.
    EXPECT_TRUE(api.requests().empty());
}

TEST(EmailSubmit, SendsTheWrittenBackRequestWithTheSendingToken) {
    FakeApi api;
    TempDir dir;
    // The members are out of order on purpose, at the top level, in the template and in its slots,
    // to show that the client writes the request anew and does not copy the file.
    const std::string file =
        write_file(dir, "message",
                   R"({"recipients":["b@y.example"],"html":null,"from":"a@x.example",)"
                   R"("template":{"slots":{"z":1,"a":{"k":[true]}},"revision":"r1"}})");
    // Members come out sorted at every level, so slots given as z then a are sent as a then z. The
    // null html is kept, and members that the file left out are not added.
    api.expect("POST", kSubmissions)
        .body(R"({"from":"a@x.example","html":null,"recipients":["b@y.example"],)"
              R"("template":{"revision":"r1","slots":{"a":{"k":[true]},"z":1}}})")
        .header("authorization", "Bearer send-1")
        .header("idempotency-key", "key-1")
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .times(2)
        .respond_json(202, kReceipt);
    RunOptions options;
    // The spaces and the line end around the token have to be trimmed, since the header above
    // expects exactly `Bearer send-1`.
    options.env = {{"HARBRIX_EMAIL_SENDING_TOKEN", "  send-1\n"}};
    // The account's token and company are given, and neither is used; the trailing slash goes.
    auto line = std::vector<std::string>{"--api-url",
                                         api.api_url() + "/",
                                         "--token",
                                         "account-token",
                                         "--company",
                                         "acme",
                                         "email",
                                         "submit",
                                         "--file",
                                         file,
                                         "--idempotency-key",
                                         "key-1",
                                         "--confirm"};
    auto sent = run_harbrix(line, options);
    EXPECT_EQ(sent.err, "");
    // The two counts have different sources: 1 is the number of recipients in the file, 3 the
    // number of recipientIds in the receipt.
    EXPECT_EQ(sent.out,
              "Submit email for 1 recipient(s).\n"
              "  Accepted as 6f1c2a3b-1111-4222-8333-944455556666 for 3 recipient(s).\n");
    // The same line is run again with --json, so the second request has to match the same
    // expectation, key and body included.
    line.push_back("--json");
    // The receipt is parsed and dumped here just to bring it to the same form as the output; its
    // values have to come through unchanged, braces around the third id included.
    EXPECT_EQ(ordered_json::parse(run_harbrix(line, options).out).dump(),
              R"({"sent":true,"description":"Submit email for 1 recipient(s).","result":)" +
                  ordered_json::parse(kReceipt).dump() + "}");
    // The account token must neither replace the sending token nor add a second authorization
    // header, and the sending token must not end up in the body.
    for (const auto& request : api.requests()) {
        EXPECT_EQ(request.header_count("authorization"), 1u);
        EXPECT_EQ(request.body.find("send-1"), std::string::npos);
    }
}

TEST(EmailSubmit, WhatTheAnswerMeans) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_file(dir, "min", kMinimal);
    // `exit` is 1 when the API refused the submission and 2 when no usable receipt came back, so a
    // script can tell a clear refusal from an unknown outcome.
    struct Case {
        std::string name;
        int status;
        std::string body;
        int exit;
        std::string error;
    };
    // A receipt counts only with status 202, UUIDs as ids, at least one recipient id and a time
    // with an offset. The case with status 200 carries a complete receipt and is still not
    // accepted.
    const std::vector<Case> cases = {
        {"no recipient ids", 202,
         R"({"acceptedAt":"2026-05-01T10:00:00Z","messageId":"6f1c2a3b-1111-4222-8333-944455556666","recipientIds":[]})",
         2, kNoReceipt},
        {"message id not a uuid", 202,
         R"({"acceptedAt":"2026-05-01T10:00:00Z","messageId":"m-1","recipientIds":["6f1c2a3b-1111-4222-8333-000000000001"]})",
         2, kNoReceipt},
        {"no offset", 202,
         R"({"acceptedAt":"2026-05-01T10:00:00","messageId":"6f1c2a3b-1111-4222-8333-944455556666","recipientIds":["6f1c2a3b-1111-4222-8333-000000000001"]})",
         2, kNoReceipt},
        {"unreadable", 202, R"({"messageId":"x"})", 2, kNoReceipt},
        {"200", 200, kReceipt, 2, kNoReceipt},
        {"422", 422, R"({"message":"Invalid.","errors":{"from":["bad"]}})", 1,
         "Email submission refused (HTTP 422)."},
        {"503", 503, R"({"message":"Later."})", 1, "Email submission refused (HTTP 503)."},
    };
    RunOptions options;
    options.env = {{"HARBRIX_EMAIL_SENDING_TOKEN", "send-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each answer carries a request id, but the whole error output is compared below, so
        // neither that id nor the API's own message may appear in it.
        api.expect("POST", kSubmissions)
            .respond_json(c.status, c.body, {{"X-Request-Id", "req-1"}});
        auto run = run_harbrix(submit(api, file, "k-1", {"--confirm"}), options);
        EXPECT_EQ(run.status, c.exit);
        // The description that a successful run prints first must not appear on standard output
        // when the submission fails.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
    }
    // No answer at all: the connection is cut before the status line.
    api.expect("POST", kSubmissions).respond(202, kReceipt).cut_after(0);
    // The answer would have been a good receipt, but none of it arrives. A lost connection
    // therefore gives the same message and status as an unusable receipt, and the user is told to
    // retry with the same key.
    auto cut = run_harbrix(submit(api, file, "k-1", {"--confirm"}), options);
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.err, "harbrix: " + kNoReceipt + "\n");
}

}  // namespace
}  // namespace email_submit_test
}  // namespace harbrix::testing
