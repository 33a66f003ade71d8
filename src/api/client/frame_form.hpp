#pragma once
// The one sender of uploads. Every multipart form goes out here: the path filled segment by
// segment (an empty, "." or ".." argument refused before anything is sent), the bearer and
// `accept` headers added once, the form streamed from memory or disk within the caller's limits,
// the answer read within the client's body limit and an error body only in part. The transport
// adds its own checks (https or this machine for a token, no line breaks in a header value).
//
//   auto user = client::call_with_form<ProfilePictureStore>(client, {}, form, limits);
//   if (!user) return render_api_error(user.error(), "the profile picture");
//
// A declared upload (MultipartForm, form_option.hpp) fails like any other operation; the raw
// uploads that name their URL in failures build on send_form (api/multipart_post.hpp).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "api/client/form_option.hpp"
#include "api/client/frame.hpp"
#include "api/client/frame_failure.hpp"
#include "api/client/paths.hpp"
#include "http/multipart.hpp"
#include "http/stream.hpp"

namespace harbrix::client {

// A refusal keeps at most this much of its body: enough to name the rejected fields, which are
// only looked for in a body of at most 8192 bytes.
inline constexpr std::size_t kFormErrorBodyKept = 8193;

struct FormExchange {
    // The request URL without any user information, as failures may name it; for a refused
    // path, the base URL and the unfilled template.
    std::string url;
    http::Outcome outcome;
};

// POSTs the form to the template filled with `path_args` (each kept as `kept` says).
FormExchange send_form(const ApiClient& client, std::string_view path_template,
                       std::span<const std::string_view> path_args, SegmentBytes kept, http::MultipartBody& form,
                       const http::StreamLimits& limits, std::size_t error_keep);

// `limit` bounds the whole exchange and nothing else.
http::StreamLimits whole_exchange_limit(std::chrono::milliseconds limit);

// The transport's failure as the frame's: a refusal whose body broke off is still a refusal.
ApiCallFailure form_failure(const http::Error& error);

template <class Op>
typename Op::Result call_with_form(const ApiClient& client, const typename Op::PathArgs& path,
                                   http::MultipartBody& form, const http::StreamLimits& limits) {
    static_assert(is_upload<Op>, "the operation is not declared with MultipartForm");
    using Answer = typename Op::Answer;
    using Failure = ApiCallError<typename Op::TypedError>;

    auto exchange = send_form(client, Op::path, path, SegmentBytes::Unreserved, form, limits, kFormErrorBodyKept);
    if (auto* error = std::get_if<http::Error>(&exchange.outcome)) return Failure{form_failure(*error), std::nullopt};
    Answered answer = answered(std::move(std::get<http::Response>(exchange.outcome)));
    const std::uint16_t status = answer.status;
    if (std::find(Op::success_statuses.begin(), Op::success_statuses.end(), status) != Op::success_statuses.end()) {
        auto record = json::parse_json_body<Answer>(answer.body_text);
        if (record) return std::move(*record);
        answer.decode_error = "failed to deserialize 2xx response body: " + record.failure().message;
        return Failure{std::move(answer), std::nullopt};
    }
    return failure_of_status<Op>(std::move(answer));
}

}  // namespace harbrix::client
