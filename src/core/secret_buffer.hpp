#pragma once
// Text the user types and nobody may see again: the old host's password. It lives in one buffer
// that moves from the form to the answers and back, never copied, and is overwritten with zeros
// whenever it is emptied or released, so no stale copy stays in freed memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace harbrix {

class SecretBuffer {
public:
    // Room for a long password without the string reallocating (and leaving a copy behind).
    static constexpr std::size_t kReserved = 256;

    SecretBuffer();
    ~SecretBuffer();
    SecretBuffer(SecretBuffer&& other) noexcept;
    SecretBuffer& operator=(SecretBuffer&& other) noexcept;
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    void append(std::string_view text);
    // Removes the last UTF-8 character.
    void pop_back();
    // Wipes the content and starts a fresh buffer.
    void clear();
    // Hands the text over and starts a fresh buffer. The storage goes with the text (it is
    // always the reserved kind, never held inside the string), so no copy stays behind.
    [[nodiscard]] std::string release();

    [[nodiscard]] bool empty() const { return text_.empty(); }
    [[nodiscard]] std::string_view view() const { return text_; }

private:
    std::string text_;
};

}  // namespace harbrix
