#include "controls/anchorlist.h"

#include <QWidget>

void AnchorList::Add(QWidget *child, float xf, float yf)
{
    if (!child || count >= kCapacity)
        return;
    windows[count] = child;
    // A child's position is already in its parent's client coordinates.
    x[count] = child->x();
    y[count] = child->y();
    xFactor[count] = xf;
    yFactor[count] = yf;
    ++count;
}

void AnchorList::Apply(int dx, int dy)
{
    for (int i = 0; i < count; ++i) {
        // The product in double precision, truncated toward zero.
        const int left = x[i] + int(double(xFactor[i]) * double(float(dx)));
        const int top = y[i] + int(double(yFactor[i]) * double(float(dy)));
        windows[i]->move(left, top);
    }
}
