/*
 * Turns a call plan into one HTTP request, hands it to the client's transport and sorts what comes
 * back. send_call fills the path first, so a refused argument ends the call before a request is
 * built, and yields either a response of any status or a NoAnswer. For a response, the caller
 * tests the status with is_success and passes one that fails the test through answered and
 * status_failure, whose index selects the error record. No state is kept between calls.
 */
#include "api/client/frame_core.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "api/client/bearer.hpp"
#include "api/client/paths.hpp"
#include "core/utf8.hpp"

namespace harbrix::client {
namespace client_frame_core {
namespace {

NoAnswerCause cause_of(http::ErrorKind kind) {
    switch (kind) {
        case http::ErrorKind::Refused: return NoAnswerCause::RefusedLocally;
        case http::ErrorKind::SendFailed: return NoAnswerCause::SendFailed;
        case http::ErrorKind::ProxyRefused: return NoAnswerCause::ProxyRefused;
        case http::ErrorKind::ReadFailed: return NoAnswerCause::ReadFailed;
        case http::ErrorKind::BodyTooLarge: return NoAnswerCause::BodyTooLarge;
        case http::ErrorKind::TimedOut: return NoAnswerCause::TimedOut;
    }
    // Reached only when no case above matched; every path must still return a cause.
    return NoAnswerCause::SendFailed;
}

// "200", "200, 201": how the success statuses appear in the unexpected-success text.
std::string join_statuses(std::span<const std::uint16_t> statuses) {
    return fmt::format("{}", fmt::join(statuses, ", "));
}

}  // namespace
}  // namespace client_frame_core

std::string_view method_name(Method method) {
    switch (method) {
        case Method::Get: return "GET";
        case Method::Post: return "POST";
        case Method::Put: return "PUT";
        case Method::Patch: return "PATCH";
        case Method::Delete: return "DELETE";
    }
    return "GET";
}

std::variant<std::string, NoAnswer> fill_path(const ApiClient& client, std::string_view path_template,
                                              std::span<const std::string_view> args) {
    auto path = fill_api_path(path_template, args);
    if (auto* refused = std::get_if<PathRefusal>(&path)) {
        return NoAnswer{NoAnswerCause::RefusedLocally, std::move(refused->reason)};
    }
    return client.base_url + std::get<std::string>(path);
}

std::variant<http::Response, NoAnswer> send_call(const ApiClient& client, const CallPlan& plan) {
    using namespace client_frame_core;
    auto url = fill_path(client, plan.path_template, plan.path_args);
    if (auto* refused = std::get_if<NoAnswer>(&url)) return *refused;

    http::Request request;
    request.method = std::string(method_name(plan.method));
    request.url = std::move(std::get<std::string>(url));
    request.carries_credentials = plan.carries_credentials;
    // Names and values pair by position and the shorter list ends the loop: names "page" and
    // "sort" with the single value 2 send only page=2. An absent value drops its name too, while
    // an empty text is still sent.
    for (std::size_t i = 0; i < plan.query_names.size() && i < plan.query_values.size(); ++i) {
        if (const auto& text = plan.query_values[i].text()) {
            request.query.emplace_back(std::string(plan.query_names[i]), *text);
        }
    }
    if (plan.body != nullptr) {
        request.headers.emplace_back("content-type", "application/json");
        // The body is copied into the request, so the plan's string stays untouched.
        request.body = *plan.body;
    } else if (plan.takes_body || plan.method == Method::Post) {
        // A POST, or an operation whose body was left out, states a length of zero explicitly
        // instead of sending no length at all.
        request.headers.emplace_back("content-length", "0");
    }
    for (std::size_t i = 0; i < plan.header_names.size() && i < plan.header_values.size(); ++i) {
        request.headers.emplace_back(std::string(plan.header_names[i]),
                                     std::string(plan.header_values[i]));
    }
    // For an operation without a JSON answer the plan's `accept` is ignored and nullopt is passed
    // instead.
    add_client_headers(client, request.headers, plan.json_answer ? std::optional(plan.accept) : std::nullopt);

    auto outcome = client.transport.send(request, client.body_limit);
    if (auto* error = std::get_if<http::Error>(&outcome)) {
        // The status counts only once the answer has started. A body that outgrows the limit after
        // a 200 head reports 200; a time-out before any head reports 0.
        return NoAnswer{cause_of(error->kind), error->message, error->never_sent,
                        error->answer_started ? error->status : std::uint16_t{0}};
    }
    return std::move(std::get<http::Response>(outcome));
}

Answered answered(http::Response response, std::optional<std::string> decode_error) {
    Answered result;
    result.status = response.status;
    result.headers = std::move(response.headers);
    // The text must be decoded before the next line moves the raw bytes away. Both forms are kept,
    // since the lossy text cannot give back invalid bytes.
    result.body_text = utf8::decode_lossy(response.body);
    result.body = std::move(response.body);
    result.decode_error = std::move(decode_error);
    return result;
}

bool is_success(std::uint16_t status, const StatusTable& statuses) {
    return std::find(statuses.successes.begin(), statuses.successes.end(), status) != statuses.successes.end();
}

StatusFailure status_failure(Answered answer, const StatusTable& statuses) {
    using namespace client_frame_core;
    // Callers rule out the listed successes first; a listed 200 passed in here would be reported
    // as unexpected.
    const std::uint16_t status = answer.status;
    if (status >= 200 && status <= 299) {
        // With 200 and 201 listed, a 204 reads "unexpected successful status 204" and selects
        // `200, 201`. No error case is set, so the body is not read as an error record.
        answer.decode_error = fmt::format("unexpected successful status {}; generated return type selects `{}`",
                                          status, join_statuses(statuses.successes));
        return {std::move(answer), std::nullopt};
    }
    const auto listed = std::find(statuses.error_statuses.begin(), statuses.error_statuses.end(), status);
    if (listed == statuses.error_statuses.end()) return {std::move(answer), std::nullopt};
    // The position in the status list doubles as the case index of the typed error, so both must
    // keep the same order. With 401 and 422 listed, a 422 gives 1, while a 500 has already
    // returned without a case.
    return {std::move(answer), static_cast<std::size_t>(listed - statuses.error_statuses.begin())};
}

void mark_unreadable_success(Answered& answer, std::string_view reason) {
    // Replaces only the decode error; status, headers and body stay available to whoever reports
    // the failure.
    answer.decode_error = "failed to deserialize 2xx response body: " + std::string(reason);
}

}  // namespace harbrix::client
