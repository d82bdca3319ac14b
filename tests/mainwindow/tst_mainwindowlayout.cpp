// The picture box's place and size as the main window's layout computes them.
#include "ui/mainwindow/layout.h"

#include <QtTest>

class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void pictureArea()
    {
        // With the program's bitmaps: tab 37, step buttons 75.
        const PictureArea a = ComputePictureArea(QRect(0, 0, 800, 600), 37, 75, 500);
        QCOMPARE(a.area, QRect(34, 159, 732, 284));
        QCOMPARE(a.aspect, 732.0 / 284.0);
    }

    void pictureBox_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("preset");
        QTest::addColumn<QRect>("box"); // relative to the area's top-left corner
        QTest::newRow("wide area") << QSize(600, 300) << QSize(1280, 720) << QRect(300 - 266, 0, 533, 300);
        QTest::newRow("tall area") << QSize(500, 400) << QSize(1280, 720) << QRect(0, 200 - 140, 500, 281);
        // Exactly the preset's shape takes the full height.
        QTest::newRow("same aspect") << QSize(640, 360) << QSize(1280, 720) << QRect(0, 0, 640, 360);
        QTest::newRow("854x480 in a square") << QSize(400, 400) << QSize(854, 480) << QRect(0, 200 - 112, 400, 225);
        QTest::newRow("odd halves") << QSize(601, 301) << QSize(426, 240) << QRect(300 - 267, 0, 534, 301);
    }
    void pictureBox()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, preset);
        QFETCH(QRect, box);
        PictureArea a;
        a.area = QRect(QPoint(40, 160), area);
        a.aspect = double(area.width()) / area.height();
        QCOMPARE(PictureBoxInArea(a, double(preset.width()) / preset.height()), box.translated(40, 160));
    }
};

QTEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
