// The billing downloads against the fake API: the export pack, fetched from the link its record
// offers only once the link is the pack's own download route on the API's origin, and the
// company's invoice and credit-note PDFs, fetched with a grant. Both stream into a temporary
// sibling of --out that only a complete body is published from, never over anything.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace billing_downloads_test {
namespace {

using nlohmann::ordered_json;

const std::string kPack = "/api/v1/platform/billing/exports/e1";

// The umask the tests run under, which their children inherit.
mode_t current_umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::vector<std::string> names_in(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string pack_record(const std::string& state, const std::optional<std::string>& link) {
    ordered_json record{{"documentCount", 3},   {"format", "xero"},         {"from", "2026-01-01"},
                        {"grossCents", 1},      {"netCents", 1},            {"profileName", "Xero"},
                        {"profileRevision", 2}, {"profileUuid", "p1"},      {"state", state},
                        {"to", "2026-01-31"},   {"uuid", "e1"},             {"vatCents", 0}};
    if (link) record["downloadUrl"] = *link;
    return record.dump();
}

// A body with every byte value, so that nothing is taken for text on the way.
std::string archive_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 % 256);
    return bytes;
}

struct PackRun {
    FakeApi api;
    TempDir dir;
    std::string out = dir.str() + "/pack.zip";

    [[nodiscard]] std::string link(const std::string& rest = "") const {
        return api.api_url() + "/platform/billing/exports/e1/download" + rest;
    }
    void offer(const std::optional<std::string>& link, const std::string& state = "ready") {
        api.expect("GET", kPack).header("authorization", "Bearer t").respond_json(200, pack_record(state, link));
    }
    Stub& serve(const std::string& body) {
        return api.expect("GET", kPack + "/download")
            .header("authorization", "Bearer t")
            .header("accept", "application/zip")
            .respond(200, body, {{"Content-Type", "application/zip"}});
    }
    [[nodiscard]] std::vector<std::string> argv(std::initializer_list<std::string> extra = {}) const {
        std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "billing", "export", "download",
                                     "--uuid", " e1 ", "--out", out};
        all.insert(all.end(), extra);
        return all;
    }
    RunResult run(std::initializer_list<std::string> extra = {}) { return run_harbrix(argv(extra)); }
};

TEST(BillingExportDownload, SavesThePackWithTheLinksQueryAndAReadsFlags) {
    PackRun run;
    const std::string bytes = archive_bytes(70000);
    run.offer(run.link("?sig=a%2Fb&expires=1"));
    run.serve(bytes).query("sig=a%2Fb&expires=1");
    // A download is a read: --dry-run changes nothing.
    auto saved = run.run({"--dry-run"});
    EXPECT_EQ(saved.err, "");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.out, "Wrote 70000 bytes to " + run.out + ".\n");
    EXPECT_EQ(read_file(run.out), bytes);
    EXPECT_EQ(names_in(run.dir), std::vector<std::string>{"pack.zip"});
    const auto requests = run.api.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].header_count("accept"), 1u);

    std::filesystem::remove(run.out);
    run.offer(run.link());
    run.serve("");
    auto json = run.run({"--json"});
    EXPECT_EQ(json.out, "{\n  \"kind\": \"saved\",\n  \"path\": \"" + run.out + "\",\n  \"bytes\": 0\n}\n");
    EXPECT_EQ(read_file(run.out), "");
}

TEST(BillingExportDownload, PackLargerThanTheApiLimitIsSavedWhole) {
    PackRun run;
    const std::string bytes = archive_bytes(9 * 1024 * 1024 + 17);
    run.offer(run.link());
    run.serve(bytes);
    auto saved = run.run();
    EXPECT_EQ(saved.err, "");
    EXPECT_EQ(saved.out, "Wrote " + std::to_string(bytes.size()) + " bytes to " + run.out + ".\n");
    EXPECT_EQ(read_file(run.out), bytes);
}

