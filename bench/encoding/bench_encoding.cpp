// encode_ratio_mpg: the progress window's job on a 3-minute audio file at
//   640x360, from DoModal until the outcome is known (the end text's pause
//   left out), divided by the plain MPEG-1 encoder line run bare on the same
//   files; runs alternated, medians compared.
// encode_ratio_webm: the same for WebM against the plain WebM line.
// encode_gui_cpu_ratio: CPU seconds of this process (the encoder, a child,
//   not counted) during the WebM job, divided by its wall time.
#include "appsettings.h"
#include "cvidoriavideobuildprogressdlg.h"
#include "encodingfixtures.h"
#include "mediatables.h"
#include "testsupport.h"
#include "toolsizes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The encoder line with nothing of ours around it: spawn, output to the null device, wait.
double bareSeconds(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> storage;
    storage.push_back(program.toLocal8Bit());
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return timer.nsecsElapsed() / 1e9;
}

struct JobTiming
{
    double seconds = 0;
    double cpu = 0;
    int result = 0;
};

JobTiming jobSeconds(const QString &picture, const QString &audio, double duration, const QString &output)
{
    JobTiming timing;
    CVidoriaVideoBuildProgressDlg dialog(picture, audio, duration, output);
    QElapsedTimer timer;
    const double cpuBefore = cpuSeconds();
    QObject::connect(&dialog, &CVidoriaVideoBuildProgressDlg::buildDecided, &dialog, [&](int) {
        timing.seconds = timer.nsecsElapsed() / 1e9;
        timing.cpu = cpuSeconds() - cpuBefore;
    });
    timer.start();
    timing.result = dialog.DoModal();
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    IsolatedSettings settings;
    MessageCatcher messages;
    g_strEncoderPath = QStringLiteral(VIDORIA_ENCODER_PATH);
    g_nTargetVideoSize = 2;
    const int rounds = qMax(1, qEnvironmentVariableIntValue("VIDORIA_BENCH_ROUNDS") ?: 3);

    const QString picture = MakeSourcePicture(dir.path(), "still.bmp", 640, 360, "bmp24");
    const QString audio = MakeAudio(dir.path(), "three-minutes.mp3", 180.0);
    const double duration = ProbeDuration(audio);
    if (picture.isEmpty() || audio.isEmpty() || duration <= 0) {
        out << "encode_ratio_mpg: failed to make the files\n";
        return 1;
    }

    for (const QString extension : {QStringLiteral("mpg"), QStringLiteral("webm")}) {
        const QString own = dir.filePath("own." + extension);
        const QString plain = dir.filePath("plain." + extension);
        std::vector<double> bare, job;
        double cpu = 0, wall = 0;
        for (int i = 0; i < rounds; ++i) {
            bare.push_back(bareSeconds(g_strEncoderPath, BareEncoderArguments(picture, audio, 640, 360, plain)));
            const JobTiming timing = jobSeconds(picture, audio, duration, own);
            if (timing.result != BUILD_DONE) {
                out << "encode_ratio_" << extension << ": the job failed\n";
                return 1;
            }
            job.push_back(timing.seconds);
            cpu += timing.cpu;
            wall += timing.seconds;
        }
        out << "encode_ratio_" << extension << ": " << QString::number(median(job) / median(bare), 'f', 3) << "\n";
        if (extension == QLatin1String("webm"))
            out << "encode_gui_cpu_ratio: " << QString::number(cpu / wall, 'f', 4) << "\n";
        out.flush();
    }
    return 0;
}
