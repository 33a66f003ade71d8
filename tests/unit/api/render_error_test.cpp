/*
 * Pins down the sentences and CommandFailure fields that render_api_error and its helpers produce
 * for a failed call. The input is NoAnswer when no reply came, or Answered, built by `answer`,
 * when one did; the caller adds a subject such as "the alerts". An ordinary refusal carries
 * status, request id and rejected field names, while the other failures leave the status at 0. The
 * final checks, some at compile time, make sure that run-time text in a subject stays recognisable
 * as such.
 */
#include "api/render_error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace harbrix {
namespace render_error_test {
namespace {

// Leaves decode_error unset, which suits a refusal; a case about an unreadable success fills it in
// afterwards.
Answered answer(std::uint16_t status, std::string body, http::Headers headers = {}) {
    Answered a;
    a.status = status;
    a.headers = std::move(headers);
    // The copy has to come before the move on the next line, which leaves the parameter without
    // its text.
    a.body = body;
    a.body_text = std::move(body);
    return a;
}

TEST(RenderApiError, NoAnswerSentences) {
    struct Case {
        NoAnswerCause cause;
        std::string expected;
    };
    // Each row is given the detail "transfer closed", but only ReadFailed prints it. TimedOut has
    // words of its own, and the other three causes give the bare sentence.
    const Case cases[] = {
        {NoAnswerCause::SendFailed, "the API could not be reached for the alerts"},
        {NoAnswerCause::BodyNotEncodable, "the API could not be reached for the alerts"},
        {NoAnswerCause::BodyTooLarge, "the API could not be reached for the alerts"},
        {NoAnswerCause::ReadFailed, "the API could not be reached for the alerts: transfer closed"},
        {NoAnswerCause::TimedOut, "the API could not be reached for the alerts: the request timed out"},
    };
    for (const Case& c : cases) {
        CommandFailure failure = render_api_error(NoAnswer{c.cause, "transfer closed"}, "the alerts");
        EXPECT_EQ(failure.message, c.expected);
        EXPECT_EQ(failure.exit_kind, ExitKind::Unusable);
        // Zero means there is no HTTP status to report.
        EXPECT_EQ(failure.status, 0);
        EXPECT_FALSE(failure.request_id);
    }
}

TEST(RenderApiError, RequestsRefusedHereSayWhyAndThatNothingWasSent) {
    CommandFailure failure = render_api_error(
        NoAnswer{NoAnswerCause::RefusedLocally, "\"..\" cannot name an API object"}, "the company environments");
    // The detail is shown in full here, unlike for SendFailed, because it names what the caller
    // can correct.
    EXPECT_EQ(failure.message,
              "refusing to request the company environments: \"..\" cannot name an API object; nothing was sent");
    EXPECT_EQ(failure.exit_kind, ExitKind::Unusable);
    EXPECT_EQ(failure.status, 0);
}

TEST(RenderApiError, UnreadableSuccesses) {
    Answered missing = answer(200, "{}");
    // Only the name between the backticks is taken from this text; the position and the rest of
    // the wording are dropped.
    missing.decode_error = "failed to deserialize 2xx response body: missing field `uuid` at line 1 column 2";
    CommandFailure failure = render_api_error(missing, "the environment");
    EXPECT_EQ(failure.message,
              "the API answered the environment with 200 and a body this client could not read: "
              "the body carried no `uuid` field");
    EXPECT_EQ(failure.exit_kind, ExitKind::Unusable);
    // The 200 appears in the sentence only. The status field is left at 0 because this is not a
    // refusal.
    EXPECT_EQ(failure.status, 0);

    Answered unexpected = answer(202, "");
    // This text names no missing field, so the sentence ends without a reason.
    unexpected.decode_error = "unexpected successful status 202; generated return type selects `200`";
    EXPECT_EQ(render_api_error(unexpected, "the environment").message,
              "the API answered the environment with 202 and a body this client could not read");
}

TEST(RenderApiError, RefusalsCarryStatusRequestIdAndSortedFieldNames) {
    // The answer lists region before name and spells the header in mixed case. The sentence sorts
    // the fields, and the header is found whatever its case.
    Answered refused = answer(422, R"({"message":"bad","errors":{"region":["x"],"name":["y"]}})",
                              {{"x-request-ID", "req-1.a_b"}});
    CommandFailure failure = render_api_error(refused, "the environment");
    EXPECT_EQ(failure.message, "the API refused the environment with 422 in name, region");
    EXPECT_EQ(failure.exit_kind, ExitKind::Refused);
    EXPECT_EQ(failure.status, 422);
    EXPECT_EQ(failure.request_id, "req-1.a_b");
    ASSERT_EQ(failure.field_errors.size(), 2u);
    // The field is kept as a key with nothing under it, so the API's own text "y" is not carried
    // along.
    EXPECT_TRUE(failure.field_errors.at("name").empty());

    // The API's message is not shown; a 302 is a refusal like any other.
    EXPECT_EQ(render_api_error(answer(401, R"({"message":"expired"})"), "x").message,
              "the API refused x with 401");
    EXPECT_EQ(render_api_error(answer(302, ""), "x").message, "the API refused x with 302");
}

TEST(RenderApiError, RejectedFieldNames) {
    // Of the twelve keys, "a b" and "a/b" are dropped for their characters. Of the other ten, the
    // first eight in the order of the body are kept, j down to c, so b and a come too late. The
    // set then sorts what is left.
    EXPECT_EQ(collect_rejected_field_names(
                  R"({"errors":{"j":[],"a b":[],"i":[],"h":[],"a/b":[],"g":[],"f":[],"e":[],"d":[],"c":[],"b":[],"a":[]}})"),
              (std::set<std::string>{"c", "d", "e", "f", "g", "h", "i", "j"}));
    // Valid JSON, but longer than 8192 bytes: it yields no names even though `errors` stands at
    // the very front.
    std::string padded = R"({"errors":{"name":[]},"pad":")" + std::string(8192, 'x') + "\"}";
    EXPECT_TRUE(collect_rejected_field_names(padded).empty());
    EXPECT_TRUE(collect_rejected_field_names("<html>").empty());
    EXPECT_TRUE(collect_rejected_field_names(R"({"errors":["name"]})").empty());
    EXPECT_EQ(describe_rejected_fields(R"({"errors":{"b":[],"a":[]}})"), "in a, b");
    // Without names there is no phrase at all, not a bare "in", so a caller can leave the clause
    // out.
    EXPECT_EQ(describe_rejected_fields("{}"), std::nullopt);
}

TEST(RenderApiError, RequestIdHeader) {
    // 128 characters is the longest id accepted. A longer one is dropped whole and not shortened,
    // as is one with a slash in it or an empty one.
    EXPECT_EQ(read_request_id_header({{"X-Request-Id", std::string(128, 'a')}}), std::string(128, 'a'));
    EXPECT_EQ(read_request_id_header({{"X-Request-Id", std::string(129, 'a')}}), std::nullopt);
    EXPECT_EQ(read_request_id_header({{"X-Request-Id", "a/b"}}), std::nullopt);
    EXPECT_EQ(read_request_id_header({{"X-Request-Id", ""}}), std::nullopt);
    // Only the first value counts.
    EXPECT_EQ(read_request_id_header({{"x-request-id", "bad id"}, {"X-Request-Id", "good"}}), std::nullopt);
}

TEST(RenderApiError, MissingFieldNames) {
    // The name counts only if a second backtick closes it, and if it is not empty, holds no dash
    // and is not too long; 81 letters are too many.
    EXPECT_EQ(extract_missing_field_name("missing field `expiresAt` at line 1"), "expiresAt");
    EXPECT_EQ(extract_missing_field_name("missing field `` at"), std::nullopt);
    EXPECT_EQ(extract_missing_field_name("missing field `a-b`"), std::nullopt);
    EXPECT_EQ(extract_missing_field_name("missing field `open"), std::nullopt);
    EXPECT_EQ(extract_missing_field_name(std::string("missing field `") + std::string(81, 'a') + "`"),
              std::nullopt);
    EXPECT_EQ(find_missing_field_name(std::nullopt), std::nullopt);
}

TEST(RenderApiError, MessagesAndOAuthCodes) {
    EXPECT_EQ(read_error_message_field(R"({"message":"  two\n lines "})"), "two lines");
    // A blank message is trimmed to an empty string, while a message that is empty from the start
    // gives no value, so a caller has to be ready for both.
    EXPECT_EQ(read_error_message_field(R"({"message":"   "})"), "");
    EXPECT_EQ(read_error_message_field(R"({"message":""})"), std::nullopt);
    EXPECT_EQ(read_error_message_field(R"({"message":3})"), std::nullopt);
    std::string long_message = R"({"message":")" + std::string(250, 'm') + "\"}";
    // The limit of 200 covers the message alone and the ellipsis comes on top, so 250 letters end
    // up as 201 characters.
    EXPECT_EQ(read_error_message_field(long_message), std::string(200, 'm') + "\u2026");
    EXPECT_EQ(read_oauth_error_code(R"({"error":"invalid_grant"})"), "invalid_grant");
    // A code with capitals is rejected, not converted to lower case.
    EXPECT_EQ(read_oauth_error_code(R"({"error":"Invalid_Grant"})"), std::nullopt);
    EXPECT_EQ(read_oauth_error_code("nope"), std::nullopt);
}

