/*
 * Builds and runs the caption dialog, which edits text overlay settings and asks its parent for a
 * live preview as they change. MakeControl picks a custom widget class for each template item by
 * id, and OnControlsMade installs this dialog as event filter on every control. DoDataExchange
 * then binds the member pointers that OnInitDialog and every later handler dereference. Key-ups,
 * colour changes, dot clicks, focus-outs and a 200 ms timer each compare the controls with the
 * working copy and send UWM_TEXT_PREVIEW when they differ. The preview fills that copy from the
 * controls, so repeated checks of unchanged controls stay quiet. OnOK validates the controls
 * before writing the caller's applied settings, and done saves the window position once.
 */
#include "ui/cvidoriatextdlg.h"

#include "controls/ccheckdot.h"
#include "controls/ccustomcolorbutton.h"
#include "controls/ccustomcombobox.h"
#include "controls/cscrolledit.h"
#include "controls/getwindowint.h"
#include "controls/vdeditnegative.h"
#include "core/filefunctions.h"
#include "core/fontlist.h"
#include "core/picture/captionfont.h"
#include "platform/messagebox.h"
#include "platform/messageboxf.h"
#include "platform/messages.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/windowplacement.h"
#include "platform/widgets/windowtext.h"
#include "resources/resourceids.h"
#include "ui/textdialogposition.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimerEvent>

