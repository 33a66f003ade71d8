#pragma once
// The multipart uploads (staged sources, site imports): one POST of a form, outside the declared
// operations, on a transport of its own with the caller's time limit and no redirects. The
// answer body is bounded like every other (DESIGN's 8 MiB), an error body read only in part.
// Failures name "POST" and the full URL; a refusal carries no request id.
//
//   auto staged = post_multipart_form(client, path, form, 900s, api::parse_hosting_application_import_data);

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "http/multipart.hpp"
#include "http/stream.hpp"

namespace harbrix {

struct MultipartAnswer {
    std::string url;
    std::uint16_t status = 0;
    std::string body;
};

// A 2xx answer with its body, or the failure. `path` is already encoded and begins with "/".
Result<MultipartAnswer> send_multipart_form(const ApiClient& client, std::string_view path,
                                            http::MultipartBody& form, const http::StreamLimits& limits);

// `limit` bounds the whole exchange and nothing else.
http::StreamLimits whole_exchange_limit(std::chrono::seconds limit);

// The failure of a 2xx body that is not the expected record; `reason` is the reader's.
CommandFailure unreadable_multipart_answer(const MultipartAnswer& answer, std::string_view reason);

template <class R>
Result<R> post_multipart_form(const ApiClient& client, std::string_view path, http::MultipartBody& form,
                              const http::StreamLimits& limits, Result<R> (*parse)(std::string_view)) {
    HARBRIX_TRY(MultipartAnswer answer, send_multipart_form(client, path, form, limits));
    auto record = parse(answer.body);
    if (!record) return unreadable_multipart_answer(answer, record.failure().message);
    return record;
}

template <class R>
Result<R> post_multipart_form(const ApiClient& client, std::string_view path, http::MultipartBody& form,
                              std::chrono::seconds limit, Result<R> (*parse)(std::string_view)) {
    return post_multipart_form(client, path, form, whole_exchange_limit(limit), parse);
}

}  // namespace harbrix
