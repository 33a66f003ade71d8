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

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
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

// Reads the body as the record of case I and sets that case, or says why it did not read.
template <class TypedError, std::size_t I>
void read_error_record(Answered& answer, std::optional<TypedError>& typed, std::string_view name) {
    auto record = json::parse_named_json_body<std::variant_alternative_t<I, TypedError>>(answer.body_text, name);
    if (record) {
        typed.emplace(std::in_place_index<I>, std::move(*record));
    } else {
        answer.decode_error = record.failure().message;
    }
}

template <class TypedError, std::size_t... I>
void read_error_case(std::size_t index, Answered& answer, std::optional<TypedError>& typed, std::string_view name,
                     std::index_sequence<I...>) {
    using Reader = void (*)(Answered&, std::optional<TypedError>&, std::string_view);
    static constexpr Reader readers[] = {&read_error_record<TypedError, I>...};
    readers[index](answer, typed, name);
}

// The failure with its typed case read when its status is listed. It and the readers below are
// made once per typed error and answer record, whichever operations share them; the operation
// itself only gives its statuses and names.
template <class TypedError>
ApiCallError<TypedError> typed_failure(StatusFailure failure, std::span<const std::string_view> names) {
    std::optional<TypedError> typed;
    if constexpr (!std::is_same_v<TypedError, std::monostate>) {
        if (failure.error_case) {
            read_error_case(*failure.error_case, failure.answer, typed, names[*failure.error_case],
                            std::make_index_sequence<std::variant_size_v<TypedError>>{});
        }
    }
    return {std::move(failure.answer), std::move(typed)};
}

// Reads an answer as the success record or as the failure of its status.
template <class Answer, class TypedError>
ApiResult<Answer, TypedError> read_response(http::Response response, const StatusTable& statuses,
                                            std::span<const std::string_view> names) {
    if (is_success(response.status, statuses)) {
        if constexpr (std::is_same_v<Answer, NoContent>) {
            return NoContent{};
        } else {
            Answered answer = answered(std::move(response));
            auto record = json::parse_json_body<Answer>(answer.body_text);
            if (record) return std::move(*record);
            mark_unreadable_success(answer, record.failure().message);
            return ApiCallError<TypedError>{std::move(answer), std::nullopt};
        }
    }
    return typed_failure<TypedError>(status_failure(answered(std::move(response)), statuses), names);
}

template <class Answer, class TypedError>
ApiResult<Answer, TypedError> read_sent(std::variant<http::Response, NoAnswer> sent, const StatusTable& statuses,
                                        std::span<const std::string_view> names) {
    if (auto* none = std::get_if<NoAnswer>(&sent)) return ApiCallError<TypedError>{std::move(*none), std::nullopt};
    return read_response<Answer, TypedError>(std::move(std::get<http::Response>(sent)), statuses, names);
}

template <class Op>
constexpr StatusTable status_table() {
    return {Op::success_statuses, Op::ErrorCases::statuses};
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
    std::string encoded;
    if constexpr (Op::takes_body) {
        if (body != nullptr) encoded = json::write_request_json(*body);
    }
    CallPlan plan = frame_detail::plan_of<Op>(path, query);
    plan.header_values = std::span<const std::string_view>(headers.begin(), headers.size());
    plan.body = (Op::takes_body && body != nullptr) ? &encoded : nullptr;
    plan.takes_body = Op::takes_body;
    plan.carries_credentials = Op::carries_credentials;
    plan.json_answer = !std::is_same_v<typename Op::Answer, NoContent>;
    return frame_detail::read_sent<typename Op::Answer, typename Op::TypedError>(
        send_call(client, plan), frame_detail::status_table<Op>(), Op::ErrorCases::record_names);
}

}  // namespace harbrix::client
