/*
 * Supplies the copy engine program that the files commands run, from the user's cache or, when it
 * is absent there, by download. A download passes the archive digest, is unpacked, passes the
 * program digest and is then saved in a private folder per version. Cached and fresh copies then
 * take the same last step: the saved file is opened, hashed and handed on with its open
 * descriptor. Failures travel back as message text, and an existing file that fails its check is
 * left in place.
 */
#include "commands/files/engine/engine_cache.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "commands/files/engine/engine_archive.hpp"
#include "commands/files/engine/locations.hpp"
#include "http/stream.hpp"
#include "http/url.hpp"
#include "output/terminal_text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_steps.hpp"
#include "platform/files.hpp"
#include "platform/folder_copy.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace engine_cache {
namespace {

namespace fs = std::filesystem;

// The published archives are some 25 MB and the program inside about 54 MB; these caps sit
// well above both and keep a hostile or broken server from filling memory.
constexpr std::uint64_t archive_cap = 128ULL << 20U;
// Limits the read of the cached file, which is loaded whole to be hashed.
constexpr std::uint64_t program_cap = 256ULL << 20U;
// Counts redirects, not requests: five redirects allow six requests.
constexpr int redirect_limit = 5;

// A location the engine may come from: https anywhere, plain http only on this computer.
bool may_fetch_from(std::string_view url) {
    const auto parsed = http::parse_url(url);
    // An address carrying a user name or password is refused even over https.
    if (!parsed || parsed->user || parsed->password) return false;
    if (parsed->scheme == "https") return true;
    return parsed->scheme == "http" && http::is_loopback_host(parsed->host);
}

// An answer from the server: either a body, or a status outside the 2xx range with the body left
// empty. Failures without a usable status are EngineUnavailable instead.
struct Fetched {
    std::string body;
    std::optional<std::uint16_t> bad_status;
};

// One GET, following redirects only to https locations, with connect and stall limits and a
// cap on the body instead of a total time that a slow line would break.
std::variant<Fetched, EngineUnavailable> fetch_archive(const std::string& url) {
    // Names the address first asked for, even when a later redirect is what failed.
    const auto failed = [&] { return EngineUnavailable{describe_copy_engine_fetch_failure(url)}; };
    if (!may_fetch_from(url)) return failed();
    std::string location = url;
    for (int hop = 0; hop <= redirect_limit; ++hop) {
        http::Request request;
        request.url = location;
        // Body and flag are new for each hop, so the text of a redirect page never ends up in
        // front of the archive.
        std::string body;
        bool too_large = false;
        const auto sink = [&](std::string_view chunk) {
            // The body never exceeds the cap, so the subtraction cannot wrap. With 127 MiB held, a
            // chunk of 2 MiB is larger than the 1 MiB left and stops the transfer before it is
            // appended.
            if (chunk.size() > archive_cap - body.size()) {
                too_large = true;
                return http::Chunk::Stop;
            }
            body.append(chunk);
            return http::Chunk::Continue;
        };
        const auto outcome = http::stream(request, http::StreamLimits{}, sink);
        const auto* response = std::get_if<http::Response>(&outcome);
        // The flag is tested beside the outcome so that a body cut off at the cap is not taken for
        // a complete one.
        if (response == nullptr || too_large) return failed();
        if (response->status >= 300 && response->status < 400) {
            const auto next = response->header("Location");
            // A 3xx answer without a Location has nowhere to lead, so its status is reported like
            // any other bad one.
            if (!next) return Fetched{{}, response->status};
            const auto parsed = http::parse_url(*next);
            // Stricter than the check on the first address: plain http is refused here even on
            // this computer, and so is a relative Location, which has no scheme.
            if (!parsed || parsed->scheme != "https" || parsed->user || parsed->password) return failed();
            location = *next;
            continue;
        }
        if (response->status < 200 || response->status > 299) return Fetched{{}, response->status};
        return Fetched{std::move(body), std::nullopt};
    }
    // Reached when the sixth request is answered with yet another redirect.
    return failed();
}

// A folder of the cache must be a real folder of this user's, not a link or someone else's;
// the checks and the repair of its mode are made on the open folder, not its name. The failure
// is the system's reason.
std::optional<std::string> make_private_folder(const std::string& path) {
    auto opened = platform::open_private_directory(path);
    if (auto* problem = std::get_if<platform::SaveFailure>(&opened)) return problem->reason();
    return std::nullopt;
}

// Everything in the engine's folder but the pinned version goes, removed through the folder
// that was checked rather than by a name that may lead elsewhere by now; links go as links.
std::optional<std::string> prune_other_engine_versions(const platform::Fd& engine_folder) {
    auto listed = platform::list_folder_at(engine_folder.get());
    if (auto* problem = std::get_if<std::string>(&listed)) return *problem;
    for (const auto& entry : std::get<std::vector<platform::FolderEntry>>(listed)) {
        // Anything else in the folder goes, whatever its name, so nothing but version folders
        // should be kept there.
        if (entry.name == copy_engine_version) continue;
        if (auto problem = platform::remove_tree_at(engine_folder.get(), entry.name)) return problem;
    }
    return std::nullopt;
}

// Works from the outermost folder inward, then writes the program, and prunes last, so older
// versions stay until the new one is in place. The result is empty on success and otherwise the
// reason for the failure.
std::optional<std::string> save_program(const std::string& cache_folder, const std::string& version_folder,
                                        const std::string& program_path, std::string_view program) {
    const auto engine_path = (fs::path{cache_folder} / "rclone").string();
    // Only the folders above the cache folder are made this way; the cache folder and the two
    // below it go through the private-folder check.
    if (auto problem = platform::make_folders(fs::path{cache_folder}.parent_path().string())) return problem;
    if (auto problem = make_private_folder(cache_folder)) return problem;
    // Kept open until the end, because pruning works through this descriptor and not through the
    // path.
    auto engine_folder = platform::open_private_directory(engine_path);
    if (auto* problem = std::get_if<platform::SaveFailure>(&engine_folder)) return problem->reason();
    if (auto problem = make_private_folder(version_folder)) return problem;
    // Runnable by this user only, and never written over a file that appeared meanwhile: a
    // second fetch racing this one put the same checked bytes there, and step nine checks it.
    auto created = platform::AtomicFile::create_unnamed(program_path, 0700);
    if (auto* problem = std::get_if<platform::SaveFailure>(&created)) return problem->reason();
    auto& file = std::get<platform::AtomicFile>(created);
    if (auto problem = file.write(program)) return problem->reason();
    if (auto problem = file.commit_new()) {
        // An existing file counts as success here because the caller reads and hashes whatever
        // lies at that path before using it.
        if (problem->error != EEXIST) return problem->reason();
    }
    return prune_other_engine_versions(std::get<platform::Fd>(engine_folder));
}

}  // namespace
}  // namespace engine_cache

