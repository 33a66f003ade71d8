/*
 * Declares `harbrix keys` as one flat command with no subcommands. declare_keys ties each argument
 * to a field of Keys, and run_keys receives the filled record and works out the action from its
 * words. kKeysCommand carries the name, the summary and the declaring function for the top-level
 * table.
 */
#include "cli/tree/keys.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/keys/keys.hpp"

namespace harbrix::cli {

void declare_keys(Command& top) {
    Declare<Keys> command(top);
    // The words are optional as a whole, but when present there must be one or two: `keys` leaves
    // args empty, `keys remove UUID` fills two, and a third word is refused. The count is all that
    // is checked here; no word list is set, so an unknown verb reaches run_keys as plain text.
    command
        .long_about(
            "The account's personal SSH keys and where each is granted.\n"
            "\n"
            "One command serves both the listing and the removal, because the operation table "
            "names `keys` as the command of both: bare `keys` lists, and a leading `remove` "
            "followed by a key's UUID picks the removal. Making the verbs subcommands would "
            "rename the command and break that mapping.")
        .arg(&Keys::args, positional("args").value_name("ARGS").values(1, 2).help(
                              "The verb and its argument, or nothing to list"))
        .arg(&Keys::name,
             option("name", "name").value_name("NAME").help("The name to give the key being added"))
        .arg(&Keys::public_key_file,
             option("public_key_file", "public-key-file")
                 .value_name("PATH")
                 .help("The public key to attach. Read as a private file, because the oracle "
                       "refuses a wider mode"))
        .arg(&Keys::current_password_file,
             option("current_password_file", "current-password-file")
                 .value_name("PATH")
                 .help("The account password that authorises attaching a key"))
        .arg(&Keys::current_password_stdin,
             flag("current_password_stdin", "current-password-stdin")
                 .help("Read the account password from standard input instead of a file"))
        .runs<run_keys>();
}

// keys resolves its account itself, after its words have picked an action.
const TopLevelCommand kKeysCommand{"keys", "The account's personal SSH keys and where each is granted",
                                   SubcommandRule::None, false, false, declare_keys};

}  // namespace harbrix::cli
