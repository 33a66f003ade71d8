#pragma once
// The program's one error value. Every operation that can fail hands back a CommandFailure;
// only the process entry prints it and turns it into the exit status.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace harbrix {

// The class of a failure; the value is the process exit status. Success (0) is not a kind.
enum class ExitKind : std::uint8_t {
    Refused = 1,   // the API answered outside 2xx, or a check of the program said no
    Unusable = 2,  // bad usage, no credential, unreachable API, unreadable answer, local failure
};

// A stretch of a failure's message that came from outside: a value (a name, a reason the API
// gave) that a terminal shows inside its row, or a block (a log) whose line breaks are its
// content. The rest of the message is the program's own words.
struct MessageSpan {
    enum class Kind : std::uint8_t { Value, Block };
    std::size_t offset = 0;
    std::size_t length = 0;
    Kind kind = Kind::Value;
};

// A failure's message as typed pieces: its bytes as a pipe gets them, and which of them are
// values or blocks. Only a string literal (or the output layer's typed text) makes the
// program's own words, so a value set in a message keeps its place wherever it is shown.
class FailureMessage {
public:
    FailureMessage() = default;
    // Up to the first NUL, as for any C string: an array that is not a literal holds no more.
    template <std::size_t N>
    FailureMessage(const char (&literal)[N]) : text_(literal) {}  // NOLINT: implicit by design

    [[nodiscard]] static FailureMessage value(std::string_view value);
    [[nodiscard]] static FailureMessage block(std::string_view block);

    FailureMessage& operator+=(const FailureMessage& other);
    friend FailureMessage operator+(FailureMessage left, const FailureMessage& right) {
        left += right;
        return left;
    }

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const std::vector<MessageSpan>& spans() const { return spans_; }

private:
    friend struct CommandFailure;
    friend FailureMessage own_failure_words(std::string_view words);

    std::string text_;
    std::vector<MessageSpan> spans_;
};

struct CommandFailure {
    // The message's bytes: what a pipe and the JSON failure document get.
    std::string message;
    // The stretches of `message` that came from outside, in order. Words that follow a made
    // failure are added with append(), so that a value among them stays a value.
    std::vector<MessageSpan> message_spans;
    std::optional<std::string> request_id;
    // Ordered by byte order of the field names, which is std::string's order.
    std::map<std::string, std::vector<std::string>> field_errors;
    std::uint16_t status = 0;
    bool reported = false;
    // The failure is itself that standard output could not be written (the completion
    // script's): the entry then says nothing more of a lost answer.
    bool tells_lost_output = false;
    ExitKind exit_kind = ExitKind::Unusable;

    // The message, then "\nRequest {id}" when the failure carries a request id.
    [[nodiscard]] std::string display() const;
    // The message with its values typed, for a failure shown inside another text.
    [[nodiscard]] FailureMessage typed_message() const;
    // display() with its values typed.
    [[nodiscard]] FailureMessage typed_display() const;
    // Adds `more` after the message, its values and blocks marked as they are in it.
    void append(const FailureMessage& more);
};

// Words of the program's own that are made at run time (a sentence picked from a table, a text
// of a lower layer that holds no value from outside). Never a value from the API or a file.
[[nodiscard]] FailureMessage own_failure_words(std::string_view words);

// A failure's message is a literal, a FailureMessage (own_failure_words, failure_format,
// FailureMessage::value) or the output layer's typed text: never a plain run-time string, so a
// value from outside cannot reach a failure without being marked as one.
[[nodiscard]] CommandFailure make_unusable_failure(const FailureMessage& message);
[[nodiscard]] CommandFailure make_refused_failure(const FailureMessage& message);
// For a handler that has already shown the outcome: the process only sets the exit status.
[[nodiscard]] CommandFailure make_reported_failure(ExitKind kind, const FailureMessage& message);

// A literal is the program's own words, whichever of the overloads for typed messages are in
// view (up to its first NUL, as for any C string).
template <std::size_t N>
[[nodiscard]] CommandFailure make_unusable_failure(const char (&message)[N]) {
    return make_unusable_failure(FailureMessage(message));
}
template <std::size_t N>
[[nodiscard]] CommandFailure make_refused_failure(const char (&message)[N]) {
    return make_refused_failure(FailureMessage(message));
}
template <std::size_t N>
[[nodiscard]] CommandFailure make_reported_failure(ExitKind kind, const char (&message)[N]) {
    return make_reported_failure(kind, FailureMessage(message));
}

namespace failure_detail {

// One stretch of a checked pattern: own words, or the replacement field of an argument.
struct PatternPiece {
    std::string_view words;
    std::size_t argument = 0;
    std::string_view options;  // the field's format options with their ':', or empty
    bool field = false;
};

// The pattern in its stretches; fmt has checked it when the program was compiled.
[[nodiscard]] std::vector<PatternPiece> split_pattern(std::string_view pattern);

// A typed argument is checked by fmt as the bytes it holds.
template <typename T>
using checked_as_t = std::conditional_t<std::is_same_v<std::remove_cvref_t<T>, FailureMessage>, std::string_view, T>;

[[nodiscard]] inline FailureMessage field(std::string_view /*options*/, const FailureMessage& message) { return message; }

template <typename T>
[[nodiscard]] FailureMessage field(std::string_view options, const T& argument) {
    std::string pattern = "{";
    pattern += options;
    pattern += '}';
    return FailureMessage::value(fmt::format(fmt::runtime(pattern), argument));
}

}  // namespace failure_detail

template <typename... Args>
using failure_format_string = fmt::format_string<failure_detail::checked_as_t<Args>...>;

// The program's words in a literal pattern with values set in it, formatted as fmt::format
// formats them: every argument becomes a value (whatever it holds, it is shown inside its row),
// and a FailureMessage argument keeps its own words and values.
template <typename... Args>
[[nodiscard]] FailureMessage failure_format(failure_format_string<Args...> pattern, Args&&... arguments) {
    const fmt::string_view checked = pattern;
    FailureMessage message;
    for (const failure_detail::PatternPiece& piece :
         failure_detail::split_pattern(std::string_view(checked.data(), checked.size()))) {
        if (!piece.field) {
            message += own_failure_words(piece.words);
            continue;
        }
        std::size_t index = 0;
        ((index++ == piece.argument ? void(message += failure_detail::field(piece.options, arguments)) : void()), ...);
    }
    return message;
}

[[nodiscard]] constexpr int exit_status(ExitKind kind) { return static_cast<int>(kind); }

}  // namespace harbrix
