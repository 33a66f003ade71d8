#pragma once
// The frame every declared API operation follows. An operation is one declaration:
//
//   using HostingAccessShow = Operation<"hostingAccess.show", Method::Get,
//       "/c/{company}/hosting/environments/{environmentUuid}/access", Ok<HostingAccessData, 200>,
//       Errors<On<401, HostingAccessShowResponse401>, On<403, HostingAccessShowResponse403>,
//              On<404, MessageData>>>;
//
// with optional extras after the errors, in any order: Query<"page", "perPage">,
// Body<CreateThingRequest> or OptionalBody<...>, Headers<"Idempotency-Key">. An answer without
// body is Ok<NoContent, 204>. A call fills the path in order, then the query values in the
// declared order (absent ones add nothing):
//
//   auto access = call<HostingAccessShow>(client, {company, environment});
//   if (!access) return render_api_error(access.error(), "the environment's access");
//
// Only the .cpp files that make calls include this header.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "api/client/frame_core.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::client {

// A string literal usable as a template argument.
template <std::size_t N>
struct Text {
    char value[N]{};
    constexpr Text(const char (&text)[N]) { std::copy_n(text, N, value); }  // NOLINT: implicit
    [[nodiscard]] constexpr std::string_view view() const { return {value, N - 1}; }
};

// The success record of an answer without body.
using NoContent = std::monostate;

template <class R, std::uint16_t... Statuses>
struct Ok {
    using Record = R;
    static constexpr std::array<std::uint16_t, sizeof...(Statuses)> statuses{Statuses...};
};

template <std::uint16_t S, class R>
struct On {
    static constexpr std::uint16_t status = S;
    using Record = R;
};

template <class... Cases>
struct Errors {
    using Typed = std::conditional_t<sizeof...(Cases) == 0, std::monostate,
                                     std::variant<typename Cases::Record...>>;
};

struct QueryOption {};
struct HeaderOption {};
struct BodyOption {};

template <Text... Names>
struct Query : QueryOption {
    static constexpr std::array<std::string_view, sizeof...(Names)> names{Names.view()...};
};

template <Text... Names>
struct Headers : HeaderOption {
    static constexpr std::array<std::string_view, sizeof...(Names)> names{Names.view()...};
};

template <class B>
struct Body : BodyOption {
    using Type = B;
};

template <class B>
struct OptionalBody : BodyOption {
    using Type = B;
};

// The request record of an operation that takes none.
struct NoRequestBody {
    using Type = NoRequestBody;
};

namespace frame_detail {

// The first option derived from Tag, else Default.
template <class Tag, class Default, class... Options>
struct find_option {
    using type = Default;
};
template <class Tag, class Default, class First, class... Rest>
struct find_option<Tag, Default, First, Rest...> {
    using type = std::conditional_t<std::is_base_of_v<Tag, First>, First,
                                    typename find_option<Tag, Default, Rest...>::type>;
};

constexpr std::size_t count_placeholders(std::string_view path) {
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '{'));
}

}  // namespace frame_detail

template <Text Id, Method M, Text Path, class Success, class Errs = Errors<>, class... Options>
struct Operation {
    static constexpr std::string_view id = Id.view();
    static constexpr Method method = M;
    static constexpr std::string_view path = Path.view();
    using Answer = typename Success::Record;
    using ErrorCases = Errs;
    using TypedError = typename Errs::Typed;
    using QueryNames = typename frame_detail::find_option<QueryOption, Query<>, Options...>::type;
    using HeaderNames =
        typename frame_detail::find_option<HeaderOption, Headers<>, Options...>::type;
    using BodyType =
        typename frame_detail::find_option<BodyOption, NoRequestBody, Options...>::type::Type;
    static constexpr bool takes_body = !std::is_same_v<BodyType, NoRequestBody>;
    static constexpr auto success_statuses = Success::statuses;
    using PathArgs = std::array<std::string_view, frame_detail::count_placeholders(Path.view())>;
    using Result = ApiResult<Answer, TypedError>;
};

namespace frame_detail {

// Reads the body as the record of the first listed case with the answer's status, if any.
template <class TypedError, std::size_t I, class Case, class... Rest>
void read_error_case_at(Answered& answer, std::optional<TypedError>& typed) {
    if (Case::status == answer.status) {
        auto record = json::parse_json_body<typename Case::Record>(answer.body_text);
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
void read_error_case(Answered& answer, std::optional<TypedError>& typed, Errors<Cases...>*) {
    if constexpr (sizeof...(Cases) > 0) {
        read_error_case_at<TypedError, 0, Cases...>(answer, typed);
    }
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
    CallPlan plan;
    plan.method = Op::method;
    plan.path_template = Op::path;
    plan.path_args = path;
    plan.query_names = Op::QueryNames::names;
    plan.query_values = std::span<const QueryValue>(query.begin(), query.size());
    plan.header_names = Op::HeaderNames::names;
    plan.header_values = std::span<const std::string_view>(headers.begin(), headers.size());
    plan.body = (Op::takes_body && body != nullptr) ? &encoded : nullptr;
    plan.takes_body = Op::takes_body;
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
