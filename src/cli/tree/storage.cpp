/*
 * Builds the command tree for object storage: subcommand names, help texts, argument rules and the
 * handler behind each leaf. A leaf ties arguments to fields of a record through member pointers,
 * and runs names the handler that goes with that record. declare_storage opens one required group
 * on the command it is given and passes that group by reference through the declare_ functions,
 * which add their leaves to it. Small option builders keep shared arguments spelled and parsed
 * alike. Rules between arguments are settled here at parse time, while questions about the
 * bucket's actual state are left to the handlers and the API.
 */
#include "cli/tree/storage.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/storage/adoption_reads.hpp"
#include "commands/storage/adoption_writes.hpp"
#include "commands/storage/basis.hpp"
#include "commands/storage/bindings.hpp"
#include "commands/storage/buckets.hpp"
#include "commands/storage/downloads.hpp"
#include "commands/storage/keys.hpp"
#include "commands/storage/lifecycle.hpp"
#include "commands/storage/objects.hpp"
#include "commands/storage/purchases.hpp"

namespace harbrix::cli {
namespace {

using namespace object_storage;

// Shared by download-url, delete-object and upload-url through key_option.
constexpr const char* kObjectKeyHelp = "The object's key inside the bucket";
// Used by the two paged adoption reads, captured and retained-objects. The plain objects listing
// pages by a continuation token instead and has its own text.
constexpr const char* kMarkerHelp = "Continue from the marker a truncated page answered with";
constexpr const char* kPageLimitHelp = "How many objects this page may hold";
// Used where a retained generation is read or restored from. Zero is a real generation, so it must
// not be treated as "not given".
constexpr const char* kGenerationHelp =
    "Which generation of it; zero is the first generation an adoption records";

// Always required, so a command where the bucket may be left out, such as quote, has to build its
// own positional. The id "bucket" is also what the adoption actions look up with from_parent, so
// renaming it here means renaming it there.
Arg bucket_positional(const char* help) {
    return positional("bucket").value_name("BUCKET").required().help(help);
}

// Leaves open whether the size is needed: quote, grow and resize add required(), while mode ties
// it to --allocated. All four therefore read a capacity through the same whole-GB parser. The add
// command does not use this, because its size may be GiB.
Arg gb_size_option(const char* help) {
    return option("size", "size").value_name("GB").kind(make_whole_gb_capacity_parser()).help(help);
}

// Counts the API judges: any signed 64-bit value, a negative one included.
Arg any_integer_option(const char* id, const char* long_name, const char* value_name) {
    // Both bounds are nullopt, so the parser sets no range of its own: 0 and -1 both get through.
    // A caller that needs a limit has to use signed_integer_kind with bounds, as add does with 1
    // to 100000.
    return option(id, long_name)
        .value_name(value_name)
        .kind(signed_integer_kind(std::nullopt, std::nullopt));
}

// The first name is the id that conflicts_with and requires_arg refer to, the second is what the
// user types. A rule must therefore say quote_file, with the underscore, even though the option is
// --quote-file. Only the path text is stored in the record.
Arg quote_file_option(const char* help) {
    return option("quote_file", "quote-file").value_name("PATH").help(help);
}

// Required here rather than at the call sites, so the three single-object commands cannot be
// parsed without a key.
Arg key_option() {
    return option("key", "key").value_name("KEY").required().help(kObjectKeyHelp);
}

// Optional, because leaving it out has a meaning of its own: start keeps the current mode. Both
// start and confirm hold it in an optional field, which keeps "omitted" apart from a chosen
// "none".
Arg target_encryption_option(const char* help) {
    return option("target_encryption", "target-encryption")
        .value_name("TARGET_ENCRYPTION")
        .kind(target_encryption_kind())
        .help(help);
}

// Half of the name of a retained namespace. It is used together with retained_generation_option in
// retained-objects, restore and dispose, since an operation may have more than one generation.
Arg retained_operation_option(const char* help) {
    return option("retained_operation_id", "retained-operation-id")
        .value_name("ID")
        .required()
        .help(help);
}

// Required although the record fields start at 0. Those fields are plain integers, so without the
// rule an omitted option would look the same as a typed 0, and the first generation would be
// picked silently.
Arg retained_generation_option(const char* help) {
    return any_integer_option("retained_generation", "retained-generation", "N").required().help(help);
}

// A subcommand whose record is the bucket alone.
template <typename R>
Declare<R> add_bucket_leaf(Group& choice, const char* name, const char* about,
                           const char* bucket_help) {
    // R needs a std::string member named bucket. The chained calls change leaf in place and it is
    // then returned by value, so callers carry on with their own arg calls and must finish with
    // runs to attach a handler.
    auto leaf = choice.add<R>(name);
    leaf.about(about).arg(&R::bucket, bucket_positional(bucket_help));
    return leaf;
}

// Adds the commands about price, purchase, billing basis and the end of a bucket's life. Several
// of them meet in the quote file: quote produces the answer, and add, grow and mode take the saved
// copy to confirm at that price.
void declare_money_subcommands(Group& choice) {
    // Takes no arguments, so its record is an empty struct.
    choice.add<List>("list")
        .about("Every bucket the company bought, its capacity, its usage and its bindings")
        .runs<run_storage_list>();
    // The usual shape for a command on one bucket: the helper declares name, about and positional,
    // and only the handler is added here.
    add_bucket_leaf<Show>(choice, "show",
                          "One bucket: the endpoint, bucket name and region to configure, and what "
                          "it holds",
                          "The bucket to show")
        .runs<run_storage_show>();
    // The arguments select what is priced. With --size 500 alone it is a new purchase, with a
    // bucket as well it is an increase, and with --conversion added it is the change to an
    // allocation. The conversion flag requires the bucket, so it is refused for a purchase. The
    // positional is built directly because bucket_positional would make it required.
    choice.add<Quote>("quote")
        .about("What a capacity costs, and the token a purchase or an increase is confirmed at it "
               "with")
        .arg(&Quote::size, gb_size_option("Capacity to price, in whole GB").required())
        .arg(&Quote::bucket,
             positional("bucket").value_name("BUCKET").help(
                 "The bucket an increase or conversion is for; leave it out to price a new "
                 "purchase"))
        .arg(&Quote::conversion, flag("conversion", "conversion")
                                     .requires_arg("bucket")
                                     .help("Price the conversion of this bucket to an allocation"))
        .runs<run_storage_quote>();
    // The period has no kind, so the parser accepts text that is not a month and passes it on
    // unchanged. An absent period stays an empty optional, which is how the current month is asked
    // for.
    choice.add<Downloads>("downloads")
        .about("One month of measured downloads: the bytes, the allowance, the charge and what the "
               "ceiling absorbed")
        .arg(&Downloads::period,
             option("period", "period")
                 .value_name("YYYY-MM")
                 .help("The local month, as YYYY-MM; the current month when it is left out"))
        .runs<run_storage_downloads>();
    // Zero and remove are opposites: --set 0 allows no overage charge at all, while --remove lifts
    // the limit. They exclude each other for that reason. Negative numbers are allowed so that a
    // value such as -5 is read as the value of --set and not as an unknown option. The amount is
    // kept as typed text, so no rounding happens during parsing.
    choice.add<Ceiling>("ceiling")
        .about("The most this company may be charged for download overage in a month")
        .arg(&Ceiling::set,
             option("set", "set")
                 .value_name("RAND")
                 .allow_negative_numbers()
                 .conflicts_with("remove")
                 .help("The ceiling to record, in rand including VAT; zero allows no overage at "
                       "all"))
        .arg(&Ceiling::remove,
             flag("remove", "remove")
                 .conflicts_with("set")
                 .help("Record that no ceiling applies, so measured overage is charged in full"))
        .runs<run_storage_ceiling>();
    // There is no bucket positional because the bucket does not exist yet; the required name is
    // only a label. The unit of size depends on the funding: 50 means 50 GiB from the package but
    // 50 GB when extra capacity is bought, which is why it has its own range of 1 to 100000. Mode,
    // size, format, quote file and purchase key are all optional to the parser, so their
    // combinations are not checked here. Reusing one purchase key on a retry of a package-funded
    // purchase is what prevents a second bucket.
    choice.add<Add>("add")
        .about("Assign package storage to a bucket, or explicitly buy additional storage")
        .arg(&Add::name, option("name", "name")
                             .value_name("NAME")
                             .required()
                             .help("The client's own label for the purchase, so two buckets can "
                                   "be told apart"))
        .arg(&Add::mode, option("mode", "mode")
                             .value_name("MODE")
                             .kind(storage_funding_mode_kind())
                             .help("Defaults to package storage. Allocated buys extra capacity; "
                                   "native pays for usage"))
        .arg(&Add::size, option("size", "size")
                             .value_name("SIZE")
                             .kind(signed_integer_kind(1, 100000))
                             .help("Whole GiB assigned from the package, or whole GB when buying "
                                   "additional capacity"))
        .arg(&Add::content_format,
             option("content_format", "content-format")
                 .value_name("FORMAT")
                 .kind(storage_content_format_kind())
                 .help("How the bucket stores its bytes: declared here and never changed "
                       "afterwards"))
        .arg(&Add::quote_file,
             quote_file_option("The saved answer of `storage quote --json`, whose price and token "
                               "confirm this purchase"))
        .arg(&Add::purchase_key,
             option("purchase_key", "purchase-key")
                 .value_name("UUID")
                 .kind(make_uuid_value_parser())
                 .help("The caller's own idempotency key for a package-funded purchase, so a retry "
                       "returns the same bucket"))
        .runs<run_storage_add>();
    // The size is the new total, not the amount added: a bucket of 100 GB that needs 50 more is
    // grown with --size 150. The quote should be taken for that same total. The parser does not
    // insist on the quote file.
    add_bucket_leaf<Grow>(choice, "grow",
                          "Buy more capacity for one bucket at the price a saved quote showed",
                          "The bucket that grows")
        .arg(&Grow::size, gb_size_option("The bucket's new total capacity, in whole GB").required())
        .arg(&Grow::quote_file,
             quote_file_option("The saved answer of `storage quote --json`, whose price and token "
                               "confirm this increase"))
        .runs<run_storage_grow>();
    // The rules leave two valid forms. With neither flag, both required_unless rules fail, and
    // with both flags the conflicts reject the call. --allocated must come with --size and may
    // come with a quote file. --native refuses both, because usage billing reserves no capacity
    // and has no conversion quote to confirm. Size and quote file also require --allocated, so
    // neither can be given on its own. When one rule changes, its counterpart on the other
    // argument has to change too.
    add_bucket_leaf<Mode>(choice, "mode", "Change the basis on which a bucket is billed",
                          "The bucket to change")
        .arg(&Mode::native, flag("native", "native")
                                .required_unless("allocated")
                                .conflicts_with("allocated")
                                .conflicts_with("size")
                                .conflicts_with("quote_file")
                                .help("Switch to usage billing"))
        .arg(&Mode::allocated, flag("allocated", "allocated")
                                   .required_unless("native")
                                   .conflicts_with("native")
                                   .requires_arg("size")
                                   .help("Switch to a reserved allocation"))
        .arg(&Mode::size,
             gb_size_option("Allocation capacity in whole GB").requires_arg("allocated"))
        .arg(&Mode::quote_file,
             quote_file_option("Saved conversion quote to confirm").requires_arg("allocated"))
        .runs<run_storage_mode>();
    // Like grow, this takes the resulting capacity and not the difference. It has no quote file,
    // as a reduction is not confirmed at a quoted price. Whether the stored data still fits is
    // unknown to the parser.
    add_bucket_leaf<Resize>(choice, "resize",
                            "Reduce a bucket's allocation; the API checks its recorded usage",
                            "The bucket to resize")
        .arg(&Resize::size, gb_size_option("New capacity in whole GB").required())
        .runs<run_storage_resize>();
    // Stops access only; removing the bucket itself is the separate delete command, which expects
    // a bucket that has been retired.
    add_bucket_leaf<Retire>(choice, "retire",
                            "Stop the bucket's access at the gateway. Every object is kept",
                            "The bucket whose access stops")
        .runs<run_storage_retire>();
    // The three conditions in the text are met through other commands: retire, delete-object and
    // unbind. None of them is checked while parsing, so a bucket that does not qualify still
    // reaches the handler.
    add_bucket_leaf<Delete>(choice, "delete",
                            "Permanently delete a retired, empty, unbound bucket. Its billing "
                            "history is retained",
                            "The bucket to delete")
        .runs<run_storage_delete>();
}

// Covers listing and issuing access keys. Stopping a key is declared as revoke, among the object
// subcommands.
void declare_key_subcommands(Group& choice) {
    add_bucket_leaf<Keys>(choice, "keys",
                          "Every access key the bucket has issued, and which of them still works",
                          "The bucket whose keys are listed")
        .runs<run_storage_keys>();
    // Since the secret is shown a single time, the output of this command must not be dropped by
    // whatever calls it. The keys command lists issued keys but cannot bring a secret back.
    add_bucket_leaf<Rotate>(choice, "rotate",
                            "Issue a new access key; the secret is printed once and cannot be read "
                            "again",
                            "The bucket that gets a new key")
        .runs<run_storage_rotate>();
}

// Adds one leaf that both reads and sets the stored-byte maximum, depending on which options are
// present.
void declare_maximum(Group& choice) {
    // The value is in bytes, unlike the GB sizes elsewhere, so 1 GB is written 1000000000. The
    // field is optional because 0 is a real setting that keeps the bucket empty and must differ
    // from giving no value. Remove means the reverse of zero, no limit at all, so the two options
    // conflict.
    add_bucket_leaf<Maximum>(choice, "maximum",
                             "The most a bucket that pays for what it stores may hold, and where "
                             "it is raised or removed",
                             "The bucket whose maximum is read or set")
        .arg(&Maximum::bytes, any_integer_option("bytes", "bytes", "BYTES")
                                  .conflicts_with("remove")
                                  .help("Record a stored-byte maximum; zero holds the bucket empty"))
        .arg(&Maximum::remove,
             flag("remove", "remove")
                 .conflicts_with("bytes")
                 .help("Record that no maximum applies, so growth is not limited"))
        .runs<run_storage_maximum>();
}

// Covers work on the bucket's contents, plus revoke, which acts on an issued key.
void declare_object_subcommands(Group& choice) {
    // To read a long listing, call it again with the token from the previous answer until a page
    // is no longer truncated. The limit has no range here, so zero or a negative count is passed
    // on for the API to judge.
    add_bucket_leaf<Objects>(choice, "objects",
                             "One page of the bucket's keys and sizes, optionally under a prefix",
                             "The bucket to list")
        .arg(&Objects::prefix, option("prefix", "prefix")
                                   .value_name("KEY-PREFIX")
                                   .help("Only keys beginning with this prefix"))
        .arg(&Objects::continuation_token,
             option("continuation_token", "continuation-token")
                 .value_name("TOKEN")
                 .help("Continue from the token a truncated page answered with"))
        .arg(&Objects::limit,
             any_integer_option("limit", "limit", "N").help("How many keys this page may hold"))
        .runs<run_storage_objects>();
    // Needs two positionals, with the bucket declared first by the helper and the credential after
    // it. The credential is the key's uuid, not its secret, and is kept as plain text without a
    // UUID check.
    add_bucket_leaf<Revoke>(choice, "revoke",
                            "Stop one issued access key at the gateway. Its secret cannot be read "
                            "again",
                            "The bucket that issued the key")
        .arg(&Revoke::credential, positional("credential")
                                      .value_name("CREDENTIAL")
                                      .required()
                                      .help("The credential uuid of the key that stops working"))
        .runs<run_storage_revoke>();
    // The URL itself carries the right to read, so whoever holds it can fetch that one key while
    // it lasts.
    add_bucket_leaf<DownloadUrl>(choice, "download-url",
                                 "One short-lived signed URL that reads one key",
                                 "The bucket holding the object")
        .arg(&DownloadUrl::key, key_option())
        .runs<run_storage_download_url>();
    // No confirming flag is declared, so a parsed call goes straight to the handler for a step
    // that cannot be undone.
    add_bucket_leaf<DeleteObject>(choice, "delete-object",
                                  "Remove one object everywhere it is stored. There is no undo",
                                  "The bucket holding the object")
        .arg(&DeleteObject::key, key_option())
        .runs<run_storage_delete_object>();
    // The writing counterpart of download-url, with the same two inputs. The key may name an
    // object that does not exist yet.
    add_bucket_leaf<UploadUrl>(choice, "upload-url",
                               "One short-lived signed URL that writes one key",
                               "The bucket the object belongs to")
        .arg(&UploadUrl::key, key_option())
        .runs<run_storage_upload_url>();
}

// Adds the pair that connects a bucket to an environment and disconnects it again.
void declare_binding_subcommands(Group& choice) {
    // Path and native are two ways to reach the bucket and exclude each other. Application only
    // has meaning for a mount, so it requires path; combined with --native it can never parse,
    // because the path it needs is in conflict. Giving --path /data without an application is
    // accepted, and whether the environment runs exactly one application is found out later.
    add_bucket_leaf<Bind>(choice, "bind",
                          "Reach the bucket from an environment, natively or at a directory",
                          "The bucket to bind")
        .arg(&Bind::environment, option("environment", "environment")
                                     .value_name("UUID")
                                     .required()
                                     .help("The environment that reaches it"))
        .arg(&Bind::path, option("path", "path")
                              .value_name("DIRECTORY")
                              .conflicts_with("native")
                              .help("Mount the bucket at this directory inside the environment"))
        .arg(&Bind::application,
             option("application", "application")
                 .value_name("UUID")
                 .requires_arg("path")
                 .help("The application whose directory a mount is; needed when the environment "
                       "runs more than one, and taken as the only one otherwise"))
        .arg(&Bind::native,
             flag("native", "native")
                 .conflicts_with("path")
                 .help("Reach the bucket through the S3 endpoint instead of mounting it"))
        .runs<run_storage_bind>();
    // Identified by bucket and environment alone. It takes no path or application, so one form
    // serves both native bindings and mounts.
    add_bucket_leaf<Unbind>(choice, "unbind",
                            "Stop an environment reaching the bucket. Its objects are unchanged",
                            "The bucket to unbind")
        .arg(&Unbind::environment, option("environment", "environment")
                                       .value_name("UUID")
                                       .required()
                                       .help("The environment that stops reaching it"))
        .runs<run_storage_unbind>();
}

// An action whose record is the bucket alone.
template <Status (*Handler)(platform::Context&, const GlobalOptions&, const AdoptionArgs&)>
void add_plain_action(Group& actions, const char* name, const char* about) {
    // Several actions share the AdoptionArgs record, so the record type cannot tell them apart;
    // the handler is a template argument for that reason. from_parent copies the bucket from the
    // group's positional, found by its id, instead of declaring a second one that the user would
    // have to type again.
    actions.add<AdoptionArgs>(name).about(about).from_parent(&AdoptionArgs::bucket, "bucket").runs<Handler>();
}

// `storage adoption BUCKET [ACTION]`: the bucket is the group's own positional, so each action
// reads it from there.
void declare_adoption(Group& choice) {
    using namespace adoption;
    // The group has a handler of its own, the same one the status action uses, so giving just a
    // bucket and giving the bucket followed by status do the same read.
    auto command = choice.add<AdoptionArgs>("adoption");
    command.about("Adopt a bucket that already holds data into a new physical namespace")
        .arg(&AdoptionArgs::bucket, bucket_positional("The bucket being adopted"))
        .runs<run_storage_adoption_status>();
    // Optional, unlike the storage group itself, because a bucket with no action word is a
    // complete command. With Required, the handler set just above could not be reached that way.
    Group actions = command.subcommands(SubcommandRule::Optional);
    add_plain_action<run_storage_adoption_status>(
        actions, "status", "The phase, the hold and the counts the gateway froze");
    // The review step before confirm. A capture may span several pages, so follow the marker to
    // the end before committing to its digest.
    actions.add<Captured>("captured")
        .about("One page of the frozen capture, and the digest a commit is confirmed at")
        .from_parent(&Captured::bucket, "bucket")
        .arg(&Captured::marker, option("marker", "marker").value_name("MARKER").help(kMarkerHelp))
        .arg(&Captured::limit, any_integer_option("limit", "limit", "N").help(kPageLimitHelp))
        .runs<run_storage_adoption_captured>();
    // A way to find out which namespaces are still kept before reading, restoring from or
    // disposing of one.
    add_plain_action<run_storage_adoption_retained>(actions, "retained",
                     "Every namespace the gateway still keeps for the bucket, abandoned candidates "
                     "included");
    // The operation and generation together pick the namespace, and both must be given. Marker and
    // limit then page through it as in captured.
    actions.add<RetainedObjects>("retained-objects")
        .about("One page of one retained namespace, named by its operation and generation")
        .from_parent(&RetainedObjects::bucket, "bucket")
        .arg(&RetainedObjects::retained_operation_id,
             retained_operation_option("The operation whose retained namespace is read"))
        .arg(&RetainedObjects::retained_generation, retained_generation_option(kGenerationHelp))
        .arg(&RetainedObjects::marker,
             option("marker", "marker").value_name("MARKER").help(kMarkerHelp))
        .arg(&RetainedObjects::limit,
             any_integer_option("limit", "limit", "N").help(kPageLimitHelp))
        .runs<run_storage_adoption_retained_objects>();
    // Reports only; evidence for a step that is stuck is recorded with repair.
    add_plain_action<run_storage_adoption_recovery>(
        actions, "recovery", "What the platform would need to finish a stuck adoption");
    // Both acknowledgements are ordinary flags that default to false, and the parser accepts the
    // command without them. The handler is the one that insists, so a change there must not assume
    // they were already checked here.
    actions.add<Start>("start")
        .about("Hold the bucket and open the namespace its data moves to")
        .from_parent(&Start::bucket, "bucket")
        .arg(&Start::maintenance,
             flag("maintenance", "maintenance")
                 .help("Acknowledge that every client request pauses until the new namespace is "
                       "live"))
        .arg(&Start::retained_data,
             flag("retained_data", "retained-data")
                 .help("Acknowledge that what the old namespace still receives is retained, not "
                       "merged"))
        .arg(&Start::target_encryption,
             target_encryption_option("Encryption for the new namespace: none or sse_c; omitted "
                                      "keeps the current mode"))
        .runs<run_storage_adoption_start>();
    // Operation, binding generation and digest are all required, so the commit is tied to one
    // particular capture and not to whatever is current. The encryption mode stays optional
    // because its need depends on the capture, which the parser cannot see.
    actions.add<Confirm>("confirm")
        .about("Commit the capture digest you reviewed")
        .from_parent(&Confirm::bucket, "bucket")
        .arg(&Confirm::operation_id, option("operation_id", "operation-id")
                                         .value_name("ID")
                                         .required()
                                         .help("The adoption operation the digest belongs to"))
        .arg(&Confirm::binding_generation,
             any_integer_option("binding_generation", "binding-generation", "N")
                 .required()
                 .help("The binding generation the capture was frozen at"))
        .arg(&Confirm::capture_digest, option("capture_digest", "capture-digest")
                                           .value_name("DIGEST")
                                           .required()
                                           .help("The digest exactly as it was reviewed"))
        .arg(&Confirm::target_encryption,
             target_encryption_option("Confirm the captured encryption mode; required for an "
                                      "sse_c capture"))
        .runs<run_storage_adoption_confirm>();
    // The candidate is kept, not deleted, so it still shows up under retained and has to be
    // disposed of separately.
    add_plain_action<run_storage_adoption_cancel>(actions, "cancel",
                     "Reopen the unchanged old binding and keep the candidate namespace");
    // Comes after confirm: there is no committed namespace to observe before that.
    add_plain_action<run_storage_adoption_resume>(actions, "resume",
                     "Release the hold once the committed namespace is observed live");
    // Reads from a retained namespace and writes to the bucket under another key. The ETag makes
    // the copy fail if the source is not the object that was reviewed, and the refusal to
    // overwrite protects live data. All five options are required, so neither guard can be left
    // out by accident.
    actions.add<Restore>("restore")
        .about("Copy one retained object back onto a new key")
        .from_parent(&Restore::bucket, "bucket")
        .arg(&Restore::retained_operation_id,
             retained_operation_option("The operation whose retained namespace holds the object"))
        .arg(&Restore::retained_generation, retained_generation_option(kGenerationHelp))
        .arg(&Restore::source_key, option("source_key", "source-key")
                                       .value_name("KEY")
                                       .required()
                                       .help("The retained object's key"))
        .arg(&Restore::source_etag,
             option("source_etag", "source-etag")
                 .value_name("ETAG")
                 .required()
                 .help("The ETag that was reviewed; the copy is conditional on it"))
        .arg(&Restore::destination_key,
             option("destination_key", "destination-key")
                 .value_name("KEY")
                 .required()
                 .help("The new key the copy lands on; an existing key is never overwritten"))
        .runs<run_storage_adoption_restore>();
    // Takes the same operation and generation pair as retained-objects, so the contents can be
    // listed first with identical values. Anything worth keeping must be restored before this
    // runs.
    actions.add<Dispose>("dispose")
        .about("Delete one retained namespace and every object in it, for good")
        .from_parent(&Dispose::bucket, "bucket")
        .arg(&Dispose::retained_operation_id,
             retained_operation_option("The operation whose retained namespace is deleted"))
        .arg(&Dispose::retained_generation, retained_generation_option("Which generation of it"))
        .runs<run_storage_adoption_dispose>();
    // Names an operation and a digest of the evidence, not a retained generation, because it
    // concerns an adoption that is still unsettled.
    actions.add<Repair>("repair")
        .about("Record evidence for a step the reconciler could not settle")
        .from_parent(&Repair::bucket, "bucket")
        .arg(&Repair::operation_id, option("operation_id", "operation-id")
                                        .value_name("ID")
                                        .required()
                                        .help("The adoption operation the evidence belongs to"))
        .arg(&Repair::evidence_digest,
             option("evidence_digest", "evidence-digest")
                 .value_name("DIGEST")
                 .required()
                 .help("The evidence digest the reconciler may act on"))
        .runs<run_storage_adoption_repair>();
}

}  // namespace

// Entry point for the whole branch. The caller supplies the command; this function adds only what
// lies below it.
void declare_storage(Command& top) {
    // Wraps the existing command instead of adding a new one. Storage is an empty record, and no
    // handler is attached because the command does nothing without a subcommand.
    Declare<Storage> command(top);
    Group choice = command.subcommands(SubcommandRule::Required);
    // The action has a default, so giving only a bucket is the same as adding the word status. The
    // default is passed as text, and it should stay in step with the Status value that the
    // record's field starts with.
    choice.add<StorageEncryptionArgs>("encryption")
        .about("Check or rotate the encryption key protecting stored data without interrupting "
               "access")
        .arg(&StorageEncryptionArgs::bucket,
             bucket_positional("The bucket whose stored-data encryption key is inspected or rotated"))
        .arg(&StorageEncryptionArgs::action,
             positional("action")
                 .value_name("ACTION")
                 .kind(storage_encryption_action_kind())
                 .default_value("status")
                 .help("With no action, report the latest rotation and its progress"))
        .runs<run_storage_encryption>();
    // The helpers only add to the shared group and use nothing from one another, but names must
    // stay unique across all of them.
    declare_money_subcommands(choice);
    declare_key_subcommands(choice);
    declare_maximum(choice);
    declare_object_subcommands(choice);
    declare_binding_subcommands(choice);
    declare_adoption(choice);
    // Size is counted in GiB, not GB, and has no bounds here. It must be typed, since the record's
    // starting 0 would otherwise pass for a requested amount.
    add_bucket_leaf<Subscription>(choice, "subscription",
                                  "Assign included package storage to the bucket; this buys no "
                                  "capacity and adds no charge",
                                  "The bucket that receives the assignment")
        .arg(&Subscription::size, any_integer_option("size", "size", "GIB")
                                      .required()
                                      .help("How much included storage, in whole GiB"))
        .runs<run_storage_subscription>();
}

// Hands declare_storage over as a function pointer, to be called when the tree is built. A
// namespace-level const is local to its source file by default; the extern declaration in the
// header is what lets other files refer to this one. The Required rule repeats the one in
// declare_storage, so change both together.
const TopLevelCommand kStorageCommand{"storage", "A company's purchased object storage: what it costs, what was bought, and what it holds",
                                   SubcommandRule::Required, true, true, declare_storage};

}  // namespace harbrix::cli
