// The main window: the caption, through the text dialog.
#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "platform/messagebox.h"
#include "platform/widgets/modaldroppassage.h"
#include "ui/cvidoriatextdlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

void CVidoriaDlg::OnTextDialog()
{
    CVidoriaTextDlg dialog(&textDialogX, &textDialogY, &textSettings, this);
    // The drop target stays registered while the dialog is open: a file
    // dragged onto the part of the window the dialog leaves free is taken.
    ModalDropPassage drops(this, &dialog);
    openTextDialog = &dialog;
    const int result = dialog.DoModal();
    openTextDialog = nullptr;
    if (result == IDOK) {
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
