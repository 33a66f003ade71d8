#pragma once
// The frame every declared API operation follows. An operation is one declaration, in the
// operation header of its area (api/operations/<area>.hpp):
//
//   using HostingAccessShow = Operation<"hostingAccess.show", Method::Get,
//       "/c/{company}/hosting/environments/{environmentUuid}/access", Ok<HostingAccessData, 200>,
//       Errors<Message<401>, Message<403>, Validation<422>, On<409, HostingRefusalData>>>;
//
// `Message<S>` and `Validation<S>` are the shared error shapes, read under names after the
// operation ("HostingAccessShowResponse401", its field map "HostingAccessShowResponse422Errors");
// `On<S, Record>` is a body of any other shape. Optional extras follow the errors, in any order:
// Query<"page", "perPage">, Body<CreateThingRequest> or OptionalBody<...>,
// Headers<"Idempotency-Key">, Accept<"application/schema+json"> for an answer in a JSON media
// type of its own, CarriesCredentials for a body holding a password, token, code or key. An
// answer without body is Ok<NoContent, 204>. A call fills the path in order, then the query
// values in the declared order (absent ones add nothing):
//
//   auto access = call<HostingAccessShow>(client, {company, environment});
//   if (!access) return render_api_error(access.error(), "the environment's access");
//
// The error case of a status reads as `HostingAccessShow::ErrorRecord<409>`, under the name
// `HostingAccessShow::error_name<409>`. Only the .cpp files that make calls include this
// header; the declarations need only frame_operation.hpp.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "api/client/frame_core.hpp"
#include "api/client/frame_operation.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::client {

namespace frame_detail {

// Reads the body as the record of the first listed case with the answer's status, if any.
template <class TypedError, std::size_t I, class Case, class... Rest>
void read_error_case_at(Answered& answer, std::optional<TypedError>& typed) {
    if (Case::status == answer.status) {
        auto record = json::parse_named_json_body<typename Case::Record>(answer.body_text, Case::record_name);
        if (record) {
            typed.emplace(std::in_place_index<I>, std::move(*record));
        } else {
            answer.decode_error = record.failure().message;
        }
        return;
    }
    if constexpr (sizeof...(Rest) > 0) {
        read_error_case_at<TypedError, I + 1, Rest...>(answer, typed);
    }
}

template <class TypedError, class... Cases>
void read_error_case(Answered& answer, std::optional<TypedError>& typed, ErrorCases<Cases...>*) {
    if constexpr (sizeof...(Cases) > 0) {
        read_error_case_at<TypedError, 0, Cases...>(answer, typed);
    }
}

// What every sender of an operation fills the same way: its method and path, the path and query
// values in the declared order, the header names and the answer's media type.
template <class Op>
CallPlan plan_of(const typename Op::PathArgs& path, std::initializer_list<QueryValue> query) {
    CallPlan plan;
    plan.method = Op::method;
    plan.path_template = Op::path;
    plan.path_args = path;
    plan.query_names = Op::QueryNames::names;
    plan.query_values = std::span<const QueryValue>(query.begin(), query.size());
    plan.header_names = Op::HeaderNames::names;
    plan.accept = Op::accept;
    return plan;
}

}  // namespace frame_detail

template <class Op>
typename Op::Result call(const ApiClient& client, const typename Op::PathArgs& path,
                         std::initializer_list<QueryValue> query = {},
                         const typename Op::BodyType* body = nullptr,
                         std::initializer_list<std::string_view> headers = {}) {
    using Answer = typename Op::Answer;
    using TypedError = typename Op::TypedError;
    using Failure = ApiCallError<TypedError>;

    std::string encoded;
    if constexpr (Op::takes_body) {
        if (body != nullptr) encoded = json::write_request_json(*body);
    }
    CallPlan plan = frame_detail::plan_of<Op>(path, query);
    plan.header_values = std::span<const std::string_view>(headers.begin(), headers.size());
    plan.body = (Op::takes_body && body != nullptr) ? &encoded : nullptr;
    plan.takes_body = Op::takes_body;
    plan.carries_credentials = Op::carries_credentials;
    plan.json_answer = !std::is_same_v<Answer, NoContent>;

    auto sent = send_call(client, plan);
    if (auto* none = std::get_if<NoAnswer>(&sent)) return Failure{std::move(*none), std::nullopt};
    auto& response = std::get<http::Response>(sent);
    const std::uint16_t status = response.status;

    if (std::find(Op::success_statuses.begin(), Op::success_statuses.end(), status) !=
        Op::success_statuses.end()) {
        if constexpr (std::is_same_v<Answer, NoContent>) {
            return NoContent{};
        } else {
            Answered answer = answered(std::move(response));
            auto record = json::parse_json_body<Answer>(answer.body_text);
            if (record) return std::move(*record);
            answer.decode_error =
                "failed to deserialize 2xx response body: " + record.failure().message;
            return Failure{std::move(answer), std::nullopt};
        }
    }
    Answered answer = answered(std::move(response));
    if (status >= 200 && status <= 299) {
        answer.decode_error =
            fmt::format("unexpected successful status {}; generated return type selects `{}`",
                        status, join_statuses(Op::success_statuses));
        return Failure{std::move(answer), std::nullopt};
    }
    std::optional<TypedError> typed;
    if constexpr (!std::is_same_v<TypedError, std::monostate>) {
        frame_detail::read_error_case<TypedError>(answer, typed,
                                                  static_cast<typename Op::ErrorCases*>(nullptr));
    }
    return Failure{std::move(answer), std::move(typed)};
}

}  // namespace harbrix::client