// The bearer goes to no link but the pack's own route on the API's origin: none of these is
// sent anything, and no file is left.
TEST(BillingExportDownload, RefusesOtherOriginsAndRoutesBeforeSendingTheBearer) {
    PackRun run;
    FakeApi elsewhere;
    const std::string host = run.api.base_url().substr(std::string("http://").size());
    const std::string unexpected =
        "harbrix: the API offered an unexpected export download route; refusing to send the bearer\n";
    struct Case {
        std::string link;
        std::string err;
    };
    const std::vector<Case> table = {
        {elsewhere.api_url() + "/platform/billing/exports/e1/download",
         "harbrix: the API offered a download link on another origin (" + elsewhere.base_url() +
             "); the bearer is only sent to " + run.api.base_url() + "\n"},
        {run.api.api_url() + "/platform/billing/exports/e2/download", unexpected},
        {run.api.api_url() + "/platform/billing/exports/e1", unexpected},
        {run.api.api_url() + "/platform/billing/exports/e1/download/", unexpected},
        {run.api.base_url() + "/platform/billing/exports/e1/download", unexpected},
        {"http://user@" + host + "/api/v1/platform/billing/exports/e1/download", unexpected},
        {"http://@" + host + "/api/v1/platform/billing/exports/e1/download", unexpected},
        {run.link("#part"), unexpected},
        {"not a link", "harbrix: the API offered a download link that is not a URL; refusing to follow it\n"},
    };
    for (const auto& c : table) {
        run.offer(c.link);
        auto refused = run.run();
        EXPECT_EQ(refused.status, 2) << c.link;
        EXPECT_EQ(refused.err, c.err);
        EXPECT_TRUE(names_in(run.dir).empty()) << c.link;
    }
    elsewhere.verify();
    EXPECT_TRUE(elsewhere.requests().empty());

    run.offer(std::nullopt, "building");
    auto waiting = run.run();
    EXPECT_EQ(waiting.status, 2);
    EXPECT_EQ(waiting.err, "harbrix: Export e1 is not downloadable: it is building, and only a ready pack has a file.\n");
}

TEST(BillingExportDownload, RefusedAndBrokenTransfersLeaveNoFile) {
    PackRun run;
    run.offer(run.link("?sig=secret"));
    run.api.expect("GET", kPack + "/download").respond(410, R"({"message":"expired"})");
    auto refused = run.run();
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the download with 410; request a fresh link before retrying\n");
    EXPECT_TRUE(names_in(run.dir).empty());

    run.offer(run.link("?sig=secret"));
    run.serve(archive_bytes(100000)).cut_after(5000);
    auto cut = run.run();
    EXPECT_EQ(cut.status, 2);
    EXPECT_TRUE(cut.err.starts_with("harbrix: the download ended early: ")) << cut.err;
    EXPECT_EQ(cut.err.find("secret"), std::string::npos) << cut.err;
    EXPECT_TRUE(names_in(run.dir).empty());

    run.api.expect("GET", kPack).respond_json(404, R"({"message":"no"})");
    auto unknown = run.run();
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "harbrix: the API refused the billing export with 404\n");
}

// Once a file is closed, its inode number goes to the next file made in the folder (ext4). A
// transfer cut short in a folder without nameless files, where the pack is written at its own
// name, removes that file while it is still open: a file made at the name after the close,
// with the freed inode number, is someone else's and stays.
TEST(BillingExportDownload, AFileMadeAtTheNameWithTheFreedInodeOutlivesABrokenTransfer) {
    PackRun run;
    const auto theirs = run.dir.path().parent_path() / (run.dir.path().filename().string() + ".theirs");
    write_file(theirs, "someone else's file");
    run.offer(run.link());
    run.serve(archive_bytes(100000)).cut_after(65536);
    auto cut = run_harbrix(run.argv(), {.env = save_seams_environment({SaveSeam::NoNamelessFiles}, theirs.string(), run.out)});
    EXPECT_EQ(cut.status, 2);
    EXPECT_TRUE(cut.err.starts_with("harbrix: the download ended early: ")) << cut.err;
    EXPECT_FALSE(std::filesystem::exists(theirs)) << "the other file was never made at the name";
    EXPECT_EQ(read_file(run.out), "someone else's file");
    EXPECT_EQ(names_in(run.dir), std::vector<std::string>{"pack.zip"});
}

