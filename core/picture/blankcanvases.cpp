#include "core/picture/blankcanvases.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/imagetoolrun.h"
#include "core/mediatables.h"
#include "platform/tempfiles.h"

#include <QFile>
#include <QList>
#include <QSize>

int CreateBlankCanvases(QWidget *owner)
{
    const int background = BackgroundColorRgb();
    // The four runs go side by side, as start-up waits for them; they are
    // judged in table order, and a failure leaves the later presets as if
    // they had never been tried.
    QList<ImageToolRun> runs;
    QString earlierPaths[kVideoSizePresetCount];
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        VideoSizePreset &preset = g_VideoSizePresets[i];
        earlierPaths[i] = preset.canvasPath;
        // A temp name that cannot be made leaves the path empty, and the run fails.
        MakeTempFileName(QString::asprintf("VD_Blank_%d_", i), &preset.canvasPath);
        runs.append({BlankCanvasArguments(preset.width, preset.height, background, preset.canvasPath),
                     preset.canvasPath, QSize(preset.width, preset.height)});
    }
    const QList<int> made = RunImageToolsSideBySide(runs);
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        if (made[i])
            continue;
        for (int later = i + 1; later < kVideoSizePresetCount; ++later) {
            VideoSizePreset &preset = g_VideoSizePresets[later];
            if (!preset.canvasPath.isEmpty())
                RemoveTempFile(preset.canvasPath);
            preset.canvasPath = earlierPaths[later];
        }
        MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK,
                    "Could not create a Temp Blank Image Bitmap here:\n\n   %s\n\nPossibly an "
                    "invalid Temp directory?",
                    g_VideoSizePresets[i].canvasPath);
        return 0;
    }
    return 1;
}

void DeleteBlankCanvases()
{
    for (const VideoSizePreset &preset : g_VideoSizePresets)
        if (!preset.canvasPath.isEmpty())
            RemoveTempFile(preset.canvasPath);
}
