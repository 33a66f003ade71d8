/*
 * Submits an email described by a JSON file. The idempotency key and the file are checked first,
 * then the write is handed on with a callback. The sending token and the API address are read
 * inside that callback, so a missing token shows up only when the request is about to go out. Once
 * sent, a submission ends as a receipt, a refusal with its HTTP status, or advice to retry with
 * the same key.
 */
#include "commands/email/submit.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/email_inputs.hpp"
#include "core/utf8.hpp"
#include "http/whatwg_url.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "platform/files.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace email_submit {
namespace {

// 1024 * 1024 bytes, the 1 MiB that the failure text of read_submission states; the two must
// change together.
constexpr std::uint64_t kSubmissionFileLimit = 1048576;
// Also written out in the failure text of run_email_submit.
constexpr std::size_t kIdempotencyKeyLimit = 128;
constexpr std::size_t kAttachmentLimit = 4;
constexpr std::string_view kSendingTokenVariable = "HARBRIX_EMAIL_SENDING_TOKEN";

CommandFailure no_usable_receipt() {
    return make_unusable_failure(
        "No usable submission receipt was received. Retry with the same idempotency key.");
}

bool is_usable_key(std::string_view key) {
    return !key.empty() && key.size() <= kIdempotencyKeyLimit &&
           std::all_of(key.begin(), key.end(), [](char c) {
               // The cast keeps bytes above 127 from turning negative where char is signed. The
               // range 33 to 126 leaves out the blank (32), control characters and the bytes of
               // non-ASCII text.
               auto byte = static_cast<unsigned char>(c);
               return byte >= 33 && byte <= 126;
           });
}

// Equal values in every place; an object's members may come in any order.
bool same_json(const Json& a, const Json& b) {
    // With the types equal, the rest can look at a alone to choose the branch. A number 1 and the
    // text "1" already differ here.
    if (a.type() != b.type())
        return false;
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!same_json(a[i], b[i]))
                return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // Equal sizes plus each member of a found in b leave no room for an extra one in b, so one
        // direction is enough.
        for (const auto& [name, value] : a.items()) {
            auto other = b.find(name);
            if (other == b.end() || !same_json(value, *other))
                return false;
        }
        return true;
    }
    return a == b;
}

// The document as the request record reads and writes it back. A member the record does not
// know, a null it would drop, or any other shape it would not send as written is refused, so
// what the relay receives is exactly what the user wrote.
Result<api::SubmitManagedEmailRequest> read_submission(const std::string& path) {
    auto file = platform::read_regular_file(path, kSubmissionFileLimit, platform::Links::Follow);
    // Starts as a failure, so a file that was not read, is not valid UTF-8 or does not parse ends
    // in the one message below. The blank text is never returned.
    Result<Json> document = make_unusable_failure("");
    if (file.status == platform::FileReadStatus::Read && utf8::is_valid(file.bytes)) {
        document = json::parse_json_body<Json>(file.bytes);
    }
    if (file.status != platform::FileReadStatus::Read || !document) {
        return make_unusable_failure(
            "Provide a readable email submission JSON file of at most 1 MiB.");
    }
    // Four attachments pass and five do not; a missing list is fine, but at least one recipient is
    // needed.
    auto request = api::convert_value_to_submit_managed_email_request(*document);
    if (!request || request->recipients.empty() ||
        (request->attachments && request->attachments->size() > kAttachmentLimit)) {
        return email::submission_format_failure();
    }
    // The request is written out and parsed again for the comparison. A document with six members
    // of which the record writes five already fails on the size.
    auto written =
        json::parse_json_body<Json>(json::write_request_json(*request));
    if (!written || !same_json(*written, *document))
        return email::submission_format_failure();
    return std::move(*request);
}

Result<std::string> read_sending_token(platform::Context& context) {
    auto value = context.env.get(kSendingTokenVariable);
    if (value && utf8::is_valid(*value)) {
        // token is only a view, so the text is copied out before value goes away. A variable of
        // blanks counts as unset.
        std::string_view token = utf8::trim_white_space(*value);
        if (!token.empty())
            return std::string(token);
    }
    return make_unusable_failure(
        failure_format("Set {} to a send-only credential.", kSendingTokenVariable));
}

