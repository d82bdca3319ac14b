// encode_ratio_mpg: the progress window's job on a 3-minute audio file at
//   640x360, from DoModal until the outcome is known (the end text's pause
//   left out), divided by the plain MPEG-1 encoder line run bare on the same
//   files; runs alternated, medians compared.
// encode_ratio_webm: the same for WebM against the plain WebM line.
// encode_gui_cpu_ratio: CPU seconds of this process (the encoder, a child,
//   not counted) during the WebM job, divided by its wall time.
#include "bench/support/benchsettings.h"
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "core/appsettings.h"
#include "core/mediatables.h"
#include "core/toolsizes.h"
#include "tests/encoding/encodingfixtures.h"
#include "ui/cvidoriavideobuildprogressdlg.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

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
    const double cpuBefore = CpuSeconds();
    QObject::connect(&dialog, &CVidoriaVideoBuildProgressDlg::buildDecided, &dialog, [&](int) {
        timing.seconds = timer.nsecsElapsed() / 1e9;
        timing.cpu = CpuSeconds() - cpuBefore;
    });
    timer.start();
    timing.result = dialog.DoModal();
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    BenchSettings settings;
    QTextStream out(stdout);
    QTemporaryDir dir;
    g_strEncoderPath = QStringLiteral(VIDORIA_ENCODER_PATH);
    g_nTargetVideoSize = 2;
    const int rounds = BenchRounds(5);

    const QString picture = MakeSourcePicture(dir.path(), "still.bmp", 640, 360, "bmp24");
    const QString audio = MakeAudio(dir.path(), "three-minutes.mp3", 180.0);
    const double duration = ProbeDuration(audio);
    if (picture.isEmpty() || audio.isEmpty() || duration <= 0) {
        out << "encode_ratio_mpg: failed to make the files\n";
        return 1;
    }

    for (const QString &extension : {QStringLiteral("mpg"), QStringLiteral("webm")}) {
        const QString own = dir.filePath("own." + extension);
        const QString plain = dir.filePath("plain." + extension);
        std::vector<double> bare, job;
        double cpu = 0, wall = 0;
        for (int i = 0; i < rounds; ++i) {
            bare.push_back(BareRunSeconds(g_strEncoderPath, BareEncoderArguments(picture, audio, 640, 360, plain)));
            const JobTiming timing = jobSeconds(picture, audio, duration, own);
            if (timing.result != BUILD_DONE) {
                out << "encode_ratio_" << extension << ": the job failed\n";
                return 1;
            }
            job.push_back(timing.seconds);
            cpu += timing.cpu;
            wall += timing.seconds;
        }
        out << "encode_ratio_" << extension << ": " << QString::number(Median(job) / Median(bare), 'f', 3) << "\n";
        if (extension == QLatin1String("webm"))
            out << "encode_gui_cpu_ratio: " << QString::number(cpu / wall, 'f', 4) << "\n";
        out.flush();
    }
    return 0;
}
