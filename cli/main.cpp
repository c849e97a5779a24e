// orvane-cli: the calculator for terminals and scripts. Each argument, or
// else each line of standard input, is one expression; each gives one line.

#include "ConsoleCalculator.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char usage[]
    = "Usage: orvane-cli [EXPRESSION...]\n"
      "       orvane-cli --help | --version\n"
      "Evaluates each EXPRESSION in order, or else each line of standard input,\n"
      "and prints one line for each: the result, or \"Error: \" and the reason.\n"
      "Variables and the last result (res) carry from one expression to the next.\n"
      "Exit status: 0 if every expression succeeded, 1 if any failed, 2 on bad usage.\n";

/// Letters of every script count in names, so the character classes come from
/// the user's locale, or from a UTF-8 one where that is plain C.
void selectCharacterClasses()
{
    std::setlocale(LC_ALL, "");
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool looksLikeOption(const std::string& argument)
{
    return argument.size() > 2 && argument.compare(0, 2, "--") == 0
        && std::isalpha(static_cast<unsigned char>(argument[2]));
}

/// Reads standard input in large blocks and hands out its lines. Answers
/// stay in the output buffer until the next read might wait: then they are
/// flushed, so that a user, or a program at the other end of a pipe, sees
/// each answer before it has to send the next line, while a script's
/// answers go out in a few large writes.
class InputLines {
public:
    /// Takes the next line without its newline; false at the end of the input.
    bool next(std::string& line)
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

private:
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
    char block[1 << 16];
};

/// Prints the outcome of one line; returns whether it failed.
bool evaluateAndPrint(OrvaneCli::ConsoleCalculator& calculator, const std::string& line)
{
    const auto outcome = calculator.evaluateLine(line);
    if (!outcome)
        return false;
    std::cout << outcome->text << '\n';
    return outcome->failed;
}

} // namespace

int main(int argc, char* argv[])
{
    selectCharacterClasses();
    // Standard output gets a buffer of its own, emptied by InputLines and at exit.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> expressions;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
            return 0;
        }
        if (argument == "--version") {
            std::cout << "orvane-cli " ORVANE_VERSION "\n";
            return 0;
        }
        if (looksLikeOption(argument)) {
            std::cerr << "orvane-cli: unknown option " << argument << "\n" << usage;
            return 2;
        }
        expressions.push_back(argument);
    }

    OrvaneCli::ConsoleCalculator calculator;
    bool anyFailed = false;
    if (!expressions.empty()) {
        for (const std::string& expression : expressions)
            anyFailed |= evaluateAndPrint(calculator, expression);
        return anyFailed ? 1 : 0;
    }

    const bool interactive = isatty(STDIN_FILENO) != 0;
    InputLines input;
    std::string line;
    while (true) {
        if (interactive)
            std::cout << "> ";
        if (!input.next(line))
            break;
        anyFailed |= evaluateAndPrint(calculator, line);
    }
    if (interactive)
        std::cout << '\n';
    std::cout.flush();
    return anyFailed ? 1 : 0;
}
