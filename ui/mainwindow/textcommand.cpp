// The main window: the caption, through the text dialog.
#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "platform/messagebox.h"
#include "ui/cvidoriatextdlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

void CVidoriaDlg::OnTextDialog()
{
    // The drop target stays registered while the dialog is open.
    CVidoriaTextDlg dialog(&textDialogX, &textDialogY, &textSettings, this);
    if (dialog.DoModal() == IDOK) {
        textSettings.enabled = 1;
        textOffButton->show();
        addTextButton->hide();
        DescribePicture();
        return;
    }
    road.Preparer().SetDisplayState(DisplayState::DISPLAY_FITTED);
    ShowPicture(road.Picture().GetDisplayPicture());
    DescribePicture();
}