// The path's own refusal comes first, also on a share that would tell a full quota at the flush
// or the close of the new file.
TEST(BillingExportDownload, AnExistingOutIsLeftByteForByte) {
    std::vector<SeamedFileSystem> systems{{"this machine's file system", {}}};
    systems.push_back({"with a quota told only at the flush", {SaveSeam::NoFallocate, SaveSeam::LateQuota}});
    systems.push_back({"with a quota told only at the close", {SaveSeam::NoFallocate, SaveSeam::QuotaAtClose}});
    for (const auto& system : systems) {
        SCOPED_TRACE(system.name);
        PackRun run;
        std::ofstream(run.out, std::ios::binary) << "kept";
        run.offer(run.link());
        run.serve(archive_bytes(1000));
        auto refused = run_harbrix(run.argv(), {.env = system.seams.empty()
                                                           ? std::vector<std::pair<std::string, std::string>>{}
                                                           : save_seams_environment(system.seams)});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + run.out +
                                   " already exists; pass a path that does not, so a document already saved there is "
                                   "not replaced\n");
        EXPECT_EQ(read_file(run.out), "kept");
        EXPECT_EQ(names_in(run.dir), std::vector<std::string>{"pack.zip"});
    }

    PackRun run;
    const std::string missing = run.dir.str() + "/no/such/folder/pack.zip";
    run.offer(run.link());
    auto nowhere = run_harbrix({"--api-url", run.api.api_url(), "--token", "t", "billing", "export", "download",
                                "--uuid", "e1", "--out", missing});
    EXPECT_EQ(nowhere.err, "harbrix: " + missing + " could not be created: No such file or directory (os error 2)\n");
}

// A file-size limit on the process makes the write fail part way: the error is reported and
// neither the temporary nor the target stays behind.
TEST(BillingExportDownload, AWriteFailureLeavesNeitherFile) {
    PackRun run;
    run.offer(run.link());
    run.serve(archive_bytes(300000));
    std::vector<std::string> argv{"--fsize=65536", harbrix_binary()};
    for (const auto& arg : run.argv()) argv.push_back(arg);
    auto failed = run_program("/usr/bin/prlimit", argv);
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "harbrix: the document could not be written to " + run.out +
                              ": File too large (os error 27)\n");
    EXPECT_TRUE(names_in(run.dir).empty());
}

struct DocumentCase {
    std::string name;
    std::vector<std::string> command;
    std::string grant_path;
    int grant_status;
    std::string document_path;
    std::string grant_phrase;
    std::string document_phrase;
};

const std::vector<DocumentCase> kDocuments = {
    {"invoice", {"billing", "client", "invoice", "download"}, kBilling + "/invoices/inv-1/download", 201,
     kBilling + "/documents/g%2F1%20%2B", "the invoice download", "the invoice document"},
    {"credit note", {"billing", "client", "credit-note-download"}, kBilling + "/credit-notes/inv-1/download", 200,
     kBilling + "/credit-note-documents/g%2F1%20%2B", "the credit-note download", "the credit-note document"},
};

const std::string kGrant = R"({"documentUuid":"d-1","expiresAt":"2026-12-01T10:05:00Z","grant":"g/1 +",)"
                           R"("purpose":"download"})";

bool bodiless_post(const RecordedRequest& request) {
    return request.body.empty() && request.header("content-length") == std::optional<std::string>("0") &&
           !request.header("content-type") && request.header("accept") == std::optional<std::string>("application/json");
}

std::vector<std::string> document_args(const FakeApi& api, const DocumentCase& c, const std::string& uuid,
                                       const std::string& out, std::initializer_list<std::string> extra = {}) {
    std::vector<std::string> all = args(api, {});
    all.insert(all.end(), c.command.begin(), c.command.end());
    all.insert(all.end(), {"--uuid", uuid, "--out", out});
    all.insert(all.end(), extra);
    return all;
}

