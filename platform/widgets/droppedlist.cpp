/*
 * Makes a dialog combo box drop a plain list below itself, sized by its template height.
 * SetDroppedListHeight installs the style and stores the height as a dynamic property on the box.
 * FitDroppedList, run after the box has shown its list, reads that property back to size and place
 * the list's window. The property also marks that the style is already installed.
 */
#include "platform/widgets/droppedlist.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProxyStyle>
#include <QScreen>
#include <QVariant>

namespace {

const char kTemplateHeightProperty[] = "vidoriaDroppedListHeight";

// A style that drops the list below the box, as a dialog's list box does,
// instead of opening a menu over it that may fill the screen.
class ListBelowStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void SetDroppedListHeight(QComboBox *box, int templateHeight)
{
    // Only the first call installs the style; later calls just update the height. The style is
    // parented to the box, so it is deleted with it.
    if (!box->property(kTemplateHeightProperty).isValid()) {
        auto *style = new ListBelowStyle;
        style->setParent(box);
        box->setStyle(style);
    }
    box->setProperty(kTemplateHeightProperty, templateHeight);
}

void FitDroppedList(QComboBox *box)
{
    const int templateHeight = box->property(kTemplateHeightProperty).toInt();
    QWidget *list = box->view()->window();
    // Does nothing when there is no height, the list is not showing, or the view sits in the box's
    // own window rather than in a popup.
    if (templateHeight <= 0 || !list->isVisible() || list == box->window())
        return;
    // The list gets what the template leaves below the box, but never less than its minimum: a
    // template height of 120 and a box of 22 give 98.
    const int height = qMax(templateHeight - box->height(), list->minimumSizeHint().height());
    const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect screen = box->screen()->availableGeometry();
    QRect placed(list->x(), field.bottom() + 1, list->width(), height);
    // The list moves above only when it overflows below and there is more room above the box than
    // below it.
    if (placed.bottom() > screen.bottom() && field.top() - screen.top() > screen.bottom() - field.bottom())
        placed.moveBottom(field.top() - 1);
    list->setGeometry(placed);
    box->view()->scrollTo(box->view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}
