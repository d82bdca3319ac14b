#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>

// The font scaling of one dialog: which template it was laid out from and
// the font made for it. Nothing is applied while dialogWindow is null.
struct DialogFontState
{
    DialogFontState() = default;
    ~DialogFontState();
    DialogFontState(const DialogFontState &) = delete;
    DialogFontState &operator=(const DialogFontState &) = delete;

    int templateId = 0;
    // Templates are compiled into the program, so there is one module;
    // kept so callers read as the dialogs always have.
    const void *module = nullptr;
    QPointer<QWidget> dialogWindow;
    std::unique_ptr<QFont> newFont; // owned
    std::unique_ptr<QFont> oldFont; // the dialog's font before, restored later
    int fontHeight = 0;             // the height newFont was made with: negative, a character height
    int unitX = 0;                  // pixels per 4 horizontal dialog units
    int unitY = 0;                  // pixels per 8 vertical dialog units
};

// -(int)(points x dpi / 72 + 0.5); a negative 16-bit point size counts by its magnitude.
int DialogFontHeight(int pointSize, double dotsPerInch);
// The desktop font that stands in for a template's typeface, at -height pixels.
QFont MakeDialogFont(const QString &typeface, int height, int weight, bool italic);

// Re-creates the template's font at its size at dotsPerInch and lays the
// dialog and its controls out again from the template's dialog units.
void ApplyDialogFont(DialogFontState *state, const void *module, QWidget *dialogWindow, int templateId,
                     double dotsPerInch);
// Gives the controls their old font back and drops the new one; the layout stays.
void RestoreDialogFont(DialogFontState *state);
