// orvane-cli: the calculator for terminals and scripts. Each argument, or
// else each line of standard input, is one expression; each gives one line.

#include "CharacterClasses.h"
#include "ConsoleCalculator.h"
#include "Utf8.h"
#include "Version.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// After <cstdio>: readline's headers use FILE without declaring it.
#include <readline/history.h>
#include <readline/readline.h>

namespace {

const char usage[]
    = "Usage: orvane-cli [--digits N] [--notation NAME] [--decimals N] [--degrees]\n"
      "                  [--] [EXPRESSION...]\n"
      "       orvane-cli --help | --version\n"
      "Evaluates each EXPRESSION in order, or else each line of standard input,\n"
      "and prints one line for each: the result, or \"Error: \" and the reason.\n"
      "Variables and the last result (res) carry from one expression to the next.\n"
      "--digits N (or --digits=N) prints every result with N significant digits, 1 to 136\n"
      "(50 unless given); values are always held to 136.\n"
      "--notation general|scientific|engineering|fixed writes results in that notation:\n"
      "general as 1234.5 and 1.2E+20 (the default), scientific with one digit before\n"
      "the point (1.2345E+3), engineering with an exponent that is a multiple of 3\n"
      "(1.2345E+3, 12.5E-6), fixed with a set number of decimals (1234.50).\n"
      "--decimals N sets those decimals, 0 to 136 (2 unless given), and alone means\n"
      "--notation fixed.\n"
      "--degrees makes sin, cos, tan and cot take degrees, and asin, acos, atan,\n"
      "acot and arg give them.\n"
      "After --, every argument is an expression, even one such as -5+2.\n"
      "A line of help explains the language, and help NAME one function.\n"
      "At a terminal, lines can be edited and recalled, and exit or quit ends\n"
      "the session.\n"
      "Exit status: 0 if every expression succeeded, 1 if any failed, 2 on bad usage.\n";

/// The whole number from lowest to highest that the text writes, or -1.
int countIn(const std::string& text, int lowest, int highest)
{
    if (text.empty() || text.size() > 3
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int count = std::stoi(text);
    return count >= lowest && count <= highest ? count : -1;
}

using Notation = OrvaneEngine::BigDecimalFormat::Notation;

/// The notations by the names --notation takes.
struct NotationName {
    const char* name;
    Notation notation;
};
constexpr NotationName notationNames[] = {
    { "general", Notation::General },
    { "scientific", Notation::StandardForm },
    { "engineering", Notation::EngineeringForm },
    { "fixed", Notation::Fixed },
};

/// The notation of that name, or -1.
int notationNamed(const std::string& name)
{
    for (const NotationName& row : notationNames)
        if (name == row.name)
            return row.notation;
    return -1;
}

/// The value of an option written "--name value" or "--name=value", taking
/// the next argument in the first case; nothing for another argument.
std::optional<std::string> optionValue(const std::string& name, int& k, int argc, char* argv[])
{
    const std::string argument = argv[k];
    if (argument == name)
        return ++k < argc ? argv[k] : "";
    if (argument.rfind(name + "=", 0) == 0)
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

bool looksLikeOption(const std::string& argument)
{
    return argument.size() > 2 && argument.compare(0, 2, "--") == 0
        && std::isalpha(static_cast<unsigned char>(argument[2]));
}

/// The byte-order mark as a file written in UTF-8 starts with it.
const std::string& utf8ByteOrderMark()
{
    static const std::string bytes
        = OrvaneCli::encodeUtf8(std::wstring(1, OrvaneEngine::byteOrderMark));
    return bytes;
}

/// Reads standard input in large blocks and hands out its lines. Answers
/// stay in the output buffer until the next read might wait: then they are
/// flushed, so that a user, or a program at the other end of a pipe, sees
/// each answer before it has to send the next line, while a script's
/// answers go out in a few large writes.
class InputLines {
public:
    /// Takes the next line without its newline; false at the end of the input.
    /// A byte-order mark before the first line is dropped.
    bool next(std::string& line)
    {
        if (!readLine(line))
            return false;
        if (std::exchange(atStart, false) && line.starts_with(utf8ByteOrderMark()))
            line.erase(0, utf8ByteOrderMark().size());
        return true;
    }

private:
    bool readLine(std::string& line)
    {
        while (true) {
            const std::string::size_type end = pending.find('\n', start);
            if (end != std::string::npos) {
                line.assign(pending, start, end - start);
                start = end + 1;
                return true;
            }
            pending.erase(0, start);
            start = 0;
            std::cout.flush();
            const ssize_t count = read(STDIN_FILENO, block, sizeof block);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return takeUnterminatedLine(line);
            pending.append(block, static_cast<std::string::size_type>(count));
        }
    }

    bool takeUnterminatedLine(std::string& line)
    {
        if (pending.empty())
            return false;
        line.swap(pending);
        pending.clear();
        return true;
    }

    std::string pending;
    std::string::size_type start = 0;
    bool atStart = true;
    char block[1 << 16];
};

/// Raised by Ctrl+C at a terminal, to stop the line being evaluated.
OrvaneEngine::StopFlag interruption;
/// Set by Ctrl+C, for the prompt to clear its line.
volatile std::sig_atomic_t interruptedAtPrompt = 0;

void onInterrupt(int)
{
    interruption.raise();
    interruptedAtPrompt = 1;
}

/// Ctrl+C at the prompt: the line typed so far goes, as in a shell.
int clearPromptAfterInterrupt()
{
    if (interruptedAtPrompt == 0)
        return 0;
    interruptedAtPrompt = 0;
    std::fputs("^C\n", stdout);
    rl_replace_line("", 0);
    rl_on_new_line();
    rl_redisplay();
    return 0;
}

/// At a terminal, Ctrl+C stops the running line instead of the program,
/// which keeps its variables and functions; at the prompt it clears the
/// line. Readline's own handler would end the program, so it is left out,
/// and without SA_RESTART a read at the prompt returns to readline, which
/// then calls the signal hook; a Ctrl+C that came while readline was busy
/// elsewhere is seen by the hook it calls while it waits for keys.
void stopLinesOnInterrupt()
{
    rl_catch_signals = 0;
    rl_signal_event_hook = clearPromptAfterInterrupt;
    rl_event_hook = clearPromptAfterInterrupt;
    struct sigaction action { };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

/// Prints the outcome of one line; returns whether it failed. A blank line
/// prints nothing unless `blankGetsALine`, which keeps answers in step with
/// arguments.
bool evaluateAndPrint(
    OrvaneCli::ConsoleCalculator& calculator, const std::string& line, bool blankGetsALine)
{
    interruption.lower();
    const auto outcome = calculator.evaluateLine(line, &interruption);
    // A Ctrl+C that stopped the line has done its work.
    interruptedAtPrompt = 0;
    if (outcome)
        std::cout << outcome->text << '\n';
    else if (blankGetsALine)
        std::cout << '\n';
    return outcome && outcome->failed;
}

/// The line without the blanks around it.
std::string trimmed(const std::string& line)
{
    const char blanks[] = " \t\r\n\v\f";
    const std::string::size_type first = line.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

/// Compares by the engine's case fold; word is in lower case.
bool sameWord(const std::string& text, const char* word)
{
    return std::equal(text.begin(), text.end(), word, word + std::strlen(word), [](char a, char b) {
        return OrvaneEngine::foldCase(static_cast<unsigned char>(a))
            == static_cast<unsigned char>(b);
    });
}

/// Reads lines through readline, so that a user can edit them and recall
/// earlier ones; exit and quit are words of the session, not of the
/// language. Returns whether any expression failed.
bool runTerminalSession(OrvaneCli::ConsoleCalculator& calculator)
{
    rl_readline_name = "orvane-cli";
    // Completing file names would only get in the way of an expression.
    rl_bind_key('\t', rl_insert);
    stopLinesOnInterrupt();
    bool anyFailed = false;
    while (true) {
        std::cout.flush();
        char* const typed = readline("> ");
        if (typed == nullptr) {
            std::cout << '\n';
            break;
        }
        const std::string line = typed;
        std::free(typed);
        const std::string word = trimmed(std::string(OrvaneCli::beforeComment<char>(line)));
        if (!word.empty())
            add_history(line.c_str());
        if (sameWord(word, "exit") || sameWord(word, "quit"))
            break;
        anyFailed |= evaluateAndPrint(calculator, line, false);
    }
    return anyFailed;
}

/// Evaluates each line of piped or redirected input; returns whether any failed.
bool runScript(OrvaneCli::ConsoleCalculator& calculator)
{
    InputLines input;
    std::string line;
    bool anyFailed = false;
    while (input.next(line))
        anyFailed |= evaluateAndPrint(calculator, line, false);
    return anyFailed;
}

} // namespace

int main(int argc, char* argv[])
{
    // Standard output gets a buffer of its own, emptied by InputLines, before
    // each prompt and at exit.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> expressions;
    OrvaneEngine::BigComplexFormat shown;
    bool notationGiven = false;
    bool decimalsGiven = false;
    bool anglesInDegrees = false;
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (optionsEnded) {
            expressions.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
            return 0;
        }
        if (argument == "--version") {
            std::cout << "orvane-cli " ORVANE_VERSION "\n";
            return 0;
        }
        // --digits N, or --digits=N as many programs write it; so the others.
        if (const std::optional<std::string> count = optionValue("--digits", k, argc, argv)) {
            shown.precision = countIn(*count, 1, OrvaneEngine::BigDecimal::workingPrecision);
            if (shown.precision < 0) {
                std::cerr << "orvane-cli: --digits needs a whole number from 1 to 136\n" << usage;
                return 2;
            }
            continue;
        }
        if (const std::optional<std::string> name = optionValue("--notation", k, argc, argv)) {
            shown.notation = notationNamed(*name);
            if (shown.notation < 0) {
                std::cerr << "orvane-cli: --notation takes general, scientific, engineering or "
                             "fixed\n"
                          << usage;
                return 2;
            }
            notationGiven = true;
            continue;
        }
        if (const std::optional<std::string> count = optionValue("--decimals", k, argc, argv)) {
            shown.decimals = countIn(*count, 0, OrvaneEngine::BigDecimalFormat::largestDecimals);
            if (shown.decimals < 0) {
                std::cerr << "orvane-cli: --decimals needs a whole number from 0 to 136\n" << usage;
                return 2;
            }
            decimalsGiven = true;
            continue;
        }
        if (argument == "--degrees") {
            anglesInDegrees = true;
            continue;
        }
        if (looksLikeOption(argument)) {
            std::cerr << "orvane-cli: unknown option " << argument << "\n" << usage;
            return 2;
        }
        expressions.push_back(argument);
    }

    if (decimalsGiven && !notationGiven)
        shown.notation = Notation::Fixed;
    if (decimalsGiven && shown.notation != Notation::Fixed) {
        std::cerr << "orvane-cli: --decimals goes with --notation fixed\n" << usage;
        return 2;
    }
    OrvaneCli::ConsoleCalculator calculator(shown, anglesInDegrees);
    bool anyFailed = false;
    if (!expressions.empty()) {
        for (const std::string& expression : expressions)
            anyFailed |= evaluateAndPrint(calculator, expression, true);
    } else if (isatty(STDIN_FILENO) != 0) {
        anyFailed = runTerminalSession(calculator);
    } else {
        anyFailed = runScript(calculator);
    }
    std::cout.flush();
    return anyFailed ? 1 : 0;
}
