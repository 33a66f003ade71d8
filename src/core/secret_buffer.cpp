#include "core/secret_buffer.hpp"

#include <utility>

#include "core/secret_text.hpp"

namespace harbrix {

SecretBuffer::SecretBuffer() { text_.reserve(kReserved); }

SecretBuffer::~SecretBuffer() { wipe_secret_text(text_); }

// A moved std::string hands over its storage; a short one may be copied in place instead, so
// the source is wiped either way.
SecretBuffer::SecretBuffer(SecretBuffer&& other) noexcept : text_(std::move(other.text_)) { other.clear(); }

SecretBuffer& SecretBuffer::operator=(SecretBuffer&& other) noexcept {
    if (this != &other) {
        wipe_secret_text(text_);
        text_ = std::move(other.text_);
        other.clear();
    }
    return *this;
}

void SecretBuffer::append(std::string_view text) {
    if (text_.size() + text.size() > text_.capacity()) {
        // Growing would free the old storage unwiped: move into a larger buffer by hand.
        std::string larger;
        larger.reserve((text_.size() + text.size()) * 2);
        larger.append(text_);
        wipe_secret_text(text_);
        text_.swap(larger);
    }
    text_.append(text);
}

void SecretBuffer::pop_back() { erase_last_secret_character(text_); }

std::string SecretBuffer::release() {
    std::string text = std::move(text_);
    clear();
    return text;
}

void SecretBuffer::clear() {
    wipe_secret_text(text_);
    std::string fresh;
    fresh.reserve(kReserved);
    text_.swap(fresh);
}

}  // namespace harbrix
