// A drag source in a process of its own, as a file manager is: a small window
// at X, Y; a press on it drags the file PATH, as a file list and as its
// address in text. The drag reaches the window under test only through the
// X server's drag-and-drop protocol.
//
//   vidoria-file-drag-source X Y PATH
//
// Prints "ready" once on screen, "dragging" as the drag starts and
// "ended ACTION" when the target has answered the drop; it answers the
// target's requests for the file list until it is ended (SIGTERM).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class DragSource : public QWidget
{
public:
    explicit DragSource(const QString &path)
        : file(path)
    {
        // Placed where asked, with no frame of the window manager's around it.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::darkGreen));
    }

protected:
    void showEvent(QShowEvent *) override { say("ready"); }

    void mousePressEvent(QMouseEvent *) override
    {
        auto *dragged = new QMimeData;
        const QUrl url = QUrl::fromLocalFile(file);
        dragged->setUrls({url});
        dragged->setText(url.toString());
        // The target fetches the file list only once it has the drop, so the
        // drag and this process outlive the end of exec().
        auto *drag = new QDrag(this);
        drag->setMimeData(dragged);
        say("dragging");
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        say(action == Qt::CopyAction ? "ended copy" : "ended none");
    }

private:
    QString file;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: vidoria-file-drag-source X Y PATH\n");
        return 2;
    }
    DragSource source(QString::fromLocal8Bit(argv[3]));
    source.setGeometry(QString::fromLatin1(argv[1]).toInt(), QString::fromLatin1(argv[2]).toInt(), 80, 80);
    source.show();
    return app.exec();
}
