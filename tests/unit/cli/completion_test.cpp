// The PowerShell completion script of a small tree, whole: no PowerShell runs here, so the text
// is the test. The other shells are run for real in the command tests.

#include "cli/completion.hpp"

#include <gtest/gtest.h>

namespace harbrix::cli {
namespace completion_test {
namespace {

// Pins the PowerShell completion script of a tree named `tool` to its exact text: the test builds
// the tree, renders it and compares the result with this literal, so one changed space or
// reordered entry fails it. In the script, a loop over the typed words finds the subcommand and
// the previous word, and a switch then offers values, option names or subcommands. For `tool pool
// --range 2` the loop ends with tool__pool and --range, the switch gives 24h and 7d, and the last
// filter keeps 24h. The literal's closing newline is compared too.
const char* const kPowershellScript = R"ps(using namespace System.Management.Automation
using namespace System.Management.Automation.Language

Register-ArgumentCompleter -Native -CommandName 'tool' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    # Every word before the cursor; the word being completed is left out.
    $elements = @($commandAst.CommandElements | Where-Object {
        $_.Extent.EndOffset -lt $cursorPosition -or $_.Extent.Text -ne $wordToComplete
    })
    $cmd = 'tool'
    $prev = ''
    for ($i = 1; $i -lt $elements.Count; $i++) {
        $word = $elements[$i].Extent.Text
        $prev = $word
        switch -CaseSensitive ("$cmd,$word") {
            'tool,pool' { $cmd = 'tool__pool'; break }
            'tool,completions' { $cmd = 'tool__completions'; break }
        }
    }
    $completions = @(switch -CaseSensitive ($cmd) {
        'tool' {
            if ($wordToComplete.StartsWith('-')) {
                [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Print ''JSON''')
                [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
                [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            } else {
                [CompletionResult]::new('pool', 'pool', [CompletionResultType]::ParameterValue, 'The pool')
                [CompletionResult]::new('completions', 'completions', [CompletionResultType]::ParameterValue, 'completions')
            }
            break
        }
        'tool__pool' {
            if ($prev -ceq '--range') {
                [CompletionResult]::new('24h', '24h', [CompletionResultType]::ParameterValue, '24h')
                [CompletionResult]::new('7d', '7d', [CompletionResultType]::ParameterValue, '7d')
            } elseif ($prev -ceq '--out' -or $prev -ceq '-o') {
                Get-ChildItem -Path "$wordToComplete*" | ForEach-Object {
                    [CompletionResult]::new($_.Name, $_.Name, [CompletionResultType]::ProviderItem, $_.Name)
                }
            } elseif ($wordToComplete.StartsWith('-')) {
                [CompletionResult]::new('--range', '--range', [CompletionResultType]::ParameterName, '--range')
                [CompletionResult]::new('--out', '--out', [CompletionResultType]::ParameterName, '--out')
                [CompletionResult]::new('-o', '-o', [CompletionResultType]::ParameterName, '-o')
                [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Print ''JSON''')
                [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
                [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            } else {
            }
            break
        }
        'tool__completions' {
            if ($wordToComplete.StartsWith('-')) {
                [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Print ''JSON''')
                [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
                [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            } else {
                [CompletionResult]::new('bash', 'bash', [CompletionResultType]::ParameterValue, 'bash')
                [CompletionResult]::new('elvish', 'elvish', [CompletionResultType]::ParameterValue, 'elvish')
                [CompletionResult]::new('fish', 'fish', [CompletionResultType]::ParameterValue, 'fish')
                [CompletionResult]::new('powershell', 'powershell', [CompletionResultType]::ParameterValue, 'powershell')
                [CompletionResult]::new('zsh', 'zsh', [CompletionResultType]::ParameterValue, 'zsh')
            }
            break
        }
    })
    $completions | Where-Object { $_.CompletionText -like "$wordToComplete*" } |
        Sort-Object -Property ListItemText
}
)ps";

TEST(Completion, PowershellScriptOfASmallTree) {
    // The root's name is both the registered command and the loop's first state, and it prefixes
    // the states below it: `tool` followed by `pool` gives tool__pool.
    Command root("tool");
    // Declared once on the root, the global flag is expected in each of the three states. A
    // single-quoted PowerShell string writes an apostrophe twice, so 'JSON' in this help must come
    // out as ''JSON''.
    root.add_arg(flag("json", "json").global().help("Print 'JSON'"));
    // Held by reference so that the about text and options set below land on the node inside the
    // tree; a copy would leave that node bare.
    Command& pool = root.add_subcommand("pool");
    pool.about = "The pool";
    // With no help text set, the option's own name is its tooltip. The word list becomes a branch
    // on the previous word, tested before the check for a leading dash.
    pool.add_arg(option("range", "range").value_name("RANGE").kind(word_list_kind({"24h", "7d"})));
    // Both spellings must lead to the same branch, so the script tests for --out or -o before it
    // lists files.
    pool.add_arg(option("out", "out").value_name("FILE").kind(path_kind()).short_name('o'));
    // No about text is set here, so the expected tooltip falls back to the name `completions`.
    Command& completions = root.add_subcommand("completions");
    // A positional has no option name to wait for, so its five words sit in the final else branch.
    // `pool` has no positional, and that branch stays empty there.
    completions.add_arg(positional("shell").kind(completion_shell_kind()));
    std::string script = render_completion_script(root, CompletionShell::Powershell);
    // As script is a std::string, this compares characters and not addresses. A failure prints the
    // whole script, ready to be compared with the literal.
    EXPECT_EQ(script, kPowershellScript) << script;
}

}  // namespace
}  // namespace completion_test
}  // namespace harbrix::cli
