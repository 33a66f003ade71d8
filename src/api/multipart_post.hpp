#pragma once
// The raw multipart uploads (staged sources, site imports, archive detection, the mailbox sync
// commit): one POST of a declared upload's form through the frame's upload sender, with the
// caller's time limit and no redirects, whose failures name "POST" and the full URL and carry no
// request id. Any 2xx answer is read as the operation's record; the body is bounded like every
// other (DESIGN's 8 MiB), an error body read only in part.
//
//   auto staged = post_multipart_form<HostingWordpressImportStore>(client, {company, environment, workload},
//                                                                  form, 900s);

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "api/client/frame_form.hpp"
#include "core/result.hpp"
#include "http/multipart.hpp"
#include "http/stream.hpp"
#include "json/read_record.hpp"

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

template <class Op>
Result<typename Op::Answer> post_multipart_form(const ApiClient& client, const typename Op::PathArgs& path_args,
                                                http::MultipartBody& form, const http::StreamLimits& limits) {
    static_assert(client::is_upload<Op>, "the operation is not declared with MultipartForm");
    HARBRIX_TRY(MultipartAnswer answer, send_multipart_form(client, Op::path, path_args, form, limits));
    auto record = json::parse_json_body<typename Op::Answer>(answer.body);
    if (!record) return unreadable_multipart_answer(answer, record.failure().message);
    return record;
}

template <class Op>
Result<typename Op::Answer> post_multipart_form(const ApiClient& client, const typename Op::PathArgs& path_args,
                                                http::MultipartBody& form, std::chrono::seconds limit) {
    return post_multipart_form<Op>(client, path_args, form, client::whole_exchange_limit(limit));
}

}  // namespace harbrix
