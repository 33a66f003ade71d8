/*
 * Converts between typed Text and failure messages, which hold plain bytes plus spans marking
 * values and blocks. One direction walks the pieces and appends each with its kind; the other cuts
 * the bytes at the spans. The remaining functions are thin wrappers over these two.
 */
#include "output/failure_text.hpp"

#include <utility>

namespace harbrix {

FailureMessage failure_message(const Text& text) {
    FailureMessage message = own_failure_words(text.head_);
    // A padded piece is laid out for the bytes a pipe gets; what it pads keeps its kinds.
    const auto walk = [&message](const auto& self, const std::vector<Text::Piece>& pieces) -> void {
        for (const Text::Piece& piece : pieces) {
            switch (piece.kind) {
                case Text::Kind::Layout: message += own_failure_words(piece.text); break;
                case Text::Kind::Value: message += FailureMessage::value(piece.text); break;
                case Text::Kind::Block: message += FailureMessage::block(piece.text); break;
                case Text::Kind::Padded: {
                    Text inner;
                    inner.pieces_ = piece.inner;
                    // Padding is worked out on the byte form and never goes negative: 5 columns in
                    // a field of 8 get 3 spaces, and 9 columns get none.
                    const std::size_t columns = inner.columns(TextTarget::Bytes);
                    const std::string fill(columns < piece.byte_columns ? piece.byte_columns - columns : 0, ' ');
                    if (piece.align == TextAlign::Right) message += own_failure_words(fill);
                    // Recursing keeps the kinds of the inner pieces, so a padded value is still
                    // marked as a value.
                    self(self, piece.inner);
                    if (piece.align == TextAlign::Left) message += own_failure_words(fill);
                    break;
                }
            }
        }
    };
    walk(walk, text.pieces_);
    return message;
}

Text failure_text(const FailureMessage& message) {
    const std::string& bytes = message.text();
    Text text;
    std::size_t at = 0;
    for (const MessageSpan& span : message.spans()) {
        // Spans must come in order, without overlap and inside the bytes. The length is checked by
        // subtraction because offset plus length could wrap around.
        if (span.offset < at || span.offset > bytes.size() || span.length > bytes.size() - span.offset) continue;
        text += Text::own(std::string_view(bytes).substr(at, span.offset - at));
        const std::string_view stretch = std::string_view(bytes).substr(span.offset, span.length);
        text += span.kind == MessageSpan::Kind::Block ? Text::block(stretch) : Text::value(stretch);
        // For "Environment prod gone" with a value at offset 12 and length 4, this moves to 16,
        // and " gone" is left for the tail.
        at = span.offset + span.length;
    }
    text += Text::own(std::string_view(bytes).substr(at));
    return text;
}

// The converted argument is a FailureMessage, so the call picks that overload and does not
// recurse.
CommandFailure make_unusable_failure(const Text& message) { return make_unusable_failure(failure_message(message)); }

CommandFailure make_refused_failure(const Text& message) { return make_refused_failure(failure_message(message)); }

CommandFailure make_reported_failure(ExitKind kind, const Text& message) {
    return make_reported_failure(kind, failure_message(message));
}

Text failure_message_text(const CommandFailure& failure) { return failure_text(failure.typed_message()); }

Text failure_display_text(const CommandFailure& failure) { return failure_text(failure.typed_display()); }

}  // namespace harbrix
