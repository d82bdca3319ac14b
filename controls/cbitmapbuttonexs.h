#pragma once

#include "controls/cbitmapbutton.h"

// The main window's bitmap buttons: a class of their own with no behaviour
// beyond CBitmapButton.
class CBitmapButtonExs : public CBitmapButton
{
    Q_OBJECT

public:
    using CBitmapButton::CBitmapButton;
};
