/*
 * Turns URL text into a WhatwgUrl and back by the WHATWG URL Standard's state machine, taking
 * absolute URLs only. The text is first trimmed into code points, then Parser::run hands them one
 * at a time to the handler of the current state, which fills the result and picks the next state.
 * Handlers share the cursor and the buffers, so a handler that ends on a code point belonging to
 * its successor steps the cursor back. Hosts take a path of their own, as IPv6, opaque text, or a
 * domain that may prove to be IPv4. Serializing only joins parts that parsing has already encoded.
 */
#include "http/whatwg_url.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <unicode/uidna.h>

#include "core/hex.hpp"
#include "core/percent_encoding.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"

namespace harbrix::http {
namespace http_whatwg_url {
namespace {

// One past the last Unicode code point, so no character of the input can equal it. The encode sets
// would count it as a character to escape, so a handler has to test for it before it appends.
constexpr char32_t kEof = 0x110000;

bool is_ascii_alpha(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// The range test comes first because the cast keeps only the low byte: U+0122 would otherwise be
// taken for 0x22, the double quote.
bool in_text(char32_t c, std::string_view members) {
    return c < 0x80 && members.find(static_cast<char>(c)) != std::string_view::npos;
}

// The percent-encode sets, each a superset of the one before it.
bool c0_control_set(char32_t c) { return c < 0x20 || c > 0x7E; }
bool fragment_set(char32_t c) { return c0_control_set(c) || in_text(c, " \"<>`"); }
bool query_set(char32_t c) { return c0_control_set(c) || in_text(c, " \"#<>"); }
// The apostrophe is escaped in the query of a special scheme alone; paths and other queries keep
// it as written.
bool special_query_set(char32_t c) { return query_set(c) || c == '\''; }
bool path_set(char32_t c) { return query_set(c) || in_text(c, "?`{}"); }
// Like the other sets this one leaves out "%", so escapes already in the input stay as they are:
// "%20" does not become "%2520".
bool userinfo_set(char32_t c) { return path_set(c) || in_text(c, "/:;=@[\\]^|"); }

using EncodeSet = bool (*)(char32_t);

// Every byte of a character past ASCII is in each set, so the set can be asked byte by byte.
void append_encoded(std::string& out, char32_t c, EncodeSet in_set) {
    // The character is turned into UTF-8 first and its bytes escaped one by one, so U+00E9 gives
    // two escapes, for C3 and A9. The predicate names the bytes to keep, hence the negation.
    std::string bytes;
    utf8::append(bytes, c);
    append_percent_encoded(out, bytes, [in_set](unsigned char byte) { return !in_set(byte); });
}

struct SchemeInfo {
    std::string_view name;
    std::optional<std::uint16_t> default_port;
};
// "file" has no default port, and the file states never lead to the Port state. Names are in lower
// case and compared exactly, so a scheme must be lowered before it is looked up.
constexpr std::array<SchemeInfo, 6> kSpecialSchemes{{{"ftp", 21},
                                                       {"file", std::nullopt},
                                                       {"http", 80},
                                                       {"https", 443},
                                                       {"ws", 80},
                                                       {"wss", 443}}};

// The pointer is into the constant table and stays valid; null means the scheme is not special.
const SchemeInfo* special_scheme(std::string_view scheme) {
    for (const auto& info : kSpecialSchemes) {
        if (info.name == scheme) return &info;
    }
    return nullptr;
}

// "%" is allowed here, since an opaque host keeps its escapes undecoded.
bool is_forbidden_host_code_point(char32_t c) {
    return c == 0 || in_text(c, "\t\n\r #/:<>?@[\\]^|");
}
// A domain has been percent-decoded before it is tested, so a "%" still in it, as "%2541" leaves
// one, is refused rather than decoded a second time.
bool is_forbidden_domain_code_point(char32_t c) {
    return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

// --- IPv4 ------------------------------------------------------------------------------------

std::vector<std::string_view> split_on_dots(std::string_view text) {
    // There is always at least one part, so callers may use back() unchecked: empty text gives one
    // empty part, and "1.2." gives "1", "2" and an empty one. The parts are views into `text`.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

// A number of an IPv4 address: decimal, "0x" hexadecimal or "0" octal. Values past 2^32 are
// held at a ceiling, which every caller refuses anyway.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view text) {
    // Empty text is no number, which is what refuses "1..2". A bare "0x" is zero, because no
    // digits are left to read after the prefix; "010" is 8, and "08" is nothing, as 8 is no octal
    // digit.
    if (text.empty()) return std::nullopt;
    unsigned radix = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
        text.remove_prefix(2);
    } else if (text.size() >= 2 && text[0] == '0') {
        radix = 8;
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    // The ceiling lies above the largest limit parse_ipv4 sets, 2^32, and 2^40 times 16 plus a
    // digit still fits 64 bits, so digits without end cannot wrap round to a small, acceptable
    // value.
    constexpr std::uint64_t kCeiling = std::uint64_t{1} << 40;
    for (char ch : text) {
        // Letters are worth 10 and up, so they are digits of base 16 alone.
        const int digit = hex_digit_value(static_cast<unsigned char>(ch));
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) return std::nullopt;
        value = value * radix + static_cast<unsigned>(digit);
        if (value > kCeiling) value = kCeiling;
    }
    return value;
}

// Decides whether a domain has to be an IPv4 address. Once it says yes, parse_host refuses the
// host if parse_ipv4 fails, so "example.1" is an error and not a name. One trailing dot is
// ignored.
bool ends_in_a_number(std::string_view host) {
    auto parts = split_on_dots(host);
    if (parts.back().empty()) {
        if (parts.size() == 1) return false;
        parts.pop_back();
    }
    std::string_view last = parts.back();
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
    return parse_ipv4_number(last).has_value();
}

// Up to four numbers, the last of which fills all the bytes the others leave. "127.1" has 127 as
// its top byte and 1 in the lower three, which makes 127.0.0.1.
std::optional<std::uint32_t> parse_ipv4(std::string_view host) {
    auto parts = split_on_dots(host);
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    if (parts.size() > 4) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (std::string_view part : parts) {
        auto number = parse_ipv4_number(part);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return std::nullopt;
    }
    // The room left for the last number: 2^32 when it stands alone, 2^24 after one other, 256
    // after three. There are one to four numbers here, so the shift is between 8 and 32.
    const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
    if (numbers.back() >= limit) return std::nullopt;
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
    return static_cast<std::uint32_t>(address);
}

std::string serialize_ipv4(std::uint32_t address) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address >> shift) & 0xFF);
        if (shift > 0) out += '.';
    }
    return out;
}

