// The main window: the options dialog and the actual-size viewer, each run
// with drops on the window switched off.
#include "ui/cvddefaultfilelocationsdlg.h"
#include "ui/cvidoriaactualsizedlg.h"
#include "ui/mainwindow/cvidoriadlg.h"

void CVidoriaDlg::OnOptions()
{
    dropTarget.Suspend();
    {
        CVDDefaultFileLocationsDlg dialog(this);
        dialog.DoModal();
    }
    dropTarget.Resume();
}

void CVidoriaDlg::OnViewActualSize()
{
    dropTarget.Suspend();
    {
        CVidoriaActualSizeDlg viewer(road.Picture().GetDisplayPicture(), this);
        viewer.DoModal();
    }
    dropTarget.Resume();
    popupClosed = 0;
}
