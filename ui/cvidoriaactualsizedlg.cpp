#include "ui/cvidoriaactualsizedlg.h"

#include "core/filefunctions.h"
#include "platform/messageboxf.h"
#include "platform/widgets/windowplacement.h"
#include "resources/resourceids.h"

#include <QColorSpace>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The picture as the screen shows colours: a picture with a colour profile
// of its own is converted to sRGB.
std::unique_ptr<QImage> loadPicture(const QString &path)
{
    QImageReader reader(path);
    auto image = std::make_unique<QImage>(reader.read());
    if (image->isNull())
        return nullptr;
    if (image->colorSpace().isValid() && image->colorSpace() != QColorSpace(QColorSpace::SRgb))
        image->convertToColorSpace(QColorSpace::SRgb);
    // Painted often and never changed: kept in the form the screen takes as it is.
    image->convertTo(image->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

} // namespace

CVidoriaActualSizeDlg::CVidoriaActualSizeDlg(const QString &path, QWidget *parent)
    : CDialog(IDD_ACTUAL_SIZE, parent),
      picturePath(path),
      windowDrag(this)
{
}

CVidoriaActualSizeDlg::~CVidoriaActualSizeDlg() = default;

BOOL CVidoriaActualSizeDlg::OnInitDialog()
{
    setWindowTitle(QStringLiteral("%1 View Actual Size - Press Esc to Close").arg(QStringLiteral("Vidoria")));
    image = loadPicture(picturePath);
    if (!image) {
        MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK, "Unable to load the Picture for Viewing.");
        EndDialog(0);
        return TRUE;
    }
    // Qt keeps the frame outside the widget: sizing the widget to the picture
    // gives the window the picture's size plus its frame. The size is counted
    // in device pixels, so each picture pixel is one pixel of the screen.
    // At the owner's client origin, where the template's 0,0 lies: a picture
    // larger than the screen shows its top-left part.
    SetDefaultFramePlacement(this, AtOwnerClientOrigin);
    const qreal ratio = devicePixelRatioF();
    setFixedSize(int(std::ceil(image->width() / ratio)), int(std::ceil(image->height() / ratio)));
    return TRUE;
}

void CVidoriaActualSizeDlg::paintEvent(QPaintEvent *)
{
    if (!image)
        return;
    // Drawn at its own size in device pixels: no scaling, so nothing blurs it,
    // whatever the screen's scale (and whatever ratio a name@2x file gave it).
    if (image->devicePixelRatio() != devicePixelRatioF())
        image->setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *image);
}

void CVidoriaActualSizeDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (windowDrag.Begin(*event))
        return;
    QDialog::mousePressEvent(event);
}

void CVidoriaActualSizeDlg::mouseMoveEvent(QMouseEvent *event)
{
    windowDrag.Follow(*event);
    QDialog::mouseMoveEvent(event);
}

void CVidoriaActualSizeDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        windowDrag.End();
    QDialog::mouseReleaseEvent(event);
}

void CVidoriaActualSizeDlg::keyPressEvent(QKeyEvent *event)
{
    // With no buttons there is no default one: Enter ends the window as OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(IDOK);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CVidoriaActualSizeDlg::reject()
{
    done(IDCANCEL);
}
