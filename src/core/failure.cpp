/*
 * Builds failure messages as text plus spans that mark which bytes are values or blocks, and
 * copies both into a CommandFailure and back. Joining goes through operator+=, which moves the
 * incoming spans to their new place, so offsets keep counting from the start of the text. The
 * factories pass through make_unusable_failure and then change the exit kind where needed.
 * split_pattern cuts a format pattern into words and fields for failure_format to fill.
 */
#include "core/failure.hpp"

namespace harbrix {

FailureMessage FailureMessage::value(std::string_view value) {
    FailureMessage message;
    message.text_ = std::string(value);
    if (!value.empty()) message.spans_.push_back(MessageSpan{0, value.size(), MessageSpan::Kind::Value});
    return message;
}

FailureMessage FailureMessage::block(std::string_view block) {
    FailureMessage message;
    message.text_ = std::string(block);
    if (!block.empty()) message.spans_.push_back(MessageSpan{0, block.size(), MessageSpan::Kind::Block});
    return message;
}

FailureMessage& FailureMessage::operator+=(const FailureMessage& other) {
    // Taken before the text grows: the other message's offsets count from its own start, which
    // lands here.
    const std::size_t shift = text_.size();
    text_ += other.text_;
    for (MessageSpan span : other.spans_) {
        span.offset += shift;
        // Neighbours of one kind are shown alike, so they are kept as one.
        if (!spans_.empty() && spans_.back().kind == span.kind &&
            spans_.back().offset + spans_.back().length == span.offset) {
            // Values "abc" and "de" give one span of offset 0 and length 5, since 0 + 3 equals the
            // shifted offset 3.
            spans_.back().length += span.length;
        } else {
            spans_.push_back(span);
        }
    }
    return *this;
}

FailureMessage own_failure_words(std::string_view words) {
    FailureMessage message;
    message.text_ = std::string(words);
    return message;
}

std::string CommandFailure::display() const {
    if (!request_id) {
        return message;
    }
    std::string text = message;
    text += "\nRequest ";
    text += *request_id;
    return text;
}

FailureMessage CommandFailure::typed_message() const {
    FailureMessage typed = own_failure_words(message);
    // A span past the message's end (the message was cut after it was made) marks nothing.
    for (const MessageSpan& span : message_spans) {
        // The offset test comes first because the unsigned subtraction would wrap for an offset
        // past the end. In a 10-byte message a span at 8 of length 4 is dropped whole, as 4
        // exceeds the 2 bytes left.
        if (span.offset <= message.size() && span.length <= message.size() - span.offset) {
            typed.spans_.push_back(span);
        }
    }
    return typed;
}

FailureMessage CommandFailure::typed_display() const {
    FailureMessage typed = typed_message();
    if (request_id) {
        typed += "\nRequest ";
        typed += FailureMessage::value(*request_id);
    }
    return typed;
}

void CommandFailure::append(const FailureMessage& more) {
    // Going through typed_message() sheds spans past the end first; if kept, they could cover
    // bytes of the added text.
    FailureMessage typed = typed_message();
    typed += more;
    message = typed.text();
    message_spans = typed.spans();
}

CommandFailure make_unusable_failure(const FailureMessage& message) {
    CommandFailure failure;
    failure.message = message.text();
    failure.message_spans = message.spans();
    failure.exit_kind = ExitKind::Unusable;
    return failure;
}

CommandFailure make_refused_failure(const FailureMessage& message) {
    CommandFailure failure = make_unusable_failure(message);
    failure.exit_kind = ExitKind::Refused;
    return failure;
}

CommandFailure make_reported_failure(ExitKind kind, const FailureMessage& message) {
    CommandFailure failure = make_unusable_failure(message);
    failure.exit_kind = kind;
    failure.reported = true;
    return failure;
}

namespace failure_detail {

// The pieces are views into the pattern, so its bytes must outlive them. "a{{b{1}" gives the words
// "a{" and "b", then a field for argument 1.
std::vector<PatternPiece> split_pattern(std::string_view pattern) {
    std::vector<PatternPiece> pieces;
    std::size_t next_argument = 0;
    std::size_t at = 0;
    std::size_t start = 0;
    const auto words_up_to = [&](std::size_t end) {
        if (end > start) pieces.push_back(PatternPiece{pattern.substr(start, end - start)});
    };
    while (at < pattern.size()) {
        const char c = pattern[at];
        if ((c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c) {
            // A doubled brace is one brace of the words.
            words_up_to(at + 1);
            at += 2;
            start = at;
            continue;
        }
        if (c != '{') {
            ++at;
            continue;
        }
        words_up_to(at);
        const std::size_t close = pattern.find('}', at);
        const std::string_view inside = pattern.substr(at + 1, close - at - 1);
        const std::size_t colon = inside.find(':');
        const std::string_view index = inside.substr(0, colon);
        PatternPiece piece;
        piece.field = true;
        // The ':' stays in, so that a field can be rebuilt by putting braces round the options:
        // "{:>4}" keeps ":>4".
        piece.options = colon == std::string_view::npos ? std::string_view() : inside.substr(colon);
        if (index.empty()) {
            piece.argument = next_argument++;
        } else {
            for (const char digit : index) piece.argument = piece.argument * 10 + static_cast<std::size_t>(digit - '0');
        }
        pieces.push_back(piece);
        at = close + 1;
        start = at;
    }
    words_up_to(at);
    return pieces;
}

}  // namespace failure_detail

}  // namespace harbrix
