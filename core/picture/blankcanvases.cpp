#include "core/picture/blankcanvases.h"

#include "core/appsettings.h"
#include "core/filefunctions.h"
#include "core/picture/imagetoolarguments.h"
#include "core/picture/imagetoolrun.h"
#include "core/mediatables.h"
#include "platform/tempfiles.h"

#include <QFile>
#include <QSize>

int CreateBlankCanvases(QWidget *owner)
{
    const int background = BackgroundColorRgb();
    for (int i = 0; i < kVideoSizePresetCount; ++i) {
        VideoSizePreset &preset = g_VideoSizePresets[i];
        // A temp name that cannot be made leaves the path empty, and the run fails.
        MakeTempFileName(QString::asprintf("VD_Blank_%d_", i), &preset.canvasPath);
        const QSize size(preset.width, preset.height);
        if (!RunImageTool(BlankCanvasArguments(preset.width, preset.height, background,
                                               preset.canvasPath),
                          preset.canvasPath, size)) {
            MessageBoxF(owner, QStringLiteral("Vidoria"), MB_OK,
                        "Could not create a Temp Blank Image Bitmap here:\n\n   %s\n\nPossibly an "
                        "invalid Temp directory?",
                        preset.canvasPath);
            return 0;
        }
    }
    return 1;
}

void DeleteBlankCanvases()
{
    for (const VideoSizePreset &preset : g_VideoSizePresets)
        if (!preset.canvasPath.isEmpty())
            RemoveTempFile(preset.canvasPath);
}
