#pragma once

#include "platform/wintypes.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Message-box style bits: buttons in the low nibble, icon in the next one,
// default button above that.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What a box offers, worked out from its style bits.
struct MessageBoxButtons
{
    QList<int> buttons; // ID* values in the order shown
    int defaultButton;  // ID* value
    int escapeButton;   // ID* value the close box answers
};
MessageBoxButtons ButtonsForStyle(UINT style);

// Shows one box and returns the ID* value of the button that closed it.
using MessageBoxPresenter = std::function<int(QWidget *owner, const QString &caption, const QString &text, UINT style)>;

// Sets how boxes are shown: the program installs the desktop's box
// (platform/widgets/desktopservices.h), automated runs answer without a
// click. Without a presenter a box is logged and gets its default answer.
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

int MessageBoxA(QWidget *owner, const QString &text, const QString &caption, UINT style);
