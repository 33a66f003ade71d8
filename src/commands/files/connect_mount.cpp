// files connect prints the SFTP login as settings for the user's own ssh and rclone; files
// mount shows an environment folder read-only through the engine until Ctrl-C.

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/files.hpp"
#include "commands/common/company_client.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "commands/files/engine/locations.hpp"
#include "commands/files/engine/session.hpp"
#include "commands/files/files.hpp"
#include "output/text.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace files_connect_mount {
namespace {

// A value as ssh_config reads it back: ssh splits a line at blanks and takes quotes and
// backslashes as quoting, so a path holding any of them goes in double quotes, with the quote
// and the backslash escaped. Any other path stays as it is.
std::string ssh_config_value(std::string_view text) {
    // A path such as /home/ann/id_key comes back untouched. A single quote is in the list too: it
    // needs no escape inside double quotes, but left bare it would start a quoted part.
    if (text.find_first_of(" \t\"'\\") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // Each quote or backslash gets one backslash in front, so my "k" comes out as "my \"k\""
        // with its outer quotes.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// False when the folder holds an entry, or cannot be listed at all.
bool is_empty_folder(const std::string& path) {
    const auto listed = platform::list_folder(path);
    const auto* entries = std::get_if<std::vector<platform::FolderEntry>>(&listed);
    // The pointer is null when the listing came back as anything but entries, so an unreadable or
    // missing folder counts as not empty.
    return entries != nullptr && entries->empty();
}

}  // namespace
}  // namespace files_connect_mount

// Builds one settings record and derives the ssh, rclone and known_hosts texts from it, so the
// three agree on name, host, port and user. Every check on a value comes before the first text is
// formatted.
Status run_files_connect(platform::Context& context, const GlobalOptions& globals,
                         const cli::files::ConnectArgs& args) {
    using namespace files_connect_mount;
    // Checked before the client is opened: the value goes unquoted into both the User line and
    // rclone's user line, where a line break would start a setting of its own.
    if (!fits_one_setting(args.user)) {
        return make_unusable_failure("--user cannot hold blanks or control characters: it goes into the printed settings.");
    }
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto access = client::call<operations::HostingAccessShow>(open.client, {open.company, args.environment});
    if (!access) return render_api_error(access.error(), "the environment's access");
    const auto& connection = access->connection;
    // Returning here when the host or port is missing is what allows both to be dereferenced
    // further down. The served note becomes the answer's message.
    if (!connection.host || !connection.port || !connection.available) {
        return print_local_files_answer(context, new_local_files_answer("connect", "access-unavailable", connection.note),
                                        globals.json);
    }
    // The result is either a refusal with its message or the key text that ends the known_hosts
    // line below.
    auto host_key = check_environment_host_key(connection.hostKeyPublic.value_or(""));
    if (auto* refusal = std::get_if<HostKeyRefusal>(&host_key)) {
        return print_local_files_answer(
            context, new_local_files_answer("connect", "host-key-unavailable", refusal->message), globals.json);
    }
    // The range check has to precede the cast to 16 bits, where 65536 would wrap to 0.
    if (!fits_one_setting(*connection.host) || *connection.port < 1 || *connection.port > 65535) {
        return make_refused_failure(
            "The platform served an SFTP host or port this CLI cannot print as settings, so nothing was printed.");
    }
    LocalFilesConnection settings;
    // The alias takes at most the first eight characters of the environment: 3f2a9c1b-77d0 gives
    // hosting-3f2a9c1b. The same name heads both configurations and appears in the closing hint.
    settings.name = fmt::format("hosting-{}", args.environment.substr(0, 8));
    settings.host = *connection.host;
    settings.port = static_cast<std::uint16_t>(*connection.port);
    settings.user = args.user;
    // Made absolute because ssh and rclone may later be started from another folder. Left unset,
    // it turns both configurations to the SSH agent.
    if (args.key_file) settings.keyFile = absolute_local_path(args.key_file->string());
    settings.knownHosts =
        fmt::format("{} {}", known_hosts_pattern(settings.host, settings.port), std::get<std::string>(host_key));
    // StrictHostKeyChecking yes makes ssh refuse a host it has no key for, so this block works
    // only together with the known_hosts line. The fifth placeholder receives a whole line, either
    // the IdentityFile setting or a comment.
    settings.sshConfig = fmt::format(
        "Host {}\n  HostName {}\n  Port {}\n  User {}\n{}\n  StrictHostKeyChecking yes", settings.name, settings.host,
        settings.port, settings.user,
        settings.keyFile ? fmt::format("  IdentityFile {}", ssh_config_value(*settings.keyFile))
                         : std::string{"  # Signs in with your SSH agent; to use a key file instead, add: IdentityFile "
                                       "<path>"});
    // The key path is written without the ssh quoting, which belongs to ssh_config alone. With
    // shell_type none, rclone does not try to run shell commands on the server.
    settings.rcloneConfig = fmt::format(
        "[{}]\ntype = sftp\nhost = {}\nport = {}\nuser = {}\n{}\nknown_hosts_file = ~/.ssh/known_hosts\nshell_type = "
        "none",
        settings.name, settings.host, settings.port, settings.user,
        settings.keyFile ? fmt::format("key_file = {}", *settings.keyFile) : std::string{"key_use_agent = true"});
    // Formatted before the record is moved into the answer, since the message still reads its name
    // and key file.
    auto answer = new_local_files_answer(
        "connect", "completed",
        fmt::format("No password is printed: these sign in with {}. Then: sftp {}, or rclone lsf {}:",
                    settings.keyFile ? "the key file above" : "your SSH agent", settings.name, settings.name));
    answer.connection = std::move(settings);
    return print_local_files_answer(context, answer, globals.json);
}

Status run_files_mount(platform::Context& context, const GlobalOptions& globals, const cli::files::MountArgs& args) {
    using namespace files_connect_mount;
    HARBRIX_TRY(std::string path, normalize_env_path(args.remote));
    const auto mountpoint = absolute_local_path(args.mountpoint);
    // Tested before the engine is prepared, so an unsuitable folder ends the command early.
    if (!is_empty_folder(mountpoint)) {
        return make_unusable_failure(
            failure_format("{} must be an empty folder that already exists, to mount into.", mountpoint));
    }
    HARBRIX_TRY(PreparedCopyEngine prepared, prepare_copy_engine(context, globals, "mount", args.login));
    // An answer in place of a session means there is nothing to run; returning it here is what
    // lets the call below take the session.
    if (auto* answer = std::get_if<LocalFilesAnswer>(&prepared)) {
        return print_local_files_answer(context, *answer, globals.json);
    }
    show_text(context.err, text::format("Mounting {} read-only at {}. Press Ctrl-C to unmount.\n",
                                        env_remote_root_path(path), mountpoint));
    // The directory cache time lets a change made on the server show up after about 30 seconds,
    // instead of rclone's longer default.
    HARBRIX_TRY(CopyEngineRun run,
                run_copy_engine(context, std::get<CopyEngineSession>(prepared),
                                {"mount", env_remote_path(path), mountpoint, "--read-only", "--dir-cache-time", "30s"},
                                EngineProgress::Hidden));
    // Ctrl-C is the normal way to end a mount, so an interrupted run is reported as completed. A
    // run that ended by itself is classified from its result.
    const auto answer = run.interrupted
                            ? new_local_files_answer("mount", "completed", fmt::format("Unmounted {}.", mountpoint))
                            : classify_copy_engine_run("mount", run);
    return print_local_files_answer(context, answer, globals.json);
}

}  // namespace harbrix
