#include "ui/cvidoriavideobuildprogressdlg.h"

#include "core/appsettings.h"
#include "platform/widgets/dialogtemplate.h"
#include "core/encoding/encodedvideocheck.h"
#include "core/encoding/encoderarguments.h"
#include "core/encoding/encoderreport.h"
#include "core/encoding/encodertime.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "platform/messages.h"
#include "core/toolrunner.h"
#include "resources/resourceids.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kOutputLinesShown = 6;

// Hundredths of a second as the bar's 32-bit positions, truncated toward
// zero; durations no int can hold end at its largest value.
int toHundredths(double seconds)
{
    const double hundredths = seconds * 100;
    if (!(hundredths > 0))
        return 0;
    if (hundredths >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(hundredths);
}

QString lastOutputLines(const QByteArray &output)
{
    QStringList lines;
    for (const QByteArray &line : EncoderOutputLines(output)) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            lines.append(text);
    }
    return lines.mid(qMax(0, int(lines.size()) - kOutputLinesShown)).join(QLatin1Char('\n'));
}

qint64 modificationStamp(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

CVidoriaVideoBuildProgressDlg::CVidoriaVideoBuildProgressDlg(const QString &picture, const QString &audio,
                                                             double duration, const QString &output,
                                                             QWidget *parent)
    : QDialog(parent),
      sizeIndex(TargetVideoSizeIndex()),
      picturePath(picture),
      audioPath(audio),
      audioDuration(duration),
      outputPath(output)
{
    OnMessage(UWM_START_BUILD, [this](WPARAM w, LPARAM l) { return OnStartBuild(w, l); });
    OnMessage(UWM_TOOL_OUTPUT_LINE, [this](WPARAM w, LPARAM l) { return OnToolOutputLine(w, l); });
}

CVidoriaVideoBuildProgressDlg::~CVidoriaVideoBuildProgressDlg() = default;

int CVidoriaVideoBuildProgressDlg::DoModal()
{
    if (!Create())
        return FinishFailed(QStringLiteral("The progress window is missing from the program."), QByteArray());
    return exec();
}

bool CVidoriaVideoBuildProgressDlg::Create()
{
    const DialogTemplate *dialogTemplate = FindDialogTemplate(IDD_BUILD_PROGRESS);
    if (!dialogTemplate)
        return false;
    BuildDialogFromTemplate(this, *dialogTemplate);
    DoDataExchange();
    OnInitDialog();
    return true;
}

void CVidoriaVideoBuildProgressDlg::DoDataExchange()
{
    outputLabel = qobject_cast<QLabel *>(GetDlgItem(this, IDC_BUILD_OUTPUT));
    sizeLabel = qobject_cast<QLabel *>(GetDlgItem(this, IDC_BUILD_SIZE));
    progressBar = qobject_cast<QProgressBar *>(GetDlgItem(this, IDC_BUILD_PROGRESS));
    percentLabel = qobject_cast<QLabel *>(GetDlgItem(this, IDC_BUILD_PERCENT));
    cancelButton = qobject_cast<QPushButton *>(GetDlgItem(this, IDC_BUILD_CANCEL));
    Q_ASSERT(outputLabel && sizeLabel && progressBar && percentLabel && cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &CVidoriaVideoBuildProgressDlg::OnCancelBuild);
}

BOOL CVidoriaVideoBuildProgressDlg::OnInitDialog()
{
    ApplyDialogFont(&fontState, nullptr, this, IDD_BUILD_PROGRESS, 96.0);
    outputLabel->setText(outputPath);
    const VideoSizePreset &preset = g_VideoSizePresets[sizeIndex];
    sizeLabel->setText(QString::asprintf("%dx%d", preset.width, preset.height));
    barMaximum = toHundredths(audioDuration);
    // An empty range shows an empty bar, as the common control does, rather
    // than Qt's busy animation.
    progressBar->setRange(0, qMax(1, barMaximum));
    progressBar->setValue(0);
    SetPercentText(QStringLiteral("0 %"));
    PostMessage(this, UWM_START_BUILD, 0, 0);
    return TRUE;
}

LRESULT CVidoriaVideoBuildProgressDlg::OnStartBuild(WPARAM, LPARAM)
{
    showNormal();
    const VideoSizePreset &preset = g_VideoSizePresets[sizeIndex];
    const QStringList arguments =
        BuildEncoderArguments(picturePath, audioPath, preset.width, preset.height, outputPath);

    const QFileInfo before(outputPath);
    outputRecorded = true;
    outputExisted = before.exists();
    outputSizeBefore = before.size();
    outputTimeBefore = modificationStamp(before);

    QByteArray output;
    int exitCode = -1;
    staleLineChars = std::strlen(g_szToolLineBuffer);
    const int started = RunTool(arguments, &output, this, g_strEncoderPath, &exitCode);
    if (!started) {
        done(FinishFailed(QStringLiteral("The video encoder could not be started:\n%1").arg(g_strEncoderPath),
                          QByteArray()));
        return 1;
    }
    // Only a run that failed was refused a file.
    if (exitCode != 0
        && ReportsPermissionDenied(output, {EncoderFileArgument(outputPath), EncoderFileArgument(picturePath),
                                            EncoderFileArgument(audioPath)})) {
        emit buildDecided(BUILD_PERMISSION_DENIED);
        done(BUILD_PERMISSION_DENIED);
        return 1;
    }
    if (g_bCancelToolRun != 1) {
        if (exitCode != 0) {
            const QString how = exitCode < 0
                ? QStringLiteral("The video encoder ended unexpectedly.")
                : QStringLiteral("The video encoder failed (exit status %1).").arg(exitCode);
            done(FinishFailed(how, output));
            return 1;
        }
        // Judged by this run's own output: its final report ends with a line
        // feed, not a CR, so it never reaches OnToolOutputLine, and the line
        // buffer may still lead with the tail of an earlier run.
        const int finalReport = int(output.lastIndexOf(" time="));
        const double reported =
            finalReport >= 0 ? ParseEncoderTime(output.constData() + finalReport) : 0.0;
        QString problem;
        const bool good = CheckEncodedVideo(outputPath, reported, &problem);
        // A Cancel pressed while the video was being checked still counts.
        if (!good && g_bCancelToolRun != 1) {
            done(FinishFailed(QStringLiteral("The video encoder ended, but %1.").arg(problem), output));
            return 1;
        }
        // A full disk while the end of the file is written still gives status
        // 0 and a file that reads back nearly to the end.
        if (good && g_bCancelToolRun != 1 && ReportsUnfinishedOutput(output, EncoderFileArgument(outputPath))) {
            done(FinishFailed(QStringLiteral("The video encoder could not finish writing the video."), output));
            return 1;
        }
    }
    if (g_bCancelToolRun == 1) {
        DeletePartialOutput();
        emit buildDecided(BUILD_CANCELED);
        SetPercentText(QStringLiteral("*** Canceled ***"));
        PumpMessages();
        Pause(1000);
        done(BUILD_CANCELED);
        return 1;
    }
    emit buildDecided(BUILD_DONE);
    SetBarPos(barMaximum);
    SetPercentText(QStringLiteral("100 %"));
    PumpMessages();
    Pause(500);
    done(BUILD_DONE);
    return 1;
}

LRESULT CVidoriaVideoBuildProgressDlg::OnToolOutputLine(WPARAM wParam, LPARAM)
{
    const char *line = reinterpret_cast<const char *>(wParam);
    const size_t skipped = qMin(staleLineChars, std::strlen(line));
    staleLineChars -= skipped;
    const double t = ParseEncoderTime(line + skipped);
    if (!(t > 0))
        return 1;
    const double quotient = t / audioDuration * 100 + 0.5;
    int percent = 0;
    if (std::isfinite(quotient))
        percent = quotient >= 100 ? 100 : qMax(0, int(quotient));
    SetBarPos(toHundredths(t));
    SetPercentText(QString::asprintf("%d %%", percent));
    return 1;
}

void CVidoriaVideoBuildProgressDlg::OnCancelBuild()
{
    g_bCancelToolRun = 1;
}

QString CVidoriaVideoBuildProgressDlg::PercentText() const
{
    return percentLabel ? percentLabel->text() : QString();
}

void CVidoriaVideoBuildProgressDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    OnCancelBuild();
}