// --- IPv6 ------------------------------------------------------------------------------------

std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::u32string_view in) {
    // Takes the address without its brackets. `piece` is the index of the next 16-bit piece to
    // write, and `compress` the index just after the "::", unset until one is seen. Pieces after
    // the "::" are written straight on and moved to the end once their number is known.
    std::array<std::uint16_t, 8> address{};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t p = 0;
    auto at = [&](std::size_t i) { return i < in.size() ? in[i] : kEof; };
    // A leading colon is valid only as half of "::". The piece count goes up because the "::"
    // stands for at least one zero piece.
    if (at(p) == ':') {
        if (at(p + 1) != ':') return std::nullopt;
        p += 2;
        compress = ++piece;
    }
    while (at(p) != kEof) {
        if (piece == 8) return std::nullopt;
        if (at(p) == ':') {
            // A second "::" is refused, since the lengths of the two gaps could not be told apart.
            if (compress) return std::nullopt;
            ++p;
            compress = ++piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && hex_digit_value(at(p)) >= 0) {
            value = value * 16 + static_cast<unsigned>(hex_digit_value(at(p)));
            ++p;
            ++length;
        }
        if (at(p) == '.') {
            if (length == 0) return std::nullopt;
            // The digits just read as hexadecimal turn out to begin a dotted IPv4 tail, so the
            // cursor goes back to read them again as decimal.
            p -= length;
            // The IPv4 tail fills two pieces, so it can start at piece 6 at the latest.
            if (piece > 6) return std::nullopt;
            int numbers_seen = 0;
            while (at(p) != kEof) {
                std::optional<unsigned> ipv4_piece;
                if (numbers_seen > 0) {
                    if (at(p) == '.' && numbers_seen < 4) {
                        ++p;
                    } else {
                        return std::nullopt;
                    }
                }
                if (!is_ascii_digit(at(p))) return std::nullopt;
                while (is_ascii_digit(at(p))) {
                    const unsigned number = at(p) - '0';
                    if (!ipv4_piece) {
                        ipv4_piece = number;
                    } else if (*ipv4_piece == 0) {
                        // A digit after a leading zero is refused: "0" is fine but "01" is not,
                        // unlike in parse_ipv4, where a leading zero means octal.
                        return std::nullopt;
                    } else {
                        *ipv4_piece = *ipv4_piece * 10 + number;
                    }
                    if (*ipv4_piece > 255) return std::nullopt;
                    ++p;
                }
                // Two decimal numbers share a piece, the first in the high byte: 192 and then 168
                // give 0xC0A8. The index moves on only after the second and the fourth.
                address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + *ipv4_piece);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4) ++piece;
            }
            if (numbers_seen != 4) return std::nullopt;
            break;
        }
        if (at(p) == ':') {
            ++p;
            // A single colon may not end the address, while "1::" passes, because another colon
            // follows the first.
            if (at(p) == kEof) return std::nullopt;
        } else if (at(p) != kEof) {
            return std::nullopt;
        }
        address[piece] = static_cast<std::uint16_t>(value);
        ++piece;
    }
    if (compress) {
        // Moves the pieces after "::" to the end, last one first, swapping zeros into their
        // places. For "1::2", `compress` is 2 and `piece` 3, so one swap exchanges address[7] with
        // address[2] and gives 1, six zeros, 2.
        std::size_t swaps = piece - *compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        // Without a "::" all eight pieces have to be written out.
        return std::nullopt;
    }
    return address;
}

