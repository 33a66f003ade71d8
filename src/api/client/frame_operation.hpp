#pragma once
// The declaration half of the operation frame: what an operation is, without the templates that
// send it. The operation headers under api/operations/ include only this, so a header that names
// an operation's result stays light; the .cpp files that make calls include api/client/frame.hpp.
//
// An error body that only carries a message or field errors is written by its shape alone:
// `Message<401>` reads a `{"message"}` body and `Validation<422>` one with its field map. The
// frame reads it under the operation's name, as the API names it, so a reading failure quotes
// "struct HostingEnvironmentIndexResponse401" and the field map of a 422 body
// "...Response422Errors". `On<409, SomeRecord>` lists a body of any other shape.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "api/client/call_error.hpp"
#include "api/client/frame_core.hpp"
#include "json/record.hpp"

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

namespace frame_detail {

constexpr bool is_id_separator(char c) { return c == '.' || c == '-' || c == '_'; }

constexpr std::size_t pascal_case_length(std::string_view id) {
    return static_cast<std::size_t>(std::count_if(id.begin(), id.end(),
                                                  [](char c) { return !is_id_separator(c); }));
}

}  // namespace frame_detail

// The API's record name of an operation's error body: the operation id with each part, split at
// '.', '-' and '_', starting upper-case ("hosting.resource-report.clusters" ->
// "HostingResourceReportClusters"), then "Response" and the status.
template <Text Id, std::uint16_t Status>
constexpr auto error_record_name() {
    static_assert(Status >= 100 && Status <= 599, "an HTTP status has three digits");
    constexpr std::string_view id = Id.view();
    constexpr std::string_view response = "Response";
    json::FixedName<frame_detail::pascal_case_length(id) + response.size() + 3 + 1> name;
    std::size_t at = 0;
    bool part_start = true;
    for (char c : id) {
        if (frame_detail::is_id_separator(c)) {
            part_start = true;
            continue;
        }
        name.text[at++] = (part_start && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        part_start = false;
    }
    for (char c : response) name.text[at++] = c;
    name.text[at++] = static_cast<char>('0' + Status / 100);
    name.text[at++] = static_cast<char>('0' + Status / 10 % 10);
    name.text[at++] = static_cast<char>('0' + Status % 10);
    return name;
}

// The names spelled by error_record_name, one constant each.
template <Text Id, std::uint16_t Status>
inline constexpr auto error_record_name_v = error_record_name<Id, Status>();

// An error status whose body reads as R, a record of its own shape and name.
template <std::uint16_t S, class R>
struct On {
    static constexpr std::uint16_t status = S;
    using Record = R;
    template <Text Id>
    static constexpr std::string_view record_name = json::record_name<R>();
};

// An error status whose body is a message: json::MessageBody, read under the operation's name.
template <std::uint16_t S>
struct Message {
    static constexpr std::uint16_t status = S;
    using Record = json::MessageBody;
    template <Text Id>
    static constexpr std::string_view record_name = error_record_name_v<Id, S>.view();
};

// An error status whose body is a message with its field map: json::ValidationBody, read under
// the operation's name.
template <std::uint16_t S>
struct Validation {
    static constexpr std::uint16_t status = S;
    using Record = json::ValidationBody;
    template <Text Id>
    static constexpr std::string_view record_name = error_record_name_v<Id, S>.view();
};

// A listed error status of operation Id, with its record and the name it reads under.
template <Text Id, class Case>
struct ErrorCase {
    static constexpr std::uint16_t status = Case::status;
    using Record = typename Case::Record;
    static constexpr std::string_view record_name = Case::template record_name<Id>;
};

// The typed error depends on the records alone, so operations with the same error statuses
// share it (and their ApiCallError and ApiResult); a record may stand in it more than once, its
// cases told apart by index.
template <class... Cases>
struct ErrorCases {
    using Typed = std::conditional_t<sizeof...(Cases) == 0, std::monostate,
                                     std::variant<typename Cases::Record...>>;
    static constexpr std::array<std::uint16_t, sizeof...(Cases)> statuses{Cases::status...};
    static constexpr std::array<std::string_view, sizeof...(Cases)> record_names{Cases::record_name...};
};

template <class... Cases>
struct Errors {
    template <Text Id>
    using For = ErrorCases<ErrorCase<Id, Cases>...>;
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

// The media type an operation asks its answer in, when it is not JSON's own.
struct AcceptOption {};
template <Text MediaType>
struct Accept : AcceptOption {
    static constexpr std::string_view media_type = MediaType.view();
};
using JsonAccept = Accept<"application/json">;

template <class B>
struct Body : BodyOption {
    using Type = B;
};

template <class B>
struct OptionalBody : BodyOption {
    using Type = B;
};

// Marks an operation whose request body carries a password, a token, a code or a key. Such a
// body goes where a bearer token may go and nowhere else, whichever client sends it: the
// sign-up and reset clients hold no token whose header the transport would notice.
struct CarriesCredentials {};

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

// The record of the first listed case with status S.
template <std::uint16_t S, class... Cases>
struct error_record_at;
template <std::uint16_t S, class First, class... Rest>
struct error_record_at<S, First, Rest...> {
    using type = std::conditional_t<First::status == S, typename First::Record,
                                    typename error_record_at<S, Rest...>::type>;
};
template <std::uint16_t S>
struct error_record_at<S> {
    using type = void;
};

template <std::uint16_t S, std::size_t N>
constexpr std::string_view error_name_of(const std::array<std::uint16_t, N>& statuses,
                                         const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (statuses[i] == S) return names[i];
    }
    return {};
}

template <std::uint16_t S, class Cases>
struct error_record_of;
template <std::uint16_t S, class... Cases>
struct error_record_of<S, ErrorCases<Cases...>> {
    using type = typename error_record_at<S, Cases...>::type;
};

}  // namespace frame_detail

