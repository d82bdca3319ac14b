/*
 * Shared pieces for the commands that encode: the caption options, the choice of encoder path, the
 * audio measurement, and a factory for the progress window that a create road or the encode
 * command runs. The encode command needs no road. It probes the audio and then runs the progress
 * window directly on the given picture and audio. It prints the duration line first, then the
 * progress lines, then the result. Results print as words through resultName.
 */
#include "tests/drive/encodecommands.h"

#include "core/appsettings.h"
#include "core/audioprobe.h"
#include "core/audiostartup.h"
#include "core/mediatables.h"
#include "core/picture/textoverlaysettings.h"
#include "core/toolsizes.h"
#include "tests/drive/drivecommands.h"
#include "ui/cvidoriavideobuildprogressdlg.h"

#include <QPushButton>
#include <QTimer>

namespace {

QString resultName(int result)
{
    switch (result) {
    case BUILD_DONE: return QStringLiteral("done");
    case BUILD_CANCELED: return QStringLiteral("canceled");
    case BUILD_PERMISSION_DENIED: return QStringLiteral("permission-denied");
    case BUILD_FAILED: return QStringLiteral("failed");
    }
    // A value outside the four known results prints as its number, for example 7.
    return QString::number(result);
}

// "\n" is a line break as the text dialog makes it (CR LF), "\\" one backslash.
QString typedText(const QString &option)
{
    QString out;
    for (int i = 0; i < option.size(); ++i) {
        // A backslash at the end, or before any other character, is kept as typed, so "a\tb" stays
        // four characters while "a\nb" becomes a, CR, LF, b.
        if (option[i] == u'\\' && i + 1 < option.size()) {
            if (option[i + 1] == u'n') {
                out += QLatin1String("\r\n");
                ++i;
                continue;
            }
            if (option[i + 1] == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += option[i];
    }
    return out;
}

bool intOption(const QStringList &args, const char *name, int *value)
{
    const QString text = DriveOption(args, QString::fromLatin1(name));
    // An absent option leaves the default in place and counts as success; an option that is
    // present but not a number fails.
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

bool colourOption(const QStringList &args, const char *name, COLORREF *value)
{
    const QString text = DriveOption(args, QString::fromLatin1(name));
    if (text.isEmpty())
        return true;
    int rrggbb = 0;
    if (!DriveParseRgb(text, &rrggbb))
        return false;
    *value = RGB((rrggbb >> 16) & 0xff, (rrggbb >> 8) & 0xff, rrggbb & 0xff);
    return true;
}

} // namespace

bool DriveCaptionOptions(const QStringList &args, TextOverlaySettings *caption)
{
    TextOverlaySettings &s = *caption;
    s.enabled = 1;
    // Even without --text this sets the text, to an empty string, replacing the default.
    s.text = typedText(DriveOption(args, QStringLiteral("text")));
    s.font = DriveOption(args, QStringLiteral("font"), s.font);
    // The && chain stops at the first option that fails to parse, leaving the options after it at
    // their defaults.
    const bool ok = intOption(args, "size", &s.pointSize) && intOption(args, "x", &s.x) && intOption(args, "y", &s.y)
        && intOption(args, "placement", &s.placement) && intOption(args, "shadow", &s.shadow)
        && intOption(args, "shadow-dx", &s.shadowDx) && intOption(args, "shadow-dy", &s.shadowDy)
        && colourOption(args, "color", &s.textColor) && colourOption(args, "shadow-color", &s.shadowColor);
    // The placement range is checked only after parsing, so --placement 9 parses but fails here.
    return ok && s.placement >= 0 && s.placement < kTextGravityCount;
}

void DriveEncoderSetUp()
{
    // A settings value of "x" is treated as if the path were empty.
    if (g_strEncoderPath.isEmpty() || g_strEncoderPath == QLatin1String("x"))
        g_strEncoderPath = QStringLiteral(VIDORIA_ENCODER_PATH);
}

namespace {

void printDuration(bool measured, double seconds)
{
    if (measured)
        DrivePrint(QStringLiteral("duration: %1").arg(seconds, 0, 'f', 3));
    else
        DrivePrint(QStringLiteral("duration: unknown"));
}

} // namespace

void DriveSetAudio(CreateRoad *road, const QString &audio)
{
    // As the main window does at start-up; without a library the probe measures nothing.
    StartAudioLibrary(nullptr);
    // The length is read only once the probe has measured it.
    const bool measured = road->SetAudio(audio);
    printDuration(measured, road->AudioDuration());
}

ShowBuildProgress DriveProgressWindow(double cancelAfter)
{
    // The lambda holds only cancelAfter, so the returned function can be called more than once,
    // and each call makes its own dialog.
    return [cancelAfter](const QString &picture, const QString &audio, double duration, const QString &output) {
        CVidoriaVideoBuildProgressDlg dialog(picture, audio, duration, output);
        QString shown;
        QObject::connect(&dialog, &CVidoriaVideoBuildProgressDlg::percentTextChanged, &dialog,
                         [&shown](const QString &text) {
                             // A text equal to the last one is dropped, so each percent value
                             // prints once even when the signal repeats it.
                             if (text == shown)
                                 return;
                             shown = text;
                             DrivePrint(QStringLiteral("progress: ") + text);
                         });
        if (cancelAfter >= 0) {
            // The timer is parented to the dialog, so it goes with the dialog if the run ends
            // first; CancelButton is checked for null before the click.
            QTimer::singleShot(int(cancelAfter * 1000), &dialog, [&dialog] {
                if (dialog.CancelButton())
                    dialog.CancelButton()->click();
            });
        }
        // The modal result is returned as the build result, which the callers name through
        // DrivePrintResult.
        return dialog.DoModal();
    };
}

void DrivePrintResult(int result)
{
    DrivePrint(QStringLiteral("result: ") + resultName(result));
}

void DrivePrintOutcome(const CreateOutcome &outcome)
{
    // For any problem other than CREATE_OK, the result code is not printed.
    if (outcome.problem != CREATE_OK)
        DrivePrint(QStringLiteral("result: refused"));
    else
        DrivePrintResult(outcome.result);
}

static DriveCommandRegistration encode(
    "encode", "encode PICTURE AUDIO SIZEINDEX OUTPUT [--cancel-after SECONDS] [--encoder PATH]",
    [](const QStringList &args) {
        const QStringList positional = DrivePositional(args);
        if (positional.size() != 4)
            return -1;
        bool ok = false;
        const int sizeIndex = positional[2].toInt(&ok);
        if (!ok)
            return -1;
        // Without --cancel-after the value is -1, which never presses Cancel; a value that is not
        // a number reads as 0 and presses Cancel at once.
        const double cancelAfter = DriveOption(args, QStringLiteral("cancel-after"), QStringLiteral("-1")).toDouble();
        if (sizeIndex < 0 || sizeIndex >= kVideoSizePresetCount)
            return -1;
        const QString encoder = DriveOption(args, QStringLiteral("encoder"));
        // --encoder sets the global before DriveEncoderSetUp, which keeps it because it is neither
        // empty nor "x".
        if (!encoder.isEmpty())
            g_strEncoderPath = encoder;
        DriveEncoderSetUp();
        g_nTargetVideoSize = sizeIndex;
        // The picture is taken as the display picture, as it stands.
        // No road, so no working files of a picture: the job alone.
        StartAudioLibrary(nullptr);
        double duration = 0;
        // A null return from the probe means the length is unknown, and a duration of 0 is passed
        // on.
        const bool measured = ProbeAudioFile(positional[1], &duration) != nullptr;
        printDuration(measured, duration);
        DrivePrintResult(DriveProgressWindow(cancelAfter)(positional[0], positional[1], duration, positional[3]));
        return 0;
    });
