// picturebox_paint_ms: one repaint of a 1280x720 picture in DRAW_FIT in a
//   640x360 box, median of many.
// picturebox_first_paint_ms: the first paint after a load (the picture is
//   scaled to the box then), median of many loads.
#include "bench/support/benchsetup.h"
#include "bench/support/benchsupport.h"
#include "controls/cpicturebox.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Something like a photograph: smooth gradients with fine detail.
QImage makePicture()
{
    QImage img(1280, 720, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(x * 255 / 1279, y * 255 / 719, ((x ^ y) * 7) & 0xFF);
    }
    return img;
}

double paintMs(CPictureBox &box)
{
    QElapsedTimer timer;
    timer.start();
    box.repaint();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetUp bench(argc, argv, BenchSetUp::Windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    if (!makePicture().save(path))
        return 1;

    CPictureBox box;
    box.SetDrawMode(CPictureBox::DRAW_FIT);
    box.resize(640, 360);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return 1;
    if (!box.LoadPicture(path))
        return 1;

    PaintCounter counter;
    box.installEventFilter(&counter);
    std::vector<double> first;
    for (int i = 0; i < 30; ++i) {
        box.LoadPicture(path);
        first.push_back(paintMs(box));
    }
    std::vector<double> repaint;
    for (int i = 0; i < 500; ++i)
        repaint.push_back(paintMs(box));

    if (counter.paints < int(first.size() + repaint.size())) {
        QTextStream(stderr) << "bench_picturebox: the box was not painted\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "picturebox_paint_ms: " << QString::number(Median(repaint), 'f', 3) << "\n";
    out << "picturebox_first_paint_ms: " << QString::number(Median(first), 'f', 3) << "\n";
    return 0;
}