std::string serialize_ipv6(const std::array<std::uint16_t, 8>& address) {
    // The first longest run of two or more zero pieces is written "::".
    std::optional<std::size_t> compress;
    // Starting at 1 keeps a lone zero piece from being shortened, and the strict comparison below
    // keeps the first of two runs of equal length.
    std::size_t best = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t run = 0;
        while (i + run < 8 && address[i + run] == 0) ++run;
        if (run > best) {
            best = run;
            compress = i;
        }
        i += run == 0 ? 1 : run;
    }
    std::string out = "[";
    bool ignore_zero = false;
    for (std::size_t i = 0; i < 8; ++i) {
        if (ignore_zero && address[i] == 0) continue;
        ignore_zero = false;
        if (compress == i) {
            // Each piece before the run has already written its own colon, so one more completes
            // the "::"; only a run at the very start needs both.
            out += i == 0 ? "::" : ":";
            ignore_zero = true;
            continue;
        }
        out += fmt::format("{:x}", address[i]);
        if (i != 7) out += ':';
    }
    out += ']';
    return out;
}

// --- Hosts -----------------------------------------------------------------------------------

// UTS #46 ToASCII as URLs use it: no hyphen or DNS length checks, no STD3 rules,
// nontransitional, with the bidi and joiner checks.
std::optional<std::string> domain_to_ascii(std::string_view domain) {
    // Opened once, on first use, and kept for the life of the program. A failure to open is kept
    // too, and every domain is then refused.
    static UIDNA* idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* opened = uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII,
                                        &status);
        return U_FAILURE(status) ? nullptr : opened;
    }();
    if (idna == nullptr) return std::nullopt;
    // ICU reports these in `info.errors` and still gives a result, so they are masked out below: a
    // domain with an empty label or a leading hyphen is accepted.
    constexpr std::uint32_t kIgnored = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                       UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                       UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
    std::string out(domain.size() * 2 + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        const int32_t length =
            uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()), out.data(),
                                   static_cast<int32_t>(out.size()), &info, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
            // On overflow ICU returns the length it needs, so the second attempt has enough room;
            // a second overflow is treated as a failure.
            out.assign(static_cast<std::size_t>(length) + 1, '\0');
            continue;
        }
        // An empty result is refused as well: a domain made only of characters the mapping drops,
        // such as a soft hyphen, names no host.
        if (U_FAILURE(status) || (info.errors & ~kIgnored) != 0 || length <= 0) return std::nullopt;
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
    return std::nullopt;
}

