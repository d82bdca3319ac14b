#pragma once

#include "platform/wintypes.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <memory>

// Shows one picture pixel for pixel in a window sized to it, dragged by the
// picture itself; Esc closes it.
class CVidoriaActualSizeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVidoriaActualSizeDlg(const QString &picturePath, QWidget *parent = nullptr);
    ~CVidoriaActualSizeDlg() override;

    // 0 when the picture could not be loaded (after the message).
    int DoModal();
    // Makes the window and loads the picture as DoModal does, without
    // running it; false when it ended at once.
    bool Create();

protected:
    void DoDataExchange();
    BOOL OnInitDialog();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void EndDialog(int result);

    QString picturePath;
    std::unique_ptr<QImage> image;
    int dragging = 0;
    int dragOffsetX = 0;
    int dragOffsetY = 0;
    bool endedAtStart = false;
};
