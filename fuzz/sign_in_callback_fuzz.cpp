// Feeds arbitrary bytes to the two readers of a sign-in callback: as the target of the request
// line the browser sends to the loopback listener, and as lines pasted into the terminal,
// delivered a few bytes at a time. A callback is only taken when it is ours and carries a code.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/utf8.hpp"
#include "oauth/callback_listener.hpp"
#include "oauth/callback_url.hpp"
#include "platform/io.hpp"

namespace {

using namespace harbrix;
using namespace harbrix::oauth;

constexpr std::string_view kState = "st8";

class SlowInput final : public platform::InputStream {
public:
    explicit SlowInput(std::string_view bytes) : bytes_(bytes) {}
    long read(char* buffer, std::size_t size) override {
        const std::size_t take = std::min({size, bytes_.size(), std::size_t{7}});
        std::memcpy(buffer, bytes_.data(), take);
        bytes_.remove_prefix(take);
        return static_cast<long>(take);
    }
    [[nodiscard]] bool is_terminal() const override { return false; }

private:
    std::string_view bytes_;
};

class Collected final : public platform::OutputStream {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    [[nodiscard]] bool is_terminal() const override { return false; }
    [[nodiscard]] bool failed() const override { return false; }
    std::string text;
};

void check_url(const std::optional<CallbackUrl>& url) {
    if (!url) return;
    for (const auto& [name, value] : decode_form_pairs(url->query.value_or(""))) {
        if (!utf8::is_valid(name) || !utf8::is_valid(value)) std::abort();
    }
    const auto code = check_callback_url(*url, kState);
    if (!code) return;
    if (code->empty() || url->scheme != "http" || url->host != "127.0.0.1" || url->port != kCallbackPort ||
        url->path != "/callback" || url->has_credentials || url->fragment) {
        std::abort();
    }
}

void paste(std::string_view bytes) {
    auto [sender, receiver] = make_sign_in_channel();
    SlowInput in(bytes);
    Collected err;
    read_pasted_callback(in, err, std::string(kState), sender);
    const auto outcome = receiver.wait_for(std::chrono::milliseconds(0));
    if (outcome && outcome->empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_url(resolve_callback_target(text));
    check_url(parse_absolute_url(text));
    paste(text);
    return 0;
}
