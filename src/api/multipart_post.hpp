#pragma once
// The raw multipart uploads (staged sources, site imports, archive detection, the mailbox sync
// commit): one POST of a form through the frame's upload sender, with the caller's time limit
// and no redirects, whose failures name "POST" and the full URL and carry no request id. The
// answer body is bounded like every other (DESIGN's 8 MiB), an error body read only in part.
//
//   auto staged = post_multipart_form(client, "/c/{company}/things/{thingUuid}/import", {company, thing},
//                                     form, 900s, api::parse_hosting_application_import_data);

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "api/client/frame_form.hpp"
#include "core/result.hpp"
#include "http/multipart.hpp"
#include "http/stream.hpp"

namespace harbrix {

struct MultipartAnswer {
    std::string url;
    std::uint16_t status = 0;
    std::string body;
};

// A 2xx answer with its body, or the failure. The template's placeholders are filled with
// `path_args`, ":" and "@" kept.
Result<MultipartAnswer> send_multipart_form(const ApiClient& client, std::string_view path_template,
                                            std::span<const std::string_view> path_args, http::MultipartBody& form,
                                            const http::StreamLimits& limits);

// The failure of a 2xx body that is not the expected record; `reason` is the reader's.
CommandFailure unreadable_multipart_answer(const MultipartAnswer& answer, std::string_view reason);

template <class R>
Result<R> post_multipart_form(const ApiClient& client, std::string_view path_template,
                              std::initializer_list<std::string_view> path_args, http::MultipartBody& form,
                              const http::StreamLimits& limits, Result<R> (*parse)(std::string_view)) {
    HARBRIX_TRY(MultipartAnswer answer,
                send_multipart_form(client, path_template, std::span(path_args.begin(), path_args.size()), form,
                                    limits));
    auto record = parse(answer.body);
    if (!record) return unreadable_multipart_answer(answer, record.failure().message);
    return record;
}

template <class R>
Result<R> post_multipart_form(const ApiClient& client, std::string_view path_template,
                              std::initializer_list<std::string_view> path_args, http::MultipartBody& form,
                              std::chrono::seconds limit, Result<R> (*parse)(std::string_view)) {
    return post_multipart_form(client, path_template, path_args, form, client::whole_exchange_limit(limit), parse);
}

}  // namespace harbrix