std::string to_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) utf8::append(out, c);
    return out;
}

// Brackets mean IPv6 under every scheme. Otherwise a special scheme's host is a domain to be
// normalized, and any other host is opaque: checked, escaped and left in its own letter case.
// Nothing means that the whole URL is refused.
std::optional<std::string> parse_host(std::u32string_view input, bool special) {
    if (!input.empty() && input.front() == '[') {
        if (input.back() != ']' || input.size() < 2) return std::nullopt;
        auto address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address) return std::nullopt;
        return serialize_ipv6(*address);
    }
    if (!special) {
        std::string out;
        for (char32_t c : input) {
            if (is_forbidden_host_code_point(c)) return std::nullopt;
            append_encoded(out, c, c0_control_set);
        }
        return out;
    }
    const std::string domain = utf8::decode_lossy(percent_decode(to_utf8(input)));
    auto ascii = domain_to_ascii(domain);
    if (!ascii) return std::nullopt;
    // Tested after decoding and mapping, since both can bring in a delimiter: "a%2Fb" holds no
    // slash as written but decodes to "a/b".
    for (unsigned char c : *ascii) {
        if (c >= 0x80 || is_forbidden_domain_code_point(c)) return std::nullopt;
    }
    if (ends_in_a_number(*ascii)) {
        auto address = parse_ipv4(*ascii);
        if (!address) return std::nullopt;
        return serialize_ipv4(*address);
    }
    return ascii;
}

// --- Paths -----------------------------------------------------------------------------------

bool is_single_dot(std::string_view segment) {
    // The path keeps "%2e" undecoded, so the escaped spellings of a dot have to be recognized here
    // and in is_double_dot, or they would stay in the path as ordinary segments.
    return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
}
bool is_double_dot(std::string_view segment) {
    return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e") ||
           equals_ignoring_ascii_case(segment, "%2e.") || equals_ignoring_ascii_case(segment, "%2e%2e");
}
bool is_drive_letter(std::string_view segment) {
    return segment.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(segment[0])) &&
           (segment[1] == ':' || segment[1] == '|');
}
bool is_normalized_drive_letter(std::string_view segment) { return is_drive_letter(segment) && segment[1] == ':'; }

// What the code point under the cursor is read as. No state handles a relative reference, since no
// base URL is taken.
enum class State {
    SchemeStart,
    Scheme,
    SpecialAuthoritySlashes,
    SpecialAuthorityIgnoreSlashes,
    PathOrAuthority,
    Authority,
    Host,
    Port,
    File,
    FileSlash,
    FileHost,
    PathStart,
    Path,
    OpaquePath,
    Query,
    Fragment,
};

// The input as the parser reads it: C0 controls and spaces cut from both ends, tabs and line
// breaks removed throughout.
std::u32string prepare_input(std::string_view text) {
    std::vector<char32_t> points = utf8::code_points(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && points[begin] <= 0x20) ++begin;
    while (end > begin && points[end - 1] <= 0x20) --end;
    std::u32string out;
    for (std::size_t i = begin; i < end; ++i) {
        if (points[i] != '\t' && points[i] != '\n' && points[i] != '\r') out += points[i];
    }
    return out;
}

// Good for one run, which moves the result out. A handler that changes state must leave buffer_
// empty for the next one, and must step p_ back if the current code point is still to be read.
class Parser {
public:
    explicit Parser(std::u32string input) : in_(std::move(input)) {}

