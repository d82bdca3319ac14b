/*
 * Keeps menu templates in a table keyed by id and turns one into a QMenu on demand. TrackPopupMenu
 * builds the menu from the template's items, runs it until it closes, then posts the chosen
 * action's id to the owner as WM_COMMAND.
 */
#include "platform/widgets/menutemplate.h"

#include "platform/messages.h"
#include "platform/messagewindow.h"

#include <QAction>
#include <QHash>
#include <QMenu>

namespace {

QHash<int, MenuTemplate> &menuTable()
{
    static QHash<int, MenuTemplate> table;
    return table;
}

// Recurses into submenus. An item with a submenu becomes a submenu whatever its id, and id 0
// without one becomes a separator.
void addItems(QMenu *menu, const QList<MenuItemTemplate> &items)
{
    for (const MenuItemTemplate &item : items) {
        if (!item.submenu.isEmpty()) {
            addItems(menu->addMenu(item.text), item.submenu);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else {
            QAction *action = menu->addAction(item.text);
            // The command id rides on the action's data and is read back after exec.
            action->setData(item.id);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
        }
    }
}

} // namespace

const MenuTemplate *FindMenuTemplate(int id)
{
    const auto it = menuTable().constFind(id);
    return it == menuTable().constEnd() ? nullptr : &it.value();
}

void RegisterMenuTemplate(const MenuTemplate &menuTemplate)
{
    // A template whose id is already registered replaces the earlier one.
    menuTable().insert(menuTemplate.id, menuTemplate);
}

void TrackPopupMenu(const MenuTemplate &menuTemplate, const QPoint &screenPoint, QWidget *ownerWidget,
                    MessageWindow *owner)
{
    QMenu menu(ownerWidget);
    menu.setObjectName(menuTemplate.popupName);
    addItems(&menu, menuTemplate.items);
    const QAction *chosen = menu.exec(screenPoint);
    // Nothing is posted when the menu is dismissed or owner is null.
    if (chosen && owner)
        PostMessage(owner, WM_COMMAND, MessageParam::NumberWParam(chosen->data().toInt()), 0);
}
