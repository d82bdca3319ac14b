/*
 * Scales a dialog from template dialog units to pixels. ApplyDialogFont makes the template's font
 * at the given dots per inch and measures a character width and line height from it. It then sizes
 * the window and places each control, keeping the dialog's earlier font in the state.
 * RestoreDialogFont puts that font back on the dialog and its controls, and the state's destructor
 * calls it. Both functions pair template items with child controls through walkTemplateControls.
 */
#include "platform/widgets/dialogfont.h"

#include "platform/widgets/dialogtemplate.h"
#include "platform/widgets/droppedlist.h"

#include <QComboBox>
#include <QFontMetrics>

namespace {

// The 52 letters whose average width, halved and rounded, gives the horizontal unit.
const char kMeasureText[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

int scaled(int dialogUnits, int unit, double perUnit)
{
    // Rounds half up: 14 units at 13 pixels and 0.125 give 22.75, which becomes 23.
    return int(dialogUnits * unit * perUnit + 0.5);
}

// Pairs each template item with its control: each search starts after the
// last match, so run-time controls in between are passed over; an item
// without a control ends the walk.
template <typename Visit>
void walkTemplateControls(const DialogTemplate &dialogTemplate, QWidget *dialog, Visit visit)
{
    const QList<QWidget *> controls = DialogChildControls(dialog);
    int next = 0;
    for (const DialogItemTemplate &item : dialogTemplate.items) {
        int found = -1;
        for (int i = next; i < controls.size(); ++i) {
            if (GetDlgCtrlID(controls[i]) == item.id) {
                found = i;
                break;
            }
        }
        // Items after the first unmatched one keep the font and geometry they had.
        if (found < 0)
            return;
        visit(item, controls[found]);
        next = found + 1;
    }
}

} // namespace

DialogFontState::~DialogFontState()
{
    RestoreDialogFont(this);
}

int DialogFontHeight(int pointSize, double dotsPerInch)
{
    int points = pointSize;
    // A 16-bit negative size stored unsigned counts by its magnitude, so 0xFFF8 becomes 8.
    if (points > 0x7FFF && points <= 0xFFFF)
        points = 0x10000 - points;
    else if (points < 0)
        points = -points;
    // For example, 8 points at 96 dpi gives 10.67 + 0.5, truncated to 11, so the result is -11.
    return -int(points * dotsPerInch / 72.0 + 0.5);
}

QFont MakeDialogFont(const QString &typeface, int height, int weight, bool italic)
{
    // The Windows dialog faces have no counterpart here: the desktop's
    // sans-serif stands in for all of them.
    static const QStringList dialogFaces = {QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"),
                                            QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")};
    // Empty names and the dialog faces, matched in any case, all get the desktop sans-serif.
    const bool standIn = typeface.isEmpty() || dialogFaces.contains(typeface, Qt::CaseInsensitive);
    QFont font(standIn ? QStringLiteral("Sans") : typeface);
    font.setStyleHint(QFont::SansSerif);
    // The height's sign is dropped, and the pixel size is at least 1.
    font.setPixelSize(qMax(1, height < 0 ? -height : height));
    // A weight of 0 or below means normal; any other weight is clamped to 1 through 1000.
    font.setWeight(weight > 0 ? QFont::Weight(qBound(1, weight, 1000)) : QFont::Normal);
    font.setItalic(italic);
    return font;
}

void ApplyDialogFont(DialogFontState *state, const void *module, QWidget *dialogWindow, int templateId,
                     double dotsPerInch)
{
    // A state already in use is restored first, so its earlier dialog gets its font back before
    // this one changes.
    if (state->dialogWindow)
        RestoreDialogFont(state);
    state->module = module;
    state->templateId = templateId;
    state->dialogWindow = dialogWindow;

    // Only the low 16 bits of the id choose the template.
    const DialogTemplate *dialogTemplate = FindDialogTemplate(templateId & 0xFFFF);
    // Without a template or a window, the state is left unused with a null dialogWindow.
    if (!dialogTemplate || !dialogWindow) {
        state->dialogWindow = nullptr;
        return;
    }

    // Without DS_SETFONT the dialog gets 8-point normal Tahoma, which MakeDialogFont turns into
    // the desktop sans-serif.
    int pointSize = 8;
    int weight = 400;
    bool italic = false;
    QString typeface = QStringLiteral("Tahoma");
    if (dialogTemplate->style & DS_SETFONT) {
        pointSize = dialogTemplate->pointSize;
        weight = dialogTemplate->weight;
        italic = dialogTemplate->italic;
        typeface = dialogTemplate->typeface;
    }
    state->fontHeight = DialogFontHeight(pointSize, dotsPerInch);
    state->newFont = std::make_unique<QFont>(MakeDialogFont(typeface, state->fontHeight, weight, italic));
    state->oldFont = std::make_unique<QFont>(dialogWindow->font());
    dialogWindow->setFont(*state->newFont);

    const QFontMetrics metrics(*state->newFont);
    state->unitY = metrics.height();
    const int cx = metrics.horizontalAdvance(QLatin1String(kMeasureText));
    // For example, letters 312 pixels wide give 312 / 26 = 12, then (12 + 1) / 2 = 6: half the
    // average width, rounded.
    state->unitX = (cx / 26 + 1) / 2;

    // Qt keeps the frame outside the widget, so sizing the widget sizes the
    // client area and its top-left corner stays where it is.
    const int width = scaled(dialogTemplate->cx, state->unitX, 0.25);
    const int height = scaled(dialogTemplate->cy, state->unitY, 0.125);
    // A top-level window without a thick frame cannot be resized by hand; a child widget or a
    // sizable window only gets its size.
    if (dialogWindow->isWindow() && !(dialogTemplate->style & WS_THICKFRAME))
        dialogWindow->setFixedSize(width, height);
    else
        dialogWindow->resize(width, height);

    const int unitX = state->unitX;
    const int unitY = state->unitY;
    const QFont font = *state->newFont;
    walkTemplateControls(*dialogTemplate, dialogWindow, [&](const DialogItemTemplate &item, QWidget *control) {
        control->setFont(font);
        // A combo box's template height takes in its dropped list; the box
        // keeps the height of its own field and the list gets the rest.
        const int templateHeight = scaled(item.cy, unitY, 0.125);
        int controlHeight = templateHeight;
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            SetDroppedListHeight(combo, templateHeight);
            controlHeight = combo->sizeHint().height();
        }
        // Each control is placed over the dialog's client area, since the frame lies outside the
        // widget.
        control->setGeometry(scaled(item.x, unitX, 0.25), scaled(item.y, unitY, 0.125), scaled(item.cx, unitX, 0.25),
                             controlHeight);
    });
}

void RestoreDialogFont(DialogFontState *state)
{
    // A state that never applied anything has nothing to undo.
    if (!state->newFont && !state->dialogWindow)
        return;
    QWidget *dialog = state->dialogWindow;
    // The template is looked up again by the stored id to find the same controls ApplyDialogFont
    // set.
    const DialogTemplate *dialogTemplate = FindDialogTemplate(state->templateId & 0xFFFF);
    // A dialog already destroyed leaves dialogWindow null, so only the saved fonts are dropped.
    if (dialog && state->oldFont) {
        const QFont old = *state->oldFont;
        dialog->setFont(old);
        if (dialogTemplate) {
            walkTemplateControls(*dialogTemplate, dialog,
                                 [&](const DialogItemTemplate &, QWidget *control) { control->setFont(old); });
        }
    }
    state->newFont.reset();
    state->oldFont.reset();
    state->dialogWindow = nullptr;
}