template <Text Id, Method M, Text Path, class Success, class Errs = Errors<>, class... Options>
struct Operation {
    static constexpr std::string_view id = Id.view();
    static constexpr Method method = M;
    static constexpr std::string_view path = Path.view();
    using Answer = typename Success::Record;
    using ErrorCases = typename Errs::template For<Id>;
    using TypedError = typename ErrorCases::Typed;
    // The record the body of error status S reads as (void when S is not listed).
    template <std::uint16_t S>
    using ErrorRecord = typename frame_detail::error_record_of<S, ErrorCases>::type;
    // The name the body of error status S reads under, which its reading failures quote.
    template <std::uint16_t S>
    static constexpr std::string_view error_name = frame_detail::error_name_of<S>(ErrorCases::statuses,
                                                                                  ErrorCases::record_names);
    using QueryNames = typename frame_detail::find_option<QueryOption, Query<>, Options...>::type;
    using HeaderNames =
        typename frame_detail::find_option<HeaderOption, Headers<>, Options...>::type;
    using BodyType =
        typename frame_detail::find_option<BodyOption, NoRequestBody, Options...>::type::Type;
    static constexpr bool takes_body = !std::is_same_v<BodyType, NoRequestBody>;
    static constexpr bool carries_credentials = (std::is_same_v<Options, CarriesCredentials> || ...);
    static constexpr std::string_view accept =
        frame_detail::find_option<AcceptOption, JsonAccept, Options...>::type::media_type;
    static constexpr auto success_statuses = Success::statuses;
    using PathArgs = std::array<std::string_view, frame_detail::count_placeholders(Path.view())>;
    using Result = ApiResult<Answer, TypedError>;
};

// The operations of one area of the API, listed once at the end of its header so that a test
// can hold each declaration against the operation table.
template <class... Ops>
struct OperationList {
    static constexpr std::size_t size = sizeof...(Ops);
    template <class Visit>
    static void each(Visit&& visit) {
        (visit.template operator()<Ops>(), ...);
    }
};

}  // namespace harbrix::client