    std::optional<WhatwgUrl> run();

private:
    // Any index outside the input reads as the end, so looking ahead with p_ + 1 needs no bounds
    // check.
    [[nodiscard]] char32_t at(std::ptrdiff_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < in_.size() ? in_[static_cast<std::size_t>(i)] : kEof;
    }
    [[nodiscard]] bool special() const { return special_scheme(url_.scheme) != nullptr; }
    void shorten_path() {
        if (url_.scheme == "file" && segments_.size() == 1 && is_normalized_drive_letter(segments_[0])) return;
        if (!segments_.empty()) segments_.pop_back();
    }
    bool step(char32_t c);
    void start_query() {
        // Set to empty rather than left absent so that a bare "?" survives, and because in_query
        // appends through the optional without testing it. start_fragment does the same for "#".
        url_.query = "";
        state_ = State::Query;
    }
    void start_fragment() {
        url_.fragment = "";
        state_ = State::Fragment;
    }
    bool to_after_slash_or_path(char32_t c, State next);
    // The states, one code point each; false when the input is refused.
    bool in_scheme_start(char32_t c);
    bool in_scheme(char32_t c);
    bool in_special_authority_slashes(char32_t c);
    bool in_special_authority_ignore_slashes(char32_t c);
    bool in_path_or_authority(char32_t c);
    bool in_authority(char32_t c);
    bool in_host(char32_t c);
    bool in_port(char32_t c);
    bool in_file(char32_t c);
    bool in_file_slash(char32_t c);
    bool in_file_host(char32_t c);
    bool in_path_start(char32_t c);
    bool in_path(char32_t c);
    bool in_opaque_path(char32_t c);
    bool in_query(char32_t c);
    bool in_fragment(char32_t c);

    std::u32string in_;
    // run() adds one after every step, so a handler's `--p_` gives the same code point to the next
    // state.
    std::ptrdiff_t p_ = 0;
    State state_ = State::SchemeStart;
    WhatwgUrl url_;
    // The finished path segments, already encoded and without their slashes.
    std::vector<std::string> segments_;
    // Set for a URL like "mailto:a", whose path is one string gathered in segment_, with segments_
    // unused.
    bool opaque_path_ = false;
    // Raw code points whose meaning is not settled yet: the scheme, then user information or host,
    // then the port digits.
    std::u32string buffer_;
    std::string segment_;
    bool at_sign_seen_ = false;
    // Keeps the colons of "[::1]" from being taken for the start of a port.
    bool inside_brackets_ = false;
    bool password_token_seen_ = false;
};

std::optional<WhatwgUrl> Parser::run() {
    // A state may step back from the end, so the end is read again by the state it hands to.
    for (;; ++p_) {
        if (!step(at(p_))) return std::nullopt;
        // Stops only when the state that read the end did not step back from it.
        if (p_ >= static_cast<std::ptrdiff_t>(in_.size())) break;
    }
    if (opaque_path_) {
        url_.path = std::move(segment_);
    } else {
        url_.path.clear();
        for (const auto& segment : segments_) url_.path += "/" + segment;
    }
    return std::move(url_);
}

// One code point in the current state; false when the input is refused.
bool Parser::step(char32_t c) {
    switch (state_) {
    case State::SchemeStart:
        return in_scheme_start(c);
    case State::Scheme:
        return in_scheme(c);
    case State::SpecialAuthoritySlashes:
        return in_special_authority_slashes(c);
    case State::SpecialAuthorityIgnoreSlashes:
        return in_special_authority_ignore_slashes(c);
    case State::PathOrAuthority:
        return in_path_or_authority(c);
    case State::Authority:
        return in_authority(c);
    case State::Host:
        return in_host(c);
    case State::Port:
        return in_port(c);
    case State::File:
        return in_file(c);
    case State::FileSlash:
        return in_file_slash(c);
    case State::FileHost:
        return in_file_host(c);
    case State::PathStart:
        return in_path_start(c);
    case State::Path:
        return in_path(c);
    case State::OpaquePath:
        return in_opaque_path(c);
    case State::Query:
        return in_query(c);
    case State::Fragment:
        return in_fragment(c);
    }
    return false;
}

bool Parser::in_scheme_start(char32_t c) {
    if (!is_ascii_alpha(c)) return false;  // without a base, a URL needs a scheme
    buffer_ += lower_ascii_letter(c);
    state_ = State::Scheme;
    return true;
}