TEST(RenderApiError, EnvironmentStoreRefusalShowsMessageAndFields) {
    // The raw string needs the delimiter J because the message ends in `)"`, which would close a
    // plain R"( string early.
    Answered refused = answer(422, R"J({"message":"(the message)","errors":{"region":[],"name":[]}})J",
                              {{"X-Request-Id", "r"}});
    CommandFailure failure = render_environment_store_api_error(refused, "the setup environment");
    // Unlike the ordinary refusal, this one shows the API's message, with the sorted field names
    // in parentheses after it.
    EXPECT_EQ(failure.message,
              "the API refused the setup environment with 422: (the message) (in name, region)");
    EXPECT_EQ(failure.exit_kind, ExitKind::Refused);
    // The answer has a 422, a request id and field errors, but none of them is copied into the
    // failure's own members; only the sentence tells of them.
    EXPECT_EQ(failure.status, 0);
    EXPECT_FALSE(failure.request_id);
    EXPECT_TRUE(failure.field_errors.empty());
    // With neither, it is the ordinary refusal.
    CommandFailure plain = render_environment_store_api_error(answer(409, "", {{"X-Request-Id", "r"}}), "x");
    EXPECT_EQ(plain.message, "the API refused x with 409");
    EXPECT_EQ(plain.request_id, "r");
    EXPECT_EQ(plain.status, 409);
}

