#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class MessageWindow;
class QWidget;

// One item of a menu resource: a command, a separator, or a submenu.
struct MenuItemTemplate
{
    int id;       // the command; 0 for a separator or a submenu
    QString text; // "&" marks the access key
    QList<MenuItemTemplate> submenu;
    bool checked = false;
};

// A menu resource: one popup whose own name is never shown.
struct MenuTemplate
{
    int id;
    QString popupName;
    QList<MenuItemTemplate> items;
};

const MenuTemplate *FindMenuTemplate(int id);
void RegisterMenuTemplate(const MenuTemplate &menuTemplate);

// Shows the popup at a point in screen coordinates and waits until it
// closes. A chosen command then reaches owner afterwards as a posted
// WM_COMMAND, so the caller's own steps after the menu run first.
void TrackPopupMenu(const MenuTemplate &menu, const QPoint &screenPoint, QWidget *ownerWidget, MessageWindow *owner);
