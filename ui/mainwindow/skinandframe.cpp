// The main window: its skin, its layout, dragging it and the message filter.
#include "controls/cbitmapbuttonexs.h"
#include "controls/cpictureboxexs.h"
#include "core/appsettings.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/physicalkey.h"
#include "resources/resourceids.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace {

// How far in from each edge a press resizes the window instead of moving it.
constexpr int kSizingBorder = 4;
// A double click above this line toggles maximised and restored.
constexpr int kTitleBandHeight = 26;

const QColor kSkinBackground(1, 75, 140);

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

} // namespace

void CVidoriaDlg::paintEvent(QPaintEvent *)
{
    const QRect client = rect();
    QPainter painter(this);
    painter.setClipRegion(BuildClipRegion({IDC_MINIMIZE, IDC_MAXIMIZE, IDC_RESTORE, IDC_EXIT, IDC_PICTURE_BOX,
                                           IDC_CLEAR_PICTURE, IDC_CLEAR_AUDIO, IDC_TEXT_OFF, IDC_PLAY, IDC_PAUSE,
                                           IDC_SAVE_AS, IDC_PATH_EDIT, IDC_CREATE, IDC_OPTIONS, IDC_HELP}));
    painter.fillRect(client, kSkinBackground);

    // Each piece is copied from its own top-left corner, never stretched: the
    // strips are cut to the length needed.
    auto draw = [&painter](const CPropertiesBitmap &piece, int left, int top, int width, int height) {
        if (piece.bitmap.isNull() || width <= 0 || height <= 0)
            return;
        const qreal ratio = piece.bitmap.devicePixelRatio();
        const QRect source(0, 0, qRound(qMin(width, piece.width) * ratio), qRound(qMin(height, piece.height) * ratio));
        painter.drawPixmap(QRect(left, top, qMin(width, piece.width), qMin(height, piece.height)), piece.bitmap,
                           source);
    };
    draw(skinTitle, 0, 0, client.width(), skinTitle.height);
    draw(skinPreviewTab, client.width() / 2 - skinPreviewTab.width / 2, 37, skinPreviewTab.width,
         skinPreviewTab.height);
    const QRect p = pictureBox->geometry();
    const int pl = p.left();
    const int pt = p.top();
    const int pr = p.left() + p.width();
    const int pb = p.top() + p.height();
    draw(skinFrameTopLeft, pl - skinFrameTopLeft.width, pt - skinFrameTopLeft.height, skinFrameTopLeft.width,
         skinFrameTopLeft.height);
    draw(skinFrameTopRight, pr, pt - skinFrameTopRight.height, skinFrameTopRight.width, skinFrameTopRight.height);
    draw(skinFrameBottomRight, pr, pb, skinFrameBottomRight.width, skinFrameBottomRight.height);
    draw(skinFrameBottomLeft, pl - skinFrameBottomLeft.width, pb, skinFrameBottomLeft.width,
         skinFrameBottomLeft.height);
    draw(skinFrameTop, pl, pt - skinFrameTop.height, p.width(), skinFrameTop.height);
    draw(skinFrameRight, pr, pt, skinFrameRight.width, p.height());
    draw(skinFrameBottom, pl, pb, p.width(), skinFrameBottom.height);
    draw(skinFrameLeft, pl - skinFrameLeft.width, pt, skinFrameLeft.width, p.height());
    startupMarks.Painted(this);
}

QRegion CVidoriaDlg::BuildClipRegion(const QList<int> &controlIds) const
{
    QRegion region(rect());
    for (int id : controlIds) {
        const QWidget *control = GetDlgItem(const_cast<CVidoriaDlg *>(this), id);
        if (!control || !control->isVisible())
            continue;
        // The last column and row of each control stay in, painted over by the skin.
        const QRect r = control->geometry();
        region -= QRegion(r.left(), r.top(), r.width() - 1, r.height() - 1);
    }
    return region;
}

PictureArea CVidoriaDlg::ComputePictureArea(const QRect &windowInClient) const
{
    return ::ComputePictureArea(windowInClient, skinPreviewTab.height, clearPictureButton->height(), saveAsButton->y());
}

void CVidoriaDlg::OnSizing(UINT, QRect *)
{
    // Nothing to lay out before the window is made.
    if (!createButton)
        return;
    // A frameless window has no frame outside its client area.
    const QRect window = rect();
    const int ww = window.width();
    const int wh = window.height();
    titleAnchors.Apply(ww - initialWidth, 0);

    createButton->move(ww / 2 - createButton->width() / 2 - 3, window.bottom() + 1 - createButton->height() - 15);
    saveAsButton->move(20, createButton->y() - 48);
    pathEdit->setGeometry(saveAsButton->x() + saveAsButton->width() + 10, saveAsButton->y() + 6,
                          ww - (saveAsButton->x() + saveAsButton->width()) - 40, pathEdit->height());

    const VideoSizePreset &preset = TargetVideoSizePreset();
    const double presetAspect = double(preset.width) / double(preset.height);
    pictureBox->setGeometry(PictureBoxInArea(ComputePictureArea(window), presetAspect));
    const int pt = pictureBox->y();
    const int pb = pictureBox->y() + pictureBox->height();

    const int playLeft = ww / 2 - playButton->width() / 2 - 2;
    playButton->move(playLeft, pb);
    pauseButton->move(playLeft, pb);

    stepAnchors.Apply((ww - initialWidth) / 2, pt - 134);
    cornerAnchors.Apply(ww - initialWidth, wh - initialHeight);
    update();
}

void CVidoriaDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    OnSizing(0, nullptr);
}

Qt::Edges CVidoriaDlg::SizingEdgesAt(const QPoint &point) const
{
    Qt::Edges edges;
    if (isMaximized())
        return edges;
    if (point.x() < kSizingBorder)
        edges |= Qt::LeftEdge;
    if (point.x() >= width() - kSizingBorder)
        edges |= Qt::RightEdge;
    if (point.y() < kSizingBorder)
        edges |= Qt::TopEdge;
    if (point.y() >= height() - kSizingBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

void CVidoriaDlg::mousePressEvent(QMouseEvent *event)
{
    // Only a press on the window's own surface, or on the picture, which lets
    // clicks through to the window; one an enabled button let through is the
    // button's. A disabled control takes no mouse input, so a press on one is
    // a press on the surface.
    const QWidget *under = childAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && (!under || under == pictureBox || !under->isEnabled())) {
        OnRButtonDown();
        QDialog::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const Qt::Edges edges = SizingEdgesAt(event->position().toPoint());
    if (edges && windowHandle() && windowHandle()->startSystemResize(edges))
        return;
    windowDrag.Begin(*event);
}

void CVidoriaDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (windowDrag.Follow(*event))
        return;
    // The sizing border shows its cursor as a system frame would.
    const Qt::Edges edges = SizingEdgesAt(event->position().toPoint());
    if ((edges & (Qt::LeftEdge | Qt::TopEdge)) == (Qt::LeftEdge | Qt::TopEdge)
        || (edges & (Qt::RightEdge | Qt::BottomEdge)) == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if ((edges & (Qt::RightEdge | Qt::TopEdge)) == (Qt::RightEdge | Qt::TopEdge)
             || (edges & (Qt::LeftEdge | Qt::BottomEdge)) == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(event);
}

void CVidoriaDlg::mouseReleaseEvent(QMouseEvent *event)
{
    windowDrag.End();
    QDialog::mouseReleaseEvent(event);
}

void CVidoriaDlg::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->position().y() < kTitleBandHeight) {
        if (maximizeButton->isVisible())
            OnMaximize();
        else
            OnRestore();
    }
    QDialog::mouseDoubleClickEvent(event);
}

void CVidoriaDlg::OnSetCursor(QWidget *control)
{
    const int id = GetDlgCtrlID(control);
    if (id >= IDC_MINIMIZE && id <= IDC_HELP && id != IDC_PICTURE_BOX) {
        g_nLastHoverControlId = id;
        control->setFocus(Qt::MouseFocusReason);
    } else if (g_nLastHoverControlId != IDC_PATH_EDIT) {
        focusSink->setFocus(Qt::MouseFocusReason);
    }
}

bool CVidoriaDlg::IsOwnWidget(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool CVidoriaDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationActivate)
        OnActivateApp(true);
    if (IsOwnWidget(watched) && PreTranslateMessage(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool CVidoriaDlg::PreTranslateMessage(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A mouse event a control leaves goes on to its parent as a copy: it is
    // the same click, filtered once.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const MouseEventStamp stamp{type, mouse->timestamp(), mouse->globalPosition().toPoint(), int(mouse->button())};
        if (stamp == lastMouseEvent)
            return false;
        lastMouseEvent = stamp;
    }
    if (isKeyEvent(type)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return true;
        // The keys 1 to 4 of the main keyboard, with or without Shift or Ctrl;
        // with Alt they are the desktop's.
        const int digit = MainKeyboardDigit(*key);
        if (digit >= 1 && digit <= 4 && !(key->modifiers() & Qt::AltModifier)) {
            if (type == QEvent::KeyPress) {
                switch (digit) {
                case 1: OnSize720p(); break;
                case 2: OnSize480p(); break;
                case 3: OnSize360p(); break;
                case 4: OnSize240p(); break;
                }
            }
            return true;
        }
        return false;
    }
    // A disabled control takes no mouse input: the pointer over it is over the
    // window, which has no tip of its own.
    if (type == QEvent::ToolTip && receiver != this && !static_cast<QWidget *>(receiver)->isEnabled())
        return true;
    if (type == QEvent::Enter && receiver != this) {
        OnSetCursor(static_cast<QWidget *>(receiver));
        return false;
    }
    // Back from a control onto the window itself, which has no enter of its own then.
    if ((type == QEvent::Enter && receiver == this) || (type == QEvent::Leave && receiver != this)) {
        OnSetCursor(this);
        return false;
    }
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
        && (receiver == playButton || receiver == pauseButton) && static_cast<QWidget *>(receiver)->isEnabled()) {
        ShowPlaybackMenu();
        return false;
    }
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && popupClosed == 1) {
        popupClosed = 0;
        return true;
    }
    return false;
}
