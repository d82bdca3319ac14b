// The four canvas lines of the program's start, side by side from one start
// of a process: what start-up costs at the least once the window must wait
// for the canvases. Takes the tool, then each run's arguments, the runs
// parted by "--"; starts them all at once, waits for every one and ends with
// status 0 when each ended so.
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    std::vector<std::vector<char *>> runs(1);
    for (int i = 2; i < argc; ++i) {
        if (argv[i] == std::string_view("--")) {
            runs.emplace_back();
            continue;
        }
        runs.back().push_back(argv[i]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<pid_t> children;
    for (std::vector<char *> &run : runs) {
        run.insert(run.begin(), argv[1]);
        run.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[1], &actions, nullptr, run.data(), environ) != 0)
            return 1;
        children.push_back(pid);
    }
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed = 1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return failed;
}
