#pragma once
// Operations whose answer is a file rather than a record (a CSV export): the success body's
// bytes exactly as they came, whatever media type the answer declares. Everything else about
// the call (path, query, headers, the body limit, the error statuses and their records) is the
// frame's own, so a failure reads like that of any other operation.
//
//   using ThingExport = Operation<"thing.export", Method::Get, "/things/{uuid}.csv",
//       Ok<client::AnswerBytes, 200>, Errors<Message<401>>, Accept<"text/csv; charset=UTF-8">>;
//   auto csv = client::call_for_bytes<ThingExport>(client, {uuid});

#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "api/client/answer_bytes.hpp"
#include "api/client/frame.hpp"

namespace harbrix::client {

template <class Op>
typename Op::Result call_for_bytes(const ApiClient& client, const typename Op::PathArgs& path,
                                   std::initializer_list<QueryValue> query = {}) {
    static_assert(std::is_same_v<typename Op::Answer, AnswerBytes>, "the operation answers with a record");
    static_assert(!Op::takes_body, "a file export is a read");
    using Failure = ApiCallError<typename Op::TypedError>;

    auto sent = send_call(client, frame_detail::plan_of<Op>(path, query));
    if (auto* none = std::get_if<NoAnswer>(&sent)) return Failure{std::move(*none), std::nullopt};
    auto& response = std::get<http::Response>(sent);
    if (is_success(response.status, frame_detail::status_table<Op>())) return AnswerBytes{std::move(response.body)};
    return frame_detail::typed_failure<typename Op::TypedError>(
        status_failure(answered(std::move(response)), frame_detail::status_table<Op>()),
        Op::ErrorCases::record_names);
}

}  // namespace harbrix::client
