#pragma once

#include <QLabel>

// A one-line static text that, when too narrow, drops characters from the
// middle (paths keep their start and their file name) or from the end. The
// text itself is kept whole; only the painting shortens it.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    ElidedLabel(Qt::TextElideMode mode, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode mode;
};
