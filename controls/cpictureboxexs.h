#pragma once

#include "controls/cpicturebox.h"

// The main window's picture box (control 1111): a class of its own with no
// behaviour beyond CPictureBox.
class CPictureBoxExs : public CPictureBox
{
    Q_OBJECT

public:
    using CPictureBox::CPictureBox;
};
