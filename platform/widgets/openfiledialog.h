#pragma once

#include "platform/wintypes.h"

#include <QByteArray>
#include <QFileDialog>
#include <QPoint>
#include <QRect>
#include <QString>

using UINT_PTR = quintptr;

// Flags of the open dialog that change what it does here.
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// What the hook hears of its dialog.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr int CDN_SELCHANGE = -602;
constexpr WPARAM BN_CLICKED = 0;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// The hook: the dialog made from the child template (an empty one without
// it), the message, wParam and lParam. Its result is not used.
using LPOFNHOOKPROC = UINT_PTR (*)(QWidget *hdlg, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAME
{
    QWidget *hwndOwner = nullptr;
    // Pairs of a display text and its ";"-separated patterns, each ended by a
    // NUL; an empty text ends the list.
    QByteArray lpstrFilter;
    int nFilterIndex = 0; // 1-based; 0 takes the first pair
    QString lpstrFile;    // receives the chosen path
    QString lpstrInitialDir;
    QString lpstrTitle;
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    int lpTemplateName = 0; // the id of the child template
    // The id of a control of hwndOwner the dialog keeps in sight, as it
    // shows what is selected; 0 for none.
    int idKeepInSight = 0;
};

struct NMHDR
{
    QWidget *hwndFrom; // the open dialog
    UINT_PTR idFrom;
    int code;
};

struct OFNOTIFY
{
    NMHDR hdr;
    OPENFILENAME *lpOFN;
};

// The open dialog in its widget form. The hook hears WM_INITDIALOG before
// the dialog shows (lParam the OPENFILENAME), WM_COMMAND with the id of a
// button of the child template it clicked, and WM_NOTIFY with CDN_SELCHANGE
// (lParam an OFNOTIFY) when the user selects another entry of the list.
// TRUE with the chosen path in lpstrFile after Open; FALSE after Cancel.
// It opens beside its owner's control idKeepInSight, where the selections
// are previewed.
BOOL GetOpenFileName(OPENFILENAME *ofn);

// The path of the entry selected in the open dialog; its length and one more
// for the end, or a negative value when nothing is selected.
int CommDlg_OpenSave_GetFilePath(QWidget *openDialog, QString *path);

// BM_SETCHECK and BM_GETCHECK of a check box.
void Button_SetCheck(QWidget *button, int check);
int Button_GetCheck(QWidget *button);

struct PlacementContext;

// Pixels between the open dialog and the preview it keeps in sight.
constexpr int kBesideGap = 8;
// Where the open dialog's frame goes so that it hides as little of keep (the
// owner's preview, on the screen) as the work area allows: beside it where
// there is room, else below or above it.
QPoint FrameBeside(const PlacementContext &context, const QRect &keep);

// The file dialog GetOpenFileName shows: it keeps the path of the entry the
// user selected last.
class OpenFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    OpenFileDialog(QWidget *owner, const QString &title, const QString &folder);

    QString selectedPath;
};
