/*
 * Declares `backup-destination`, the command for a company's own backup bucket, with `show`, `set`
 * and `remove` beneath it. The bare command has a handler too, so it is usable without an act. The
 * declarations only describe arguments and bind them to record fields; reading the secret key and
 * contacting the API fall to the handlers.
 */
#include "cli/tree/backup_destination.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/backups/destination.hpp"

namespace harbrix::cli {

void declare_backup_destination(Command& top) {
    Declare<BackupDestination> command(top);
    using namespace backup_destination;
    // This handler serves the bare command, while `show` below has a separate one. The help for
    // `show` calls it the default, so the two handlers have to keep giving the same answer.
    command.runs<run_backup_destination>();
    // Optional is what lets the bare form parse; with Required the handler set above could not be
    // reached.
    auto choice = command.subcommands(SubcommandRule::Optional);

    choice.add<Show>("show").about(
        "The company's own destination, and whether copies are being written to it. This is the "
        "default")
        .runs<run_backup_destination_show>();

    // The four values that identify the bucket and key are required. The secret key is not,
    // because it has two possible sources, and the parse accepts neither or both, leaving the
    // choice to the handler. It stays off the command line because arguments can show up in
    // process listings and shell history. Recording and starting are separate choices: without
    // `--arm` the command still parses and carries no request to begin copying.
    choice.add<Set>("set")
        .about(
            "Record or replace it. The secret key is read from a private file or stdin, never "
            "an argument")
        .arg(&Set::endpoint, option("endpoint", "endpoint")
                                 .value_name("URL")
                                 .required()
                                 .help("The S3 endpoint the bucket is reached at"))
        .arg(&Set::bucket, option("bucket", "bucket")
                               .value_name("NAME")
                               .required()
                               .help("The bucket the copies are written to"))
        .arg(&Set::region, option("region", "region")
                               .value_name("REGION")
                               .required()
                               .help("The region the bucket lives in"))
        .arg(&Set::access_key_id, option("access_key_id", "access-key-id")
                                      .value_name("ID")
                                      .required()
                                      .help("The access key id the copies are written with"))
        .arg(&Set::secret_key_file,
             option("secret_key_file", "secret-key-file")
                 .value_name("PATH")
                 .help("The private file holding the secret key, which is never printed"))
        .arg(&Set::secret_key_stdin,
             flag("secret_key_stdin", "secret-key-stdin")
                 .help("Read the secret key from standard input instead of a file"))
        .arg(&Set::prefix, option("prefix", "prefix")
                               .value_name("FOLDER")
                               .help("The folder inside the bucket the copies are written under"))
        .arg(&Set::arm,
             flag("arm", "arm").help("Start writing copies to the recorded destination"))
        .runs<run_backup_destination_set>();

    // Takes no identifier, since it acts on the company's one recorded destination. The long text
    // opens with the short one word for word, so edit both together.
    choice.add<Remove>("remove")
        .about(
            "Stop copying backups to this bucket. Copies already written there stay where they "
            "are")
        .long_about(
            "Stop copying backups to this bucket. Copies already written there stay "
            "where they are.\n\nThe platform's own copy and its retention are unaffected, "
            "so removing this destination ends the customer's second copy rather than any "
            "backup the platform keeps.")
        .runs<run_backup_destination_remove>();
}

// The Optional here repeats the rule given to subcommands() above; keep them equal.
const TopLevelCommand kBackupDestinationCommand{"backup-destination", "The company's own backup bucket, and the two writes that record or remove it",
                                   SubcommandRule::Optional, true, true, declare_backup_destination};

}  // namespace harbrix::cli
