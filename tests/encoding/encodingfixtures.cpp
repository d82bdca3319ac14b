/*
 * Helpers that drive the real image tool, encoder and prober to make test inputs and to read facts
 * back from finished files; the tools' paths come from build-time macros. RunProgram is the shared
 * runner. Each Make function returns the path it wrote, or an empty string when its tool failed,
 * so callers check for empty first. The last three functions look in /proc and in a temp folder
 * for what earlier runs left behind.
 */
#include "tests/encoding/encodingfixtures.h"

#include "core/encoding/encoderarguments.h"
#include "core/toolsizes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

// Stderr is merged into output and stdin is the null device, so a tool that would wait for input
// ends instead. There is no time limit, and a crash gives -1 just like a failed start.
int RunProgram(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString EncoderPath()
{
    return QStringLiteral(VIDORIA_ENCODER_PATH);
}

QString ProbePath()
{
    return QStringLiteral(VIDORIA_PROBE_PATH);
}

// The text size is a sixth of the height but never below 8 points, so 240 rows give 40. bmp24 and
// bmp32 force a BMP form by a prefix on the path, and bmp32 also adds alpha. Any other kind leaves
// the format to the path's extension.
QString MakeSourcePicture(const QString &folder, const QString &name, int width, int height, const QString &kind)
{
    const QString path = QDir(folder).filePath(name);
    QStringList arguments = {QStringLiteral("-size"),
                             QStringLiteral("%1x%2").arg(width).arg(height),
                             QStringLiteral("gradient:orange-navy"),
                             QStringLiteral("-fill"),
                             QStringLiteral("white"),
                             QStringLiteral("-pointsize"),
                             QString::number(qMax(8, height / 6)),
                             QStringLiteral("-gravity"),
                             QStringLiteral("center"),
                             QStringLiteral("-annotate"),
                             QStringLiteral("+0+0"),
                             QStringLiteral("Vidoria")};
    if (kind == QLatin1String("bmp24"))
        arguments << QStringLiteral("-type") << QStringLiteral("TrueColor") << QStringLiteral("BMP3:") + path;
    else if (kind == QLatin1String("bmp32"))
        arguments << QStringLiteral("-alpha") << QStringLiteral("set") << QStringLiteral("BMP:") + path;
    else
        arguments << path;
    return RunProgram(QStringLiteral(VIDORIA_IMAGE_TOOL_PATH), arguments) == 0 ? path : QString();
}

// seconds goes through QString::arg's default formatting, so 2.3 becomes duration=2.3. extra lands
// after -ac and before the output, which is where output options belong. The file: prefix keeps a
// colon in the path from being read as a protocol.
QString MakeAudio(const QString &folder, const QString &name, double seconds, int rate, int channels,
                  const QStringList &extra)
{
    const QString path = QDir(folder).filePath(name);
    const QStringList arguments =
        QStringList{QStringLiteral("-v"),
                    QStringLiteral("error"),
                    QStringLiteral("-y"),
                    QStringLiteral("-f"),
                    QStringLiteral("lavfi"),
                    QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds),
                    QStringLiteral("-ac"),
                    QString::number(channels)}
        + extra + QStringList{QStringLiteral("file:") + path};
    QByteArray output;
    if (RunProgram(EncoderPath(), arguments, &output) == 0)
        return path;
    qWarning("encoder failed for %s: %s", qPrintable(name), output.constData());
    return QString();
}

// A plain tone named plain-NAME is made first and stays in folder. The encoder then copies its
// audio and the cover's picture into name without re-encoding, marks the picture as an attached
// cover and writes an ID3v2.3 tag.
QString MakeAudioWithCover(const QString &folder, const QString &name, double seconds, const QString &cover)
{
    const QString plain = MakeAudio(folder, QStringLiteral("plain-") + name, seconds);
    const QString path = QDir(folder).filePath(name);
    const QStringList arguments = {QStringLiteral("-v"),
                                   QStringLiteral("error"),
                                   QStringLiteral("-y"),
                                   QStringLiteral("-i"),
                                   QStringLiteral("file:") + plain,
                                   QStringLiteral("-i"),
                                   QStringLiteral("file:") + cover,
                                   QStringLiteral("-map"),
                                   QStringLiteral("0:a"),
                                   QStringLiteral("-map"),
                                   QStringLiteral("1:v"),
                                   QStringLiteral("-c"),
                                   QStringLiteral("copy"),
                                   QStringLiteral("-disposition:v"),
                                   QStringLiteral("attached_pic"),
                                   QStringLiteral("-id3v2_version"),
                                   QStringLiteral("3"),
                                   QStringLiteral("file:") + path};
    return RunProgram(EncoderPath(), arguments) == 0 ? path : QString();
}

