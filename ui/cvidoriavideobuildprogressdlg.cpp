/*
 * Runs one encoding job inside a progress dialog. OnInitDialog fills the labels and the bar's
 * range, clears the shared cancel flag and posts UWM_START_BUILD. OnStartBuild then prepares and
 * runs the job, while each UWM_TOOL_OUTPUT_LINE message moves the bar and percentage by the
 * encoder time it parses. Cancel, Escape and the close box only set g_bCancelToolRun. The window
 * ends in EndBuild, which maps the verdict to a result, emits buildDecided, and may show a closing
 * text or an error box.
 */
#include "ui/cvidoriavideobuildprogressdlg.h"

#include "core/appsettings.h"
#include "core/encoding/encodertime.h"
#include "core/encoding/encodingjob.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/toolrunner.h"
#include "platform/messageboxf.h"
#include "platform/messages.h"
#include "resources/resourceids.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Hundredths of a second as the bar's 32-bit positions, truncated toward
// zero; durations no int can hold end at its largest value.
int toHundredths(double seconds)
{
    // For example 12.345 seconds gives 1234.5, truncated to 1234.
    const double hundredths = seconds * 100;
    // The negated test also sends NaN, as well as zero and negative times, to 0.
    if (!(hundredths > 0))
        return 0;
    if (hundredths >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(hundredths);
}

} // namespace

CVidoriaVideoBuildProgressDlg::CVidoriaVideoBuildProgressDlg(const QString &picture, const QString &audio,
                                                             double duration, const QString &output, QWidget *parent)
    : CDialog(IDD_BUILD_PROGRESS, parent),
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

// Fails the build with a message box and returns BUILD_FAILED.
int CVidoriaVideoBuildProgressDlg::OnTemplateMissing()
{
    return ReportFailure(FailedBuild(QStringLiteral("The progress window is missing from the program.")));
}

void CVidoriaVideoBuildProgressDlg::DoDataExchange()
{
    outputLabel = CheckedDlgItem<QLabel>(IDC_BUILD_OUTPUT);
    sizeLabel = CheckedDlgItem<QLabel>(IDC_BUILD_SIZE);
    progressBar = CheckedDlgItem<QProgressBar>(IDC_BUILD_PROGRESS);
    percentLabel = CheckedDlgItem<QLabel>(IDC_BUILD_PERCENT);
    cancelButton = BindButton(IDC_BUILD_CANCEL, [this] { OnCancelBuild(); });
}

BOOL CVidoriaVideoBuildProgressDlg::OnInitDialog()
{
    ApplyTemplateFont();
    outputLabel->setText(outputPath);
    const VideoSizePreset &preset = g_VideoSizePresets[sizeIndex];
    sizeLabel->setText(QString::asprintf("%dx%d", preset.width, preset.height));
    // For example 95.5 seconds of audio gives a maximum of 9550; a zero duration gives 0.
    barMaximum = toHundredths(audioDuration);
    // An empty range shows an empty bar, as the common control does, rather
    // than Qt's busy animation.
    progressBar->setRange(0, qMax(1, barMaximum));
    progressBar->setValue(0);
    progressBar->setAccessibleName(QStringLiteral("Video progress"));
    SetPercentText(QStringLiteral("0 %"));
    // From here on a Cancel belongs to this job, also one given before the
    // encoder starts; an earlier job's cancel is gone.
    g_bCancelToolRun = 0;
    // Posting rather than calling lets initialisation finish, so the job starts later from the
    // event loop.
    PostMessage(this, UWM_START_BUILD, 0, 0);
    return TRUE;
}

LRESULT CVidoriaVideoBuildProgressDlg::OnStartBuild(WPARAM, LPARAM)
{
    showNormal();
    const VideoSizePreset &preset = g_VideoSizePresets[sizeIndex];
    EncodingJob job({g_strEncoderPath, picturePath, audioPath, preset.width, preset.height, outputPath});
    BuildVerdict verdict;
    // Prepare returns a verdict only when it refuses the job; the run is then skipped, but Finish
    // still receives that verdict.
    if (const std::optional<BuildVerdict> refusal = job.Prepare()) {
        verdict = *refusal;
    } else {
        // Counts the characters already in the runner's buffer before this run, so
        // OnToolOutputLine can skip them.
        staleLineChars = std::strlen(g_szToolLineBuffer);
        job.Run(this);
        // Read after the video check, so a Cancel pressed during it still counts.
        verdict = JudgeBuild(job.Record(), job.Check(), g_bCancelToolRun == 1);
    }
    EndBuild(job.Finish(verdict));
    return 1;
}

LRESULT CVidoriaVideoBuildProgressDlg::OnToolOutputLine(WPARAM wParam, LPARAM)
{
    const char *line = MessageParam::Pointer<const char>(wParam);
    // Stale characters may span lines: with 5 pending and a 3-character line, all 3 are skipped
    // and 2 remain for the next line.
    const size_t skipped = qMin(staleLineChars, std::strlen(line));
    staleLineChars -= skipped;
    const double t = ParseEncoderTime(line + skipped);
    if (!(t > 0))
        return 1;
    // For example t = 30 and a duration of 120 give 25.5, which is truncated to 25. A zero
    // duration makes the value infinite, so the text stays 0 % while the bar still moves.
    const double quotient = t / audioDuration * 100 + 0.5;
    int percent = 0;
    if (std::isfinite(quotient))
        percent = quotient >= 100 ? 100 : qMax(0, int(quotient));
    SetBarPos(toHundredths(t));
    SetPercentText(QString::asprintf("%d %%", percent));
    return 1;
}

// Only sets the flag; OnStartBuild reads it after the run to judge whether the job was canceled.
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
    // Ignoring the event keeps the window open until the job ends it.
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
    // Also emits for "0 %" even when it is unchanged, so the starting text is always reported.
    if (changed || text == QLatin1String("0 %"))
        emit percentTextChanged(text);
}

// With barMaximum 0 the bar stays at 0, its range being 0 to 1.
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

// Permission denied ends at once with no text. A cancel shows its text for a second, and a
// finished build shows a full bar for half a second. Every other verdict becomes an error box and
// BUILD_FAILED.
void CVidoriaVideoBuildProgressDlg::EndBuild(const BuildVerdict &verdict)
{
    switch (verdict.result) {
    case BUILD_PERMISSION_DENIED:
        emit buildDecided(BUILD_PERMISSION_DENIED);
        done(BUILD_PERMISSION_DENIED);
        return;
    case BUILD_CANCELED:
        emit buildDecided(BUILD_CANCELED);
        SetPercentText(QStringLiteral("*** Canceled ***"));
        PumpMessages();
        Pause(1000);
        done(BUILD_CANCELED);
        return;
    case BUILD_DONE:
        emit buildDecided(BUILD_DONE);
        SetBarPos(barMaximum);
        SetPercentText(QStringLiteral("100 %"));
        PumpMessages();
        Pause(500);
        done(BUILD_DONE);
        return;
    default: done(ReportFailure(verdict)); return;
    }
}

int CVidoriaVideoBuildProgressDlg::ReportFailure(const BuildVerdict &verdict)
{
    emit buildDecided(BUILD_FAILED);
    MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK | MB_ICONERROR, "%s", verdict.reason);
    return BUILD_FAILED;
}
