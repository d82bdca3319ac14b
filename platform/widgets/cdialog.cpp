/*
 * Drives a template dialog through its start. Create runs the build and the hooks once, in a fixed
 * order. DoModal adds the event loop. EndDialog either ends a running loop or marks a window that
 * has not run yet as ended. endedAtStart and endResult carry a result given during Create, from
 * OnTemplateMissing or from EndDialog inside a hook, out to DoModal.
 */
#include "platform/widgets/cdialog.h"

#include <QPushButton>

CDialog::CDialog(int id, QWidget *parent)
    : QDialog(parent),
      templateId(id)
{
}

CDialog::~CDialog() = default;

bool CDialog::Create()
{
    // A second call repeats the first answer without building again.
    if (created)
        return !endedAtStart;
    created = true;
    const DialogTemplate *dialogTemplate = FindDialogTemplate(templateId);
    if (!dialogTemplate) {
        endResult = OnTemplateMissing();
        endedAtStart = true;
        return false;
    }
    PreCreateWindow();
    // The dialog's own MakeControl sees each item first, and null lets the builder make its
    // default control.
    BuildDialogFromTemplate(this, *dialogTemplate,
                            [this](const DialogItemTemplate &item, QWidget *) { return MakeControl(item); });
    OnControlsMade();
    DoDataExchange();
    OnInitDialog();
    // EndDialog called from any hook above, while the window is still hidden, makes this false.
    return !endedAtStart;
}

int CDialog::DoModal()
{
    if (!Create())
        return endResult;
    return ModalResult(exec());
}

void CDialog::EndDialog(int result)
{
    endResult = result;
    // During Create the window is not shown yet, so the result is only held for DoModal.
    if (isVisible())
        done(result);
    else
        endedAtStart = true;
}

void CDialog::ApplyTemplateFont(double dotsPerInch)
{
    ApplyDialogFont(&fontState, nullptr, this, templateId, dotsPerInch);
}

QPushButton *CDialog::BindButton(int id, const std::function<void()> &handler)
{
    auto *button = CheckedDlgItem<QPushButton>(id);
    // The connection is made in this dialog's context, so it ends when the dialog is destroyed.
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void CDialog::FailMissingControl(int templateId, int controlId, const char *className)
{
    qFatal("Dialog template %d has no control %d of class %s", templateId, controlId, className);
}
