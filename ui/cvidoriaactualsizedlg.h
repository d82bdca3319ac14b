#pragma once

#include "platform/widgets/cdialog.h"
#include "platform/widgets/windowdrag.h"

#include <QImage>
#include <QString>

#include <memory>

// Shows one picture pixel for pixel in a window sized to it, dragged by the
// picture itself; Esc closes it. DoModal gives 0 when the picture could not
// be loaded (after the message); Create is false then.
class CVidoriaActualSizeDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CVidoriaActualSizeDlg(const QString &picturePath, QWidget *parent = nullptr);
    ~CVidoriaActualSizeDlg() override;

protected:
    BOOL OnInitDialog() override;
    int OnTemplateMissing() override { return 0; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    QString picturePath;
    std::unique_ptr<QImage> image;
    WindowDrag windowDrag;
};
