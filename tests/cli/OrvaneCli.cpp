// Runs the built orvane-cli as a user would: a script on standard input, or
// expressions as arguments, checking every printed line and the exit status.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <poll.h>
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
    EXPECT_EQ(conversation.answer(), "Error: division by zero");
}

TEST(OrvaneCli, PipedScriptPrintsOneLinePerExpressionAndCarriesState)
{
    const CliRun run = runCli("2+3*4\n\na=5\n   \nA*2\n1/0\nres\nsqrt(-4)\nb\n");
    EXPECT_EQ(run.output, "14\n5\n10\nError: division by zero\n10\n2i\nError: unknown variable\n");
    EXPECT_EQ(run.status, 1);
}

TEST(OrvaneCli, SucceedsWhenEveryLineSucceeds)
{
    const CliRun run = runCli("1[lb->oz]\nres/4\n");
    EXPECT_EQ(run.output, "16\n4\n");
    EXPECT_EQ(run.status, 0);
}

TEST(OrvaneCli, EvaluatesArgumentsInOrderInsteadOfInput)
{
    const CliRun run = runCli("99\n", { "x=2", "-x^2", "res+1" });
    EXPECT_EQ(run.output, "2\n4\n5\n");
    EXPECT_EQ(run.status, 0);
}

TEST(OrvaneCli, PrintsItsVersion)
{
    const CliRun run = runCli("", { "--version" });
    EXPECT_EQ(run.output, "orvane-cli " ORVANE_VERSION "\n");
    EXPECT_EQ(run.status, 0);
}

TEST(OrvaneCli, ReportsUsageAndRejectsUnknownOptions)
{
    const CliRun help = runCli("", { "--help" });
    EXPECT_NE(help.output.find("Usage: orvane-cli"), std::string::npos);
    EXPECT_EQ(help.status, 0);

    const CliRun unknown = runCli("", { "--precision" });
    EXPECT_EQ(unknown.output, "");
    EXPECT_EQ(unknown.status, 2);

    // A run of signs is an expression, not an option.
    const CliRun signs = runCli("", { "--2" });
    EXPECT_EQ(signs.output, "2\n");
    EXPECT_EQ(signs.status, 0);
}

TEST(OrvaneCli, TreatsCarriageReturnsAsBlanks)
{
    const CliRun run = runCli("1+1\r\n\r\n2*3\r\n");
    EXPECT_EQ(run.output, "2\n6\n");
    EXPECT_EQ(run.status, 0);
}

TEST(OrvaneCli, SurvivesControlCharactersAndInvalidUtf8)
{
    const std::string nulLine(1, '\0');
    const CliRun run = runCli("\xff\xfe\n1\x01+1\n\xc3(\n\xed\xa0\x80\n" + nulLine + "\n7\n");
    EXPECT_EQ(run.output,
        "Error: unknown symbol\nError: unknown symbol\nError: unknown symbol\n"
        "Error: unknown symbol\nError: unknown symbol\n7\n");
    EXPECT_EQ(run.status, 1);
}

TEST(OrvaneCli, AcceptsNonLatinNamesUnderThePlainCLocale)
{
    const CliRun run
        = runCli("\xce\xb1\xce\xb2=3\n\xce\xb1\xce\xb2*2\n\xd0\xb6=1\n", {}, "LC_ALL=C");
    EXPECT_EQ(run.output, "3\n6\n1\n");
    EXPECT_EQ(run.status, 0);
}

TEST(OrvaneCli, ReportsAResultThatCannotBeWrittenAndGoesOn)
{
    const std::string largest = "9." + std::string(135, '9') + "E+999999";
    const CliRun run = runCli(largest + "\n2\n");
    EXPECT_EQ(run.output, "Error: result too large\n2\n");
    EXPECT_EQ(run.status, 1);
}

TEST(OrvaneCli, AnswersHugeLinesWithAValueOrAnError)
{
    const CliRun run = runCli(std::string(1000000, '1') + "\n" + std::string(1000000, '(') + "\n");
    EXPECT_EQ(run.output,
        "1.1111111111111111111111111111111111111111111111111E+999999\n"
        "Error: expression nested too deeply\n");
    EXPECT_EQ(run.status, 1);
}