// Only standard output is read, so warnings on stderr cannot break the JSON. Output that does not
// parse gives an empty object.
QJsonObject ProbeMedia(const QString &path)
{
    const QStringList arguments = {QStringLiteral("-v"),           QStringLiteral("error"),
                                   QStringLiteral("-of"),          QStringLiteral("json"),
                                   QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                                   QStringLiteral("file:") + path};
    QProcess process;
    process.start(ProbePath(), arguments);
    process.waitForFinished(-1);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// The prober gives the duration as a JSON string. A missing format or duration gives 0.
double ProbeDuration(const QString &path)
{
    return ProbeMedia(path)
        .value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}

// Only the video stream is hashed, so the audio never changes the result. Trimming drops the
// newline so that two results compare byte for byte.
QByteArray DecodedVideoMd5(const QString &path)
{
    QProcess process;
    process.start(EncoderPath(),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), QStringLiteral("file:") + path,
                   QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-f"), QStringLiteral("md5"),
                   QStringLiteral("-")});
    process.waitForFinished(-1);
    return process.readAllStandardOutput().trimmed();
}

double DecodedVideoPsnr(const QString &video, const QString &picture)
{
    // The still is the second input: its one frame stands beside every frame
    // of the video.
    QByteArray output;
    // Both sides are turned into yuv420p first, so a difference in pixel format alone does not
    // lower the score. -nostats keeps progress lines out of the output that is searched.
    const int status = RunProgram(EncoderPath(),
                                  {QStringLiteral("-nostats"), QStringLiteral("-i"), QStringLiteral("file:") + video,
                                   QStringLiteral("-i"), QStringLiteral("file:") + picture, QStringLiteral("-lavfi"),
                                   QStringLiteral("[0:v]format=yuv420p[v];[1:v]format=yuv420p[p];[v][p]psnr"),
                                   QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                                  &output);
    // The summary's average reads inf when every frame matched exactly, and that is returned as
    // infinity. The expression is static, so it is compiled once.
    static const QRegularExpression average(QStringLiteral("PSNR .* average:([0-9.]+|inf)"));
    const QRegularExpressionMatch m = average.match(QString::fromUtf8(output));
    if (status != 0 || !m.hasMatch())
        return 0;
    return m.captured(1) == QLatin1String("inf") ? qInf() : m.captured(1).toDouble();
}

// Output that IsWebmOutput accepts gets output rate 6 with VP8 and Vorbis. Anything else gets rate
// 30 at bit rate 19000 with MPEG-1 and MP2. -shortest stops the looping still when the audio ends.
QStringList BareEncoderArguments(const QString &picture, const QString &audio, int width, int height,
                                 const QString &output)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    if (IsWebmOutput(output))
        return {QStringLiteral("-y"),
                QStringLiteral("-loop"),
                QStringLiteral("1"),
                QStringLiteral("-i"),
                picture,
                QStringLiteral("-i"),
                audio,
                QStringLiteral("-s"),
                size,
                QStringLiteral("-r"),
                QStringLiteral("6"),
                QStringLiteral("-c:v"),
                QStringLiteral("vp8"),
                QStringLiteral("-c:a"),
                QStringLiteral("libvorbis"),
                QStringLiteral("-shortest"),
                output};
    return {QStringLiteral("-y"),
            QStringLiteral("-loop"),
            QStringLiteral("1"),
            QStringLiteral("-i"),
            picture,
            QStringLiteral("-i"),
            audio,
            QStringLiteral("-s"),
            size,
            QStringLiteral("-r"),
            QStringLiteral("30"),
            QStringLiteral("-vb"),
            QStringLiteral("19000"),
            QStringLiteral("-c:v"),
            QStringLiteral("mpeg1video"),
            QStringLiteral("-c:a"),
            QStringLiteral("mp2"),
            QStringLiteral("-shortest"),
            output};
}

// Only the numerically named entries in /proc are processes. Their arguments there are separated
// by NUL bytes, and text is matched as raw UTF-8 bytes. A process that ends before its file is
// read fails to open and is not counted.
int CountProcessesMentioning(const QString &text)
{
    int count = 0;
    const QByteArray needle = text.toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            ++count;
    }
    return count;
}

// Gives runtime-NAME only when XDG_RUNTIME_DIR is unset or empty and the effective user is found.
// Otherwise it gives an empty string.
QString RuntimeFolderInTemp()
{
    const passwd *user = ::getpwuid(::geteuid());
    return qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && user
        ? QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)
        : QString();
}

// Hidden and system entries are listed too, so nothing a run leaves behind is missed.
QStringList LeftoverFilesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    files.removeAll(RuntimeFolderInTemp());
    return files;
}
