/*
 * Places the picture area between the title strip and Save As, then fits the preset's aspect
 * inside it. For example, a 600x300 area has aspect 2.0; a 16:9 preset (1.78) takes the full
 * height of 300 and width int(533.8)=533, centred at left + 300 - 266.
 */
#include "ui/mainwindow/layout.h"

PictureArea ComputePictureArea(const QRect &window, int previewTabHeight, int stepButtonHeight, int saveAsTop)
{
    const int left = window.left() + 34;
    // The area keeps a 34-pixel margin on each side: a window 800 wide gives x from 34 to 766, a
    // width of 732.
    const int right = window.left() + window.width() - 34;
    const int top = previewTabHeight + stepButtonHeight + 47;
    const int bottom = saveAsTop - 57;
    PictureArea result;
    // Right and bottom are exclusive edges here, as a window rectangle's are.
    result.area = QRect(QPoint(left, top), QSize(right - left, bottom - top));
    result.aspect = double(right - left) / double(bottom - top);
    return result;
}

QRect PictureBoxInArea(const PictureArea &a, double presetAspect)
{
    const int areaWidth = a.area.width();
    const int areaHeight = a.area.height();
    int width;
    int height;
    // A preset narrower than the area fills its height; a wider one fills its width.
    if (presetAspect <= a.aspect) {
        height = areaHeight;
        width = int(presetAspect * areaHeight + 0.5);
    } else {
        width = areaWidth;
        height = int(areaWidth / presetAspect + 0.5);
    }
    return QRect(a.area.left() + areaWidth / 2 - width / 2, a.area.top() + areaHeight / 2 - height / 2, width, height);
}