TEST(BillingClientDownload, GrantThenTheDocumentSavedToANewFile) {
    for (const auto& c : kDocuments) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir dir;
        const std::string out = dir.str() + "/doc.pdf";
        const std::string pdf = "%PDF-1.7\n" + archive_bytes(5000);
        api.expect("POST", c.grant_path).match(bodiless_post).header("authorization", "Bearer t").respond_json(c.grant_status, kGrant);
        api.expect("GET", c.document_path)
            .header("authorization", "Bearer t")
            .header("accept", "application/pdf")
            .respond(200, pdf, {{"Content-Type", "application/pdf"}});
        // Neither request is a write: --dry-run and --confirm change nothing.
        auto saved = run_harbrix(document_args(api, c, " inv-1 ", out, {"--dry-run"}));
        EXPECT_EQ(saved.err, "");
        EXPECT_EQ(saved.out, "Wrote " + std::to_string(pdf.size()) + " bytes to " + out + ".\n");
        EXPECT_EQ(read_file(out), pdf);
        EXPECT_EQ(saved.out.find("g/1"), std::string::npos);

        // An existing path: both requests go out, then the save is refused and the file kept.
        api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
        api.expect("GET", c.document_path).respond(200, pdf);
        auto again = run_harbrix(document_args(api, c, "inv-1", out, {"--confirm"}));
        EXPECT_EQ(again.status, 2);
        EXPECT_EQ(again.err, "harbrix: " + out +
                                 " already exists; pass a path that does not, so a document already saved there is not "
                                 "replaced\n");
        EXPECT_EQ(read_file(out), pdf);
        EXPECT_EQ(names_in(dir), std::vector<std::string>{"doc.pdf"});

        const std::string other = dir.str() + "/other.pdf";
        api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
        api.expect("GET", c.document_path).respond(200, "");
        auto empty = run_harbrix(document_args(api, c, "inv-1", other, {"--json"}));
        EXPECT_EQ(empty.out, "{\n  \"kind\": \"saved\",\n  \"path\": \"" + other + "\",\n  \"bytes\": 0\n}\n");
    }
}

TEST(BillingClientDownload, GrantAndDocumentFailuresLeaveNoFile) {
    for (const auto& c : kDocuments) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir dir;
        const std::string out = dir.str() + "/doc.pdf";
        const int other_status = c.grant_status == 201 ? 200 : 201;
        struct Failure {
            std::function<void()> serve;
            int status;
            std::string err;
        };
        const std::vector<Failure> table = {
            {[&] { api.expect("POST", c.grant_path).respond_json(other_status, kGrant); }, 2,
             "the API answered " + c.grant_phrase + " with " + std::to_string(other_status) +
                 " and a body this client could not read"},
            {[&] {
                 api.expect("POST", c.grant_path)
                     .respond_json(c.grant_status, R"({"documentUuid":"d","expiresAt":"x","purpose":"p"})");
             },
             2,
             "the API answered " + c.grant_phrase + " with " + std::to_string(c.grant_status) +
                 " and a body this client could not read: the body carried no `grant` field"},
            {[&] { api.expect("POST", c.grant_path).respond_json(422, R"({"message":"Not issued."})"); }, 1,
             "the API refused " + c.grant_phrase + " with 422"},
            {[&] {
                 api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
                 api.expect("GET", c.document_path)
                     .respond_json(404, R"({"message":"gone"})", {{"X-Request-Id", "rq-7"}});
             },
             1, "the API refused " + c.document_phrase + " with 404\nRequest rq-7"},
            {[&] {
                 api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
                 api.expect("GET", c.document_path).respond(201, "%PDF");
             },
             2, "the API answered " + c.document_phrase + " with 201 and a body this client could not read"},
            {[&] {
                 api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
                 api.expect("GET", c.document_path).respond(200, archive_bytes(8 * 1024 * 1024 + 1));
             },
             2, "the API could not be reached for " + c.document_phrase},
        };
        for (const auto& f : table) {
            f.serve();
            auto run = run_harbrix(document_args(api, c, "inv-1", out));
            EXPECT_EQ(run.status, f.status) << f.err;
            EXPECT_EQ(run.err, "harbrix: " + f.err + "\n");
            EXPECT_TRUE(names_in(dir).empty()) << f.err;
        }
        auto blank = run_harbrix(document_args(api, c, "  ", out));
        EXPECT_EQ(blank.err, "harbrix: --uuid is required.\n\nharbrix billing <subcommand> [flags]\n");
    }
}

// Standard output is a path that exists: refused after both requests, as any, and nothing named
// is made beside it in /dev (a /dev of the run's own, which a fault cannot take from the machine).
TEST(BillingClientDownload, StandardOutputIsRefusedAndNothingIsMadeInDev) {
    if (auto reason = private_dev_refused()) GTEST_SKIP() << *reason;
    const DocumentCase& c = kDocuments.front();
    FakeApi api;
    api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
    api.expect("GET", c.document_path).respond(200, "%PDF-1.7\n", {{"Content-Type", "application/pdf"}});
    TempDir dev;
    auto run = run_harbrix(document_args(api, c, "inv-1", "/dev/stdout", {}), {.launcher = private_dev(dev.path())});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "harbrix: /dev/stdout already exists; pass a path that does not, so a document already saved "
                       "there is not replaced\n");
    EXPECT_EQ(temporaries_in(dev.path()), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_symlink(dev.path() / "stdout"));
    api.verify();
}

