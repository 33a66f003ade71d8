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
// How the answer is read is the caller's `Reading`. The default reads it as the declaration
// says: its success statuses and typed refusals, failing like any other operation. The raw
// uploads, which take any 2xx and name "POST" and their URL in failures, pass
// `RawUploadReading` (api/multipart_post.hpp).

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

// The declared reading: the operation's own statuses and refusals.
struct DeclaredReading {
    static constexpr SegmentBytes kept = SegmentBytes::Unreserved;
    static constexpr std::size_t error_keep = kFormErrorBodyKept;
    template <class Op>
    using Result = typename Op::Result;

    template <class Op>
    static Result<Op> read(FormExchange exchange) {
        if (auto* error = std::get_if<http::Error>(&exchange.outcome)) {
            return ApiCallError<typename Op::TypedError>{form_failure(*error), std::nullopt};
        }
        return frame_detail::read_response<typename Op::Answer, typename Op::TypedError>(
            std::move(std::get<http::Response>(exchange.outcome)), frame_detail::status_table<Op>(),
            Op::ErrorCases::record_names);
    }
};

// The one upload door.
template <class Op, class Reading = DeclaredReading>
typename Reading::template Result<Op> call_with_form(const ApiClient& client, const typename Op::PathArgs& path,
                                                     http::MultipartBody& form, const http::StreamLimits& limits) {
    static_assert(is_upload<Op>, "the operation is not declared with MultipartForm");
    return Reading::template read<Op>(
        send_form(client, Op::path, path, Reading::kept, form, limits, Reading::error_keep));
}

}  // namespace harbrix::client
