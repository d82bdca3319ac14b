// encode_ratio_mpg: the progress window's job on a 3-minute audio file at
//   640x360, from DoModal until the outcome is known (the end text's pause
//   left out), divided by the plain MPEG-1 encoder line run bare on the same
//   files; runs alternated, medians compared.
// encode_ratio_webm: the same for WebM against the plain WebM line.
// encode_cpu_ratio_mpg, encode_cpu_ratio_webm: the encoder's CPU seconds in
//   the job against the plain line's, summed over the runs.
// encode_psnr_loss_db_mpg, encode_psnr_loss_db_webm: how much less closely
//   the job's decoded frames match the picture than the plain line's (PSNR
//   over every frame; below 0 when they match it better). The two videos
//   must also hold the same streams and the same length.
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
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct JobTiming
{
    double seconds = 0;
    double cpu = 0;
    double childCpu = 0;
    int result = 0;
};

JobTiming jobSeconds(const QString &picture, const QString &audio, double duration, const QString &output)
{
    JobTiming timing;
    CVidoriaVideoBuildProgressDlg dialog(picture, audio, duration, output);
    QElapsedTimer timer;
    const double cpuBefore = CpuSeconds();
    const double childCpuBefore = ChildCpuSeconds();
    QObject::connect(&dialog, &CVidoriaVideoBuildProgressDlg::buildDecided, &dialog, [&](int) {
        timing.seconds = timer.nsecsElapsed() / 1e9;
        timing.cpu = CpuSeconds() - cpuBefore;
        timing.childCpu = ChildCpuSeconds() - childCpuBefore;
    });
    timer.start();
    timing.result = dialog.DoModal();
    return timing;
}

// What must stay the same between the two videos: codecs, sizes, length.
QString streamsAndLength(const QString &video)
{
    const QJsonObject media = ProbeMedia(video);
    QStringList parts;
    for (const QJsonValue &stream : media.value(QStringLiteral("streams")).toArray())
        parts << stream[QStringLiteral("codec_name")].toString() + QLatin1Char(' ')
                + QString::number(stream[QStringLiteral("width")].toInt()) + QLatin1Char('x')
                + QString::number(stream[QStringLiteral("height")].toInt());
    parts << media.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString();
    return parts.join(QStringLiteral(", "));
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

    // At the video's size already, so the picture is the fitted picture.
    const QString picture = MakeSourcePicture(dir.path(), "still.bmp", 640, 360, "bmp24");
    const QString audio = MakeAudio(dir.path(), "three-minutes.mp3", 180.0);
    const double duration = ProbeDuration(audio);
    if (picture.isEmpty() || audio.isEmpty() || duration <= 0) {
        out << "encode_ratio_mpg: failed to make the files\n";
        return 1;
    }

    int status = 0;
    for (const QString &extension : {QStringLiteral("mpg"), QStringLiteral("webm")}) {
        const QString own = dir.filePath("own." + extension);
        const QString plain = dir.filePath("plain." + extension);
        std::vector<double> bare, job;
        double cpu = 0, wall = 0, bareChildCpu = 0, jobChildCpu = 0;
        for (int i = 0; i < rounds; ++i) {
            const double childCpuBefore = ChildCpuSeconds();
            bare.push_back(BareRunSeconds(g_strEncoderPath, BareEncoderArguments(picture, audio, 640, 360, plain)));
            bareChildCpu += ChildCpuSeconds() - childCpuBefore;
            const JobTiming timing = jobSeconds(picture, audio, duration, own);
            if (timing.result != BUILD_DONE) {
                out << "encode_ratio_" << extension << ": the job failed\n";
                return 1;
            }
            job.push_back(timing.seconds);
            cpu += timing.cpu;
            wall += timing.seconds;
            jobChildCpu += timing.childCpu;
        }
        const QByteArray name = extension.toLatin1();
        const double ratio = Median(job) / Median(bare);
        const double cpuRatio = bareChildCpu > 0 ? jobChildCpu / bareChildCpu : 0;
        const QString ownStreams = streamsAndLength(own);
        const QString plainStreams = streamsAndLength(plain);
        const double ownPsnr = DecodedVideoPsnr(own, picture);
        const double plainPsnr = DecodedVideoPsnr(plain, picture);
        const bool alike = ownStreams == plainStreams && ownPsnr > 0 && plainPsnr > 0;
        if (!alike) {
            out << "encode_" << extension << ": the videos differ: " << ownStreams << " against " << plainStreams
                << "\n";
            status = 1;
        }
        out.flush();
        if (extension == QLatin1String("webm")) {
            PrintAgainstGoal("encode_ratio_webm", ratio, 3, 0.6);
            PrintAgainstGoal("encode_cpu_ratio_webm", cpuRatio, 3, 0.5, bareChildCpu > 0);
            PrintAgainstGoal("encode_psnr_loss_db_webm", plainPsnr - ownPsnr, 2, 0.1, alike);
        } else {
            std::printf("encode_ratio_mpg: %.3f\n", ratio);
            std::printf("encode_cpu_ratio_mpg: %.3f\n", cpuRatio);
            PrintAgainstGoal("encode_psnr_loss_db_mpg", plainPsnr - ownPsnr, 2, 0.1, alike);
        }
        std::fflush(stdout);
        if (extension == QLatin1String("webm"))
            out << "encode_gui_cpu_ratio: " << QString::number(cpu / wall, 'f', 4) << "\n";
        out.flush();
    }
    return status;
}
