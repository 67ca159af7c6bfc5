/*
 * Starts a program with fork and execve and waits for it under a time limit. The parent prepares
 * the argument and environment arrays before the fork, because the child may not allocate; the
 * child then redirects its streams, changes folder and executes. A close-on-exec pipe between them
 * tells a program that could not start from one that started and then failed. After that the
 * parent polls until the program exits, dies by a signal or runs out of time.
 */
#include "tests/e2e/Programs.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace programs {
namespace {

// In the child, after fork: only async-signal-safe calls.  An errno that
// stops it is written to `report`, which exec closes.
[[noreturn]] void Start(const Command& command, char* const* argv, char* const* environment,
                        int report) {
    setpgid(0, 0);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(command.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // One shared descriptor has one file offset, so the two streams follow each other in the file.
    // Opened twice, they would write over each other from the start.
    const int err = command.err == command.out
                        ? out
                        : open(command.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The output files are opened before chdir, so their relative paths count from the caller's
    // folder, while a relative program path counts from command.folder. execve does not search
    // PATH.
    if (in >= 0 && out >= 0 && err >= 0 && dup2(in, 0) >= 0 && dup2(out, 1) >= 0 &&
        dup2(err, 2) >= 0 && (command.folder.empty() || chdir(command.folder.c_str()) == 0))
        execve(argv[0], argv, environment);
    const int error = errno;
    if (write(report, &error, sizeof error) < 0) _exit(127);
    _exit(127);
}

}  // namespace

Ended Run(const Command& command) {
    Ended ended;
    std::vector<char*> argv;
    for (const std::string& arg : command.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The caller's environment with the command's settings over it.
    std::vector<std::string> settings = command.environment;
    for (char** setting = environ; *setting != nullptr; ++setting) {
        const std::string name = std::string(*setting).substr(0, std::strcspn(*setting, "="));
        bool overridden = false;
        // Comparing through the "=" keeps names that merely begin alike apart: a PATHEXT= setting
        // does not override PATH.
        for (const std::string& own : command.environment)
            overridden = overridden || own.compare(0, name.size() + 1, name + "=") == 0;
        if (!overridden) settings.push_back(*setting);
    }
    std::vector<char*> environment;
    // These pointers are taken only once settings has stopped growing, as a push_back could move
    // the strings they point into.
    for (std::string& setting : settings) environment.push_back(&setting[0]);
    environment.push_back(nullptr);
    if (command.args.empty()) {
        ended.text = "could not start: no program given";
        return ended;
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        ended.text = "could not start " + command.args[0] + ": " + std::strerror(errno);
        return ended;
    }
    const pid_t child = fork();
    if (child == 0) Start(command, argv.data(), environment.data(), report[1]);
    // The parent must drop its own copy of the write end, or the read below would not see the end
    // of the pipe when exec closes the child's copy.
    close(report[1]);
    int error = 0;
    const bool failed = child > 0 && read(report[0], &error, sizeof error) == sizeof error;
    close(report[0]);
    if (child < 0 || failed) {
        if (child > 0) waitpid(child, nullptr, 0);
        ended.text =
            "could not start " + command.args[0] + ": " + std::strerror(child < 0 ? errno : error);
        return ended;
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(command.seconds);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            // The negative id addresses the whole process group that the child made with setpgid
            // before exec, so its own children still in that group die too. The waitpid after it
            // reaps the child.
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            ended.how = Ended::How::Hung;
            ended.text = "hung: killed after " + std::to_string(command.seconds) + " s";
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFSIGNALED(status)) {
        ended.how = Ended::How::Crashed;
        ended.text = std::string("crashed: ") + strsignal(WTERMSIG(status));
        return ended;
    }
    ended.how = Ended::How::Exited;
    ended.exitCode = WEXITSTATUS(status);
    ended.text = "exit " + std::to_string(ended.exitCode);
    return ended;
}

}  // namespace programs
