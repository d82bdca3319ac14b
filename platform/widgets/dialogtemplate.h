#pragma once

#include "platform/wintypes.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Window style bits that matter to the builder and the layout.
constexpr quint32 WS_POPUP = 0x80000000;
constexpr quint32 WS_CHILD = 0x40000000;
constexpr quint32 WS_VISIBLE = 0x10000000;
constexpr quint32 WS_DISABLED = 0x08000000;
constexpr quint32 WS_CAPTION = 0x00C00000;
constexpr quint32 WS_BORDER = 0x00800000;
constexpr quint32 WS_SYSMENU = 0x00080000;
constexpr quint32 WS_THICKFRAME = 0x00040000;
constexpr quint32 WS_GROUP = 0x00020000;
constexpr quint32 WS_TABSTOP = 0x00010000;
constexpr quint32 DS_MODALFRAME = 0x0080;
constexpr quint32 DS_SETFONT = 0x0040;
constexpr quint32 DS_FIXEDSYS = 0x0008;
constexpr quint32 DS_CENTER = 0x0800;
constexpr quint32 WS_EX_NOPARENTNOTIFY = 0x0004;

// Control style bits the builder honours.
constexpr quint32 BS_PUSHBUTTON = 0x0000;
constexpr quint32 BS_DEFPUSHBUTTON = 0x0001;
constexpr quint32 BS_AUTOCHECKBOX = 0x0003;
constexpr quint32 BS_AUTORADIOBUTTON = 0x0009;
constexpr quint32 BS_GROUPBOX = 0x0007;
constexpr quint32 BS_OWNERDRAW = 0x000B;
constexpr quint32 BS_TYPEMASK = 0x000F;
constexpr quint32 SS_LEFT = 0x0000;
constexpr quint32 SS_CENTER = 0x0001;
constexpr quint32 SS_RIGHT = 0x0002;
constexpr quint32 SS_TYPEMASK = 0x001F;
constexpr quint32 SS_NOPREFIX = 0x0080;
constexpr quint32 SS_CENTERIMAGE = 0x0200;
constexpr quint32 SS_ENDELLIPSIS = 0x4000;
constexpr quint32 SS_PATHELLIPSIS = 0x8000;
constexpr quint32 ES_CENTER = 0x0001;
constexpr quint32 ES_RIGHT = 0x0002;
constexpr quint32 ES_MULTILINE = 0x0004;
constexpr quint32 ES_PASSWORD = 0x0020;
constexpr quint32 ES_READONLY = 0x0800;
constexpr quint32 ES_NUMBER = 0x2000;
constexpr quint32 ES_AUTOHSCROLL = 0x0080;
constexpr quint32 CBS_DROPDOWN = 0x0002;
constexpr quint32 CBS_DROPDOWNLIST = 0x0003;
constexpr quint32 CBS_TYPEMASK = 0x0003;
constexpr quint32 PBS_SMOOTH = 0x0001;

// One control of a dialog template, in dialog units.
struct DialogItemTemplate
{
    int id;            // -1 for static texts nobody addresses
    QString className; // "button", "static", "edit", "combobox", "msctls_progress32", ...
    QString text;
    quint32 style; // beyond WS_CHILD
    int x, y, cx, cy;
    bool visible = true; // WS_VISIBLE
};

// One dialog template: the window, its font and its controls in template order.
struct DialogTemplate
{
    int id;
    QString caption;
    quint32 style;
    quint32 exStyle;
    int cx, cy; // dialog units
    // The font fields default to the shell dialog font every template of the
    // program names.
    bool hasMenu = false;
    int pointSize = 8; // as stored: a negative 16-bit value means its magnitude
    int weight = 400;
    bool italic = false;
    QString typeface = QStringLiteral("MS Shell Dlg"); // used only when style has DS_SETFONT
    QList<DialogItemTemplate> items;
};

// The template with that id, or null.
const DialogTemplate *FindDialogTemplate(int id);
// Adds a template to the ones FindDialogTemplate knows (the program's own
// templates are added when the program loads).
void RegisterDialogTemplate(const DialogTemplate &dialogTemplate);

// Makes the template's controls as children of dialog, in template order,
// each carrying its id, and sets the caption. Positions are set by the font
// scaler, not here.
// A window whose controls are of its own classes makes them in makeOwn; a
// null result leaves the control to the builder.
using DialogControlMaker = std::function<QWidget *(const DialogItemTemplate &item, QWidget *dialog)>;
void BuildDialogFromTemplate(QWidget *dialog, const DialogTemplate &dialogTemplate,
                             const DialogControlMaker &makeOwn = nullptr);

// The dialog's child controls in the order they were made (the z-order).
QList<QWidget *> DialogChildControls(QWidget *dialog);
// The child control with that id (the first in child order), or null.
QWidget *GetDlgItem(QWidget *dialog, int id);
// The control's id; 0 for a widget that carries none.
int GetDlgCtrlID(const QWidget *control);
void SetDlgCtrlID(QWidget *control, int id);
