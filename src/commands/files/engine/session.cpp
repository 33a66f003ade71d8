/*
 * Gathers what the engine needs to reach one environment and stops at the first thing that is
 * missing. The secret is read first, then the platform is asked for access, the host and key are
 * checked, the engine is made ready and the known_hosts file is written. A password then takes an
 * extra engine run that obscures it, and only after that is the final environment built. Expected
 * obstacles come back as an answer with an outcome word, others as a failure.
 */
#include "commands/files/engine/session.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "commands/common/company_client.hpp"
#include "commands/files/engine/engine_cache.hpp"
#include "commands/files/engine/locations.hpp"
#include "core/secret_text.hpp"
#include "core/strings.hpp"
#include "platform/interrupt.hpp"
#include "platform/process.hpp"

namespace harbrix {
namespace engine_session {
namespace {

constexpr std::uint64_t secret_limit = 16384;

}  // namespace
}  // namespace engine_session

RemoteAuth choose_sign_in(const cli::LoginArgs& login) {
    if (login.key_file) return {RemoteAuth::Kind::KeyFile, absolute_local_path(login.key_file->string()), std::nullopt};
    // The secret stays unset here; prepare_copy_engine fills it in once the engine has obscured
    // it.
    if (login.password_stdin || login.password_file) return {RemoteAuth::Kind::Password, {}, std::nullopt};
    return {RemoteAuth::Kind::Agent, {}, std::nullopt};
}

Result<PreparedCopyEngine> prepare_copy_engine(platform::Context& context, const GlobalOptions& globals,
                                               std::string command_word, const cli::LoginArgs& login) {
    using namespace engine_session;
    // Wraps an answer as a successful result, so the caller prints it like any other answer rather
    // than reporting a failure.
    const auto outcome = [&](std::string_view word, std::string message) -> Result<PreparedCopyEngine> {
        return PreparedCopyEngine{new_local_files_answer(command_word, std::string{word}, std::move(message))};
    };
    auto auth = choose_sign_in(login);
    std::string secret;
    // Bound to the string before the secret is read into it, so the guard is in place on every
    // return that follows.
    WipedOnExit wipe_secret{secret};
    const bool has_secret = login.password_stdin || login.password_file;
    if (has_secret) {
        HARBRIX_TRY(secret, cli::read_secret_input(context, "password", login.password_file, login.password_stdin,
                                                   secret_limit));
    }

    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto access = client::call<operations::HostingAccessShow>(open.client, {open.company, login.environment});
    if (!access) return render_api_error(access.error(), "the environment's access");
    const auto& connection = access->connection;
    if (!connection.host || !connection.port || !connection.available) {
        return outcome("access-unavailable", connection.note);
    }
    // Also keeps the later cast to 16 bits exact: 65536 would otherwise turn into port 0.
    if (*connection.port < 1 || *connection.port > 65535) {
        // A port no connection can use is as good as none.
        return outcome("access-unavailable", connection.note);
    }
    // The host goes into the known_hosts line the engine checks the server against: one that
    // could split that line could name a second host or key of its own.
    if (!fits_one_setting(*connection.host)) {
        return make_refused_failure(
            "The platform served an SFTP host this CLI cannot hand to the copy engine, so nothing was sent.");
    }
    // A key the platform left out is passed as empty text and gets the "not served yet" refusal.
    auto host_key = check_environment_host_key(connection.hostKeyPublic.value_or(""));
    if (auto* refusal = std::get_if<HostKeyRefusal>(&host_key)) {
        return outcome("host-key-unavailable", refusal->message);
    }

    // Comes after the access and host key checks, so an environment that cannot be reached never
    // causes the engine to be prepared.
    auto engine = ensure_pinned_copy_engine(context);
    if (auto* failure = std::get_if<EngineUnavailable>(&engine)) return outcome("engine-unavailable", failure->message);

    CopyEngineRemote remote;
    remote.host = *connection.host;
    remote.port = static_cast<std::uint16_t>(*connection.port);
    remote.user = login.user;
    // The line pairs the host pattern with the checked key, for example "[files.example]:2222
    // ssh-ed25519 <key>". With port 22 the brackets and port are left out.
    HARBRIX_TRY(auto known_hosts_file, KnownHostsFile::create(context.env, fmt::format(
                                           "{} {}", known_hosts_pattern(remote.host, remote.port),
                                           std::get<std::string>(host_key)), context.err));
    // Shared with the session, which keeps the object alive after this function returns; the
    // engine's settings hold only its path.
    std::shared_ptr<KnownHostsFile> known_hosts{std::move(known_hosts_file)};
    remote.known_hosts_file = known_hosts->path();
    const auto host_environment = platform::scrubbed_environment();

    auto& program = std::get<CopyEngineProgram>(engine);
    CopyEngineSession session{program.path, {}, !globals.json, known_hosts, program.file};
    if (has_secret) {
        // The secret reaches the engine only through its standard input, never its arguments.
        remote.auth = {RemoteAuth::Kind::Agent, {}, std::nullopt};
        CopyEngineSession obscure{session.program, build_copy_engine_environment(remote, host_environment), false,
                                  known_hosts, session.program_file};
        register_interrupt_flag(context.err);
        // The last chance to stop before the secret is handed to a child process.
        if (platform::interrupt_raised()) return make_unusable_failure("The copy engine could not prepare the password.");
        std::string input = secret + "\n";
        WipedOnExit wipe_input{input};
        HARBRIX_TRY(CopyEngineRun run, run_copy_engine(context, obscure, {"obscure", "-"}, EngineProgress::Hidden, input));
        // The engine ends its output with a line break, which must not become part of the
        // password. Output of blanks alone trims to empty and is treated as a failed run below.
        std::string obscured{trim_ascii_whitespace(run.output)};
        WipedOnExit wipe_output{run.output};
        if (run.exit_code != 0 || obscured.empty()) {
            return make_unusable_failure("The copy engine could not prepare the password.");
        }
        auth.secret = std::move(obscured);
    }
    // The real sign-in replaces the agent placeholder used for the obscuring run. It must be set
    // before the environment is built on the next line, or the session would start without the
    // password.
    remote.auth = std::move(auth);
    session.environment = build_copy_engine_environment(remote, host_environment);
    return PreparedCopyEngine{std::move(session)};
}

}  // namespace harbrix