// A failure's subject is typed: a plain run-time string (a name the user typed, formatted into
// a sentence) cannot be handed in as the program's own words.
// Held for the failure itself and for a call's error, whose typed error is of no account here.
template <class Subject>
concept TakenAsSubject = requires(const ApiCallFailure& failure, const ApiCallError<int>& error,
                                  const Subject& subject) {
    // Both calls have to compile, so the concept is false as soon as either of them rejects the
    // type.
    render_api_error(failure, subject);
    render_api_error(error, subject);
};
// The environment-store renderer is a separate function with its own parameter types, so the check
// above says nothing about it.
template <class Subject>
concept TakenAsStoreSubject = requires(const ApiCallFailure& failure, const Subject& subject) {
    render_environment_store_api_error(failure, subject);
};
// No reply or call error is involved here: the function takes just the subject and a reason.
template <class Subject>
concept TakenAsLocalSubject = requires(const Subject& subject) { render_refused_locally(subject, "a reason"); };

// char[11] is the kind of type a string literal has, its length being part of the type. Text built
// at run time arrives as a string, a view or a pointer, and those are rejected below.
static_assert(TakenAsSubject<FailureMessage> && TakenAsSubject<Text> && TakenAsSubject<char[11]>);
static_assert(!TakenAsSubject<std::string> && !TakenAsSubject<std::string_view> && !TakenAsSubject<const char*>);
static_assert(TakenAsStoreSubject<FailureMessage> && TakenAsStoreSubject<char[11]>);
static_assert(!TakenAsStoreSubject<std::string> && !TakenAsStoreSubject<std::string_view>);
static_assert(TakenAsLocalSubject<FailureMessage> && TakenAsLocalSubject<char[11]>);
static_assert(!TakenAsLocalSubject<std::string> && !TakenAsLocalSubject<std::string_view>);

TEST(RenderApiError, AValueInTheSubjectStaysAValueInEverySentence) {
    // The line break makes this value dangerous to print as the program's own words, since FORGED
    // would then begin a line of its own.
    const std::string typed = "x\r\nFORGED arg";
    const FailureMessage subject = failure_format("bucket {} of {}", typed, "acme");
    // One entry for each way a sentence is put together, because each places the subject behind a
    // different number of words.
    const CommandFailure failures[] = {
        render_api_error(NoAnswer{NoAnswerCause::SendFailed, {}}, subject),
        render_api_error(NoAnswer{NoAnswerCause::RefusedLocally, "a segment"}, subject),
        render_api_error(answer(404, "{}"), subject),
        render_api_error(answer(200, "{}"), subject),
        render_environment_store_api_error(answer(422, R"({"message":"No."})"), subject),
    };
    for (const CommandFailure& failure : failures) {
        const auto at = failure.message.find(typed);
        ASSERT_NE(at, std::string::npos) << failure.message;
        ASSERT_FALSE(failure.message_spans.empty()) << failure.message;
        // `typed` is the first value in the subject, so the first span must be its own. Offsets
        // count from the start of the finished sentence: in the first entry, 33 characters come
        // before the subject and "bucket " adds 7, which makes offset 40 and length 13.
        const MessageSpan& span = failure.message_spans.front();
        EXPECT_EQ(span.kind, MessageSpan::Kind::Value);
        EXPECT_EQ(span.offset, at);
        EXPECT_EQ(span.length, typed.size());
    }
}

}  // namespace
}  // namespace render_error_test
}  // namespace harbrix
