// A drag source in a process of its own, as a file manager is: a small window
// at X, Y; a press on it drags the file PATH, as a file list and as its
// address in text, or with --text only the text TEXT, as an editor drags a
// selection. The drag reaches the window under test only through the X
// server's drag-and-drop protocol.
//
//   vidoria-file-drag-source X Y PATH
//   vidoria-file-drag-source X Y --text TEXT
//
// Prints "ready" once on screen, "dragging" as the drag starts, "ended
// ACTION" when the drag is over (the action the target last offered while
// the pointer moved), and "finished accepted ACTION" or "finished refused
// ACTION" when the target reports what the drop itself did (XdndFinished:
// its accepted flag and the action it performed, "none" for none). It
// answers the target's requests for the data until it is ended (SIGTERM).
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

xcb_connection_t *connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

// The target's XdndFinished, which Qt's own drag does not pass on.
class FinishedWatch : public QAbstractNativeEventFilter
{
public:
    FinishedWatch()
        : finished(atom("XdndFinished")),
          copy(atom("XdndActionCopy")),
          move(atom("XdndActionMove")),
          link(atom("XdndActionLink"))
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->type != finished)
            return false;
        const bool accepted = (client->data.data32[1] & 1) != 0;
        say(QByteArray(accepted ? "finished accepted " : "finished refused ") + actionName(client->data.data32[2]));
        return false;
    }

private:
    QByteArray actionName(xcb_atom_t action) const
    {
        if (action == xcb_atom_t(XCB_ATOM_NONE))
            return "none";
        if (action == copy)
            return "copy";
        if (action == move)
            return "move";
        if (action == link)
            return "link";
        return "other";
    }

    const xcb_atom_t finished;
    const xcb_atom_t copy;
    const xcb_atom_t move;
    const xcb_atom_t link;
};

class DragSource : public QWidget
{
public:
    DragSource(const QString &path, bool textOnly)
        : item(path),
          asText(textOnly)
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
        if (asText) {
            dragged->setText(item);
        } else {
            const QUrl url = QUrl::fromLocalFile(item);
            dragged->setUrls({url});
            dragged->setText(url.toString());
        }
        // The target fetches the data only once it has the drop, so the
        // drag and this process outlive the end of exec().
        auto *drag = new QDrag(this);
        drag->setMimeData(dragged);
        say("dragging");
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        say(action == Qt::CopyAction ? "ended copy" : "ended none");
    }

private:
    QString item;
    bool asText;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool textOnly = argc == 5 && std::strcmp(argv[3], "--text") == 0;
    if (argc != 4 && !textOnly) {
        std::fprintf(stderr, "usage: vidoria-file-drag-source X Y PATH | X Y --text TEXT\n");
        return 2;
    }
    if (!connection()) {
        std::fprintf(stderr, "vidoria-file-drag-source: needs the X server (QT_QPA_PLATFORM=xcb)\n");
        return 2;
    }
    FinishedWatch watch;
    app.installNativeEventFilter(&watch);
    DragSource source(QString::fromLocal8Bit(argv[textOnly ? 4 : 3]), textOnly);
    source.setGeometry(QString::fromLatin1(argv[1]).toInt(), QString::fromLatin1(argv[2]).toInt(), 80, 80);
    source.show();
    return app.exec();
}
