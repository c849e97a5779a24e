// Runs the built orvane-cli as a user would: a script on standard input,
// expressions as arguments, or a session at a terminal, checking every
// printed line and the exit status.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct CliRun {
    std::string output;
    int status;
};

/// Quotes one argument for the shell.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

CliRun runCli(const std::string& input, const std::vector<std::string>& arguments = {},
    const std::string& environment = "")
{
    const std::filesystem::path script = std::filesystem::temp_directory_path()
        / ("orvane-cli-test-" + std::to_string(::getpid()));
    std::ofstream(script, std::ios::binary) << input;
    std::string command = environment;
    command.append(" ").append(quoted(ORVANE_CLI));
    for (const std::string& argument : arguments)
        command.append(" ").append(quoted(argument));
    command.append(" < ").append(quoted(script.string())).append(" 2>/dev/null");

    CliRun run { "", -1 };
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, count);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(script);
    return run;
}

/// The text split at its newlines, the last line's newline not counting.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

/// orvane-cli on two pipes, for a conversation: a line in, its answer out.
class CliConversation {
public:
    CliConversation()
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        child = ::fork();
        if (child == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            for (int fd : { toChild[0], toChild[1], fromChild[0], fromChild[1] })
                ::close(fd);
            ::execl(ORVANE_CLI, ORVANE_CLI, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
    }

    ~CliConversation()
    {
        ::close(input);
        ::close(output);
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    void send(const std::string& line) { EXPECT_GT(::write(input, line.data(), line.size()), 0); }

    /// The next line printed, or "(no answer)" when none comes within five seconds.
    std::string answer()
    {
        std::string line;
        char c;
        pollfd ready { output, POLLIN, 0 };
        while (::poll(&ready, 1, 5000) == 1 && ::read(output, &c, 1) == 1) {
            if (c == '\n')
                return line;
            line += c;
        }
        return "(no answer)";
    }

private:
    pid_t child = -1;
    int input = -1;
    int output = -1;
};

/// orvane-cli on a pseudo-terminal, typed at as a user would: each line
/// only once the prompt for it has appeared.
class TerminalSession {
public:
    TerminalSession()
    {
        winsize size {};
        size.ws_row = 24;
        size.ws_col = 80;
        child = ::forkpty(&terminal, nullptr, nullptr, &size);
        if (child == 0) {
            ::setenv("TERM", "dumb", 1);
            ::execl(ORVANE_CLI, ORVANE_CLI, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    ~TerminalSession()
    {
        if (terminal >= 0)
            ::close(terminal);
        if (child > 0 && !exited) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    bool started() const { return child > 0; }

    void type(const std::string& keys)
    {
        EXPECT_EQ(::write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    /// Reads until the screen shows `text` after what was already seen;
    /// false when it does not within five seconds.
    bool awaitOutput(const std::string& text)
    {
        const std::string::size_type from = screen.size();
        while (screen.find(text, from) == std::string::npos)
            if (!readSome())
                return false;
        return true;
    }

    /// The exit status once the program has ended by itself within five
    /// seconds, with nothing more typed; -1 if it did not.
    int exitStatus()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            readSome();
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        return -1;
    }

    /// Everything shown so far, with the terminal's carriage returns left out.
    std::string transcript() const
    {
        std::string text;
        for (char c : screen)
            if (c != '\r')
                text += c;
        return text;
    }

private:
    /// Takes what the program has written, waiting for it up to five seconds.
    bool readSome()
    {
        pollfd ready { terminal, POLLIN, 0 };
        if (::poll(&ready, 1, 5000) != 1)
            return false;
        char buffer[4096];
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        screen.append(buffer, static_cast<std::string::size_type>(count));
        return true;
    }

    pid_t child = -1;
    int terminal = -1;
    bool exited = false;
    std::string screen;
};

} // namespace

TEST(OrvaneCli, AnswersEachLineBeforeTheNextArrives)
{
    // A program that waits for each answer before it sends the next line must
    // not wait for ever on output that sits in a buffer.
    CliConversation conversation;
    conversation.send("1+1\n");
    EXPECT_EQ(conversation.answer(), "2");
    conversation.send("res*3\n");
    EXPECT_EQ(conversation.answer(), "6");
    conversation.send("1/0\n");
    EXPECT_EQ(conversation.answer(), "Error: division by zero at column 2");
}

TEST(OrvaneCli, ReadsEveryArgumentAfterTheEndOfOptionsAsAnExpression)
{
    // Without the "--", -5+2 would be refused and -h would print the usage.
    const CliRun run = runCli("", { "--", "-5+2", "h=4", "-h", "--" });
    const std::vector<std::string> answers = lines(run.output);
    ASSERT_EQ(answers.size(), 4u) << run.output;
    EXPECT_EQ(answers[0], "-3");
    EXPECT_EQ(answers[1], "4");
    EXPECT_EQ(answers[2], "-4");
    EXPECT_EQ(answers[3].rfind("Error: ", 0), 0u) << answers[3];
    EXPECT_EQ(run.status, 1);
}

// help explains in a script as at a terminal; exit and quit end only a
// terminal session, and in a script are names like any other.
TEST(OrvaneCli, ExplainsInAScriptButLeavesExitAndQuitToTheLanguage)
{
    const CliRun run
        = runCli("help # the guide\nexit\nquit\nHELP  Arctg # one entry\nhelp nothing\n3\n");
    EXPECT_EQ(run.output.rfind("Operators: + - * / ^", 0), 0u) << run.output;
    const std::string tail = run.output.substr(run.output.find("Error: unknown variable 'exit'"));
    EXPECT_EQ(tail,
        "Error: unknown variable 'exit' at column 1\n"
        "Error: unknown variable 'quit' at column 1\n"
        "  atan(x)  the inverse tangent of x, in radians; in degrees in degree mode (also arctan, "
        "atg, arctg)\n"
        "Error: no function 'nothing' to explain\n"
        "3\n");
    EXPECT_EQ(run.status, 1);
}

TEST(OrvaneCli, AtATerminalAnswersExplainsAndEndsOnExit)
{
    TerminalSession session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.awaitOutput("> "));
    session.type("1+1\r");
    EXPECT_TRUE(session.awaitOutput("> "));
    session.type("help\r");
    EXPECT_TRUE(session.awaitOutput("> "));
    session.type("  Exit # for now\r");
    EXPECT_EQ(session.exitStatus(), 0);

    const std::string transcript = session.transcript();
    EXPECT_NE(transcript.find("1+1\n2\n> "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("help\nOperators: + - * / ^"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("pow(x; y)  x raised to the power y"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("exit or quit ends the session"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("Error"), std::string::npos) << transcript;
}

TEST(OrvaneCli, AtATerminalQuitEndsInAnyCase)
{
    TerminalSession session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.awaitOutput("> "));
    session.type("1/0\r");
    EXPECT_TRUE(session.awaitOutput("> "));
    session.type("QuIt\r");
    // A failed expression still decides the status, as at the end of input.
    EXPECT_EQ(session.exitStatus(), 1);
    EXPECT_NE(session.transcript().find("1/0\nError: "), std::string::npos);
}

TEST(OrvaneCli, ReportsUsage)
{
    const CliRun help = runCli("", { "--help" });
    EXPECT_NE(help.output.find("Usage: orvane-cli"), std::string::npos);
    EXPECT_EQ(help.status, 0);
}

namespace {

/// One run of orvane-cli, named by the behaviour it shows, with all it must
/// print on its standard output and the status it must end with.
struct RunRow {
    std::string behaviour;
    std::string input;
    std::vector<std::string> arguments;
    std::string environment;
    std::string output;
    int status;
};

void PrintTo(const RunRow& row, std::ostream* out)
{
    *out << row.behaviour;
}

/// U+FEFF in UTF-8.
const std::string byteOrderMark = "\xEF\xBB\xBF";

const std::string largest = "9." + std::string(135, '9') + "E+999999";

const std::vector<RunRow> runs = {
    { "PipedScriptPrintsOneLinePerExpressionAndCarriesState",
        "2+3*4\n\na=5\n   \nA*2\n1/0\nres\nsqrt(-4)\nb\n", {}, "",
        "14\n5\n10\nError: division by zero at column 2\n10\n2i\n"
        "Error: unknown variable 'b' at column 1\n",
        1 },
    { "SucceedsWhenEveryLineSucceeds", "1[lb->oz]\nres/4\n", {}, "", "16\n4\n", 0 },
    { "EvaluatesArgumentsInOrderInsteadOfInput", "99\n", { "x=2", "-x^2", "res+1" }, "",
        "2\n4\n5\n", 0 },
    { "AnswersABlankArgumentWithAnEmptyLine", "", { "1", "", "  ", "2" }, "", "1\n\n\n2\n", 0 },
    { "PrintsItsVersion", "", { "--version" }, "", "orvane-cli " ORVANE_VERSION "\n", 0 },
    { "RejectsUnknownOptions", "", { "--precision" }, "", "", 2 },
    // A run of signs is an expression, not an option.
    { "ReadsARunOfSignsAsAnExpression", "", { "--2" }, "", "2\n", 0 },
    // An annotated script runs: a line of nothing but a comment gives no answer.
    { "SkipsCommentsAndLinesOfCommentsAlone", "# a script\n1+1 # two\n   # a note\n3*3\n", {}, "",
        "2\n9\n", 0 },
    // Some editors start a UTF-8 file with a byte-order mark; only there is it no part of the text.
    { "SkipsAByteOrderMarkBeforeTheFirstLine", byteOrderMark + "1+1\n2*3\n", {}, "", "2\n6\n", 0 },
    { "CountsColumnsAfterAByteOrderMark", byteOrderMark + "1+@\n", {}, "",
        "Error: unknown symbol '@' at column 3\n", 1 },
    { "ReadsALineOfAByteOrderMarkAloneAsBlank", byteOrderMark + "\n2\n", {}, "", "2\n", 0 },
    { "SkipsAByteOrderMarkBeforeAnUnterminatedLine", byteOrderMark + "5!", {}, "", "120\n", 0 },
    { "ReadsAByteOrderMarkAfterTheStartAsASymbol", "1\n" + byteOrderMark + "2\n", {}, "",
        "1\nError: unknown symbol U+FEFF at column 1\n", 1 },
    { "TreatsCarriageReturnsAsBlanks", "1+1\r\n\r\n2*3\r\n", {}, "", "2\n6\n", 0 },
    // Malformed UTF-8 reads as U+FFFD; a control character is named, not printed.
    { "SurvivesControlCharactersAndInvalidUtf8",
        "\xff\xfe\n1\x01+1\n\xc3(\n\xed\xa0\x80\n" + std::string(1, '\0') + "\n7\n", {}, "",
        "Error: unknown symbol '\xEF\xBF\xBD' at column 1\n"
        "Error: unknown symbol U+0001 at column 2\n"
        "Error: unknown symbol '\xEF\xBF\xBD' at column 1\n"
        "Error: unknown symbol '\xEF\xBF\xBD' at column 1\n"
        "Error: unknown symbol U+0000 at column 1\n7\n",
        1 },
    { "AcceptsNonLatinNamesUnderThePlainCLocale",
        "\xce\xb1\xce\xb2=3\n\xce\xb1\xce\xb2*2\n\xd0\xb6=1\n", {}, "LC_ALL=C", "3\n6\n1\n", 0 },
    // Sigma, then capital sigma, which the language does not fold to it.
    { "FoldsOnlyAToZUnderThePlainCLocale", "\xcf\x83=2\n\xcf\x83+1\n\xce\xa3+1\nABC=5\nabc+1\n", {},
        "LC_ALL=C", "2\n3\nError: unknown variable '\xce\xa3' at column 1\n5\n6\n", 1 },
    // An ideographic and a no-break space: blanks of the language under every locale.
    { "ReadsUnicodeBlanksAsBlanksUnderThePlainCLocale",
        "1\n\xe3\x80\x80\xc2\xa0\nf(x)=x+1\xe3\x80\x80\n", {}, "LC_ALL=C", "1\nf(x) = x+1\n", 0 },
    { "ReportsAResultThatCannotBeWrittenAndGoesOn", largest + "\n2\n", {}, "",
        "Error: result too large at column 1\n2\n", 1 },
    { "AnswersHugeLinesWithAValueOrAnError",
        std::string(1000000, '1') + "\n" + std::string(1000000, '(') + "\n", {}, "",
        "1.1111111111111111111111111111111111111111111111111E+999999\n"
        "Error: expression nested too deeply at column 1002\n",
        1 },
    { "DigitsOptionSetsHowManyDigitsEveryResultShows", "",
        { "--digits", "5", "pi", "2/3", "1+i/3" }, "", "3.1416\n0.66667\n1+0.33333i\n", 0 },
    { "DigitsOptionShowsASingleDigit", "", { "--digits", "1", "pi" }, "", "3\n", 0 },
    { "DigitsOptionMayBeJoinedByAnEqualsSign", "", { "--digits=2", "pi", "1/7" }, "", "3.1\n0.14\n",
        0 },
    { "JoinedDigitsOptionRefusesAnEmptyCount", "", { "--digits=", "1" }, "", "", 2 },
    { "JoinedDigitsOptionRefusesMoreThan136", "", { "--digits=137", "1" }, "", "", 2 },
    // 136 digits, from Python's decimal at that precision, half-up.
    { "DigitsOptionShowsAll136Digits", "", { "--digits", "136", "1/7" }, "",
        "0.14285714285714285714285714285714285714285714285714285714285714285714285714"
        "28571428571428571428571428571428571428571428571428571428571429\n",
        0 },
    { "DigitsOptionComesBeforeTheEndOfOptions", "", { "--digits", "3", "--", "-2/3" }, "",
        "-0.667\n", 0 },
    { "DegreesOptionPutsAnglesInDegrees", "sin(30)\nasin(1)+arg(-1)\n30°\n", { "--degrees" }, "",
        "0.5\n270\n30\n", 0 },
    { "DegreesOptionGoesWithDigits", "", { "--digits=3", "--degrees", "atan(2)", "cos(1)" }, "",
        "63.4\n1\n", 0 },
    { "DigitsOptionWithoutACountIsRefused", "", { "--digits" }, "", "", 2 },
    { "DigitsOptionRefusesZero", "", { "--digits", "0", "1" }, "", "", 2 },
    { "DigitsOptionRefusesMoreThan136", "", { "--digits", "137", "1" }, "", "", 2 },
    { "DigitsOptionRefusesTrailingLetters", "", { "--digits", "12x", "1" }, "", "", 2 },
    { "DigitsOptionRefusesANegativeCount", "", { "--digits", "-5", "1" }, "", "", 2 },
    { "NotationOptionWritesScientificAndEngineering", "6.02214076E+23\n0.015\n",
        { "--notation", "engineering" }, "", "602.214076E+21\n15E-3\n", 0 },
    { "NotationOptionGoesWithDigits", "", { "--notation=scientific", "--digits", "3", "1/7" }, "",
        "1.43E-1\n", 0 },
    { "DecimalsOptionAloneMeansFixed", "", { "--decimals", "2", "1/3", "2", "0", "3-4i" }, "",
        "0.33\n2.00\n0.00\n3.00-4.00i\n", 0 },
    { "FixedNotationTakesTwoDecimalsUnlessGiven", "", { "--notation", "fixed", "2/3" }, "",
        "0.67\n", 0 },
    { "NotationOptionRefusesAnUnknownName", "", { "--notation", "roman", "1" }, "", "", 2 },
    { "DecimalsOptionRefusesMoreThan136", "", { "--decimals=137", "1" }, "", "", 2 },
    { "DecimalsOptionGoesOnlyWithFixed", "", { "--decimals", "3", "--notation", "general", "1" },
        "", "", 2 },
};

class OrvaneCliRun : public ::testing::TestWithParam<RunRow> { };

} // namespace

TEST_P(OrvaneCliRun, PrintsEveryLineAndEndsWithItsStatus)
{
    const RunRow& row = GetParam();
    const CliRun run = runCli(row.input, row.arguments, row.environment);
    EXPECT_EQ(run.output, row.output);
    EXPECT_EQ(run.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(OrvaneCli, OrvaneCliRun, ::testing::ValuesIn(runs),
    [](const ::testing::TestParamInfo<RunRow>& info) { return info.param.behaviour; });
