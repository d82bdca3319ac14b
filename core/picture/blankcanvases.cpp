#include "core/picture/blankcanvases.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/mediatables.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/imagetoolrun.h"
#include "platform/messageboxf.h"
#include "platform/tempfiles.h"

#include <QList>
#include <QSize>

#include <memory>

namespace {

// The four runs under way before the step that reports on them.
struct StartedCanvases
{
    int background = 0;
    // Named quietly, in table order; empty from the first preset whose name
    // could not be made: that preset and the later ones are tried again, in
    // the open, when the canvases are collected.
    QString paths[kVideoSizePresetCount];
    std::unique_ptr<ImageToolRunsUnderWay> runs;
};

std::unique_ptr<StartedCanvases> g_startedCanvases;

ImageToolRun canvasRun(int index, int background, const QString &path)
{
    const VideoSizePreset &preset = g_VideoSizePresets[index];
    return {BlankCanvasArguments(preset.width, preset.height, background, path), path,
            QSize(preset.width, preset.height)};
}

std::unique_ptr<StartedCanvases> startCanvases()
{
    auto started = std::make_unique<StartedCanvases>();
    started->background = BackgroundColorRgb();
    QList<ImageToolRun> runs;
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        if (!MakeTempFileNameQuietly(QString::asprintf("VD_Blank_%d_", i), &started->paths[i]))
            break;
        runs.append(canvasRun(i, started->background, started->paths[i]));
    }
    started->runs = std::make_unique<ImageToolRunsUnderWay>(runs);
    return started;
}

// Ends runs never collected and removes what they made.
void discard(std::unique_ptr<StartedCanvases> started)
{
    if (!started)
        return;
    started->runs.reset();
    for (const QString &path : started->paths)
        if (!path.isEmpty())
            RemoveTempFile(path);
}

void showCanvasFailure(QWidget *owner, const QString &path)
{
    MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK,
                "Could not create a Temp Blank Image Bitmap here:\n\n   %s\n\nPossibly an "
                "invalid Temp directory?",
                path);
}

} // namespace

void StartBlankCanvases()
{
    discard(std::move(g_startedCanvases));
    g_startedCanvases = startCanvases();
}

int CreateBlankCanvases(QWidget *owner)
{
    // Started ahead by start-up, or now; judged in table order either way.
    std::unique_ptr<StartedCanvases> started = std::move(g_startedCanvases);
    if (!started)
        started = startCanvases();
    const QList<int> made = started->runs->Collect();
    started->runs.reset();

    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        VideoSizePreset &preset = g_VideoSizePresets[i];
        QString &path = started->paths[i];
        int done = 0;
        QString shown = path;
        if (!path.isEmpty()) {
            done = made[i];
        } else {
            // The name could not be made ahead: make it here, where its
            // messages belong, and run this preset alone.
            MakeTempFileName(QString::asprintf("VD_Blank_%d_", i), &path, &shown);
            done = RunImageTool(canvasRun(i, started->background, path).arguments, path,
                                QSize(preset.width, preset.height));
        }
        preset.canvasPath = path;
        path.clear();
        if (done)
            continue;
        // The first failure ends the attempt: the later presets keep their
        // paths, and what was made ahead for them goes.
        discard(std::move(started));
        showCanvasFailure(owner, shown);
        return 0;
    }
    return 1;
}

void DeleteBlankCanvases()
{
    discard(std::move(g_startedCanvases));
    for (const VideoSizePreset &preset : g_VideoSizePresets)
        if (!preset.canvasPath.isEmpty())
            RemoveTempFile(preset.canvasPath);
}