namespace {

// One number edit's control id, the minimum and maximum handed to its VDEditNegative, and its
// accessible name.
struct NumberEditRange
{
    int id;
    int minValue;
    int maxValue;
    const char *name; // for screen readers
};

// MakeControl checks these ids first; for example IDC_TEXT_X gets a VDEditNegative limited to -400
// and 400.
constexpr NumberEditRange kNumberEdits[] = {
    {IDC_TEXT_POINT_SIZE, 1, 400, "Point Size"},
    {IDC_TEXT_X, -400, 400, "X Pos"},
    {IDC_TEXT_Y, -400, 400, "Y Pos"},
    {IDC_TEXT_SHADOW_DX, -200, 200, "Shadow X Offset"},
    {IDC_TEXT_SHADOW_DY, -200, 200, "Shadow Y Offset"},
};

// Tips for the nine placement dots in id order from IDC_TEXT_PLACEMENT_FIRST, three rows of three;
// the index is also the placement value ReadSettings stores.
const char *const kPlacementTips[9] = {
    "Top Left",     "Top Center",  "Top Right",     "Middle Left",  "Middle Center",
    "Middle Right", "Bottom Left", "Bottom Center", "Bottom Right",
};

// The white space an edit's text is trimmed of: blank, tab, CR, LF, VT, FF.
bool isTrimmedSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Strips only the six characters isTrimmedSpace accepts, from both ends; for example a tab, "Hi"
// and a newline give "Hi".
QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin)))
        ++begin;
    // The end > begin test stops this scan at the first one, so an all-blank text leaves begin ==
    // end and mid returns an empty string.
    while (end > begin && isTrimmedSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// Chooses the widget for one template item by id: number edits first, then the placement dots,
// then the font box, colour buttons and text edit; any other id gets nullptr.
QWidget *CVidoriaTextDlg::MakeControl(const DialogItemTemplate &item)
{
    for (const NumberEditRange &range : kNumberEdits) {
        if (range.id == item.id) {
            auto *edit = new VDEditNegative(range.minValue, range.maxValue, this);
            edit->setAccessibleName(QString::fromLatin1(range.name));
            return edit;
        }
    }
    // Both bounds are inclusive, so all nine dot ids make a CCheckDot.
    if (item.id >= IDC_TEXT_PLACEMENT_FIRST && item.id <= IDC_TEXT_PLACEMENT_LAST) {
        auto *dot = new CCheckDot(this);
        // The dot receives the template's style for the item.
        dot->PreSubclassWindow(item.style);
        return dot;
    }
    switch (item.id) {
    case IDC_TEXT_FONT: {
        auto *combo = new CCustomComboBox(this);
        combo->setAccessibleName(QStringLiteral("Font"));
        return combo;
    }
    case IDC_TEXT_COLOR:
    case IDC_TEXT_SHADOW_COLOR: {
        auto *button = new CCustomColorButton(this);
        // One class serves both colour buttons; only the accessible name tells them apart.
        button->setAccessibleName(item.id == IDC_TEXT_COLOR ? QStringLiteral("Text Color")
                                                            : QStringLiteral("Shadow Color"));
        return button;
    }
    case IDC_TEXT_EDIT: return new CScrollEdit(this);
    }
    return nullptr;
}

namespace {

// True for an Escape key press, release or shortcut override; any other event type is never cast
// to QKeyEvent.
bool isEscape(const QEvent *event)
{
    const QEvent::Type type = event->type();
    return (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)
        && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

} // namespace

// x and y point at the caller's remembered position, where -1 means none yet. applied is read at
// start and written only by OnOK, and working begins as default settings.
CVidoriaTextDlg::CVidoriaTextDlg(int *x, int *y, TextOverlaySettings *appliedSettings, QWidget *parent)
    : CDialog(IDD_TEXT_DIALOG, parent),
      rememberedX(x),
      rememberedY(y),
      applied(appliedSettings),
      working(std::make_unique<TextOverlaySettings>())
{
    OnMessage(UWM_EDIT_KEYUP, [this](WPARAM w, LPARAM l) { return OnEditKeyUp(w, l); });
    OnMessage(UWM_COLOR_CHANGED, [this](WPARAM w, LPARAM l) { return OnColorChanged(w, l); });
    OnMessage(UWM_CHECK_CLICKED, [this](WPARAM w, LPARAM l) { return OnCheckClicked(w, l); });
}

CVidoriaTextDlg::~CVidoriaTextDlg()
{
    // Also stopped in OnDestroy; this covers a dialog destroyed without going through done.
    previewTimer.stop();
}

// Gives click-only focus to each control whose template item lacks WS_TABSTOP. IDC_STATIC items
// never match, and when several items share an id the last one wins.
void CVidoriaTextDlg::OnControlsMade()
{
    const DialogTemplate *dialogTemplate = FindDialogTemplate(TemplateId());
    for (QWidget *control : DialogChildControls(this)) {
        // A control the template gives no tab stop is still taken by a click.
        const DialogItemTemplate *item = nullptr;
        for (const DialogItemTemplate &candidate : dialogTemplate->items)
            if (candidate.id == GetDlgCtrlID(control) && candidate.id != IDC_STATIC)
                item = &candidate;
        if (item && !(item->style & WS_TABSTOP))
            control->setFocusPolicy(Qt::ClickFocus);
        control->installEventFilter(this);
    }
    // Watching the dialog as well catches Escape and focus-outs sent to the dialog itself.
    installEventFilter(this);
}

// Index i of placementDots is bound to id IDC_TEXT_PLACEMENT_FIRST + i, which is what makes the
// dot index equal the placement value.
void CVidoriaTextDlg::DoDataExchange()
{
    fontCombo = CheckedDlgItem<CCustomComboBox>(IDC_TEXT_FONT);
    pointSizeEdit = CheckedDlgItem<VDEditNegative>(IDC_TEXT_POINT_SIZE);
    textColorButton = CheckedDlgItem<CCustomColorButton>(IDC_TEXT_COLOR);
    textEdit = CheckedDlgItem<CScrollEdit>(IDC_TEXT_EDIT);
    xEdit = CheckedDlgItem<VDEditNegative>(IDC_TEXT_X);
    yEdit = CheckedDlgItem<VDEditNegative>(IDC_TEXT_Y);
    for (int i = 0; i < 9; ++i)
        placementDots[i] = CheckedDlgItem<CCheckDot>(IDC_TEXT_PLACEMENT_FIRST + i);
    shadowCheck = CheckedDlgItem<QCheckBox>(IDC_TEXT_SHADOW);
    shadowColorButton = CheckedDlgItem<CCustomColorButton>(IDC_TEXT_SHADOW_COLOR);
    shadowDxEdit = CheckedDlgItem<VDEditNegative>(IDC_TEXT_SHADOW_DX);
    shadowDyEdit = CheckedDlgItem<VDEditNegative>(IDC_TEXT_SHADOW_DY);
    shadowColorLabel = CheckedDlgItem<QLabel>(IDC_TEXT_SHADOW_COLOR_LABEL);
    shadowDxLabel = CheckedDlgItem<QLabel>(IDC_TEXT_SHADOW_DX_LABEL);
    shadowDyLabel = CheckedDlgItem<QLabel>(IDC_TEXT_SHADOW_DY_LABEL);
}

BOOL CVidoriaTextDlg::OnInitDialog()
{
    // activated is emitted only for a user's choice, so filling the box below through
    // setCurrentIndex does not trigger OnFontChange.
    connect(fontCombo, &QComboBox::activated, this, [this] { OnFontChange(); });
    connect(shadowCheck, &QAbstractButton::clicked, this, [this] { OnShadowClicked(); });
    BindButton(IDOK, [this] { accept(); });
    BindButton(IDCANCEL, [this] { reject(); });

    ApplyTemplateFont();
    for (int i = 0; i < 9; ++i)
        placementDots[i]->SetToolTipText(kPlacementTips[i]);
    toolTips.CreateForDialog(IDD_TEXT_DIALOG, this);

    fontCombo->addItems(g_FontNames);
    // The applied font's own item, letter case ignored. A font the tool does
    // not list (the default one, on a system without it) is kept as an item
    // of its own that says what draws it, so neither the preview nor OK
    // changes the font behind the user's back.
    int selected = -1;
    // Stops at the first match, so with "Arial" and "arial" both listed the earlier item is
    // selected.
    for (int i = 0; i < fontCombo->count() && selected < 0; ++i)
        if (fontCombo->itemText(i).compare(applied->font, Qt::CaseInsensitive) == 0)
            selected = i;
    // An empty applied font leaves selected at -1, so no item is current.
    if (selected < 0 && !applied->font.isEmpty()) {
        // The inserted item stores the plain font name as its data, which SelectedFontName returns
        // in place of the descriptive text.
        fontCombo->insertItem(0, KeptFontItemText(applied->font, CaptionFontDrawnWith(applied->font)), applied->font);
        selected = 0;
    }
    fontCombo->setCurrentIndex(selected);

    SetWindowText(pointSizeEdit, applied->GetPointSizeText());
    textColorButton->SetColor(applied->textColor);
    textEdit->UpdateScrollBars(applied->text);
    SetWindowText(textEdit, applied->text);
    SetWindowText(xEdit, applied->GetXText());
    SetWindowText(yEdit, applied->GetYText());
    // A stored placement outside 0 to 8 leaves every dot as it was created.
    SetPlacement(applied->placement);
    SetShadowControls(applied->shadow);
    shadowColorButton->SetColor(applied->shadowColor);
    SetWindowText(shadowDxEdit, applied->GetShadowDxText());
    SetWindowText(shadowDyEdit, applied->GetShadowDyText());

    PlaceWindow();
    // The first request carries the applied values; the timer ticks then catch changes that no
    // key-up or focus-out reported.
    RequestPreview();
    previewTimer.start(kPreviewTimerMs, this);
    fontCombo->setFocus();
    return TRUE;
}

// If either remembered coordinate is -1, computes a first position once and stores it in both. The
// owner rectangle falls back to the parent's frame when the context gives none, and the desktop to
// the context's screen when there is no primary screen.
void CVidoriaTextDlg::PlaceWindow()
{
    // Worked out as the window reaches the screen: only then are the
    // dialog's frame and its parent's place on the screen known.
    SetFramePlacement(this, [this](const PlacementContext &context) {
        if (*rememberedX == -1 || *rememberedY == -1) {
            const QWidget *parent = parentWidget();
            const QRect owner = context.owner.isEmpty() && parent ? parent->frameGeometry() : context.owner;
            const QScreen *screen = QGuiApplication::primaryScreen();
            const QRect desktop = screen ? screen->geometry() : context.screen;
            const QPoint first = FirstTextDialogPosition(QRect(QPoint(), context.frame), owner, desktop);
            *rememberedX = first.x();
            *rememberedY = first.y();
        }
        // Later openings reuse the stored point, which OnDestroy overwrites with the last frame
        // position.
        return QPoint(*rememberedX, *rememberedY);
    });
}

// Placement is the first dot whose GetCheck returns exactly 1, or 0 if no dot is checked. Shadow
// is stored as 1 or 0.
void CVidoriaTextDlg::ReadSettings(TextOverlaySettings &settings) const
{
    settings.font = SelectedFontName();
    settings.pointSize = GetWindowInt(pointSizeEdit);
    settings.textColor = textColorButton->GetColor();
    settings.text = GetWindowText(textEdit);
    settings.x = GetWindowInt(xEdit);
    settings.y = GetWindowInt(yEdit);
    settings.placement = 0;
    for (int i = 0; i < 9; ++i) {
        if (placementDots[i]->GetCheck() == 1) {
            settings.placement = i;
            break;
        }
    }
    settings.shadow = shadowCheck->isChecked() ? 1 : 0;
    settings.shadowColor = shadowColorButton->GetColor();
    settings.shadowDx = GetWindowInt(shadowDxEdit);
    settings.shadowDy = GetWindowInt(shadowDyEdit);
}

// Items added from g_FontNames carry no data, so only the kept font item returns its stored name
// instead of its text.
QString CVidoriaTextDlg::SelectedFontName() const
{
    const QVariant kept = fontCombo->currentData();
    return kept.isValid() ? kept.toString() : GetWindowText(fontCombo);
}

// Gives "Foo (drawn with the image tool's own font)" for an empty drawnWith, just "Foo" when
// drawnWith is "Foo", and "Foo (drawn as Bar)" otherwise.
QString KeptFontItemText(const QString &font, const QString &drawnWith)
{
    if (drawnWith.isEmpty())
        return QStringLiteral("%1 (drawn with the image tool's own font)").arg(font);
    if (drawnWith == font)
        return font;
    return QStringLiteral("%1 (drawn as %2)").arg(font, drawnWith);
}

// Sends synchronously to the parent, passing this dialog in its TextPreviewSource role as the
// wParam pointer.
void CVidoriaTextDlg::RequestPreview()
{
    SendMessage(dynamic_cast<MessageWindow *>(parentWidget()), UWM_TEXT_PREVIEW,
                MessageParam::PointerWParam(static_cast<CVidoriaDlg::TextPreviewSource *>(this)), 0);
}

// Leaves exactly one dot checked; an index outside 0 to 8 returns without changing any dot.
void CVidoriaTextDlg::SetPlacement(int index)
{
    if (index < 0 || index > 8)
        return;
    for (int i = 0; i < 9; ++i)
        placementDots[i]->SetCheck(i == index ? BST_CHECKED : BST_UNCHECKED);
}

// Any nonzero shadowOn counts as on; the check box and all six shadow widgets follow it.
void CVidoriaTextDlg::SetShadowControls(BOOL shadowOn)
{
    shadowCheck->setChecked(shadowOn != 0);
    for (QWidget *control : std::initializer_list<QWidget *>{shadowColorButton, shadowDxEdit, shadowDyEdit,
                                                             shadowColorLabel, shadowDxLabel, shadowDyLabel})
        control->setEnabled(shadowOn != 0);
    shadowColorButton->update();
}

void CVidoriaTextDlg::OnFontChange()
{
    if (SelectedFontName() != working->font)
        RequestPreview();
}

// Returns null for any id that is not one of the five number edits, which is how CheckNumber
// rejects other controls.
VDEditNegative *CVidoriaTextDlg::NumberEdit(int controlId) const
{
    switch (controlId) {
    case IDC_TEXT_POINT_SIZE: return pointSizeEdit;
    case IDC_TEXT_X: return xEdit;
    case IDC_TEXT_Y: return yEdit;
    case IDC_TEXT_SHADOW_DX: return shadowDxEdit;
    case IDC_TEXT_SHADOW_DY: return shadowDyEdit;
    }
    return nullptr;
}

// Returns 0 for ids outside the five, although CheckNumber never reaches it with such an id.
int CVidoriaTextDlg::WorkingNumber(const TextOverlaySettings &settings, int controlId)
{
    switch (controlId) {
    case IDC_TEXT_POINT_SIZE: return settings.pointSize;
    case IDC_TEXT_X: return settings.x;
    case IDC_TEXT_Y: return settings.y;
    case IDC_TEXT_SHADOW_DX: return settings.shadowDx;
    case IDC_TEXT_SHADOW_DY: return settings.shadowDy;
    }
    return 0;
}

// Requests a preview only when the edit's value differs from the matching field of the working
// copy.
bool CVidoriaTextDlg::CheckNumber(int controlId)
{
    const VDEditNegative *edit = NumberEdit(controlId);
    if (!edit)
        return false;
    if (GetWindowInt(edit) != WorkingNumber(*working, controlId))
        RequestPreview();
    return true;
}

void CVidoriaTextDlg::CheckText()
{
    // An emptied text is left to the timer.
    const QString text = trimmed(GetWindowText(textEdit));
    // The comparison uses the trimmed text, while ReadSettings stores the text as typed.
    if (!text.isEmpty() && text != working->text)
        RequestPreview();
}

// wParam carries the edit's control id. The text edit goes to CheckText and every other id to
// CheckNumber, which ignores ids that are not number edits.
LRESULT CVidoriaTextDlg::OnEditKeyUp(WPARAM wParam, LPARAM)
{
    const int id = MessageParam::Number(wParam);
    if (id == IDC_TEXT_EDIT)
        CheckText();
    else
        CheckNumber(id);
    return 1;
}

// Sends at most one request even when both colours differ; the parameters are not needed because
// both buttons are checked.
LRESULT CVidoriaTextDlg::OnColorChanged(WPARAM, LPARAM)
{
    if (textColorButton->GetColor() != working->textColor)
        RequestPreview();
    else if (shadowColorButton->GetColor() != working->shadowColor)
        RequestPreview();
    return 1;
}

// wParam carries the dot's id; for example IDC_TEXT_PLACEMENT_FIRST + 4 gives index 4, Middle
// Center. The dots are updated even when the index equals the working placement.
LRESULT CVidoriaTextDlg::OnCheckClicked(WPARAM wParam, LPARAM)
{
    const int index = MessageParam::Number(wParam) - IDC_TEXT_PLACEMENT_FIRST;
    SetPlacement(index);
    if (index != working->placement)
        RequestPreview();
    return 1;
}

// Always requests a preview, without comparing against the working copy.
void CVidoriaTextDlg::OnShadowClicked()
{
    SetShadowControls(shadowCheck->isChecked() ? 1 : 0);
    RequestPreview();
}

// The colour buttons and dots fall through to CheckNumber, which returns false for them without
// requesting anything.
void CVidoriaTextDlg::OnKillFocus(int controlId)
{
    if (controlId == IDC_TEXT_FONT)
        OnFontChange();
    else if (controlId == IDC_TEXT_EDIT)
        CheckText();
    else
        CheckNumber(controlId);
}

// Compares all settings at once, which also catches an emptied text that CheckText leaves alone;
// the timer id is not used.
void CVidoriaTextDlg::OnTimer(int)
{
    TextOverlaySettings now;
    ReadSettings(now);
    if (!now.IsSameAs(*working))
        RequestPreview();
}

// A failed check keeps the dialog open and puts focus on the control at fault. Only after both
// checks pass are the applied settings overwritten.
void CVidoriaTextDlg::OnOK()
{
    if (trimmed(GetWindowText(textEdit)).isEmpty()) {
        MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK, "Please supply some text, thanks.");
        textEdit->setFocus();
        textEdit->selectAll();
        textEdit->ensureCursorVisible();
        return;
    }
    // With shadow off the offsets are not checked; with shadow on, an offset of 0 and 2 passes,
    // but 0 and 0 is refused.
    if (shadowCheck->isChecked() && GetWindowInt(shadowDxEdit) == 0 && GetWindowInt(shadowDyEdit) == 0) {
        MessageBoxF(this, QStringLiteral("Vidoria"), MB_OK,
                    "The Shadow offset needs to be something other than 0, so it can be seen, thanks.");
        shadowDxEdit->setFocus();
        shadowDxEdit->selectAll();
        return;
    }
    ReadSettings(*applied);
    done(IDOK);
}

// Stores the real frame's top-left corner so that PlaceWindow opens the next dialog at the same
// spot.
void CVidoriaTextDlg::OnDestroy()
{
    previewTimer.stop();
    const QRect frame = RealFrameRect(this);
    *rememberedX = frame.x();
    *rememberedY = frame.y();
}

bool CVidoriaTextDlg::PreTranslateMessage(QEvent *event) const
{
    return isEscape(event);
}

// Escape is consumed on every watched object, so it never reaches reject. Any FocusOut is routed
// by the watched widget's control id.
bool CVidoriaTextDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (PreTranslateMessage(event))
        return true;
    if (event->type() == QEvent::FocusOut)
        OnKillFocus(GetDlgCtrlID(qobject_cast<QWidget *>(watched)));
    return QDialog::eventFilter(watched, event);
}

void CVidoriaTextDlg::timerEvent(QTimerEvent *event)
{
    // Only the preview timer's ticks go to OnTimer; any other timer goes to QDialog.
    if (event->timerId() == previewTimer.timerId())
        OnTimer(kPreviewTimerId);
    else
        QDialog::timerEvent(event);
}

void CVidoriaTextDlg::accept()
{
    // Routes the OK button and Enter through OnOK's checks rather than closing straight away.
    OnOK();
}

void CVidoriaTextDlg::reject()
{
    // Ends without touching the applied settings.
    done(IDCANCEL);
}

void CVidoriaTextDlg::done(int result)
{
    // The flag makes OnDestroy run once, even if done is called a second time.
    if (!destroyed) {
        destroyed = true;
        OnDestroy();
    }
    QDialog::done(result);
}
