#pragma once

#include "wintypes.h"

#include <QList>
#include <QString>

class QWidget;

// Window style bits that matter to the builder and the layout.
constexpr quint32 WS_POPUP = 0x80000000;
constexpr quint32 WS_CHILD = 0x40000000;
constexpr quint32 WS_VISIBLE = 0x10000000;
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

// One control of a dialog template, in dialog units.
struct DialogItemTemplate
{
    int id;            // -1 for static texts nobody addresses
    QString className; // "button", "static", "edit", "combobox", "msctls_progress32", ...
    QString text;
    quint32 style;     // beyond WS_CHILD | WS_VISIBLE
    int x, y, cx, cy;
};

// One dialog template: the window, its font and its controls in template order.
struct DialogTemplate
{
    int id;
    QString caption;
    quint32 style;
    quint32 exStyle;
    int cx, cy;          // dialog units
    bool hasMenu;
    int pointSize;       // as stored: a negative 16-bit value means its magnitude
    int weight;
    bool italic;
    QString typeface;    // used only when style has DS_SETFONT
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
void BuildDialogFromTemplate(QWidget *dialog, const DialogTemplate &dialogTemplate);

// The child control with that id (the first in child order), or null.
QWidget *GetDlgItem(QWidget *dialog, int id);
// The control's id; 0 for a widget that carries none.
int GetDlgCtrlID(const QWidget *control);
void SetDlgCtrlID(QWidget *control, int id);
