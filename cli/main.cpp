// orvane-cli: the calculator for terminals and scripts. Each argument, or
// else each line of standard input, is one expression; each gives one line.

#include "ConsoleCalculator.h"

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char usage[]
    = "Usage: orvane-cli [EXPRESSION...]\n"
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
    std::vector<std::string> expressions;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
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
    std::string line;
    while (true) {
        if (interactive)
            std::cout << "> " << std::flush;
        if (!std::getline(std::cin, line))
            break;
        anyFailed |= evaluateAndPrint(calculator, line);
        if (interactive)
            std::cout << std::flush;
    }
    if (interactive)
        std::cout << '\n';
    return anyFailed ? 1 : 0;
}
