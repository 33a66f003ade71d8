/*
 * Turns a failed API call into the CommandFailure a command reports. Calls without an answer and
 * 2xx answers that could not be decoded become unusable failures, while other statuses become
 * refusals. The body readers below supply the details and return nothing when a body is malformed
 * or lacks the expected shape, so wording a failure never fails on bad input itself. Error bodies
 * are parsed afresh by each reader, which means no state is shared between them.
 */
#include "api/render_error.hpp"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>
#include <vector>

#include "core/strings.hpp"
#include "json/read_record.hpp"
#include "output/api_message.hpp"
#include "output/failure_text.hpp"

namespace harbrix {
namespace api_render_error {
namespace {

// Measured in bytes and inclusive: a body of 8192 bytes is still searched for field names, one of
// 8193 yields none.
constexpr std::size_t kErrorBodyLimit = 8192;
// Starting value of the counter handed to next_rejected_field_name, which bounds how many names
// reach a message.
constexpr std::size_t kMaxRejectedFields = 8;

// An error body that our reader refuses (not JSON, too deeply nested, text that is not UTF-8)
// reads as null, so it names no message and no fields and the refusal is worded without them.
nlohmann::ordered_json parse_body(std::string_view body_text) {
    auto body = json::parse_json_body<json::Json>(body_text);
    if (!body) return nullptr;
    return std::move(*body);
}

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

CommandFailure unusable(const FailureMessage& message) { return make_unusable_failure(message); }

// The set is ordered, so the text does not depend on the order in the body: name and email give
// "email, name".
std::string joined(const std::set<std::string>& names) {
    return fmt::format("{}", fmt::join(names, ", "));
}

// Words a refusal from the status and the rejected field names, leaving out the API's own message.
// For status 422 with errors under name and email, the text ends "with 422 in email, name".
CommandFailure refused_with_fields(const Answered& answer, const FailureMessage& subject) {
    std::set<std::string> names = collect_rejected_field_names(answer.body_text);
    FailureMessage message = "the API refused " + subject + failure_format(" with {}", answer.status);
    if (!names.empty()) message += " in " + FailureMessage::value(joined(names));
    CommandFailure failure = make_refused_failure(message);
    failure.status = answer.status;
    failure.request_id = read_request_id_header(answer.headers);
    // Indexing creates the entry with an empty value, so the failure records which fields were
    // rejected without repeating what the API said about them.
    for (const auto& name : names) failure.field_errors[name];
    return failure;
}

CommandFailure refused_locally(const FailureMessage& subject, std::string_view reason) {
    return unusable("refusing to request " + subject + ": " + FailureMessage::value(reason) + "; nothing was sent");
}

}  // namespace
}  // namespace api_render_error

CommandFailure render_api_error(const ApiCallFailure& failure, const Text& subject) {
    return render_api_error(failure, failure_message(subject));
}

// Splits first on whether an answer arrived, then on its status. A 2xx status can only be a
// failure here because the body did not decode, hence the unusable wording rather than a refusal.
CommandFailure render_api_error(const ApiCallFailure& failure, const FailureMessage& subject) {
    using namespace api_render_error;
    if (const auto* none = std::get_if<NoAnswer>(&failure)) {
        FailureMessage detail;
        switch (none->cause) {
            case NoAnswerCause::RefusedLocally:
                // Returns at once, because the shared wording after the switch would claim that
                // the API could not be reached although nothing was sent.
                return refused_locally(subject, none->detail);
            case NoAnswerCause::ReadFailed:
            case NoAnswerCause::ProxyRefused:
                detail = ": " + FailureMessage::value(none->detail);
                break;
            case NoAnswerCause::TimedOut:
                detail = ": the request timed out";
                break;
            // These causes add no detail, so the message ends after the subject. The switch has no
            // default, which lets a compiler warn when a new cause is left unhandled.
            case NoAnswerCause::SendFailed:
            case NoAnswerCause::BodyNotEncodable:
            case NoAnswerCause::BodyTooLarge:
                break;
        }
        return unusable("the API could not be reached for " + subject + detail);
    }
    const auto& answer = std::get<Answered>(failure);
    if (answer.status >= 200 && answer.status <= 299) {
        // The field name is optional: a decode error of another kind leaves the detail empty and
        // the sentence still reads complete.
        auto missing = find_missing_field_name(answer.decode_error);
        FailureMessage detail = missing ? failure_format(": the body carried no `{}` field", *missing) : FailureMessage();
        return unusable("the API answered " + subject +
                        failure_format(" with {} and a body this client could not read", answer.status) + detail);
    }
    return refused_with_fields(answer, subject);
}

CommandFailure render_refused_locally(const FailureMessage& subject, std::string_view reason) {
    using namespace api_render_error;
    return refused_locally(subject, reason);
}

// Unlike render_api_error, this quotes the API's message as well as the field names. With status
// 422, the message "Name taken" and an error under name, the text ends "with 422: Name taken (in
// name)". Missing answers and undecodable 2xx answers are delegated, and so is a refusal that
// offers neither message nor fields.
CommandFailure render_environment_store_api_error(const ApiCallFailure& failure,
                                                  const FailureMessage& subject) {
    using namespace api_render_error;
    const auto* answer = std::get_if<Answered>(&failure);
    if (answer == nullptr || (answer->status >= 200 && answer->status <= 299)) {
        return render_api_error(failure, subject);
    }
    auto message = read_error_message_field(answer->body_text);
    auto fields = describe_rejected_fields(answer->body_text);
    if (!message && !fields) return refused_with_fields(*answer, subject);
    FailureMessage text = failure_format("the API refused {} with {}", subject, answer->status);
    if (message) text += ": " + FailureMessage::value(*message);
    if (fields) text += " (" + FailureMessage::value(*fields) + ")";
    return make_refused_failure(text);
}

// Reads the keys of the body's errors object; their values are ignored. An oversized body, one
// that is not an object, or one without an errors object gives an empty set, which callers treat
// as no names known.
std::set<std::string> collect_rejected_field_names(std::string_view body_text) {
    using namespace api_render_error;
    std::set<std::string> names;
    if (body_text.size() > kErrorBodyLimit) return names;
    auto body = parse_body(body_text);
    if (!body.is_object()) return names;
    auto errors = body.find("errors");
    if (errors == body.end() || !errors->is_object()) return names;
    std::vector<std::string> keys;
    for (const auto& item : errors->items()) keys.push_back(item.key());
    // The span only views keys, so that vector must stay alive and unchanged until the loop ends.
    // The span and the counter are declared outside the loop because they carry its progress from
    // one call to the next.
    std::span<const std::string> rest(keys);
    std::size_t remaining = kMaxRejectedFields;
    while (auto name = next_rejected_field_name(rest, remaining)) names.insert(*name);
    return names;
}

// The first header with this name decides: if its value is empty, longer than 128 characters or
// holds a character outside letters, digits, '-', '.' and '_', the result is nothing and later
// headers are not tried.
std::optional<std::string> read_request_id_header(const http::Headers& headers) {
    using namespace api_render_error;
    for (const auto& [name, value] : headers) {
        if (!equals_ignoring_ascii_case(name, "x-request-id")) continue;
        if (value.empty() || value.size() > 128) return std::nullopt;
        for (char c : value) {
            if (!is_name_char(c) && c != '-' && c != '.' && c != '_') return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

std::optional<std::string> find_missing_field_name(const std::optional<std::string>& decode_error) {
    if (!decode_error) return std::nullopt;
    return extract_missing_field_name(*decode_error);
}

// Finds the name between backticks after the marker. In "missing field `capacity_gb`" the rest
// starts at the c, the closing backtick is at 11, and the result is capacity_gb. An unclosed,
// empty or over 80 characters long name gives nothing, as does one with characters other than
// ASCII letters, digits and underscore.
std::optional<std::string> extract_missing_field_name(std::string_view text) {
    using namespace api_render_error;
    constexpr std::string_view kMarker = "missing field `";
    auto at = text.find(kMarker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(at + kMarker.size());
    auto end = rest.find('`');
    if (end == std::string_view::npos || end == 0 || end > 80) return std::nullopt;
    std::string_view name = rest.substr(0, end);
    for (char c : name) {
        if (!is_name_char(c) && c != '_') return std::nullopt;
    }
    return std::string(name);
}

std::optional<std::string> read_error_message_field(std::string_view body_text) {
    using namespace api_render_error;
    auto body = parse_body(body_text);
    if (!body.is_object()) return std::nullopt;
    auto message = body.find("message");
    if (message == body.end() || !message->is_string()) return std::nullopt;
    // A reference into body, valid only while body lives; the type check above is what keeps
    // get_ref from throwing.
    const auto& text = message->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    return clean_api_message(text);
}

std::optional<std::string> describe_rejected_fields(std::string_view body_text) {
    using namespace api_render_error;
    auto names = collect_rejected_field_names(body_text);
    if (names.empty()) return std::nullopt;
    return "in " + joined(names);
}

// Returns the error code only when it matches a listed OAuth code exactly, case included. Any
// other string gives nothing, so callers never receive arbitrary server text from here.
std::optional<std::string> read_oauth_error_code(std::string_view body_text) {
    using namespace api_render_error;
    static constexpr std::array<std::string_view, 9> kCodes = {
        "invalid_request", "invalid_client", "invalid_grant", "unauthorized_client",
        "unsupported_grant_type", "invalid_scope", "access_denied", "server_error",
        "temporarily_unavailable"};
    auto body = parse_body(body_text);
    if (!body.is_object()) return std::nullopt;
    auto error = body.find("error");
    if (error == body.end() || !error->is_string()) return std::nullopt;
    const auto& code = error->get_ref<const std::string&>();
    for (std::string_view known : kCodes) {
        if (code == known) return code;
    }
    return std::nullopt;
}

}  // namespace harbrix