// https anywhere; plain http only to this machine, by one of its three usual names.
Result<std::string> read_submission_base_url(const GlobalOptions& globals) {
    if (!globals.api_url)
        return email::secure_api_url_failure();
    auto url = http::parse_whatwg_url(*globals.api_url);
    if (!url || !url->username.empty() || !url->password.empty() || url->query || url->fragment) {
        return email::secure_api_url_failure();
    }
    // An absent host becomes an empty text, which matches none of the three names.
    const std::string host = url->host.value_or("");
    const bool loopback = host == "localhost" || host == "127.0.0.1" || host == "[::1]";
    if (url->scheme != "https" && !(url->scheme == "http" && loopback)) {
        return email::secure_api_url_failure();
    }
    // Serialising a bare host gives it the path "/", which is trimmed again.
    return trim_trailing_slashes(http::serialize_whatwg_url(*url));
}

bool is_usable_receipt(const api::EmailSendingMessageReceiptData& receipt) {
    auto is_uuid = [](const std::string& text) { return json::Uuid::parse(text).has_value(); };
    // all_of is true for an empty list, so the empty case needs its own test.
    return is_uuid(receipt.messageId) && !receipt.recipientIds.empty() &&
           std::all_of(receipt.recipientIds.begin(), receipt.recipientIds.end(), is_uuid) &&
           json::DateTime::parse(receipt.acceptedAt).has_value();
}

Result<api::EmailSendingMessageReceiptData> send_submission(
    platform::Context& context, const GlobalOptions& globals,
    const cli::email::EmailSubmitArgs& args, const api::SubmitManagedEmailRequest& request) {
    // Token and address are settled before a client is built, so an unusable one means no request.
    HARBRIX_TRY(std::string token, read_sending_token(context));
    HARBRIX_TRY(std::string base_url, read_submission_base_url(globals));
    HARBRIX_TRY(http::Client transport, build_http_client());
    ApiClient client = default_api_client(std::move(transport));
    client.base_url = std::move(base_url);
    client.token = std::move(token);
    auto receipt = client::call<operations::EmailSubmissionsStore>(client, {}, {}, &request,
                                                                   {args.idempotency_key});
    if (receipt) {
        if (!is_usable_receipt(*receipt))
            return no_usable_receipt();
        return std::move(*receipt);
    }
    const Answered* answered = receipt.error().answered();
    // No answer, or one below 400 that gave no receipt, leaves open whether the email was
    // accepted, hence the advice to retry with the same key. A 422 instead becomes "refused (HTTP
    // 422)".
    if (answered == nullptr || answered->status < 400)
        return no_usable_receipt();
    CommandFailure refused =
        make_refused_failure(failure_format("Email submission refused (HTTP {}).", answered->status));
    refused.status = answered->status;
    return refused;
}

}  // namespace
}  // namespace email_submit

Status run_email_submit(platform::Context& context, const GlobalOptions& globals,
                        const cli::email::EmailSubmitArgs& args) {
    using namespace email_submit;
    if (!is_usable_key(args.idempotency_key)) {
        return make_unusable_failure(
            "Provide an idempotency key with 1\u2013128 printable non-space ASCII characters.");
    }
    HARBRIX_TRY(api::SubmitManagedEmailRequest request, read_submission(args.file));
    return run_gated_write(
        context, globals,
        text::format("Submit email for {} recipient(s).", request.recipients.size()),
        [&] { return send_submission(context, globals, args, request); },
        [&](const WriteOutcome<api::EmailSendingMessageReceiptData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::EmailSendingMessageReceiptData& receipt) { return json::to_json_value(receipt); },
                [](const api::EmailSendingMessageReceiptData& receipt) {
                    // The number counts the recipient ids in the receipt, while the description
                    // above counts the recipients in the file.
                    return text::format("  Accepted as {} for {} recipient(s).", receipt.messageId,
                                       receipt.recipientIds.size());
                });
        });
}

}  // namespace harbrix