TEST(BillingClientDownload, ANewPathTakesTheDocumentWhateverItsNameOrFolder) {
    const DocumentCase& c = kDocuments.front();
    const std::string pdf = "%PDF-1.7\n" + archive_bytes(5000);
    const auto taken = [](const std::string& out) {
        return "harbrix: " + out + " already exists; pass a path that does not, so a document already saved there is not "
                                   "replaced\n";
    };
    expect_saves_new_files({
        .name = "doc.pdf",
        .bytes = pdf,
        .mode = 0666 & ~current_umask(),
        .save =
            [&](const std::string& out, const RunOptions& options, NewFileRow row) {
                FakeApi api;
                api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
                // A path that is taken is refused once the file is made: a nameless file is
                // given its name after the download, a file made at the path itself is refused
                // before it.
                auto& document = api.expect("GET", c.document_path).respond(200, pdf, {{"Content-Type", "application/pdf"}});
                if (row == NewFileRow::TargetThere) document.up_to(1);
                auto run = run_harbrix(document_args(api, c, "inv-1", out, {}), options);
                api.verify();
                return run;
            },
        .out = [&](const std::string& out) { return "Wrote " + std::to_string(pdf.size()) + " bytes to " + out + ".\n"; },
        .existing = taken,
        .replaced = taken,
    });
}

// A document is an ordinary file, made as `>` makes one: 0666 less the umask, or what the
// folder's default access list gives, in either way a new file is made.
TEST(BillingClientDownload, ADocumentHasTheAccessRightsRedirectionGives) {
    // The folder's default access list: the owner reads and writes, the group reads, others
    // nothing (version 2, then tag, rights and id of each entry).
    const std::pair<char, char> entries[] = {{0x01, 6}, {0x04, 4}, {0x20, 0}};
    std::string inherited{'\x02', '\0', '\0', '\0'};
    for (const auto& [tag, rights] : entries) inherited += std::string{tag, '\0', rights, '\0'} + std::string(4, '\xff');
    const auto access_of = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        std::string list(256, '\0');
        const ssize_t got = ::getxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size());
        list.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return std::pair(info.st_mode & 07777, list);
    };
    const DocumentCase& c = kDocuments.front();
    const std::string pdf = "%PDF-1.7\n";
    for (const bool listed : {false, true}) {
        for (const mode_t mask : {mode_t{077}, mode_t{002}}) {
            for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
                SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask << (listed ? ", a default list" : "")
                                                  << (seam == SaveSeam::Machine ? "" : ", no nameless files"));
                TempDir dir;
                if (listed && ::setxattr(dir.str().c_str(), "system.posix_acl_default", inherited.data(),
                                         inherited.size(), 0) != 0) {
                    std::cout << "[  SKIPPED ] the default access list: this file system keeps none\n";
                    continue;
                }
                FakeApi api;
                api.expect("POST", c.grant_path).respond_json(c.grant_status, kGrant);
                api.expect("GET", c.document_path).respond(200, pdf, {{"Content-Type", "application/pdf"}});
                const std::string out = dir.str() + "/doc.pdf";
                const std::string shell = dir.str() + "/shell.pdf";
                const mode_t tests_umask = ::umask(mask);
                const auto run = run_harbrix(document_args(api, c, "inv-1", out), {.env = save_seam_environment(seam)});
                const auto redirected = run_program(probe_binary("as_user_probe"),
                                                    {std::to_string(::getuid()), std::to_string(::getgid()),
                                                     "--redirect", shell, "666"},
                                                    {.input = pdf});
                ::umask(tests_umask);
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(redirected.status, 0) << redirected.err;
                EXPECT_EQ(access_of(out), access_of(shell));
                if (!listed) {
                    EXPECT_EQ(access_of(out).first, 0666 & ~mask);
                }
                api.verify();
            }
        }
    }
}

}  // namespace
}  // namespace billing_downloads_test
}  // namespace harbrix::testing
