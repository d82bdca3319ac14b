#pragma once

#include "controls/ccreatetooltips.h"
#include "core/picture/textoverlaysettings.h"
#include "platform/messagewindow.h"
#include "platform/widgets/cdialog.h"
#include "ui/mainwindow/cvidoriadlg.h"

#include <QBasicTimer>

#include <memory>

class CCheckDot;
class CCustomColorButton;
class CCustomComboBox;
class CScrollEdit;
class QCheckBox;
class QLabel;
class VDEditNegative;

// The font box's item for a font the image tool does not list: the name as
// stored, and what the system draws it with.
QString KeptFontItemText(const QString &font, const QString &drawnWith);

// The caption dialog: text, font, size, colour, offsets, placement and
// shadow. Works on the caller's applied settings (read at start, written by
// OK) and a working copy of its own; whenever its controls differ from the
// working copy it asks its parent for a live preview, which reads the
// controls into that copy. Remembers its position in two ints of the caller.
// DoModal gives IDOK after a successful OK, IDCANCEL after Cancel or closing
// the window.
class CVidoriaTextDlg : public CDialog, public MessageWindow, public CVidoriaDlg::TextPreviewSource
{
    Q_OBJECT

public:
    static constexpr int kPreviewTimerId = 201;
    static constexpr int kPreviewTimerMs = 200;

    CVidoriaTextDlg(int *rememberedX, int *rememberedY, TextOverlaySettings *applied, QWidget *parent);
    ~CVidoriaTextDlg() override;

    void ReadSettings(TextOverlaySettings &settings) const;
    void RequestPreview();
    void SetPlacement(int index);
    void SetShadowControls(BOOL shadowOn);

    // The preview's side: the controls into the working copy.
    void ReadSettings() override { ReadSettings(*working); }
    TextOverlaySettings *GetWorkingSettings() override { return working.get(); }

    void OnFontChange();
    LRESULT OnEditKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCheckClicked(WPARAM wParam, LPARAM lParam);
    void OnShadowClicked();
    void OnTimer(int timerId);
    void OnOK();

    // OK's checks; Cancel and the close box; the end of the window.
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    QWidget *MakeControl(const DialogItemTemplate &item) override;
    void OnControlsMade() override;
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    int ModalResult(int loopResult) override { return loopResult == IDOK ? IDOK : IDCANCEL; }
    // Escape goes no further, whatever receives it.
    bool PreTranslateMessage(QEvent *event) const;
    void OnDestroy();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void PlaceWindow();
    // The font the box stands for: a kept font's name, else the item's text.
    QString SelectedFontName() const;
    void OnKillFocus(int controlId);
    // The number check of one edit; false for an id that is not a number edit.
    bool CheckNumber(int controlId);
    void CheckText();
    VDEditNegative *NumberEdit(int controlId) const;
    static int WorkingNumber(const TextOverlaySettings &settings, int controlId);

    int *rememberedX;
    int *rememberedY;
    CCustomComboBox *fontCombo = nullptr;
    VDEditNegative *pointSizeEdit = nullptr;
    CCustomColorButton *textColorButton = nullptr;
    CScrollEdit *textEdit = nullptr;
    VDEditNegative *xEdit = nullptr;
    VDEditNegative *yEdit = nullptr;
    CCheckDot *placementDots[9] = {};
    QCheckBox *shadowCheck = nullptr;
    CCustomColorButton *shadowColorButton = nullptr;
    VDEditNegative *shadowDxEdit = nullptr;
    VDEditNegative *shadowDyEdit = nullptr;
    QLabel *shadowColorLabel = nullptr;
    QLabel *shadowDxLabel = nullptr;
    QLabel *shadowDyLabel = nullptr;
    CCreateToolTips toolTips;
    TextOverlaySettings *applied;
    std::unique_ptr<TextOverlaySettings> working;
    QBasicTimer previewTimer;
    bool destroyed = false;
};
