#pragma once
// A table of runs of one environment write against a fresh fake API each: what follows the
// command words, whether the environment is read, the body sent, and what the user sees.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "access_fixtures.hpp"
#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {

inline std::vector<std::string> command_line(const FakeApi& api, std::vector<std::string> words,
                                             const std::vector<std::string>& tail) {
    std::vector<std::string> all = args(api, {});
    all.insert(all.end(), words.begin(), words.end());
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// One run of a write: what follows the command words, whether the environment is read, the
// body sent (none: nothing sent), and what the user sees.
struct WriteRow {
    std::vector<std::string> tail;
    bool reads_environment = false;
    std::optional<std::string> body;
    int status = 0;
    std::string out;
    std::string err;
};

// Runs each row against a fresh fake API whose write answers `answer` with `answer_status`;
// the environment (generation 42) is read first when the row says so.
inline void expect_rows(const std::vector<std::string>& words, const std::string& method,
                        const std::string& path, int answer_status, const std::string& answer,
                        const std::vector<WriteRow>& rows) {
    for (const WriteRow& row : rows) {
        std::string trace;
        for (const std::string& word : row.tail)
            trace += "[" + word + "]";
        SCOPED_TRACE(trace);
        FakeApi api;
        std::vector<std::string> expected_methods;
        if (row.reads_environment) {
            api.expect("GET", kEnvironment)
                .respond_json(200, access_fixtures::environment_answer(42));
            expected_methods.emplace_back("GET");
        }
        if (row.body) {
            api.expect(method, path).body(*row.body).respond_json(answer_status, answer);
            expected_methods.push_back(method);
        }
        auto run = run_harbrix(command_line(api, words, row.tail));
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
        EXPECT_EQ(run.status, row.status);
        std::vector<std::string> methods;
        for (const RecordedRequest& request : api.requests())
            methods.push_back(request.method);
        EXPECT_EQ(methods, expected_methods);
    }
}

}  // namespace harbrix::testing