bool Parser::in_scheme(char32_t c) {
    if (is_ascii_alpha(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.') {
        buffer_ += lower_ascii_letter(c);
        return true;
    }
    // The end of the input lands here too, so text without a colon is refused.
    if (c != ':') return false;
    url_.scheme = to_utf8(buffer_);
    buffer_.clear();
    // Tested before special(), which is true for "file" as well: file URLs have their own states,
    // with drive letters and without user information or port.
    if (url_.scheme == "file") {
        state_ = State::File;
    } else if (special()) {
        state_ = State::SpecialAuthoritySlashes;
    } else if (at(p_ + 1) == '/') {
        state_ = State::PathOrAuthority;
        ++p_;
    } else {
        opaque_path_ = true;
        state_ = State::OpaquePath;
    }
    return true;
}

bool Parser::in_special_authority_slashes(char32_t c) {
    state_ = State::SpecialAuthorityIgnoreSlashes;
    if (c == '/' && at(p_ + 1) == '/') {
        ++p_;
    } else {
        --p_;
    }
    return true;
}

bool Parser::in_special_authority_ignore_slashes(char32_t c) {
    if (c != '/' && c != '\\') {
        state_ = State::Authority;
        --p_;
    }
    return true;
}

bool Parser::in_path_or_authority(char32_t c) {
    // The first slash is already consumed: a second one opens an authority, and anything else is
    // the start of the path.
    if (c == '/') {
        state_ = State::Authority;
    } else {
        state_ = State::Path;
        --p_;
    }
    return true;
}

bool Parser::in_authority(char32_t c) {
    if (c == '@') {
        // An earlier "@" turned out to belong to the user information, so it is put back in
        // escaped form: "a@b@host" has the user name "a%40b".
        if (at_sign_seen_) buffer_.insert(0, U"%40");
        at_sign_seen_ = true;
        for (char32_t point : buffer_) {
            // Only the first colon separates the password; later ones are escaped into it. The
            // flag outlasts this loop, so text before a further "@" goes on filling the password.
            if (point == ':' && !password_token_seen_) {
                password_token_seen_ = true;
                continue;
            }
            append_encoded(password_token_seen_ ? url_.password : url_.username, point, userinfo_set);
        }
        buffer_.clear();
        return true;
    }
    if (c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\')) {
        if (at_sign_seen_ && buffer_.empty()) return false;
        // What was gathered since the last "@" is the host, so the cursor goes back to read it
        // again. With "host" in the buffer it moves back five, to just before the "h", and the
        // increment in run() lands on it.
        p_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
        buffer_.clear();
        state_ = State::Host;
        return true;
    }
    buffer_ += c;
    return true;
}

bool Parser::in_host(char32_t c) {
    if (c == ':' && !inside_brackets_) {
        if (buffer_.empty()) return false;
        url_.host = parse_host(buffer_, special());
        if (!url_.host) return false;
        buffer_.clear();
        state_ = State::Port;
        return true;
    }
    if (c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\')) {
        --p_;
        if (special() && buffer_.empty()) return false;
        url_.host = parse_host(buffer_, special());
        if (!url_.host) return false;
        buffer_.clear();
        state_ = State::PathStart;
        return true;
    }
    if (c == '[') inside_brackets_ = true;
    if (c == ']') inside_brackets_ = false;
    buffer_ += c;
    return true;
}

bool Parser::in_port(char32_t c) {
    if (is_ascii_digit(c)) {
        buffer_ += c;
        return true;
    }
    if (c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\')) {
        if (!buffer_.empty()) {
            std::uint32_t port = 0;
            for (char32_t digit : buffer_) {
                port = port * 10 + (digit - '0');
                // Tested after each digit, so the number cannot overflow however many follow, and
                // leading zeros do no harm.
                if (port > 65535) return false;
            }
            const SchemeInfo* info = special_scheme(url_.scheme);
            if (info == nullptr || info->default_port != port) url_.port = static_cast<std::uint16_t>(port);
            buffer_.clear();
        }
        state_ = State::PathStart;
        --p_;
        return true;
    }
    return false;
}

bool Parser::in_file(char32_t c) {
    url_.host = "";
    return to_after_slash_or_path(c, State::FileSlash);
}

bool Parser::in_file_slash(char32_t c) { return to_after_slash_or_path(c, State::FileHost); }

// A slash (either kind) leads to `next`; anything else is read again as the path.
bool Parser::to_after_slash_or_path(char32_t c, State next) {
    if (c == '/' || c == '\\') {
        state_ = next;
    } else {
        state_ = State::Path;
        --p_;
    }
    return true;
}

bool Parser::in_file_host(char32_t c) {
    if (c == kEof || c == '/' || c == '\\' || c == '?' || c == '#') {
        --p_;
        if (buffer_.size() == 2 && is_ascii_alpha(buffer_[0]) && (buffer_[1] == ':' || buffer_[1] == '|')) {
            // A drive letter where the host would be is the start of the path.
            segment_ = to_utf8(buffer_);
            buffer_.clear();
            state_ = State::Path;
            return true;
        }
        if (buffer_.empty()) {
            url_.host = "";
        } else {
            url_.host = parse_host(buffer_, true);
            if (!url_.host) return false;
            // "localhost" is the same as no host in a file URL, so both spellings come out alike.
            if (*url_.host == "localhost") url_.host = "";
            buffer_.clear();
        }
        state_ = State::PathStart;
        return true;
    }
    buffer_ += c;
    return true;
}

bool Parser::in_path_start(char32_t c) {
    if (special()) {
        state_ = State::Path;
        if (c != '/' && c != '\\') --p_;
    } else if (c == '?') {
        start_query();
    } else if (c == '#') {
        start_fragment();
    } else if (c != kEof) {
        state_ = State::Path;
        if (c != '/') --p_;
    }
    return true;
}

bool Parser::in_path(char32_t c) {
    if (c == kEof || c == '/' || (special() && c == '\\') || c == '?' || c == '#') {
        const bool slash = c == '/' || (special() && c == '\\');
        if (is_double_dot(segment_)) {
            shorten_path();
            // A dot segment that ends the path leaves an empty segment behind, which keeps the
            // trailing slash: "/a/b/.." becomes "/a/", while "/a/../b" is just "/b".
            if (!slash) segments_.emplace_back();
        } else if (is_single_dot(segment_)) {
            if (!slash) segments_.emplace_back();
        } else {
            // Only the first segment of a file URL can be a drive; "C|" is stored as "C:", the
            // form shorten_path looks for.
            if (url_.scheme == "file" && segments_.empty() && is_drive_letter(segment_)) segment_[1] = ':';
            segments_.push_back(segment_);
        }
        segment_.clear();
        if (c == '?') {
            start_query();
        } else if (c == '#') {
            start_fragment();
        }
        return true;
    }
    append_encoded(segment_, c, path_set);
    return true;
}

bool Parser::in_opaque_path(char32_t c) {
    if (c == '?') {
        start_query();
    } else if (c == '#') {
        start_fragment();
    } else if (c != kEof) {
        // Dots and slashes have no meaning here, and a space stays as written.
        append_encoded(segment_, c, c0_control_set);
    }
    return true;
}

bool Parser::in_query(char32_t c) {
    if (c == '#') {
        start_fragment();
    } else if (c != kEof) {
        append_encoded(*url_.query, c, special() ? special_query_set : query_set);
    }
    return true;
}

bool Parser::in_fragment(char32_t c) {
    if (c != kEof) append_encoded(*url_.fragment, c, fragment_set);
    return true;
}

}  // namespace
}  // namespace http_whatwg_url

std::optional<WhatwgUrl> parse_whatwg_url(std::string_view text) {
    using namespace http_whatwg_url;
    return Parser(prepare_input(text)).run();
}

std::string serialize_whatwg_url(const WhatwgUrl& url) {
    std::string out = url.scheme + ":";
    // A host that is present but empty still writes "//". With no host, a path such as "//x" needs
    // the "/." prefix, which the parser drops again as a single-dot segment.
    if (url.host) {
        out += "//";
        if (!url.username.empty() || !url.password.empty()) {
            out += url.username;
            if (!url.password.empty()) out += ":" + url.password;
            out += '@';
        }
        out += *url.host;
        if (url.port) out += ":" + std::to_string(*url.port);
    } else if (url.path.size() > 1 && url.path[0] == '/' && url.path[1] == '/') {
        // A path starting with an empty segment would read back as an authority.
        out += "/.";
    }
    out += url.path;
    if (url.query) out += "?" + *url.query;
    if (url.fragment) out += "#" + *url.fragment;
    return out;
}

std::optional<std::string> normalize_whatwg_url(std::string_view text) {
    auto url = parse_whatwg_url(text);
    if (!url) return std::nullopt;
    return serialize_whatwg_url(*url);
}

}  // namespace harbrix::http
