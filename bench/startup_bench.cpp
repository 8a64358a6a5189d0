// Start-up of the player beside its limit in the same run: the wall time of
//   tidewell <package> --frames 1 --fixed-dt 0.016 --data-dir <fresh folder>
// (boot to Main and one frame), headless and with --window drawn by SDL's offscreen video driver,
// against a child process that reads every file of the package into memory and exits: this
// program started again with --read-files. Both sides pay for starting a process, so the ratio
// shows what the player adds to reading its package. Best of N runs of each, taken in turn so a
// busy machine slows all three alike. Limit 3x for the headless run; the program prints every
// ratio and exits 1 when the headless one is over it (2 when a run fails).
//   bench_startup [--runs N] [--player PATH] [--package DIR]
// Defaults: the tidewell beside this program and build/packages/hello.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kLimit = 3.0;

// Reads each file whole, as the player's package reader does; the byte count is the exit code's
// witness that nothing was skipped.
int ReadFiles(int argc, char** argv, int from) {
    std::vector<char> buffer;
    size_t total = 0;
    for (int i = from; i < argc; ++i) {
        int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) return 3;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return 3;
        }
        buffer.resize(static_cast<size_t>(st.st_size));
        ssize_t n = buffer.empty() ? 0 : ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        if (n < 0 || static_cast<size_t>(n) != buffer.size()) return 3;
        total += static_cast<size_t>(n);
    }
    return total > 0 ? 0 : 3;
}

// Wall time in milliseconds of one run of `args`, its output discarded; negative when it fails.
double TimeRun(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Side {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    double best = 1e300;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--read-files") return ReadFiles(argc, argv, 2);

    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    fs::path player = self.parent_path() / "tidewell";
    fs::path package = self.parent_path().parent_path() / "packages" / "hello";
    int runs = 21;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (a == "--player") {
            player = argv[i + 1];
        } else if (a == "--package") {
            package = argv[i + 1];
        } else {
            std::fprintf(stderr, "bench_startup: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!fs::is_directory(package, ec) || !fs::exists(player, ec)) {
        std::fprintf(stderr, "bench_startup: needs the player %s and the package folder %s (build first)\n",
                     player.c_str(), package.c_str());
        return 2;
    }

    std::vector<std::string> readArgs{self.string(), "--read-files"};
    uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(package)) {
        if (!entry.is_regular_file()) continue;
        readArgs.push_back(entry.path().string());
        bytes += entry.file_size();
    }
    size_t files = readArgs.size() - 2;

    char dataTemplate[] = "/tmp/tw_bench_startup_XXXXXX";
    if (!mkdtemp(dataTemplate)) {
        std::fprintf(stderr, "bench_startup: can't make a data folder in /tmp\n");
        return 2;
    }
    std::vector<std::string> playerArgs{player.string(), package.string(), "--frames", "1", "--fixed-dt", "0.016",
                                        "--data-dir", dataTemplate};
    std::vector<std::string> windowArgs = playerArgs;
    windowArgs.push_back("--window");

    Side limit{"limit: a child reading the package", readArgs, {}};
    Side headless{"headless", playerArgs, {}};
    Side window{"--window (SDL_VIDEODRIVER=offscreen)", windowArgs, {"SDL_VIDEODRIVER=offscreen"}};
    int failed = 0;
    for (int r = 0; r < runs && !failed; ++r) {
        for (Side* side : {&limit, &headless, &window}) {
            double ms = TimeRun(side->args, side->env);
            if (ms < 0) {
                std::fprintf(stderr, "bench_startup: %s failed\n", side->name);
                failed = 2;
                break;
            }
            side->best = std::min(side->best, ms);
        }
    }
    fs::remove_all(dataTemplate, ec);
    if (failed) return failed;

    std::printf("Start-up of %s to Main and one frame, best of %d process runs\n", package.c_str(), runs);
    std::printf("  %-40s %8.2f ms  (%zu files, %ju bytes)\n", limit.name, limit.best, files, bytes);
    double headlessRatio = headless.best / limit.best;
    std::printf("  %-40s %8.2f ms  %5.2fx  limit %.0fx  %s\n", headless.name, headless.best, headlessRatio, kLimit,
                headlessRatio <= kLimit ? "ok" : "OVER");
    std::printf("  %-40s %8.2f ms  %5.2fx  (reported, not held to the limit)\n", window.name, window.best,
                window.best / limit.best);
    return headlessRatio <= kLimit ? 0 : 1;
}
