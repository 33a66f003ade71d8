#include "commands/update/registry.hpp"

#include <charconv>
#include <chrono>
#include <variant>

#include "http/http_client.hpp"
#include "http/url.hpp"
#include "json/read_record.hpp"

namespace harbrix::update {
namespace {

// The public npm registry, where the program is published.
constexpr std::string_view kRegistryRoot = "https://registry.npmjs.org";
constexpr std::chrono::milliseconds kRegistryLimit{5000};
// A latest-version document is a few kilobytes; a bigger answer is not one.
constexpr std::size_t kRegistryAnswerBytes = 1024 * 1024;

struct LatestVersion {
    std::string version;
};
BOOST_DESCRIBE_STRUCT(LatestVersion, (), (version))

std::string registry_root(const platform::Context& context) {
#ifdef HARBRIX_UPDATE_REGISTRY_TEST_SEAM
    // The test build asks a registry the tests serve on the loopback interface.
    if (std::optional<std::string> seam = context.env.get("HARBRIX_TEST_UPDATE_REGISTRY"))
        return *seam;
#else
    (void)context;
#endif
    return std::string(kRegistryRoot);
}

// Over https, or plain http to this machine only (the tests' registry).
bool may_ask(std::string_view url) {
    const std::optional<http::ParsedUrl> parsed = http::parse_url(url);
    if (!parsed)
        return false;
    return parsed->scheme == "https" ||
           (parsed->scheme == "http" && http::is_loopback_host(parsed->host));
}

}  // namespace

std::string registry_latest_url(std::string_view registry_root, std::string_view package) {
    while (!registry_root.empty() && registry_root.back() == '/')
        registry_root.remove_suffix(1);
    std::string url(registry_root);
    url += '/';
    for (char c : package) {
        if (c == '/') {
            url += "%2F";
        } else {
            url += c;
        }
    }
    url += "/latest";
    return url;
}

std::optional<std::string> fetch_latest_published_version(const platform::Context& context,
                                                          std::string_view package) {
    http::Request request;
    request.url = registry_latest_url(registry_root(context), package);
    if (!may_ask(request.url))
        return std::nullopt;
    http::Client client(http::Settings{kRegistryLimit});
    http::Outcome outcome = client.send(request, kRegistryAnswerBytes);
    const auto* response = std::get_if<http::Response>(&outcome);
    if (response == nullptr || response->status < 200 || response->status > 299)
        return std::nullopt;
    Result<LatestVersion> latest = json::parse_json_body<LatestVersion>(response->body);
    if (!latest)
        return std::nullopt;
    return latest->version;
}

std::optional<std::array<std::uint64_t, 3>> parse_version_triple(std::string_view text) {
    std::array<std::uint64_t, 3> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const std::size_t cut = text.find('.');
        if (index < numbers.size() - 1 && cut == std::string_view::npos)
            return std::nullopt;
        std::string_view piece = text.substr(0, cut);
        if (!piece.empty() && piece.front() == '+')
            piece.remove_prefix(1);
        if (piece.empty())
            return std::nullopt;
        const char* end = piece.data() + piece.size();
        auto [stop, error] = std::from_chars(piece.data(), end, numbers[index]);
        if (error != std::errc() || stop != end)
            return std::nullopt;
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    }
    return numbers;
}

bool is_newer_version(std::string_view a, std::string_view b) {
    const auto left = parse_version_triple(a);
    const auto right = parse_version_triple(b);
    if (!left || !right)
        return false;
    return *left > *right;
}

}  // namespace harbrix::update
