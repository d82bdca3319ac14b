// A bare Qt Widgets window of the size given (width height): what start-up
// costs with nothing of the program's own. It marks its first paint as the
// program does under VIDORIA_MARK_STARTUP=1 and then waits to be ended.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(1, 75, 140));
        if (marked)
            return;
        marked = true;
        const QSize s = size();
        QTimer::singleShot(0, [s] { std::fprintf(stderr, "startup-mark: painted %dx%d\n", s.width(), s.height()); });
    }

private:
    bool marked = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    BareWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    window.show();
    return QApplication::exec();
}
