#include "tui/wizard/secret_buffer.hpp"

#include <openssl/crypto.h>

#include <utility>

namespace harbrix::tui {
namespace {

// Zeroes the whole capacity: bytes beyond the current size may still hold removed characters.
void wipe(std::string& text) {
    if (text.capacity() > 0) OPENSSL_cleanse(text.data(), text.capacity());
    text.clear();
}

}  // namespace

void wipe_string(std::string& text) { wipe(text); }

SecretBuffer::SecretBuffer() { text_.reserve(kReserved); }

SecretBuffer::~SecretBuffer() { wipe(text_); }

// A moved std::string hands over its storage; a short one may be copied in place instead, so
// the source is wiped either way.
SecretBuffer::SecretBuffer(SecretBuffer&& other) noexcept : text_(std::move(other.text_)) { other.clear(); }

SecretBuffer& SecretBuffer::operator=(SecretBuffer&& other) noexcept {
    if (this != &other) {
        wipe(text_);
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
        wipe(text_);
        text_.swap(larger);
    }
    text_.append(text);
}

void SecretBuffer::pop_back() {
    if (text_.empty()) return;
    std::size_t end = text_.size() - 1;
    // Step back over continuation bytes to the start of the last character.
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    OPENSSL_cleanse(text_.data() + end, text_.size() - end);
    text_.resize(end);
}

void SecretBuffer::clear() {
    wipe(text_);
    std::string fresh;
    fresh.reserve(kReserved);
    text_.swap(fresh);
}

}  // namespace harbrix::tui
