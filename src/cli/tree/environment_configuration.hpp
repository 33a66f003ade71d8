#pragma once
// `harbrix environment`, the configuration family: the profile's coverage, the desired
// configuration document and its revisions, and the declared configuration secrets. A secret's
// value comes only from a private file, stdin or generation, never from an argument.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

struct EnvironmentProfileArgs {
    std::string environment;
};

// The document a write records, and the workload a single-application document adopts.
// `--scope application` needs `--application-key`; the key's form, and a key given with the
// environment scope, are the handler's to refuse.
struct ConfigurationDocumentArgs {
    std::string environment;
    std::string file;  // the YAML document, opened by the handler
    std::string scope = "environment";
    std::optional<std::string> application_key;
    bool switch_mode = false;
    std::optional<std::string> application_uuid;
};
struct ConfigurationPreviewArgs {
    ConfigurationDocumentArgs document;
    bool apply = false;
};
struct ConfigurationApplyArgs {
    ConfigurationDocumentArgs document;
    bool wait = false;
};

namespace configuration {
struct Show {
    std::string environment;
};
struct Restore {
    std::string environment;
};
}  // namespace configuration

// The value source word and its pairing with --value-file or --value-stdin are the handler's.
struct SecretWriteArgs {
    std::string environment;
    std::string key;
    std::string value_source;
    std::optional<std::filesystem::path> value_file;
    bool value_stdin = false;
    bool replace = false;
};

namespace secret {
struct Reveal {
    std::string environment;
    std::string key;
    std::filesystem::path out;  // a new private file; the secret never reaches stdout
};
}  // namespace secret

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_configuration(Command& environment);

}  // namespace harbrix::cli
