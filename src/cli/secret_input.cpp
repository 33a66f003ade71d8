/*
 * Reads secrets for the command line by handing the matching file and stdin options to shared
 * readers, whose results and failures pass back unchanged.
 */
#include "cli/secret_input.hpp"

#include <fmt/format.h>

#include "cli/inputs.hpp"

namespace harbrix::cli {

std::string_view trim_secret_line_end(std::string_view text) {
    if (!text.ends_with('\n')) {
        return text;
    }
    text.remove_suffix(1);
    // The "\r" is looked for only once a "\n" has gone, so "key\r\n" gives "key", "key\r" stays
    // whole, and "key\n\n" loses one newline.
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    return text;
}

CommandFailure make_unreadable_secret_file_failure(std::string_view name,
                                                   const std::filesystem::path& path) {
    return make_unusable_failure(
        failure_format("Could not read the {} file [{}].", name, path_display_text(path)));
}

Result<std::string> read_client_secret(platform::Context& context,
                                       const ClientIdentityFlags& flags) {
    return read_secret_input(context, "client-secret", flags.client_secret_file,
                             flags.client_secret_stdin, kClientSecretMaximum);
}

Result<std::string> read_token_input(platform::Context& context, const GlobalOptions& cli) {
    return read_secret_from_file_or_stdin(context, "token", cli.token_file, cli.token_stdin);
}

}  // namespace harbrix::cli