std::variant<std::string, EngineUnavailable> resolve_copy_engine_cache_folder(const platform::Environment& env) {
    using namespace engine_cache;
    // An empty variable is treated as unset, here and for HOME; otherwise the cache would land in
    // a path relative to the current folder.
    if (auto xdg = env.get("XDG_CACHE_HOME"); xdg && !xdg->empty()) {
        return (fs::path{*xdg} / "harbrix").string();
    }
    if (auto home = env.get("HOME"); home && !home->empty()) {
        return (fs::path{*home} / ".cache" / "harbrix").string();
    }
    return EngineUnavailable{"XDG_CACHE_HOME and HOME are not set, so no cache folder can be found"};
}

// One text serves a refused address, a failed transfer, a body over the cap and too many
// redirects. A bad HTTP status gets its own message in ensure_copy_engine.
std::string describe_copy_engine_fetch_failure(const std::string& url) {
    return fmt::format(
        "The copy engine could not be fetched from {}. Check this computer's internet connection and run "
        "the command again. Nothing was sent.",
        url);
}

std::variant<CopyEngineProgram, EngineUnavailable> ensure_copy_engine(platform::Context& context,
                                                                const CopyEngineSource& source,
                                                                const CopyEnginePins& pins) {
    using namespace engine_cache;
    // Points into pins.archives and supplies the file suffix and both digests for the rest of the
    // call.
    const CopyEngineArchive* row = nullptr;
    for (const auto& archive : pins.archives) {
        if (archive.os == source.os && archive.processor == source.processor) {
            row = &archive;
            break;
        }
    }
    if (row == nullptr) {
        return EngineUnavailable{
            "The files commands are not supported on this system. They run on 64-bit Linux (x64 or arm64, "
            "kernel 3.2 or newer), macOS 12 or newer (Intel or Apple silicon) and 64-bit Windows 10 or newer."};
    }
    const std::string program_name = source.os == "windows" ? "rclone.exe" : "rclone";
    // With the suffix linux-amd64 this gives rclone-v1.75.2-linux-amd64, which names both the ZIP
    // file and the folder inside it that holds the program.
    const auto base_name = fmt::format("rclone-v{}-{}", copy_engine_version, row->suffix);
    const auto archive_name = fmt::format("{}.zip", base_name);
    const auto member = fmt::format("{}/{}", base_name, program_name);
    const auto version_folder = (fs::path{source.cache_folder} / "rclone" / copy_engine_version).string();
    const auto program_path = (fs::path{version_folder} / program_name).string();

    // Only an absent file leads to a download. One that exists but is damaged goes straight to the
    // check at the end, which reports it and does not overwrite it.
    if (!platform::path_kind(program_path, platform::Links::Refuse)) {
        const auto url = fmt::format("{}/{}", source.download_base, archive_name);
        write_text(context.err,
                   fmt::format("Fetching the copy engine (rclone {}, once) from {}\n", copy_engine_version, url));
        auto fetched = fetch_archive(url);
        if (auto* failure = std::get_if<EngineUnavailable>(&fetched)) return *failure;
        auto& archive = std::get<Fetched>(fetched);
        if (archive.bad_status) {
            return EngineUnavailable{fmt::format(
                "The copy engine could not be fetched from {} (HTTP {}). Run the command again later. Nothing was "
                "sent.",
                url, *archive.bad_status)};
        }
        // The digest is compared before the archive is unpacked, so the ZIP reader sees only bytes
        // that match the pin.
        if (sha256_hex(archive.body) != row->archive_sha256) {
            return EngineUnavailable{fmt::format(
                "The downloaded {} does not match its pinned checksum, so it was not used. Nothing was sent. Try "
                "again later; if it keeps failing, update harbrix (`harbrix update`).",
                archive_name)};
        }
        const auto program = extract_engine_program(archive.body, member);
        // The program has a digest of its own because later runs find only the unpacked file and
        // no archive to compare.
        if (!program || sha256_hex(*program) != row->program_sha256) {
            return EngineUnavailable{fmt::format(
                "The downloaded {} does not hold the pinned program, so it was not used. Nothing was sent.",
                archive_name)};
        }
        // The extracted program is a separate string, so emptying the archive does not touch it.
        archive.body.clear();
        if (auto problem = save_program(source.cache_folder, version_folder, program_path, *program)) {
            return EngineUnavailable{fmt::format("The copy engine could not be saved under {}: {}.",
                                                 (fs::path{source.cache_folder} / "rclone").string(), *problem)};
        }
    }

    // Hashed through a descriptor that is kept and later run, so a file put in its place after
    // the check is never what runs.
    auto cached = platform::read_regular_file_kept_open(program_path, program_cap, platform::Links::Refuse);
    if (cached.read.status != platform::FileReadStatus::Read) {
        const auto status = cached.read.status;
        // Only the last case has a system error to quote; the first two are verdicts on the file
        // itself.
        const auto why = status == platform::FileReadStatus::NotRegular ? std::string{"not a regular file"}
                         : status == platform::FileReadStatus::TooLarge ? std::string{"too large"}
                                                                        : platform::system_error_text(cached.read.error);
        return EngineUnavailable{fmt::format("The copy engine at {} cannot be read: {}.", program_path, why)};
    }
    // Runs for a file saved a moment ago as well, which covers one that another process put there
    // first.
    if (sha256_hex(cached.read.bytes) != row->program_sha256) {
        return EngineUnavailable{fmt::format(
            "The cached copy engine at {} does not match its pinned checksum, so it was not run. Delete that file "
            "and run the command again to fetch a fresh copy.",
            program_path)};
    }
    // The shared pointer lets copies of the result hold the same open descriptor, the one the
    // hashed bytes were read through.
    return CopyEngineProgram{program_path, std::make_shared<platform::Fd>(std::move(cached.fd))};
}

// Gathers the pins, the cache folder and the system words, stopping at the first that is
// unavailable, before anything is fetched.
std::variant<CopyEngineProgram, EngineUnavailable> ensure_pinned_copy_engine(platform::Context& context) {
    const auto pins = copy_engine_pins(context.env);
    if (!pins) {
        return EngineUnavailable{
            "This build of harbrix names no pinned copy engine, so the files commands that move files on this "
            "computer cannot run. It lacks the engine's download location and pinned digests, which a build takes "
            "from the CMake settings HARBRIX_COPY_ENGINE_DOWNLOAD_BASE and HARBRIX_COPY_ENGINE_DIGESTS."};
    }
    auto folder = resolve_copy_engine_cache_folder(context.env);
    if (auto* failure = std::get_if<EngineUnavailable>(&folder)) return *failure;
    // The braces fill CopyEngineSource by position and all four members are strings, so a swapped
    // pair would still compile. On a system without a matching row, the call returns the message
    // that it is not supported.
    return ensure_copy_engine(context,
                              {std::get<std::string>(folder), pins->download_base, std::string{build_os_word()},
                               std::string{build_processor_word()}},
                              *pins);
}

}  // namespace harbrix