void CVidoriaVideoBuildProgressDlg::reject()
{
    OnCancelBuild();
}

void CVidoriaVideoBuildProgressDlg::SetPercentText(const QString &text)
{
    const bool changed = percentLabel->text() != text;
    percentLabel->setText(text);
    if (changed || text == QLatin1String("0 %"))
        emit percentTextChanged(text);
}

void CVidoriaVideoBuildProgressDlg::SetBarPos(int hundredths)
{
    // Like the common control, a position past the range shows the bar full.
    progressBar->setValue(qBound(0, hundredths, barMaximum));
}

void CVidoriaVideoBuildProgressDlg::Pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

int CVidoriaVideoBuildProgressDlg::FinishFailed(const QString &what, const QByteArray &output)
{
    DeletePartialOutput();
    emit buildDecided(BUILD_FAILED);
    QString text = what + QStringLiteral("\n\nThe video was not made.");
    const QString lines = lastOutputLines(output);
    if (!lines.isEmpty())
        text += QStringLiteral("\n\nLast lines of the encoder output:\n") + lines;
    MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK | MB_ICONERROR, "%s", text);
    return BUILD_FAILED;
}

void CVidoriaVideoBuildProgressDlg::DeletePartialOutput()
{
    // Only a regular file this run wrote or changed goes: never a device, a
    // link, or a file the encoder never reached.
    if (!outputRecorded)
        return;
    const QFileInfo now(outputPath);
    if (!now.exists() || !now.isFile() || now.isSymLink())
        return;
    if (outputExisted && now.size() == outputSizeBefore && modificationStamp(now) == outputTimeBefore)
        return;
    QFile::remove(now.absoluteFilePath());
}
